/*
 * Wraps a trailer dictionary, held by value, together with the cross-reference offset that
 * Imprimir writes after it as a TObjetoPDF.
 */
#pragma once

#include "pdf/Diccionario.h"
#include "pdf/ObjetoPDF.h"

#include <cstdint>

// The trailer: its dictionary and the offset of the cross-reference table.
class TTrailer : public TObjetoPDF {
public:
    // The offset is 0 when none is given, until PonerStartxref sets it.
    explicit TTrailer(TDiccionario diccionario, std::int64_t startxref = 0);

    TDiccionario &Diccionario() { return diccionario_; }
    const TDiccionario &Diccionario() const { return diccionario_; }
    // Imprimir prints this after startxref; Volcar does not write it.
    std::int64_t Startxref() const { return startxref_; }
    void PonerStartxref(std::int64_t startxref) { startxref_ = startxref; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    void Volcar(SalidaPDF &salida) const override;

private:
    TDiccionario diccionario_;
    std::int64_t startxref_;
};
