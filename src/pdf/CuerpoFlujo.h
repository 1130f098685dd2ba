#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ArchivoFuente;
class SalidaPDF;

// The bytes of a stream, still encoded: held in memory, or left in the file
// the document was read from and copied from there when the document is
// written, so that a document with large streams is read and written in
// bounded memory. Bodies are read-only and shared between copies.
class CuerpoFlujo {
public:
    virtual ~CuerpoFlujo();

    virtual std::int64_t Longitud() const = 0;
    // All the bytes, in memory.
    virtual std::string Bytes() const = 0;
    virtual void Escribir(SalidaPDF &salida) const = 0;

    static std::shared_ptr<const CuerpoFlujo> EnMemoria(std::string bytes);
    static std::shared_ptr<const CuerpoFlujo> EnArchivo(std::shared_ptr<ArchivoFuente> archivo,
                                                         std::int64_t desplazamiento, std::int64_t longitud);
};
