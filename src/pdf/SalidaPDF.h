#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where the library writes PDF bytes: a growing memory buffer, or an open
// file fed in large blocks. Posicion() is the offset of the next byte, which
// the writer stores in the cross-reference entries.
class SalidaPDF {
public:
    // Writes into memory; Contenido() holds the bytes.
    SalidaPDF();
    // Writes into an open file descriptor that stays the caller's; archivo
    // names it in error messages.
    SalidaPDF(int descriptor, std::string archivo);

    SalidaPDF(const SalidaPDF &) = delete;
    SalidaPDF &operator=(const SalidaPDF &) = delete;

    void Escribir(std::string_view bytes)
    {
        if (descriptor_ >= 0 && buffer_.size() + bytes.size() > kBloque)
            EscribirBloque(bytes);
        else
            buffer_.append(bytes);
    }
    void Escribir(char byte)
    {
        if (descriptor_ >= 0 && buffer_.size() >= kBloque)
            Descargar();
        buffer_.push_back(byte);
    }
    void EscribirEntero(std::int64_t valor);

    std::int64_t Posicion() const { return descargados_ + static_cast<std::int64_t>(buffer_.size()); }

    // Hands the buffered bytes to the file (nothing in memory mode).
    void Descargar();

    bool EsArchivo() const { return descriptor_ >= 0; }
    // Into a file: n bytes of another open file from an offset, copied by
    // the system without passing through this process where it can. Returns
    // how many there were (fewer when that file ends first).
    std::int64_t CopiarDesde(int origen, std::int64_t desplazamiento, std::int64_t n);

    const std::string &Contenido() const { return buffer_; }
    std::string Tomar();
    const std::string &Archivo() const { return archivo_; }

private:
    static constexpr std::size_t kBloque = std::size_t{1} << 20;

    void EscribirBloque(std::string_view bytes);
    void EscribirEnArchivo(std::string_view bytes);

    std::string buffer_;
    int descriptor_ = -1;
    std::string archivo_;
    std::int64_t descargados_ = 0;
};
