#include "pdf/Null.h"

#include "pdf/SalidaPDF.h"

void TNull::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir("null\n");
}

std::unique_ptr<TObjetoPDF> TNull::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TNull>();
}
