#include "data/Configuracion.h"

#include "data/DocumentoCifrado.h"
#include "platform/CarpetaPrograma.h"

#include <QFileInfo>

TXMLIniType Getini(QDomDocument &documento)
{
    QDomElement raiz = documento.documentElement();
    if (raiz.isNull())
        raiz = documento.appendChild(documento.createElement(QStringLiteral("ini"))).toElement();
    return TXMLIniType(raiz);
}

namespace Configuracion {

QString RutaFichero()
{
    return platform::carpetaPrograma() + QStringLiteral("conf.bd");
}

bool Existe()
{
    return QFileInfo(RutaFichero()).isFile();
}

QDomDocument Leer()
{
    return DocumentoCifrado::Leer(RutaFichero());
}

void Escribir(const QDomDocument &documento)
{
    DocumentoCifrado::Escribir(RutaFichero(), documento);
}

} // namespace Configuracion
