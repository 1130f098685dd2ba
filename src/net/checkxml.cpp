#include "net/checkxml.h"

#include "data/Excepcion.h"

namespace checkxml {

TXMLCheckConfigType GetCheckConfig(QDomDocument &documento)
{
    const QDomElement raiz = documento.documentElement();
    if (raiz.tagName() != QLatin1String("CheckConfig"))
        throw Excepcion(QStringLiteral("El documento no es una petición CheckConfig."));
    return TXMLCheckConfigType(raiz);
}

QDomDocument NuevoCheckConfig()
{
    QDomDocument documento;
    documento.appendChild(documento.createElement(QStringLiteral("CheckConfig")));
    return documento;
}

} // namespace checkxml
