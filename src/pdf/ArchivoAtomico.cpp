/*
 * Writes a file atomically. The constructor exclusively creates a temporary beside the target,
 * gives it the target's permission bits and wraps it in a SalidaPDF. Confirmar flushes,
 * fdatasyncs, closes and renames the temporary over the target, then fsyncs the folder. Every
 * failure path, and the destructor, goes through Descartar, which closes and unlinks any temporary
 * still there.
 */
#include "pdf/ArchivoAtomico.h"

#include "pdf/ExcepcionPDF.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "a/b.pdf" gives "a", "b.pdf" gives "." and "/b.pdf" gives "/".
std::string Carpeta(const std::string &ruta)
{
    const auto barra = ruta.find_last_of('/');
    if (barra == std::string::npos)
        return ".";
    return barra == 0 ? "/" : ruta.substr(0, barra);
}

std::string NombreTemporal(const std::string &ruta, unsigned intento)
{
    static std::atomic<unsigned> contador{0};
    const auto barra = ruta.find_last_of('/');
    const std::string carpeta = barra == std::string::npos ? std::string() : ruta.substr(0, barra + 1);
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    // For "out/x.pdf" this is a hidden "out/.x.pdf.tmp" name ending in the process id, an
    // underscore and a counter shared by every instance in the process. Staying in the target's
    // folder keeps the rename on one file system.
    return carpeta + "." + nombre + ".tmp" + std::to_string(::getpid()) + "_" +
           std::to_string(contador.fetch_add(1) + intento);
}

[[noreturn]] void Fallo(const std::string &que, const std::string &ruta, int error, std::int64_t posicion = -1)
{
    throw ExcepcionPDF(que + ruta + ": " + std::strerror(error), ruta, posicion);
}

} // namespace

ArchivoAtomico::ArchivoAtomico(std::string ruta) : ruta_(std::move(ruta))
{
    struct stat actual {};
    const bool existe = ::stat(ruta_.c_str(), &actual) == 0;
    for (unsigned intento = 0; descriptor_ < 0; ++intento) {
        temporal_ = NombreTemporal(ruta_, intento);
        descriptor_ = ::open(temporal_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name clash is retried, with a new counter value, until intento passes 100; any
        // other error fails at once.
        if (descriptor_ < 0 && (errno != EEXIST || intento > 100))
            Fallo("No se puede crear el archivo ", ruta_, errno);
    }
    try {
        // The replacement keeps the permissions of the file it replaces.
        if (existe)
            (void)::fchmod(descriptor_, actual.st_mode & 07777);
        salida_ = std::make_unique<SalidaPDF>(descriptor_, ruta_);
    } catch (...) {
        Descartar();
        throw;
    }
}

ArchivoAtomico::~ArchivoAtomico()
{
    Descartar();
}

void ArchivoAtomico::Confirmar()
{
    salida_->Descargar();
    if (::fdatasync(descriptor_) != 0)
        Fallo("Error escribiendo el archivo ", ruta_, errno, salida_->Posicion());
    const int descriptor = descriptor_;
    // descriptor_ is cleared before close so that Descartar never closes it twice.
    descriptor_ = -1;
    if (::close(descriptor) != 0) {
        const int error = errno;
        Descartar();
        Fallo("Error escribiendo el archivo ", ruta_, error, salida_->Posicion());
    }
    if (::rename(temporal_.c_str(), ruta_.c_str()) != 0) {
        const int error = errno;
        Descartar();
        Fallo("No se puede reemplazar el archivo ", ruta_, error);
    }
    // Cleared after the rename so that Descartar cannot unlink the file that now bears the
    // target's name.
    temporal_.clear();
    // The rename itself reaches the disk with the folder.
    const int carpeta = ::open(Carpeta(ruta_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (carpeta >= 0) {
        (void)::fsync(carpeta);
        ::close(carpeta);
    }
}

void ArchivoAtomico::Descartar() noexcept
{
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    if (!temporal_.empty()) {
        ::unlink(temporal_.c_str());
        temporal_.clear();
    }
}
