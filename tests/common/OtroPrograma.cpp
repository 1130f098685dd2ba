#include "OtroPrograma.h"

#include "LlamadasIntervenidas.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Another program shares no open file with this one: a lock that this
// process holds through a file it opened must not outlive it in the child.
// The program's files are all opened close-on-exec, as a program started
// anew would not have them.
void cerrarFicherosHeredados()
{
    DIR *d = ::opendir("/proc/self/fd");
    if (!d)
        return;
    const int propio = ::dirfd(d);
    while (const dirent *e = ::readdir(d)) {
        const int fd = ::atoi(e->d_name);
        struct stat info {};
        if (e->d_name[0] != '.' && fd != propio && (::fcntl(fd, F_GETFD) & FD_CLOEXEC) && ::fstat(fd, &info) == 0
            && S_ISREG(info.st_mode))
            ::close(fd);
    }
    ::closedir(d);
}

} // namespace

OtroPrograma::OtroPrograma(const std::function<void()> &mirar, Parada parada)
{
    int parado[2];
    int seguir[2];
    if (::pipe2(parado, O_CLOEXEC) != 0 || ::pipe2(seguir, O_CLOEXEC) != 0)
        return;
    hijo_ = ::fork();
    if (hijo_ == 0) {
        ::close(parado[0]);
        ::close(seguir[1]);
        cerrarFicherosHeredados();
        llamadas::Soltar();
        // This process closing its end lets the child go on.
        const auto esperar = [&] {
            char c = 0;
            if (::write(parado[1], "p", 1) == 1)
                (void)::read(seguir[0], &c, 1);
        };
        std::optional<llamadas::Intervencion> alto;
        if (parada != Parada::Ninguna)
            alto.emplace([&, parada, hecho = false](int, const std::function<int()> &llamar) mutable {
                if (hecho)
                    return llamar();
                if (parada == Parada::AntesDeBloquear) {
                    hecho = true;
                    esperar();
                    return llamar();
                }
                const int r = llamar();
                if (r == 0) {
                    hecho = true;
                    esperar();
                }
                return r;
            });
        try {
            mirar();
        } catch (...) {
        }
        ::_exit(0);
    }
    ::close(parado[1]);
    ::close(seguir[0]);
    parado_ = parado[0];
    seguir_ = seguir[1];
}

OtroPrograma::~OtroPrograma()
{
    terminar();
}

bool OtroPrograma::detenido()
{
    char c = 0;
    return parado_ >= 0 && ::read(parado_, &c, 1) == 1;
}

void OtroPrograma::terminar()
{
    if (seguir_ >= 0)
        ::close(std::exchange(seguir_, -1));
    if (hijo_ > 0) {
        int estado = 0;
        while (::waitpid(hijo_, &estado, 0) == -1 && errno == EINTR) {
        }
        hijo_ = -1;
    }
    if (parado_ >= 0)
        ::close(std::exchange(parado_, -1));
}

std::function<int(int, const std::function<int()> &)> OtroPrograma::RetieneAlPrimerBloqueo(std::function<void()> mirar)
{
    return [mirar = std::move(mirar), primero = true](int, const std::function<int()> &llamar) mutable {
        if (!std::exchange(primero, false))
            return llamar();
        OtroPrograma otro(mirar, Parada::TrasBloquear);
        otro.detenido();
        return llamar();
    };
}
