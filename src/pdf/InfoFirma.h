#pragma once

#include "pdf/ObjetoPDF.h"

#include <string>

class TDiccionario;
class TReferencia;

// A signature slot: a dictionary holding /Firma /Libre, named by its
// /Nombre, with the signature in /Contenido once signed. It points to the
// dictionary and its table entry without owning them; it is no PDF value.
class TInfoFirma : public TObjetoPDF {
public:
    // Fails unless /Nombre is a string with some text.
    TInfoFirma(TDiccionario &diccionario, TReferencia &entrada);

    const std::string &Nombre() const { return nombre_; }
    TDiccionario &Diccionario() const { return *diccionario_; }
    TReferencia &Entrada() const { return *entrada_; }

    // The text of /Contenido: empty in a slot not yet signed.
    std::string Contenido() const;

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    std::string nombre_;
    TDiccionario *diccionario_;
    TReferencia *entrada_;
};
