#pragma once

#include "pdf/HashObj.h"
#include "pdf/InfoCampoPDF.h"
#include "pdf/ListaObj.h"

#include <memory>
#include <string>
#include <string_view>

// The fields of a document's interactive form, in the order of /Fields,
// with an index by name (a name that appears twice is indexed twice; a
// lookup finds one of them).
class TCamposPDF {
public:
    void Anadir(std::unique_ptr<TInfoCampoPDF> campo);
    // Moves every field of otro here, in order, each renamed with sufijo
    // after its name; otro is left empty.
    void Fusionar(TCamposPDF &otro, const std::string &sufijo);

    TInfoCampoPDF *Buscar(std::string_view nombre);
    std::size_t Cuenta() const { return lista_.Cuenta(); }
    TInfoCampoPDF *Elemento(std::size_t i) const { return static_cast<TInfoCampoPDF *>(lista_.Elemento(i)); }

private:
    TListaObj lista_;
    THashObj indice_;
};
