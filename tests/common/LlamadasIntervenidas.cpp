#include "LlamadasIntervenidas.h"

#include <cerrno>
#include <memory>

#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using Gancho = std::shared_ptr<llamadas::Envoltura>;
Gancho alBloquear;
Gancho alSincronizar;

// The hook is held while it runs, as it may set others meanwhile; the
// errno of the call itself is what the caller sees.
int envolver(const Gancho &gancho, int fd, long numero, long operacion)
{
    const auto directa = [&] { return int(::syscall(numero, fd, operacion)); };
    const Gancho envoltura = gancho;
    if (!envoltura || !*envoltura)
        return directa();
    int error = 0;
    const int r = (*envoltura)(fd, [&] {
        const int resultado = directa();
        error = errno;
        return resultado;
    });
    errno = error;
    return r;
}

} // namespace

namespace llamadas {

Intervencion::Intervencion(Envoltura bloquear, Envoltura sincronizar)
{
    alBloquear = std::make_shared<Envoltura>(std::move(bloquear));
    alSincronizar = std::make_shared<Envoltura>(std::move(sincronizar));
}

Intervencion::~Intervencion()
{
    Soltar();
}

void Soltar()
{
    alBloquear.reset();
    alSincronizar.reset();
}

} // namespace llamadas

// Linked into the test program, these take the place of the C library's.
extern "C" int flock(int fd, int operacion) noexcept
{
    return envolver(alBloquear, fd, SYS_flock, operacion);
}

extern "C" int fsync(int fd)
{
    return envolver(alSincronizar, fd, SYS_fsync, 0);
}
