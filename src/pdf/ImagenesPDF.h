#pragma once

#include "pdf/HashObj.h"
#include "pdf/InfoImagenPDF.h"
#include "pdf/ListaObj.h"

#include <memory>
#include <string_view>

// The image objects of a document, named "im0", "im1"... in the order they
// were listed, with an index by that name.
class TImagenesPDF {
public:
    // Names the image after the images already listed and reads its size.
    void Anadir(std::unique_ptr<TInfoImagenPDF> imagen);
    // Moves every image of otro here, in order, each under the next free
    // name; otro is left empty.
    void Fusionar(TImagenesPDF &otro);

    TInfoImagenPDF *Buscar(std::string_view nombre);
    std::size_t Cuenta() const { return lista_.Cuenta(); }
    TInfoImagenPDF *Elemento(std::size_t i) const { return static_cast<TInfoImagenPDF *>(lista_.Elemento(i)); }

private:
    TListaObj lista_;
    THashObj indice_;
};
