#include "data/FicheroSeguro.h"

#include "data/Excepcion.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString motivo(const QString &accion, const QString &ruta, const QString &error)
{
    return QStringLiteral("%1 \"%2\": %3").arg(accion, ruta, error);
}

} // namespace

QByteArray leerFichero(const QString &ruta, qsizetype hueco, qint64 limite)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Excepcion(motivo(QStringLiteral("No se puede abrir el fichero"), ruta, f.errorString()));
    const auto demasiadoGrande = [&] {
        return Excepcion(QStringLiteral("El fichero \"%1\" es demasiado grande: el máximo son %2 bytes.")
                             .arg(ruta)
                             .arg(limite));
    };
    if (limite >= 0 && f.size() > limite)
        throw demasiadoGrande();
    QByteArray datos(hueco + f.size(), Qt::Uninitialized);
    qsizetype leido = hueco;
    while (leido < datos.size()) {
        const qint64 n = f.read(datos.data() + leido, datos.size() - leido);
        if (n <= 0)
            break;
        leido += n;
    }
    datos.truncate(leido);
    // Files whose size is not known beforehand (or that grew) end here; one
    // byte past the limit is enough to refuse them.
    if (f.error() == QFileDevice::NoError)
        datos += limite >= 0 ? f.read(qMax<qint64>(0, limite + 1 - (leido - hueco))) : f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Excepcion(motivo(QStringLiteral("Error al leer el fichero"), ruta, f.errorString()));
    if (limite >= 0 && datos.size() - hueco > limite)
        throw demasiadoGrande();
    return datos;
}

void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar,
                            bool soloPropietario)
{
    const QString accion = QStringLiteral("No se puede escribir el fichero");
    QSaveFile f(ruta);
    // Writing straight into the target would lose the atomic replace.
    f.setDirectWriteFallback(false);
    // Unbuffered, so that a write the disk cuts short is written again and
    // fails with the system's reason (a short write carries none).
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw Excepcion(motivo(accion, ruta, f.errorString()));
    const auto fallo = [&] {
        const QString error = f.errorString();
        f.cancelWriting();
        return Excepcion(motivo(accion, ruta, error));
    };
    if (soloPropietario && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw fallo();
    for (qint64 escrito = 0; escrito < datos.size();) {
        const qint64 n = f.write(datos.constData() + escrito, datos.size() - escrito);
        if (n <= 0)
            throw fallo();
        escrito += n;
    }
    if (!f.flush())
        throw fallo();
    if (antesDeRenombrar)
        antesDeRenombrar();
    if (!f.commit())
        throw Excepcion(motivo(accion, ruta, f.errorString()));
}
