#include "appform/BusquedaMunicipio.h"

namespace municipios {

namespace {
Buscador &instalado()
{
    static Buscador buscador;
    return buscador;
}
} // namespace

void InstalarBuscador(Buscador buscador)
{
    instalado() = std::move(buscador);
}

const Buscador &BuscadorInstalado()
{
    return instalado();
}

} // namespace municipios
