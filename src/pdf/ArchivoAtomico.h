#pragma once

#include "pdf/SalidaPDF.h"

#include <memory>
#include <string>

// A file written under a temporary name in the target's folder and renamed
// over the target only once it is complete and on disk: a failure at any
// point leaves the previous file whole and no temporary behind.
class ArchivoAtomico {
public:
    explicit ArchivoAtomico(std::string ruta);
    ~ArchivoAtomico();
    ArchivoAtomico(const ArchivoAtomico &) = delete;
    ArchivoAtomico &operator=(const ArchivoAtomico &) = delete;

    SalidaPDF &Salida() { return *salida_; }
    // Flushes, syncs and renames over the target.
    void Confirmar();

private:
    void Descartar() noexcept;

    std::string ruta_;
    std::string temporal_;
    int descriptor_ = -1;
    std::unique_ptr<SalidaPDF> salida_;
};
