#pragma once

#include "pdf/ObjetoPDF.h"

#include <string>

// A string exactly as written in the file, delimiters included: "(...)" with
// its escapes untouched, or "<...>" with whatever it holds.
class TCadena : public TObjetoPDF {
public:
    explicit TCadena(std::string texto);

    const std::string &Texto() const { return texto_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    void Volcar(SalidaPDF &salida) const override;

private:
    std::string texto_;
};
