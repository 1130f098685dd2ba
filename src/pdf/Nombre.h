#pragma once

#include "pdf/ObjetoPDF.h"

#include <memory>
#include <string>

// A name, held without its "/" and with any "#" escapes as written. Its
// text may be shared with other names of the same text: a document names
// the same few keys over and over, and a name that only points at a shared
// text takes a smaller heap block than one that holds its own.
class TNombre : public TObjetoPDF {
public:
    explicit TNombre(std::string texto);
    explicit TNombre(std::shared_ptr<const std::string> texto);

    const std::string &Texto() const { return *texto_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    std::shared_ptr<const std::string> texto_;
};
