#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

class SalidaPDF;

// A PDF file open for reading, shared by the channel that reads it and by
// the stream bodies read from it, which stay in the file until they are
// written: the file stays open while any of them lives. A body is only
// taken from the file as it was when it was opened; a file changed in place
// since then makes the copy fail instead of mixing two versions.
class ArchivoFuente {
public:
    explicit ArchivoFuente(std::string ruta);
    ~ArchivoFuente();
    ArchivoFuente(const ArchivoFuente &) = delete;
    ArchivoFuente &operator=(const ArchivoFuente &) = delete;

    const std::string &Ruta() const { return ruta_; }
    std::int64_t Tamano() const { return tamano_; }

    // Reads n bytes at an offset; fails unless all of them arrive.
    void LeerEn(std::int64_t desplazamiento, unsigned char *destino, std::int64_t n);
    // n bytes at an offset into salida: small ones through a window of the
    // file, large ones from file to file without passing through memory.
    void CopiarA(std::int64_t desplazamiento, std::int64_t n, SalidaPDF &salida);

private:
    [[noreturn]] void FalloSistema(const std::string &que) const;
    [[noreturn]] void Cambiado(std::int64_t desplazamiento) const;
    void ComprobarSinCambios();
    std::string_view Ventana(std::int64_t desplazamiento, std::int64_t n);

    std::string ruta_;
    int descriptor_ = -1;
    std::int64_t tamano_ = 0;
    struct timespec modificado_ {};
    std::vector<unsigned char> ventana_;
    std::int64_t inicioVentana_ = 0;
    std::int64_t finVentana_ = 0;
};
