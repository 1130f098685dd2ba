/*
 * Declares the PDF boolean object, one bool that Imprimir writes and Copiar duplicates.
 */
#pragma once

#include "pdf/ObjetoPDF.h"

class TBooleano : public TObjetoPDF {
public:
    explicit TBooleano(bool valor);

    bool Valor() const { return valor_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    bool valor_;
};
