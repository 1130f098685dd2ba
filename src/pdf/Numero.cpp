#include "pdf/Numero.h"

#include "pdf/SalidaPDF.h"
#include "pdf/UtilPDF.h"

TNumero::TNumero(double valor) : valor_(valor) {}

void TNumero::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir(NumeroATextoPDF(valor_));
    salida.Escribir('\n');
}

std::unique_ptr<TObjetoPDF> TNumero::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TNumero>(valor_);
}
