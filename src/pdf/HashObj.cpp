#include "pdf/HashObj.h"

void THashObj::Poner(std::string_view nombre, TObjetoPDF *objeto)
{
    tabla_.Add(nombre, objeto);
}

TObjetoPDF *THashObj::Obtener(std::string_view nombre)
{
    return static_cast<TObjetoPDF *>(tabla_.Value(nombre));
}

void THashObj::Reservar(std::int64_t n)
{
    if (tabla_.Count() < n && tabla_.Capacity() < n)
        tabla_.SetCapacity(n);
}
