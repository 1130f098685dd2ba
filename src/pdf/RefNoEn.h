#pragma once

#include "pdf/ObjetoPDF.h"

#include <cstdint>

// A reference read before the cross-reference table was complete; it must be
// linked (turned into a TRef) before the document can be written.
class TRefNoEn : public TObjetoPDF {
public:
    TRefNoEn(std::int64_t numero, std::int64_t generacion);

    std::int64_t Numero() const { return numero_; }
    std::int64_t Generacion() const { return generacion_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    std::int64_t numero_;
    std::int64_t generacion_;
};
