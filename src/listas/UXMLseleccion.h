#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Selection lists: small XML documents (root "form") that describe a list's
// columns and rows for the generic selection chooser. Every value is the
// text of an element:
//
//   form
//     config: caption, idioma, duplicados, columnas (columna*)
//       columna: nombre, tamanyo, exportacion, busqueda, oculto
//     datos: fila* (col* : one cell text each, in column order)
namespace seleccion {

struct TXMLColumnaType {
    QString nombre;
    QString tamanyo;
    QString exportacion;
    QString busqueda;
    QString oculto;

    // "N" (any case) shows the column; anything else, empty included, hides it.
    bool Visible() const;
    // "S" (any case).
    bool Exportada() const;
    bool DeBusqueda() const;
    // The width of a shown column; nothing when `tamanyo` is no integer.
    std::optional<int> Ancho() const;
};

struct TXMLConfigType {
    QString caption;
    QString idioma;
    QString duplicados;
    QList<TXMLColumnaType> columnas;

    // "S" (any case): rows take alternate colours instead of group colours.
    bool Duplicados() const;
};

struct TXMLFormType {
    TXMLConfigType config;
    QList<QStringList> datos;  // one list of cell texts per "fila"
    // Why the document was not read to its end; what stands above was read
    // before the fault.
    QString error;
    // False when the list file itself could not be read or deciphered.
    bool leido = true;
    bool ok() const { return error.isEmpty(); }
};

// Parses a selection list. The XML declaration's encoding is honoured:
// "windows-1252" (and Latin-1) through the program's own codec, UTF-8 when
// declared or when there is no declaration. The nesting depth is bounded.
TXMLFormType Getform(const QByteArray &xml);

// Deciphers the list file in memory ("TipoEmpresa" is "Llistats/TipoEmpresa.bd")
// and parses it.
TXMLFormType LeerListaSeleccion(const QString &nombre);

} // namespace seleccion
