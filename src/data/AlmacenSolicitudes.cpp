#include "data/AlmacenSolicitudes.h"

#include "data/FicheroSeguro.h"
#include "data/ParametrosPrograma.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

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
    TCrypto crypto;
    return XmlPlano::parsear(crypto.DesencriptarStream(leerFichero(ruta)));
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    TCrypto crypto;
    escribirFicheroAtomico(ruta, crypto.EncriptarStream(XmlPlano::documentoUtf8(documento)));
}

} // namespace AlmacenSolicitudes
