#include "pdf/Ref.h"

#include "pdf/Null.h"
#include "pdf/Referencia.h"
#include "pdf/SalidaPDF.h"
#include "pdf/TablaRefCru.h"

TRef::TRef(TReferencia &entrada) : entrada_(&entrada) {}

TObjetoPDF *TRef::Objeto() const
{
    return entrada_->Objeto();
}

void TRef::Imprimir(SalidaPDF &salida) const
{
    salida.EscribirEntero(entrada_->Numero());
    salida.Escribir(' ');
    salida.EscribirEntero(entrada_->Generacion());
    salida.Escribir(" R\n");
}

std::unique_ptr<TObjetoPDF> TRef::Copiar(TTablaRefCru &tabla) const
{
    TReferencia *destino = tabla.Buscar(entrada_->Numero(), entrada_->Generacion());
    if (!destino)
        return std::make_unique<TNull>();
    return std::make_unique<TRef>(*destino);
}
