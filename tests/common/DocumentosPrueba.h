#pragma once

#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QString>

// What the tests read from a stored application's document.

// The stored value of a field, or "<cap>" when the document has none.
inline QString ValorGuardado(QDomDocument documento, const QString &nombre)
{
    const TXMLCamposType campos = Getsolicitud(documento).datos().campos();
    for (int i = 0; i < campos.Count(); ++i)
        if (campos.Get_Item(i).nombre() == nombre)
            return campos.Get_Item(i).valor();
    return QStringLiteral("<cap>");
}

// Writes at `rutaFichero` (making its folder) an enciphered application of
// that release, presented with a code, with one stored field.
inline void EscribirSolicitudGuardada(const QString &rutaFichero, const QString &versionform = QStringLiteral("KLB19"),
                                      const QString &versionproy = QStringLiteral("09/07/2019"))
{
    QDomDocument documento = NuevaSolicitud();
    const TXMLCabeceraType cabecera = Getsolicitud(documento).cabecera();
    cabecera.setVersionform(versionform);
    cabecera.setVersionproy(versionproy);
    cabecera.setEstado(QStringLiteral("PresentadaM"));
    cabecera.setCodigoMERIX(QStringLiteral("123456789012345"));
    TXMLCampoType campo = Getsolicitud(documento).datos().campos().Add();
    campo.setNombre(QStringLiteral("NIF"));
    campo.setValor(QStringLiteral("B12345678"));
    QDir().mkpath(QFileInfo(rutaFichero).absolutePath());
    AlmacenSolicitudes::Escribir(rutaFichero, documento);
}

// Writes at `rutaFichero` an enciphered application of this release whose one
// stored field `nombre` holds `valor` as given, fit for its kind or not.
inline void EscribirSolicitudConValor(const QString &rutaFichero, const QString &nombre, const QString &valor)
{
    QDomDocument documento = NuevaSolicitud();
    TXMLCampoType campo = Getsolicitud(documento).datos().campos().Add();
    campo.setNombre(nombre);
    campo.setValor(valor);
    AlmacenSolicitudes::Escribir(rutaFichero, documento);
}
