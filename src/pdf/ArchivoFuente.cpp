/*
 * Reads a file by offset with pread, so no shared file position moves. It fails with a change
 * error once the file's size or nanosecond modification time differs from what fstat gave at open.
 * Small reads are served from a 256 KiB window refilled on demand. CopiarA sends bodies above 64
 * KiB either file to file through SalidaPDF::CopiarDesde or in 1 MiB blocks.
 */
#include "pdf/ArchivoFuente.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/SalidaPDF.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::int64_t kVentana = std::int64_t{256} << 10;
// Bodies up to this size are copied through the window; larger ones straight.
constexpr std::int64_t kPequeno = kVentana / 4;
constexpr std::int64_t kBloque = std::int64_t{1} << 20;

} // namespace

ArchivoFuente::ArchivoFuente(std::string ruta) : ruta_(std::move(ruta))
{
    descriptor_ = ::open(ruta_.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0)
        FalloSistema("No se puede abrir el archivo ");
    struct stat estado {};
    const bool leido = ::fstat(descriptor_, &estado) == 0;
    // Anything but a regular file is refused, a directory with EISDIR and anything else with
    // EINVAL. The descriptor is closed here because a throwing constructor runs no destructor.
    if (!leido || !S_ISREG(estado.st_mode)) {
        const int error = !leido ? errno : S_ISDIR(estado.st_mode) ? EISDIR : EINVAL;
        ::close(descriptor_);
        descriptor_ = -1;
        errno = error;
        FalloSistema("No se puede leer el archivo ");
    }
    tamano_ = estado.st_size;
    modificado_ = estado.st_mtim;
}

ArchivoFuente::~ArchivoFuente()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void ArchivoFuente::FalloSistema(const std::string &que) const
{
    throw ExcepcionPDF(que + ruta_ + ": " + std::strerror(errno), ruta_);
}

void ArchivoFuente::Cambiado(std::int64_t desplazamiento) const
{
    throw ExcepcionPDF("El archivo " + ruta_ + " ha cambiado mientras se leia.", ruta_, desplazamiento);
}

void ArchivoFuente::ComprobarSinCambios()
{
    struct stat estado {};
    if (::fstat(descriptor_, &estado) != 0)
        FalloSistema("No se puede leer el archivo ");
    if (estado.st_size != tamano_ || estado.st_mtim.tv_sec != modificado_.tv_sec ||
        estado.st_mtim.tv_nsec != modificado_.tv_nsec)
        Cambiado(0);
}

void ArchivoFuente::LeerEn(std::int64_t desplazamiento, unsigned char *destino, std::int64_t n)
{
    std::int64_t leidos = 0;
    // pread may return fewer bytes than asked, so it loops. EINTR is retried, and 0 bytes before n
    // means the file has shrunk.
    while (leidos < n) {
        const ssize_t r = ::pread(descriptor_, destino + leidos, static_cast<std::size_t>(n - leidos),
                                  desplazamiento + leidos);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            FalloSistema("No se puede leer el archivo ");
        if (r == 0)
            Cambiado(desplazamiento + leidos);
        leidos += r;
    }
}

std::string_view ArchivoFuente::Ventana(std::int64_t desplazamiento, std::int64_t n)
{
    // The window is refilled only when the range falls outside it, and each refill checks the file
    // first. The bounds are zeroed before reading so a failed read leaves no window that claims
    // the data. Example: with [0, 262144) loaded, a request at 300000 reloads from 300000. CopiarA
    // asks for at most kPequeno bytes, which always fit in one window.
    if (desplazamiento < inicioVentana_ || desplazamiento + n > finVentana_) {
        ComprobarSinCambios();
        if (desplazamiento < 0 || n > tamano_ - desplazamiento)
            Cambiado(desplazamiento);
        const std::int64_t largo = std::min(kVentana, tamano_ - desplazamiento);
        ventana_.resize(static_cast<std::size_t>(kVentana));
        finVentana_ = inicioVentana_ = 0;
        LeerEn(desplazamiento, ventana_.data(), largo);
        inicioVentana_ = desplazamiento;
        finVentana_ = desplazamiento + largo;
    }
    return {reinterpret_cast<const char *>(ventana_.data() + (desplazamiento - inicioVentana_)),
            static_cast<std::size_t>(n)};
}

void ArchivoFuente::CopiarA(std::int64_t desplazamiento, std::int64_t n, SalidaPDF &salida)
{
    if (n <= kPequeno) {
        salida.Escribir(Ventana(desplazamiento, n));
        return;
    }
    ComprobarSinCambios();
    if (salida.EsArchivo()) {
        // A short copy means the file shrank since the check above.
        if (salida.CopiarDesde(descriptor_, desplazamiento, n) != n)
            Cambiado(desplazamiento);
        return;
    }
    std::string bloque;
    for (std::int64_t copiados = 0; copiados < n;) {
        const std::int64_t parte = std::min(kBloque, n - copiados);
        bloque.resize(static_cast<std::size_t>(parte));
        LeerEn(desplazamiento + copiados, reinterpret_cast<unsigned char *>(bloque.data()), parte);
        salida.Escribir(bloque);
        copiados += parte;
    }
}
