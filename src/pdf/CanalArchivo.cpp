#include "pdf/CanalArchivo.h"

#include "pdf/ExcepcionPDF.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kVentana = std::int64_t{256} << 10;
constexpr std::int64_t kBloqueDirecto = std::int64_t{1} << 20;

} // namespace

TCanalArchivo::TCanalArchivo(const std::string &archivo) : TCanal(archivo)
{
    descriptor_ = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0)
        FalloSistema("No se puede abrir el archivo ");
    struct stat estado {};
    if (::fstat(descriptor_, &estado) != 0) {
        const int error = errno;
        ::close(descriptor_);
        errno = error;
        FalloSistema("No se puede leer el archivo ");
    }
    if (!S_ISREG(estado.st_mode)) {
        ::close(descriptor_);
        descriptor_ = -1;
        errno = S_ISDIR(estado.st_mode) ? EISDIR : EINVAL;
        FalloSistema("No se puede leer el archivo ");
    }
    PonerTamano(estado.st_size);
    ventana_.resize(static_cast<std::size_t>(std::min<std::int64_t>(kVentana, estado.st_size)));
}

TCanalArchivo::~TCanalArchivo()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void TCanalArchivo::FalloSistema(const std::string &que) const
{
    throw ExcepcionPDF(que + Archivo() + ": " + std::strerror(errno), Archivo());
}

void TCanalArchivo::LeerEn(std::int64_t desplazamiento, unsigned char *destino, std::int64_t n)
{
    std::int64_t leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::pread(descriptor_, destino + leidos, static_cast<std::size_t>(n - leidos),
                                  desplazamiento + leidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            FalloSistema("No se puede leer el archivo ");
        if (r == 0)
            throw ExcepcionPDF("El archivo " + Archivo() + " ha cambiado mientras se leia.", Archivo(),
                               desplazamiento + leidos);
        leidos += r;
    }
}

void TCanalArchivo::Cargar(std::int64_t desplazamiento, bool atras)
{
    const auto capacidad = static_cast<std::int64_t>(ventana_.size());
    std::int64_t inicio = atras ? std::max<std::int64_t>(0, desplazamiento - capacidad + 1) : desplazamiento;
    inicio = std::min(inicio, Tamano() - capacidad);
    LeerEn(inicio, ventana_.data(), capacidad);
    PonerVentana(ventana_.data(), inicio, inicio + capacidad);
}

std::string TCanalArchivo::LeerBloque(std::int64_t n)
{
    if (n < kBloqueDirecto || n > Tamano() - Posicion())
        return TCanal::LeerBloque(n);
    std::string bloque(static_cast<std::size_t>(n), '\0');
    LeerEn(Posicion(), reinterpret_cast<unsigned char *>(bloque.data()), n);
    Posicionar(Posicion() + n);
    return bloque;
}
