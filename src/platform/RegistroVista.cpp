#include "platform/RegistroVista.h"

#include "platform/Instalable.h"
#include "platform/VisorPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <utility>

namespace platform {

namespace {

const QString kJavaSoft = QStringLiteral("\\SOFTWARE\\JavaSoft");

QStringList partes(const QString &clave)
{
    return clave.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString normalizar(const QString &clave)
{
    return partes(clave).join(QLatin1Char('\\')).toLower();
}

using Instalada = Instalable<RegistroVista, RegistroLinux>;

bool esRuntime(const QString &carpeta)
{
    return !carpeta.isEmpty() && QFileInfo(EjecutableJava(carpeta)).isExecutable();
}

} // namespace

const RegistroVista &RegistroVista::instancia()
{
    return Instalada::instancia();
}

std::unique_ptr<RegistroVista> RegistroVista::instalar(std::unique_ptr<RegistroVista> vista)
{
    return Instalada::instalar(std::move(vista));
}

void RegistroMapa::AnadirClave(const QString &clave)
{
    const QStringList nombres = partes(clave);
    QString camino;
    for (const QString &nombre : nombres) {
        const QString padre = camino;
        camino = camino.isEmpty() ? nombre.toLower() : camino + QLatin1Char('\\') + nombre.toLower();
        if (claves_.contains(camino))
            continue;
        claves_.insert(camino, Clave{});
        if (!padre.isEmpty())
            claves_[padre].subclaves.append(nombre);
    }
}

void RegistroMapa::PonerValor(const QString &clave, const QString &nombre, const QString &valor)
{
    AnadirClave(clave);
    claves_[normalizar(clave)].valores.insert(nombre.toLower(), valor);
}

bool RegistroMapa::ExisteClave(const QString &clave) const
{
    return claves_.contains(normalizar(clave));
}

QString RegistroMapa::LeerValor(const QString &clave, const QString &nombre) const
{
    const auto it = claves_.constFind(normalizar(clave));
    return it == claves_.constEnd() ? QString() : it->valores.value(nombre.toLower());
}

QStringList RegistroMapa::ListarSubclaves(const QString &clave) const
{
    const auto it = claves_.constFind(normalizar(clave));
    return it == claves_.constEnd() ? QStringList() : it->subclaves;
}

RegistroLinux::RegistroLinux()
{
    AnadirClavesVisorPDF(mapa_, VisorPDFInstalado(), AbridorEscritorio());
    const QString carpeta = CarpetaJavaInstalada();
    if (carpeta.isEmpty())
        return;
    const QString version = VersionJava(carpeta);
    mapa_.PonerValor(kJavaSoft + QStringLiteral("\\Java Runtime Environment\\") + version,
                     QStringLiteral("JavaHome"), carpeta);
    if (QFileInfo(carpeta + QStringLiteral("/bin/javac")).isExecutable())
        mapa_.PonerValor(kJavaSoft + QStringLiteral("\\Java Development Kit\\") + version,
                         QStringLiteral("JavaHome"), carpeta);
}

QString RegistroLinux::CarpetaJavaInstalada()
{
    // bin/java resolved through its links lies two levels below the home.
    const QString comando = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (!comando.isEmpty()) {
        const QString real = QFileInfo(comando).canonicalFilePath();
        const QString carpeta = QFileInfo(real).dir().absolutePath();
        const QString home = QDir::cleanPath(carpeta + QStringLiteral("/.."));
        if (esRuntime(home))
            return home;
    }
    const QString porDefecto = QFileInfo(QStringLiteral("/usr/lib/jvm/default-java")).canonicalFilePath();
    if (esRuntime(porDefecto))
        return porDefecto;
    const QDir jvm(QStringLiteral("/usr/lib/jvm"));
    for (const QString &nombre : jvm.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString home = QFileInfo(jvm.filePath(nombre)).canonicalFilePath();
        if (esRuntime(home))
            return home;
    }
    return {};
}

QString RegistroLinux::VersionJava(const QString &carpeta)
{
    QFile release(carpeta + QStringLiteral("/release"));
    if (release.open(QIODevice::ReadOnly)) {
        static const QRegularExpression linea(QStringLiteral("^JAVA_VERSION=\"?([^\"\\s]+)\"?\\s*$"),
                                              QRegularExpression::MultilineOption);
        const auto m = linea.match(QString::fromUtf8(release.readAll()));
        if (m.hasMatch())
            return m.captured(1);
    }
    return QFileInfo(carpeta).fileName();
}

QString EjecutableJava(const QString &carpetaJava)
{
    return QDir::cleanPath(carpetaJava + QStringLiteral("/bin/java"));
}

} // namespace platform
