#include "appform/AdjuntoInforme.h"

#include "data/ParametrosPrograma.h"
#include "data/UUtilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace adjunto {

namespace {

bool nombreDeCarpeta(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    for (const QChar c : nombre)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

QString CarpetaSolicitud(const QString &nombreSolicitud)
{
    if (!nombreDeCarpeta(nombreSolicitud))
        return {};
    return ParametrosPrograma::RutaSolicituds() + nombreSolicitud;
}

QString CarpetaExistente(const QString &nombreSolicitud)
{
    const QString ruta = CarpetaSolicitud(nombreSolicitud);
    if (ruta.isEmpty())
        return {};
    const QFileInfo carpeta(ruta);
    if (!carpeta.isDir() || carpeta.isSymLink())
        return {};
    // A link higher up could still lead the folder elsewhere.
    const QString base = QFileInfo(ParametrosPrograma::RutaSolicituds()).canonicalFilePath();
    const QFileInfo real(carpeta.canonicalFilePath());
    if (base.isEmpty() || real.absolutePath() != base || real.fileName() != nombreSolicitud)
        return {};
    return ruta;
}

QStringList Ficheros(const QString &carpeta)
{
    QStringList lista;
    if (carpeta.isEmpty())
        return lista;
    try {
        ListarFicheros(carpeta, QStringLiteral("*.*"), lista);
    } catch (...) {
        // What was gathered so far stands.
    }
    QuitarRutas(lista);
    return lista;
}

QStringList Sobrantes(const QStringList &nombres, const QStringList &conservar)
{
    QStringList sobrantes;
    for (const QString &nombre : nombres)
        if (!conservar.contains(nombre, Qt::CaseSensitive))
            sobrantes.append(nombre);
    return sobrantes;
}

void Borrar(const QString &nombreSolicitud, const QStringList &nombres)
{
    const QString carpeta = CarpetaExistente(nombreSolicitud);
    if (carpeta.isEmpty())
        return;
    const QDir dir(carpeta);
    for (const QString &nombre : nombres) {
        if (!nombreDeCarpeta(nombre))
            continue;
        const QFileInfo fichero(dir.filePath(nombre));
        // Sub-folders stay; a link goes, never what it points to.
        if (fichero.isSymLink() || fichero.isFile())
            QFile::remove(fichero.filePath());
    }
}

} // namespace adjunto
