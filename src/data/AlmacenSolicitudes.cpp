#include "data/AlmacenSolicitudes.h"

#include "data/DocumentoCifrado.h"
#include "data/ParametrosPrograma.h"

namespace AlmacenSolicitudes {

QString RutaFichero(const QString &nombre)
{
    return ParametrosPrograma::RutaSolicituds() + nombre + ParametrosPrograma::ExtensionDatos();
}

QString RutaCarpeta(const QString &nombre)
{
    return ParametrosPrograma::RutaSolicituds() + nombre;
}

QDomDocument Leer(const QString &ruta)
{
    return DocumentoCifrado::Leer(ruta);
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    DocumentoCifrado::Escribir(ruta, documento);
}

} // namespace AlmacenSolicitudes
