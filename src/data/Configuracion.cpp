#include "data/Configuracion.h"

#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"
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
    TCrypto crypto;
    return XmlPlano::parsear(crypto.DesencriptarStream(leerFichero(RutaFichero())));
}

QByteArray Texto(const QDomDocument &documento)
{
    return XmlPlano::documentoUtf8(documento);
}

void Escribir(const QDomDocument &documento)
{
    TCrypto crypto;
    escribirFicheroAtomico(RutaFichero(), crypto.EncriptarStream(Texto(documento)));
}

} // namespace Configuracion
