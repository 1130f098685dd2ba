#pragma once

#include "pdf/Diccionario.h"
#include "pdf/ObjetoPDF.h"

#include <memory>
#include <string>

// A stream: its dictionary and its bytes, still encoded. The bytes are
// shared, read-only, between a stream and its copies, so copying a document
// never duplicates large contents.
class TFlujo : public TObjetoPDF {
public:
    TFlujo(TDiccionario diccionario, std::string datos);
    TFlujo(TDiccionario diccionario, std::shared_ptr<const std::string> datos);

    TDiccionario &Diccionario() { return diccionario_; }
    const TDiccionario &Diccionario() const { return diccionario_; }
    const std::string &Datos() const { return *datos_; }
    void PonerDatos(std::string datos);

    // /Subtype /Image and /Type /XObject.
    bool EsImagen() const;
    // /Subtype /Form and /Type /XObject.
    bool EsFormulario() const;

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;

private:
    TDiccionario diccionario_;
    std::shared_ptr<const std::string> datos_;
};
