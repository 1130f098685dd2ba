#include "data/Configuracion.h"

#include "data/DocumentoCifrado.h"
#include "data/Excepcion.h"
#include "data/XmlPlano.h"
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
    // Another document would take the settings' elements and be written back:
    // the reader refuses any root but "ini".
    return DocumentoCifrado::Leer(RutaFichero(), kFormato);
}

QByteArray Texto(const QDomDocument &documento)
{
    return XmlPlano::documentoUtf8(documento);
}

void Escribir(const QDomDocument &documento)
{
    DocumentoCifrado::Escribir(RutaFichero(), documento);
}

} // namespace Configuracion
