#pragma once

#include "data/LectorXml.h"
#include "listas/LimitesListas.h"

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

// A selection list: real ones are a few KB and some hundred elements.
// Five levels: form/config/columnas/columna/nombre.
inline constexpr FormatoXml kFormato{"form", "una llista de selecció", "una lista de selección", 5, 50000,
                                     1024 * 1024, true};

// Parses a selection list through LectorXml. The XML declaration's encoding
// is honoured: "windows-1252" (and Latin-1) through the program's own codec,
// UTF-8 when declared or when there is no declaration; any other is refused.
// So is nesting deeper than the format's, an element inside a value among
// them, and a caption, heading or cell past its bound (LimitesListas.h; a
// cell's is `maximoCelda`): the list ends before the row, the column or the
// caption it belongs to.
TXMLFormType Getform(const QByteArray &xml, qsizetype maximoCelda = listas::kMaximoCelda);

// Deciphers the list file in memory ("TipoEmpresa" is "Llistats/TipoEmpresa.bd")
// and parses it; a fault is told with the list's name and file.
TXMLFormType LeerListaSeleccion(const QString &nombre);

} // namespace seleccion
