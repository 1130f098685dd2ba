#pragma once

#include "pdf/ObjetoPDF.h"

#include <string>

// A name, held without its "/" and with any "#" escapes as written.
class TNombre : public TObjetoPDF {
public:
    explicit TNombre(std::string texto);

    const std::string &Texto() const { return texto_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    std::string texto_;
};
