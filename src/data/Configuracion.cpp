#include "data/Configuracion.h"

#include "data/Excepcion.h"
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
    QDomDocument documento = XmlPlano::parsear(crypto.DesencriptarStream(leerFichero(RutaFichero())));
    // Another document would take the settings' elements and be written back.
    if (documento.documentElement().tagName() != QLatin1String("ini"))
        throw Excepcion(QStringLiteral("El fichero \"%1\" no es un fichero de configuración.").arg(RutaFichero()));
    return documento;
}

void Escribir(const QDomDocument &documento)
{
    TCrypto crypto;
    escribirFicheroAtomico(RutaFichero(), crypto.EncriptarStream(XmlPlano::documentoUtf8(documento)));
}

} // namespace Configuracion
