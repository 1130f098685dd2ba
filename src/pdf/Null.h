#pragma once

#include "pdf/ObjetoPDF.h"

class TNull : public TObjetoPDF {
public:
    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
};
