#pragma once

#include "pdf/ObjetoPDF.h"

#include <array>
#include <string>
#include <vector>

class TDiccionario;

// A field of the document's interactive form: its name, its PDF type, the
// kind of control worked out from type and flags, its rectangle and its
// dictionaries. It points into the document's objects without owning them;
// it is no PDF value and can be neither written nor copied.
class TInfoCampoPDF : public TObjetoPDF {
public:
    // Reads /T, /FT and /Kids of the field dictionary; fails on a field
    // without a name or a type, or with children that are no dictionaries.
    explicit TInfoCampoPDF(TDiccionario &diccionario);

    const std::string &Nombre() const { return nombre_; }
    const std::string &TipoPDF() const { return tipoPDF_; }
    const std::string &Clase() const { return clase_; }
    // The /Rect numbers; -1 each when there is no rectangle of four.
    const std::array<double, 4> &Rect() const { return rect_; }
    TDiccionario &Diccionario() const { return *diccionario_; }
    const std::vector<TDiccionario *> &Hijos() const { return hijos_; }

    // Works out clase and rect from the dictionary.
    void Clasificar();
    // The field's new name, exactly these bytes, also in its /T.
    void Renombrar(const std::string &texto);

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    bool TieneIcono() const;

    std::string nombre_;
    std::string tipoPDF_;
    std::string clase_;
    std::array<double, 4> rect_{-1, -1, -1, -1};
    TDiccionario *diccionario_;
    std::vector<TDiccionario *> hijos_;
};
