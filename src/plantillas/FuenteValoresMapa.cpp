#include "plantillas/FuenteValoresMapa.h"

using inventario::Campo;

QString FuenteValoresMapa::Texto(Campo campo) const
{
    const auto it = textos_.constFind(campo);
    return it != textos_.cend() ? *it : inventario::qtexto(inventario::control(campo).textoInicial);
}

bool FuenteValoresMapa::Marcada(Campo campo) const
{
    return marcadas_.value(campo, inventario::control(campo).marcada);
}

QList<QStringList> FuenteValoresMapa::Filas(Campo rejilla) const
{
    const auto it = filas_.constFind(rejilla);
    if (it != filas_.cend())
        return *it;
    const inventario::EspecRejilla *espec = inventario::especRejilla(rejilla);
    const qsizetype columnas = espec ? static_cast<qsizetype>(espec->columnas.size()) : 0;
    return {QStringList(columnas, QString())};
}

bool FuenteValoresMapa::Habilitada(Campo campo) const
{
    return habilitadas_.value(campo, !inventario::control(campo).soloLectura);
}

AspectoMemo FuenteValoresMapa::Aspecto(Campo memo) const
{
    return aspectos_.value(memo, AspectoMemo{});
}
