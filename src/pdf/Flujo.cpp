#include "pdf/Flujo.h"

#include "pdf/SalidaPDF.h"
#include "pdf/UtilPDF.h"

TFlujo::TFlujo(TDiccionario diccionario, std::string datos)
    : diccionario_(std::move(diccionario)), datos_(CuerpoFlujo::EnMemoria(std::move(datos)))
{
}

TFlujo::TFlujo(TDiccionario diccionario, std::shared_ptr<const CuerpoFlujo> datos)
    : diccionario_(std::move(diccionario)), datos_(datos ? std::move(datos) : CuerpoFlujo::EnMemoria({}))
{
}

void TFlujo::PonerDatos(std::string datos)
{
    datos_ = CuerpoFlujo::EnMemoria(std::move(datos));
}

bool TFlujo::EsImagen() const
{
    return diccionario_.EsNombre("Subtype", "Image") && diccionario_.EsNombre("Type", "XObject");
}

bool TFlujo::EsFormulario() const
{
    return diccionario_.EsNombre("Subtype", "Form") && diccionario_.EsNombre("Type", "XObject");
}

void TFlujo::Imprimir(SalidaPDF &salida) const
{
    diccionario_.Imprimir(salida);
    salida.Escribir("stream\n");
    datos_->Escribir(salida);
    salida.Escribir("\nendstream\n");
}

std::unique_ptr<TObjetoPDF> TFlujo::Copiar(TTablaRefCru &tabla) const
{
    auto diccionario = diccionario_.Copiar(tabla);
    return std::make_unique<TFlujo>(std::move(static_cast<TDiccionario &>(*diccionario)), datos_);
}
