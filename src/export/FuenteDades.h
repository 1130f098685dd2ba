#pragma once

#include "inventario/InventarioCampos.h"

#include <QList>
#include <QString>
#include <QStringList>

// The open application as the export document reads it: the values of the
// form's controls, each control named by its inventory entry. The form
// provides it over its widgets; tests provide it from a table.
class FuenteDades {
public:
    virtual ~FuenteDades() = default;

    // The text a control shows: an edit's text, a memo's whole text (lines
    // separated by "\n"), a combo box's chosen item. Empty for a control the
    // form lacks.
    virtual QString Texto(inventario::Campo campo) const = 0;
    // Whether a check box is ticked.
    virtual bool Marcada(inventario::Campo campo) const = 0;
    // The rows of a grid after its heading row, in order, each with one text
    // per column of the grid. A form grid with no data shows one empty row.
    virtual QList<QStringList> Filas(inventario::Campo rejilla) const = 0;

protected:
    FuenteDades() = default;
    FuenteDades(const FuenteDades &) = default;
    FuenteDades &operator=(const FuenteDades &) = default;
};
