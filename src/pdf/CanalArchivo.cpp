#include "pdf/CanalArchivo.h"

#include "pdf/ExcepcionPDF.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kBloqueDirecto = std::int64_t{1} << 20;

} // namespace

TCanalArchivo::TCanalArchivo(const std::string &archivo) : TCanal(archivo)
{
    descriptor_ = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0)
        FalloSistema("No se puede abrir el archivo ");
    struct stat estado {};
    if (::fstat(descriptor_, &estado) != 0) {
        ::close(descriptor_);
        FalloSistema("No se puede leer el archivo ");
    }
    if (S_ISREG(estado.st_mode) && estado.st_size > 0) {
        void *mapa = ::mmap(nullptr, static_cast<std::size_t>(estado.st_size), PROT_READ, MAP_PRIVATE,
                            descriptor_, 0);
        if (mapa != MAP_FAILED) {
            mapa_ = mapa;
            tamanoMapa_ = static_cast<std::size_t>(estado.st_size);
            Asignar(static_cast<const unsigned char *>(mapa_), estado.st_size);
            return;
        }
    }
    unsigned char bloque[65536];
    for (;;) {
        const ssize_t n = ::read(descriptor_, bloque, sizeof bloque);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(descriptor_);
            errno = error;
            FalloSistema("No se puede leer el archivo ");
        }
        if (n == 0)
            break;
        copia_.insert(copia_.end(), bloque, bloque + n);
    }
    Asignar(copia_.data(), static_cast<std::int64_t>(copia_.size()));
}

TCanalArchivo::~TCanalArchivo()
{
    if (mapa_)
        ::munmap(mapa_, tamanoMapa_);
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void TCanalArchivo::FalloSistema(const std::string &que) const
{
    throw ExcepcionPDF(que + Archivo() + ": " + std::strerror(errno), Archivo());
}

std::string TCanalArchivo::LeerBloque(std::int64_t n)
{
    if (!mapa_ || n < kBloqueDirecto || n > Tamano() - Posicion())
        return TCanal::LeerBloque(n);
    std::string bloque(static_cast<std::size_t>(n), '\0');
    std::int64_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::pread(descriptor_, bloque.data() + leidos, static_cast<std::size_t>(n - leidos),
                                  Posicion() + leidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            throw ExcepcionPDF("No se han podido leer " + std::to_string(n) + " bytes del Stream.", Archivo(),
                               Posicion());
        leidos += r;
    }
    Posicionar(Posicion() + n);
    return bloque;
}
