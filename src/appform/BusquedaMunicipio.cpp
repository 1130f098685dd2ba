#include "appform/BusquedaMunicipio.h"

#include "appform/TFpobl.h"
#include "listas/UMunicipi.h"
#include "platformui/ServicioMensajes.h"

#include <QWidget>

namespace municipios {

namespace {
Buscador &instalado()
{
    static Buscador buscador = BuscarMunicipio;
    return buscador;
}
} // namespace

int BuscarMunicipio(QWidget *padre, const QString &codigoPostal, QString &municipio, QString &comarca)
{
    const listas::Municipios encontrados = listas::BuscarMunicipio(codigoPostal);
    if (!encontrados.ok()) {
        platform::aviso(padre, encontrados.error);
        return SinResultado;
    }
    const auto n = static_cast<int>(encontrados.filas.size());
    if (n == 1) {
        municipio = encontrados.filas.first().municipio;
        comarca = encontrados.filas.first().comarca;
    }
    if (n < 2)
        return n;
    // Made for this lookup: a cancel leaves no earlier choice behind.
    TFpobl ventana(padre ? padre->window() : nullptr);
    ventana.CodigoPostal = codigoPostal;
    ventana.CargarMunicipios(encontrados.filas);
    if (ventana.exec() != QDialog::Accepted)
        return SinResultado;
    municipio = ventana.Municipio;
    comarca = ventana.Comarca;
    return n;
}

void InstalarBuscador(Buscador buscador)
{
    instalado() = buscador ? std::move(buscador) : Buscador(BuscarMunicipio);
}

const Buscador &BuscadorInstalado()
{
    return instalado();
}

} // namespace municipios
