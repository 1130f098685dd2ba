#include "data/AlmacenSolicitudes.h"

#include "data/DocumentoCifrado.h"
#include "data/ParametrosPrograma.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace AlmacenSolicitudes {

namespace {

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

} // namespace AlmacenSolicitudes
