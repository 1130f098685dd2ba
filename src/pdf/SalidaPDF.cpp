/*
 * Buffers output bytes in a string; with a file descriptor it sends them to the file whenever a
 * block's worth would be exceeded, and descargados_ counts the bytes already there so Posicion
 * stays the absolute offset. Large writes and copies from another file bypass the buffer, each
 * after flushing it so the bytes keep their order. Write failures throw ExcepcionPDF with the
 * offset reached.
 */
#include "pdf/SalidaPDF.h"

#include "pdf/ExcepcionPDF.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <unistd.h>
#include <utility>

SalidaPDF::SalidaPDF() = default;

SalidaPDF::SalidaPDF(int descriptor, std::string archivo)
    : descriptor_(descriptor), archivo_(std::move(archivo))
{
    buffer_.reserve(kBloque);
}

void SalidaPDF::EscribirEntero(std::int64_t valor)
{
    char texto[24];
    // Twenty characters hold any int64 in decimal, sign included, so 24 leaves to_chars room.
    const auto fin = std::to_chars(texto, texto + sizeof texto, valor).ptr;
    Escribir(std::string_view(texto, static_cast<std::size_t>(fin - texto)));
}

void SalidaPDF::Descargar()
{
    if (descriptor_ < 0 || buffer_.empty())
        return;
    EscribirEnArchivo(buffer_);
    descargados_ += static_cast<std::int64_t>(buffer_.size());
    buffer_.clear();
}

std::string SalidaPDF::Tomar()
{
    std::string bytes = std::move(buffer_);
    // A moved-from string holds an unspecified value, so it is cleared to leave memory mode empty.
    buffer_.clear();
    return bytes;
}

std::int64_t SalidaPDF::CopiarDesde(int origen, std::int64_t desplazamiento, std::int64_t n)
{
    // Flushing first puts buffered bytes ahead of the copied ones and advances the file offset
    // that the system copy writes at.
    Descargar();
    std::int64_t copiados = 0;
    bool porElSistema = true;
    std::string bloque;
    while (copiados < n) {
        const auto parte = static_cast<std::size_t>(std::min<std::int64_t>(n - copiados, kBloque));
        ssize_t r;
        if (porElSistema) {
            off64_t desde = desplazamiento + copiados;
            r = ::copy_file_range(origen, &desde, descriptor_, nullptr, parte, 0);
            // These errors mean the system cannot copy between this pair of files; the same part
            // is retried by reading.
            if (r < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                          errno == EBADF || errno == EPERM)) {
                porElSistema = false;  // not between these two files: through a buffer
                continue;
            }
        } else {
            bloque.resize(parte);
            r = ::pread(origen, bloque.data(), parte, desplazamiento + copiados);
            if (r > 0)
                EscribirEnArchivo(std::string_view(bloque.data(), static_cast<std::size_t>(r)));
        }
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0) {
            const int error = errno;
            throw ExcepcionPDF("Error escribiendo el archivo " + archivo_ + ": " + std::strerror(error), archivo_,
                               descargados_ + copiados);
        }
        // A zero from the system copy is not taken as the end; the next pass reads with pread,
        // whose zero ends the loop.
        if (r == 0 && porElSistema) {
            porElSistema = false;  // an end the plain read must confirm
            continue;
        }
        if (r == 0)
            break;
        copiados += r;
        descargados_ += r;
    }
    return copiados;
}

void SalidaPDF::EscribirBloque(std::string_view bytes)
{
    Descargar();
    if (bytes.size() < kBloque) {
        buffer_.append(bytes);
        return;
    }
    // Large stream bodies go straight to the file instead of through the buffer.
    EscribirEnArchivo(bytes);
    descargados_ += static_cast<std::int64_t>(bytes.size());
}

void SalidaPDF::EscribirEnArchivo(std::string_view bytes)
{
    std::int64_t escritos = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes no bytes would loop for ever, so it is reported as a full disk.
            const int error = n < 0 ? errno : ENOSPC;
            throw ExcepcionPDF("Error escribiendo el archivo " + archivo_ + ": " + std::strerror(error),
                               archivo_, descargados_ + escritos);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        escritos += n;
    }
}
