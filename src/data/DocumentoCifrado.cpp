#include "data/DocumentoCifrado.h"

#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/LectorXml.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

namespace DocumentoCifrado {

namespace {

// What the content lacks, said of this file.
template <typename E>
[[noreturn]] void deEsteFichero(const QString &ruta, const E &e)
{
    throw E(QStringLiteral("El fitxer \"%1\" no és vàlid. ").arg(ruta) + e.mensaje(),
            QStringLiteral("El fichero \"%1\" no es válido. ").arg(ruta) + e.mensaje(textos::Idioma::Castellano));
}

} // namespace

QDomDocument Leer(const QString &ruta, const FormatoXml &formato)
{
    QByteArray cifrado = leerFichero(ruta, 0, formato.bytes);
    try {
        const QByteArray plano = TCrypto().DesencriptarStream(cifrado);
        // Only the document's own bytes stay while it is parsed.
        cifrado = QByteArray();
        return XmlPlano::parsear(plano, formato);
    } catch (const ExcepcionOtroDocumento &e) {
        deEsteFichero(ruta, e);
    } catch (const Excepcion &e) {
        deEsteFichero(ruta, e);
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
