/*
 * Writes a boolean as "true" or "false" followed by a newline; copying needs no table.
 */
#include "pdf/Booleano.h"

#include "pdf/SalidaPDF.h"

TBooleano::TBooleano(bool valor) : valor_(valor) {}

void TBooleano::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir(valor_ ? "true\n" : "false\n");
}

std::unique_ptr<TObjetoPDF> TBooleano::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TBooleano>(valor_);
}
