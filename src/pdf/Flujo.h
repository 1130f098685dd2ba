#pragma once

#include "pdf/CuerpoFlujo.h"
#include "pdf/Diccionario.h"
#include "pdf/ObjetoPDF.h"

#include <memory>
#include <string>

// A stream: its dictionary and its bytes, still encoded. The bytes are
// shared, read-only, between a stream and its copies, so copying a document
// never duplicates large contents; those read from a file stay there until
// they are written.
class TFlujo : public TObjetoPDF {
public:
    TFlujo(TDiccionario diccionario, std::string datos);
    TFlujo(TDiccionario diccionario, std::shared_ptr<const CuerpoFlujo> datos);

    TDiccionario &Diccionario() { return diccionario_; }
    const TDiccionario &Diccionario() const { return diccionario_; }
    // The bytes, read into memory.
    std::string Datos() const { return datos_->Bytes(); }
    const CuerpoFlujo &Cuerpo() const { return *datos_; }
    void PonerDatos(std::string datos);

    // /Subtype /Image and /Type /XObject.
    bool EsImagen() const;
    // /Subtype /Form and /Type /XObject.
    bool EsFormulario() const;

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    TDiccionario diccionario_;
    std::shared_ptr<const CuerpoFlujo> datos_;
};
