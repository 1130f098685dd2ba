#include "data/ClaveCifrado.h"

#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "platform/CarpetaPrograma.h"

#include <QFile>

#include <mutex>

namespace {

const char *const kVariable = "KOLIBRA_PASSPHRASE";

QString sinSaltoFinal(QString texto)
{
    while (texto.endsWith(QLatin1Char('\n')) || texto.endsWith(QLatin1Char('\r')))
        texto.chop(1);
    return texto;
}

QString leerDeFichero()
{
    const QString ruta = platform::carpetaPrograma() + QStringLiteral("clau.key");
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Excepcion(QStringLiteral("No se encuentra la clave de cifrado: falta el fichero \"%1\" (%2)")
                            .arg(ruta, f.errorString()));
    const QString frase = sinSaltoFinal(QString::fromUtf8(f.readAll()));
    if (frase.isEmpty())
        throw Excepcion(QStringLiteral("La clave de cifrado del fichero \"%1\" está vacía").arg(ruta));
    return frase;
}

} // namespace

QByteArray ClaveCifrado::leer()
{
    const QString entorno = qEnvironmentVariable(kVariable);
    return cp1252::codificar(entorno.isEmpty() ? leerDeFichero() : entorno);
}

QByteArray ClaveCifrado::frase()
{
    static std::mutex mutex;
    static QByteArray leida;
    std::lock_guard<std::mutex> bloqueo(mutex);
    // A failed read is not remembered: the next use tries again.
    if (leida.isEmpty())
        leida = leer();
    return leida;
}
