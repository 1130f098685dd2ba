#include "data/DocumentoCifrado.h"

#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

namespace DocumentoCifrado {

QDomDocument Leer(const QString &ruta)
{
    const TCrypto crypto;
    const QByteArray cifrado = leerFichero(ruta, 0, kTamanoMaximo);
    try {
        return XmlPlano::parsear(crypto.DesencriptarStream(cifrado));
    } catch (const Excepcion &e) {
        // What the content lacks, said of this file.
        throw Excepcion(QStringLiteral("El fitxer \"%1\" no és vàlid. ").arg(ruta) + e.mensaje(),
                        QStringLiteral("El fichero \"%1\" no es válido. ").arg(ruta)
                            + e.mensaje(textos::Idioma::Castellano));
    }
}

QByteArray Cifrar(const QDomDocument &documento)
{
    TCrypto crypto;
    return crypto.EncriptarStream(XmlPlano::documentoUtf8(documento));
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    escribirFicheroAtomico(ruta, Cifrar(documento));
}

} // namespace DocumentoCifrado
