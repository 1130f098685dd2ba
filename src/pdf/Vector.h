#pragma once

#include "pdf/ListaObj.h"
#include "pdf/ObjetoPDF.h"

#include <string_view>

// An array.
class TVector : public TObjetoPDF {
public:
    TVector();
    explicit TVector(TListaObj elementos);

    TListaObj &Elementos() { return elementos_; }
    const TListaObj &Elementos() const { return elementos_; }

    // Moves every element of otro, in order, after this array's; otro is left empty.
    void AnadirAlFinal(TVector &otro);
    // Moves every element of otro, in order, before this array's; otro is left empty.
    void AnadirAlPrincipio(TVector &otro);
    // Sets nombre to a copy of valor (made into tabla) in every dictionary
    // that an element refers to.
    void PonerEnDiccionarios(std::string_view nombre, const TObjetoPDF &valor, TTablaRefCru &tabla);

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    void Volcar(SalidaPDF &salida) const override;

private:
    TListaObj elementos_;
};
