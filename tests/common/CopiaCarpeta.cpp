/*
 * Walks the source tree at any depth, hidden entries included, recreating each folder at the same
 * relative place and copying each file with its modification time. Files ending in .jsa are
 * hard-linked first and copied only when linking fails.
 */
#include "CopiaCarpeta.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

void CopiarCarpetaPrograma(const QString &origen, const QString &destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString nueva = destino + QLatin1Char('/') + QDir(origen).relativeFilePath(ruta);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(nueva);
            continue;
        }
        // link fails when the folders are on different file systems or the target already exists,
        // and the file is then copied like the rest.
        if (ruta.endsWith(QLatin1String(".jsa"))
            && ::link(QFile::encodeName(ruta).constData(), QFile::encodeName(nueva).constData()) == 0)
            continue;
        QFile::copy(ruta, nueva);
        QFile copia(nueva);
        // The modification time is set after copying so the copy matches the original; a copy that
        // cannot be opened keeps whatever time it got.
        if (copia.open(QIODevice::ReadWrite))
            copia.setFileTime(it.fileInfo().lastModified(), QFileDevice::FileModificationTime);
    }
}
