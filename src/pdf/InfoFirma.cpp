#include "pdf/InfoFirma.h"

#include "pdf/Cadena.h"
#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/Ref.h"
#include "pdf/UtilPDF.h"

TInfoFirma::TInfoFirma(TDiccionario &diccionario, TReferencia &entrada)
    : diccionario_(&diccionario), entrada_(&entrada)
{
    if (TObjetoPDF *nombre = diccionario.Valor("Nombre")) {
        const auto *cadena = Resuelto<TCadena>(nombre);
        if (!cadena)
            throw ExcepcionPDF("Error en nombre de firma.");
        nombre_ = BytesDeCadenaPDF(cadena->Texto());
    }
    if (nombre_.empty())
        throw ExcepcionPDF("Error en nombre de la firma. El nombre es vacio.");
}

std::string TInfoFirma::Contenido() const
{
    TObjetoPDF *contenido = diccionario_->Valor("Contenido");
    if (!contenido)
        return {};
    const auto *cadena = Resuelto<TCadena>(contenido);
    if (!cadena)
        throw ExcepcionPDF("Error en contenido de firma.");
    return BytesDeCadenaPDF(cadena->Texto());
}

void TInfoFirma::Imprimir(SalidaPDF &) const
{
    throw ExcepcionPDF("Imprimir de TInfoFirma prohibido.");
}

std::unique_ptr<TObjetoPDF> TInfoFirma::Copiar(TTablaRefCru &) const
{
    throw ExcepcionPDF("Copiar de TInfoFirma prohibido.");
}
