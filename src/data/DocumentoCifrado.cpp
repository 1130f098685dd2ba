#include "data/DocumentoCifrado.h"

#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

namespace DocumentoCifrado {

QDomDocument Leer(const QString &ruta)
{
    TCrypto crypto;
    return XmlPlano::parsear(crypto.DesencriptarStream(leerFichero(ruta, 0, kTamanoMaximo)));
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    TCrypto crypto;
    escribirFicheroAtomico(ruta, crypto.EncriptarStream(XmlPlano::documentoUtf8(documento)));
}

} // namespace DocumentoCifrado
