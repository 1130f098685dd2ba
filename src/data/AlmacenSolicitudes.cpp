#include "data/AlmacenSolicitudes.h"

#include "data/DocumentoCifrado.h"
#include "data/FicheroSeguro.h"
#include "data/ParametrosPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace AlmacenSolicitudes {

namespace {

// Seconds: a leftover younger than this may still belong to a save in
// progress (of another copy of the program working on the same folder).
constexpr qint64 kEdadRestos = 10 * 60;

// The file name `nombre` + the extension in any case ("X.MRX" as exports
// write it), when one is directly in the applications folder.
QString conExtensionEnOtraCaja(const QString &nombre)
{
    const QString extension = ParametrosPrograma::ExtensionDatos();
    QDirIterator it(ParametrosPrograma::RutaSolicituds(), QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString fichero = it.fileName();
        if (fichero.size() == nombre.size() + extension.size() && fichero.startsWith(nombre)
            && fichero.endsWith(extension, Qt::CaseInsensitive))
            return it.filePath();
    }
    return QString();
}

} // namespace

QString RutaFichero(const QString &nombre)
{
    const QString propia = ParametrosPrograma::RutaSolicituds() + nombre + ParametrosPrograma::ExtensionDatos();
    if (nombre.isEmpty() || QFileInfo::exists(propia) || QFileInfo(propia).isSymLink())
        return propia;
    const QString otra = conExtensionEnOtraCaja(nombre);
    return otra.isEmpty() ? propia : otra;
}

QString RutaCarpeta(const QString &nombre)
{
    return ParametrosPrograma::RutaSolicituds() + nombre;
}

QDomDocument Leer(const QString &ruta)
{
    return DocumentoCifrado::Leer(ruta, kFormato);
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    DocumentoCifrado::Escribir(ruta, documento);
}

void LimpiarRestos()
{
    // Only the atomic writer's own temporary files: a save cut short between
    // naming one and the rename leaves it complete beside the application.
    // Anything a user named is theirs, however much it looks like a copy.
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-kEdadRestos);
    QDirIterator it(ParametrosPrograma::RutaSolicituds(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        if (EsTemporalDeEscritura(it.fileName()) && it.fileInfo().lastModified() <= limite)
            QFile::remove(it.filePath());
    }
}

} // namespace AlmacenSolicitudes
