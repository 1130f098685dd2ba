#pragma once

#include "data/FicheroDatos.h"

#include <QDomDocument>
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
