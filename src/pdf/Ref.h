#pragma once

#include "pdf/ObjetoPDF.h"

class TReferencia;

// An indirect reference linked to an entry of the document's cross-reference
// table. The table owns the entry; the number written is the entry's at the
// time of writing, so renumbering the table renumbers every reference.
class TRef : public TObjetoPDF {
public:
    explicit TRef(TReferencia &entrada);

    TReferencia &Entrada() const { return *entrada_; }
    // The referenced object, or nullptr while the entry holds none.
    TObjetoPDF *Objeto() const;

    void Imprimir(SalidaPDF &salida) const override;
    // A reference to the same number and generation in tabla; a TNull when
    // this one or tabla has no such object (a reference to a missing object
    // means null).
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    TReferencia *entrada_;
};

// The value itself, or the object a reference points to (nullptr while the
// entry holds none).
TObjetoPDF *Directo(TObjetoPDF *valor);

// The value, followed through a reference, when it is a T; else nullptr.
template <typename T>
T *Resuelto(TObjetoPDF *valor)
{
    return dynamic_cast<T *>(Directo(valor));
}
