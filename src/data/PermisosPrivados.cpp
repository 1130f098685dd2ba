#include "data/PermisosPrivados.h"

#include "data/ParametrosPrograma.h"
#include "data/TextosSistema.h"
#include "platform/ArchivoSistema.h"
#include "platform/CarpetaPrograma.h"

#include <QDebug>
#include <QDirIterator>
#include <QFileInfo>

namespace permisos {

namespace {

// The program folder's entries that hold the user's data. A folder is named
// with its final "/": one that is a link is followed, as the applications
// folder is, and what it leads to is tightened.
const char *const kDatosUsuario[] = {
    "clau.key", "conf.bd", "errores.html", "errores.pdf", "PDF/", "java/temporals/",
};

void fijar(const QString &ruta, bool carpeta, QStringList &fallos)
{
    const int error =
        platform::FijarModo(ruta, carpeta ? platform::kModoCarpetaPrivada : platform::kModoFicheroPrivado);
    if (error)
        fallos.append(QStringLiteral("No s'han pogut restringir els permisos de \"%1\": %2.")
                          .arg(ruta, textos::MotivoSistema(error)));
}

} // namespace

QStringList Restringir(const QString &ruta)
{
    QStringList fallos;
    const QFileInfo info(ruta);
    if (info.isSymLink() || !info.exists())
        return fallos;
    fijar(ruta, info.isDir(), fallos);
    if (!info.isDir())
        return fallos;
    QDirIterator it(ruta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entrada = it.fileInfo();
        if (entrada.isDir() || entrada.isFile())
            fijar(entrada.filePath(), entrada.isDir(), fallos);
    }
    return fallos;
}

void RestringirCarpetaPrograma()
{
    QStringList rutas{ParametrosPrograma::RutaSolicituds()};
    for (const char *relativa : kDatosUsuario)
        rutas.append(platform::rutaPrograma(QString::fromLatin1(relativa)));
    for (const QString &ruta : std::as_const(rutas))
        for (const QString &fallo : Restringir(ruta))
            qWarning().noquote() << fallo;
}

} // namespace permisos
