/*
 * Implements the fixture that gives each test a private copy of the program folder, plus the file
 * helpers the tests share. SetUp copies build/dist into the temporary folder before pointing
 * KOLIBRA_HOME at it. It remembers whether the variable was set, and its value, so TearDown can
 * restore or remove it. The temporary folder goes away with the fixture, and the three folder
 * functions return paths fixed when the tests are built.
 */
#include "CarpetaTemporal.h"

#include "CopiaCarpeta.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void CarpetaProgramaTemporal::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    CopiarCarpetaPrograma(carpetaDist(), dir_.path());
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
    // A missing or unreadable file gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void escribirTodo(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    // A file that cannot be opened is left as it was, with no error reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(datos);
}

QStringList Contenido(const QString &raiz, QDir::Filters filtros)
{
    const QDir dir(raiz);
    QStringList contenido;
    QDirIterator it(raiz, filtros | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        // Paths are relative to raiz, and folders get a trailing slash so they differ from files
        // of the same name.
        contenido.append(dir.relativeFilePath(ruta) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString()));
    }
    contenido.sort();
    return contenido;
}

QString carpetaFuentes()
{
    // The path comes from a macro defined at build time.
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
