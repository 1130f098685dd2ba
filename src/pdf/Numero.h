#pragma once

#include "pdf/ObjetoPDF.h"

// Any number; integers are held as doubles too.
class TNumero : public TObjetoPDF {
public:
    explicit TNumero(double valor);

    double Valor() const { return valor_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    double valor_;
};
