/*
 * Holds an unlinked reference's number and generation until it is linked; printing one throws,
 * while copying keeps both numbers without looking at the table.
 */
#include "pdf/RefNoEn.h"

#include "pdf/ExcepcionPDF.h"

TRefNoEn::TRefNoEn(std::int64_t numero, std::int64_t generacion) : numero_(numero), generacion_(generacion) {}

void TRefNoEn::Imprimir(SalidaPDF &) const
{
    throw ExcepcionPDF("Error: imprimiendo una referencia no enlazada.");
}

std::unique_ptr<TObjetoPDF> TRefNoEn::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TRefNoEn>(numero_, generacion_);
}
