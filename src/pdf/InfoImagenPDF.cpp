#include "pdf/InfoImagenPDF.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/Flujo.h"
#include "pdf/Numero.h"
#include "pdf/Ref.h"
#include "pdf/UtilPDF.h"

TInfoImagenPDF::TInfoImagenPDF(TFlujo &flujo, TReferencia &entrada) : flujo_(&flujo), entrada_(&entrada) {}

void TInfoImagenPDF::LeerTamano()
{
    const TDiccionario &diccionario = flujo_->Diccionario();
    if (const auto *ancho = Resuelto<TNumero>(diccionario.Valor("Width")))
        ancho_ = ParteEnteraPDF(ancho->Valor());
    if (const auto *alto = Resuelto<TNumero>(diccionario.Valor("Height")))
        alto_ = ParteEnteraPDF(alto->Valor());
}

void TInfoImagenPDF::Imprimir(SalidaPDF &) const
{
    throw ExcepcionPDF("Error: imprimiendo un infoImagenPDF.");
}

std::unique_ptr<TObjetoPDF> TInfoImagenPDF::Copiar(TTablaRefCru &) const
{
    throw ExcepcionPDF("Error: copiar de TInfoImagenPDF prohibido.");
}
