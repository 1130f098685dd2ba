#include "data/RestosPrograma.h"

#include "data/Colocacion.h"
#include "data/FicheroSeguro.h"
#include "data/OperacionesCarpeta.h"
#include "data/ParametrosPrograma.h"
#include "platform/CarpetaPrograma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

namespace restos {

namespace {

// The entries of `carpeta` that are the program's leftovers by name and
// age: the writer's temporary files, and with `operaciones` the work
// folders of the store's operations.
void limpiar(const QString &carpeta, bool operaciones)
{
    const QStringList enCurso = operaciones ? Colocacion::Recuperar(carpeta) : QStringList();
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-kEdadRestos);
    const QFileInfoList entradas = QDir(carpeta).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    // An application "X.~nova" has its file beside its folder.
    QSet<QString> ficheros;
    for (const QFileInfo &e : entradas)
        if (e.isFile())
            ficheros.insert(e.fileName().toLower());
    const QString extension = ParametrosPrograma::ExtensionDatos().toLower();
    for (const QFileInfo &e : entradas) {
        if (e.lastModified() > limite || enCurso.contains(QDir::cleanPath(e.absoluteFilePath())))
            continue;
        if (e.isFile() && EsTemporalDeEscritura(e.fileName()))
            QFile::remove(e.filePath());
        else if (operaciones && e.isDir() && Colocacion::EsCarpetaDeTrabajo(e.fileName())
                 && !ficheros.contains(e.fileName().toLower() + extension))
            OperacionesCarpeta::BorrarCarpeta(e.filePath());
    }
}

} // namespace

void LimpiarAlmacen()
{
    const QString almacen = ParametrosPrograma::RutaSolicituds();
    limpiar(almacen, true);
    // A report's copy cut short leaves its temporary file in the folder.
    const QFileInfoList carpetas =
        QDir(almacen).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &carpeta : carpetas)
        limpiar(carpeta.filePath(), false);
}

void LimpiarCarpetaPrograma()
{
    limpiar(platform::carpetaPrograma(), false);
}

} // namespace restos
