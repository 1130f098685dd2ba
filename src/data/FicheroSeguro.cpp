#include "data/FicheroSeguro.h"

#include "data/Excepcion.h"

namespace {

QString motivo(const QString &accion, const QString &ruta, const QString &error)
{
    return QStringLiteral("%1 \"%2\": %3").arg(accion, ruta, error);
}

Excepcion noSeAbre(const QFile &f)
{
    return Excepcion(motivo(QStringLiteral("No se puede abrir el fichero"), f.fileName(), f.errorString()));
}

Excepcion errorAlLeer(const QFile &f)
{
    return Excepcion(motivo(QStringLiteral("Error al leer el fichero"), f.fileName(), f.errorString()));
}

} // namespace

LectorFichero::LectorFichero(const QString &ruta)
    : f_(ruta)
{
    if (!f_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw noSeAbre(f_);
}

qsizetype LectorFichero::leer(char *destino, qsizetype n)
{
    qsizetype leido = 0;
    while (leido < n) {
        const qint64 r = f_.read(destino + leido, n - leido);
        if (r < 0)
            throw errorAlLeer(f_);
        if (r == 0)
            break;
        leido += r;
    }
    return leido;
}

EscritorAtomico::EscritorAtomico(const QString &ruta, bool soloPropietario)
    : f_(ruta)
{
    // Writing straight into the target would lose the atomic replace.
    f_.setDirectWriteFallback(false);
    // Unbuffered, so that a write the disk cuts short is written again and
    // fails with the system's reason (a short write carries none).
    if (!f_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fallo();
    if (soloPropietario && !f_.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        fallo();
}

void EscritorAtomico::escribir(const char *datos, qsizetype n)
{
    for (qsizetype escrito = 0; escrito < n;) {
        const qint64 r = f_.write(datos + escrito, n - escrito);
        if (r <= 0)
            fallo();
        escrito += r;
    }
}

void EscritorAtomico::confirmar(const std::function<void()> &antesDeRenombrar)
{
    if (!f_.flush())
        fallo();
    if (antesDeRenombrar)
        antesDeRenombrar();
    if (!f_.commit())
        fallo();
}

void EscritorAtomico::fallo()
{
    const QString error = f_.errorString();
    f_.cancelWriting();
    throw Excepcion(motivo(QStringLiteral("No se puede escribir el fichero"), f_.fileName(), error));
}

QByteArray leerFichero(const QString &ruta, qsizetype hueco, qint64 limite)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw noSeAbre(f);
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
        throw errorAlLeer(f);
    if (limite >= 0 && datos.size() - hueco > limite)
        throw demasiadoGrande();
    return datos;
}

void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar,
                            bool soloPropietario)
{
    EscritorAtomico f(ruta, soloPropietario);
    f.escribir(datos.constData(), datos.size());
    f.confirmar(antesDeRenombrar);
}
