#include "pdf/SalidaPDF.h"

#include "pdf/ExcepcionPDF.h"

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
    buffer_.clear();
    return bytes;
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
            const int error = n < 0 ? errno : ENOSPC;
            throw ExcepcionPDF("Error escribiendo el archivo " + archivo_ + ": " + std::strerror(error),
                               archivo_, descargados_ + escritos);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        escritos += n;
    }
}
