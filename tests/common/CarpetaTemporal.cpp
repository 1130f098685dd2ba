#include "CarpetaTemporal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// A copy as a user makes one that keeps the files' times: the Java tools'
// class-data archives hold only while the jars they were made from keep
// theirs. The archives themselves (megabytes each, never written in place:
// a new one replaces the old) are linked rather than copied.
void copiarArbol(const QString &origen, const QString &destino)
{
    QDir().mkpath(destino);
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(origen).relativeFilePath(ruta);
        const QString nueva = destino + QLatin1Char('/') + relativa;
        if (it.fileInfo().isDir()) {
            QDir().mkpath(nueva);
            continue;
        }
        if (ruta.endsWith(QLatin1String(".jsa"))
            && ::link(QFile::encodeName(ruta).constData(), QFile::encodeName(nueva).constData()) == 0)
            continue;
        QFile::copy(ruta, nueva);
        QFile copia(nueva);
        if (copia.open(QIODevice::ReadWrite))
            copia.setFileTime(it.fileInfo().lastModified(), QFileDevice::FileModificationTime);
    }
}

} // namespace

void CarpetaProgramaTemporal::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    copiarArbol(carpetaDist(), dir_.path());
    habiaHome_ = qEnvironmentVariableIsSet("KOLIBRA_HOME");
    homeAnterior_ = qgetenv("KOLIBRA_HOME");
    qputenv("KOLIBRA_HOME", QFile::encodeName(dir_.path()));
}

void CarpetaProgramaTemporal::TearDown()
{
    if (habiaHome_)
        qputenv("KOLIBRA_HOME", homeAnterior_);
    else
        qunsetenv("KOLIBRA_HOME");
}

QString CarpetaProgramaTemporal::ruta(const QString &relativa) const
{
    return dir_.path() + QLatin1Char('/') + relativa;
}

QString CarpetaProgramaTemporal::raiz() const
{
    return dir_.path() + QLatin1Char('/');
}

QByteArray leerTodo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void escribirTodo(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

QString carpetaFuentes()
{
    return QString::fromUtf8(KOLIBRA_SOURCE_DIR);
}

QString carpetaDist()
{
    return QString::fromUtf8(KOLIBRA_DIST_DIR);
}

QString carpetaBuild()
{
    return QString::fromUtf8(KOLIBRA_BUILD_DIR);
}
