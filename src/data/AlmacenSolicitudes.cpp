#include "data/AlmacenSolicitudes.h"

#include "data/DocumentoCifrado.h"
#include "data/ParametrosPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
    return DocumentoCifrado::Leer(ruta);
}

void Escribir(const QString &ruta, const QDomDocument &documento)
{
    DocumentoCifrado::Escribir(ruta, documento);
}

void LimpiarRestos()
{
    // The atomic writer's temporary file is the target's name followed by a
    // dot and six letters or digits; a save cut short between naming it and
    // the rename leaves it complete beside the application.
    static const QRegularExpression temporal(
        QRegularExpression::escape(ParametrosPrograma::ExtensionDatos()) + QStringLiteral("\\.[0-9A-Za-z]{6}$"),
        QRegularExpression::CaseInsensitiveOption);
    // Applications set aside are kept: "name.mrx.bak100" is ours too.
    static const QRegularExpression apartado(QStringLiteral("\\.bak[0-9]+$"));
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-kEdadRestos);
    QDirIterator it(ParametrosPrograma::RutaSolicituds(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (it.hasNext()) {
        it.next();
        const QString fichero = it.fileName();
        if (!temporal.match(fichero).hasMatch() || apartado.match(fichero).hasMatch()
            || it.fileInfo().lastModified() > limite)
            continue;
        QFile::remove(it.filePath());
    }
}

} // namespace AlmacenSolicitudes
