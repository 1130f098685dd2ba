#include "net/Direcciones.h"

#include <QRegularExpression>

namespace direcciones {

QString quitarHttp(const QString &servidor)
{
    QString texto = servidor;
    texto.remove(QStringLiteral("https://"), Qt::CaseInsensitive);
    texto.remove(QStringLiteral("http://"), Qt::CaseInsensitive);
    return texto;
}

QString host(const QString &direccion)
{
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    QString texto = direccion.trimmed();
    texto.remove(esquema);
    const qsizetype barra = texto.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        texto.truncate(barra);
    return texto.trimmed();
}

bool modoSeguro(const QString &modo)
{
    return modo == QLatin1String("False");
}

} // namespace direcciones
