#pragma once

#include "pdf/ObjetoPDF.h"

#include <cstdint>
#include <string>

class TFlujo;
class TReferencia;

// An image object of the document: the name the document's list gives it
// ("im0", "im1"...), its size, its stream and its table entry, which it
// points to without owning. It is no PDF value.
class TInfoImagenPDF : public TObjetoPDF {
public:
    TInfoImagenPDF(TFlujo &flujo, TReferencia &entrada);

    const std::string &Nombre() const { return nombre_; }
    void PonerNombre(std::string nombre) { nombre_ = std::move(nombre); }
    std::int64_t Ancho() const { return ancho_; }
    std::int64_t Alto() const { return alto_; }
    TFlujo &Flujo() const { return *flujo_; }
    TReferencia &Entrada() const { return *entrada_; }

    // /Width and /Height of the stream, each when it is a number.
    void LeerTamano();

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    std::string nombre_;
    std::int64_t ancho_ = -1;
    std::int64_t alto_ = -1;
    TFlujo *flujo_;
    TReferencia *entrada_;
};
