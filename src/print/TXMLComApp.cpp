#include "print/TXMLComApp.h"

#include "data/TCrypto.h"

#include <QFile>
#include <QTextStream>

#include <exception>

namespace {

const QByteArray kDeclaracion = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

std::optional<TXMLComAppType> leer(const QByteArray &texto)
{
    QDomDocument documento;
    if (!documento.setContent(texto))
        return std::nullopt;
    return GetcomApp(documento);
}

} // namespace

TXMLComAppType GetcomApp(QDomDocument documento)
{
    if (documento.documentElement().isNull())
        documento.appendChild(documento.createElement(QStringLiteral("comApp")));
    return TXMLComAppType(std::move(documento));
}

std::optional<TXMLComAppType> NuevoComApp()
{
    return leer(kDeclaracion + "\r\n<comApp>\r\n</comApp>");
}

std::optional<TXMLComAppType> CargarComApp(const QString &ruta, bool Cifrado, bool Relleno)
{
    try {
        QFile fichero(ruta);
        if (!fichero.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray datos = fichero.readAll();
        if (fichero.error() != QFileDevice::NoError)
            return std::nullopt;
        if (Cifrado) {
            const TCrypto crypto;
            if (Relleno) {
                const auto plano = crypto.DesencriptarStreamRelleno(datos);
                if (!plano)
                    return std::nullopt;
                datos = *plano;
            } else {
                datos = crypto.DesencriptarStream(datos);
            }
        }
        return leer(datos);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool GuardarComApp(const TXMLComAppType &comApp, const QString &ruta, bool Cifrar, bool Relleno)
{
    try {
        QString raiz;
        QTextStream flujo(&raiz);
        comApp.elemento().save(flujo, -1);
        flujo.flush();
        QByteArray datos = kDeclaracion + raiz.toUtf8();
        if (Cifrar) {
            const TCrypto crypto;
            if (Relleno) {
                const auto cifrado = crypto.EncriptarStreamRelleno(datos);
                if (!cifrado)
                    return false;
                datos = *cifrado;
            } else {
                datos = crypto.EncriptarStream(datos);
            }
        }
        QFile fichero(ruta);
        if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
        fichero.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return fichero.write(datos) == datos.size() && fichero.flush();
    } catch (const std::exception &) {
        return false;
    }
}
