#pragma once

#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/XmlPlano.h"
#include "solicitud/ServicioSolicitud.h"
#include "solicitud/Solicitud.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <functional>

// Stored applications at the bounds of the load: as many rows of one kind in
// a grid, or as long a text kept beside the inputs, as the program's own
// load still admits, found by halving between what it takes and what it
// cannot.

// Whether the program's load takes the stored application.
inline bool SeAbre(const QString &nombre)
{
    Solicitud s;
    try {
        ServicioSolicitud::Cargar(nombre, s);
        return true;
    } catch (const Excepcion &) {
        return false;
    }
}

inline void GuardarDocumento(const QString &nombre, const QDomDocument &doc)
{
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), doc);
}

// `base` with `n` rows of `fila` (a bare "fila" when it has no texts) in the
// grid `rejilla`, and the empty row that ends a stored grid.
inline QDomDocument ConFilas(const QDomDocument &base, inventario::Campo rejilla, const QStringList &fila, int n)
{
    QDomDocument doc = base.cloneNode(true).toDocument();
    const TXMLTablaType tabla = Getsolicitud(doc).datos().tablas().Add();
    tabla.setId(inventario::qnombre(rejilla));
    QDomElement filas = tabla.filas().elemento();
    QDomElement modelo = doc.createElement(QStringLiteral("fila"));
    for (const QString &texto : fila)
        TXMLFilaType(modelo).Add(texto);
    for (int i = 0; i < n; ++i)
        filas.appendChild(modelo.cloneNode(true));
    filas.appendChild(doc.createElement(QStringLiteral("fila")));
    return doc;
}

// `base` with a text of `n` characters kept beside the inputs: the
// identifier of an attached sub-form, which the program reads not but
// writes back as stored.
inline QDomDocument ConAnexo(const QDomDocument &base, qsizetype n)
{
    QDomDocument doc = base.cloneNode(true).toDocument();
    Getsolicitud(doc).datos().anexos().Add().setId(QString(n, u'x'));
    return doc;
}

// The largest `n` in [0, hasta) whose document the load takes, stored as
// `nombre`; the search assumes a larger `n` never makes it shorter.
inline int MayorAdmitido(const QString &nombre, int hasta, const std::function<QDomDocument(int)> &documento)
{
    int admitido = 0;
    int rechazado = hasta;
    while (rechazado - admitido > 1) {
        const int medio = admitido + (rechazado - admitido) / 2;
        GuardarDocumento(nombre, documento(medio));
        (SeAbre(nombre) ? admitido : rechazado) = medio;
    }
    GuardarDocumento(nombre, documento(admitido));
    return admitido;
}

// The most rows of `fila` in `rejilla` the load takes with `base`: no more
// than the reader's own bounds on the file allow.
inline int MasFilasAdmitidas(const QString &nombre, inventario::Campo rejilla, const QStringList &fila,
                             const QDomDocument &base = NuevaSolicitud())
{
    const auto &formato = AlmacenSolicitudes::kFormato;
    QDomDocument una;
    una.appendChild(una.createElement(QStringLiteral("fila")));
    for (const QString &texto : fila)
        TXMLFilaType(una.documentElement()).Add(texto);
    const qint64 bytesFila = XmlPlano::serializar(una.documentElement()).toUtf8().size();
    const int hasta = static_cast<int>(std::min<qint64>(formato.elementos, formato.bytes / bytesFila)) + 2;
    return MayorAdmitido(nombre, hasta, [&](int n) { return ConFilas(base, rejilla, fila, n); });
}

// The longest kept text the load takes with `base`, less `holgura`
// characters: a document that has room for that much more and no more.
inline int ConHolgura(const QString &nombre, const QDomDocument &base, int holgura = 0)
{
    const int mayor = MayorAdmitido(nombre, static_cast<int>(AlmacenSolicitudes::kFormato.bytes),
                                    [&](int n) { return ConAnexo(base, n); });
    GuardarDocumento(nombre, ConAnexo(base, std::max(0, mayor - holgura)));
    return mayor;
}
