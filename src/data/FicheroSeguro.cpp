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

QByteArray leerFichero(const QString &ruta, qsizetype hueco)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw Excepcion(motivo(QStringLiteral("No se puede abrir el fichero"), ruta, f.errorString()));
    QByteArray datos(hueco + f.size(), Qt::Uninitialized);
    qsizetype leido = hueco;
    while (leido < datos.size()) {
        const qint64 n = f.read(datos.data() + leido, datos.size() - leido);
        if (n <= 0)
            break;
        leido += n;
    }
    datos.truncate(leido);
    // Files whose size is not known beforehand (or that grew) end here.
    if (f.error() == QFileDevice::NoError)
        datos += f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw Excepcion(motivo(QStringLiteral("Error al leer el fichero"), ruta, f.errorString()));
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
    if (!f.open(QIODevice::WriteOnly))
        throw Excepcion(motivo(accion, ruta, f.errorString()));
    if (soloPropietario && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        throw Excepcion(motivo(accion, ruta, f.errorString()));
    }
    if (f.write(datos) != datos.size() || !f.flush()) {
        const QString error = f.errorString();
        f.cancelWriting();
        throw Excepcion(motivo(accion, ruta, error));
    }
    if (antesDeRenombrar)
        antesDeRenombrar();
    if (!f.commit())
        throw Excepcion(motivo(accion, ruta, f.errorString()));
}
