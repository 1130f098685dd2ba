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
    // A reference to a missing object means null; as a reference it would
    // point at a free entry that a copy does not keep.
    if (entrada_->EsLibre())
        return std::make_unique<TNull>();
    TReferencia *destino = tabla.Buscar(entrada_->Numero(), entrada_->Generacion());
    if (!destino || destino->EsLibre())
        return std::make_unique<TNull>();
    return std::make_unique<TRef>(*destino);
}

TObjetoPDF *Directo(TObjetoPDF *valor)
{
    if (const auto *ref = dynamic_cast<const TRef *>(valor))
        return ref->Objeto();
    return valor;
}
