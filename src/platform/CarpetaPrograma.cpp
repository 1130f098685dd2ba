#include "platform/CarpetaPrograma.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace platform {

namespace {

QString conBarraFinal(QString ruta)
{
    if (!ruta.endsWith(QLatin1Char('/')))
        ruta += QLatin1Char('/');
    return ruta;
}

QString carpetaEjecutable()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return QDir::currentPath();
    return QString::fromStdString(exe.parent_path().string());
}

} // namespace

QString carpetaPrograma()
{
    const QString home = qEnvironmentVariable("KOLIBRA_HOME");
    if (!home.isEmpty())
        return conBarraFinal(QDir::cleanPath(QDir(home).absolutePath()));
    return conBarraFinal(carpetaEjecutable());
}

QString resolverSinMayusculas(const QString &base, const QString &relativa)
{
    QString actual = base.endsWith(QLatin1Char('/')) ? base.chopped(1) : base;
    const QStringList partes = relativa.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        QString siguiente = actual + QLatin1Char('/') + parte;
        if (!QFileInfo::exists(siguiente)) {
            const QStringList entradas = QDir(actual).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    siguiente = actual + QLatin1Char('/') + e;
                    break;
                }
            }
        }
        actual = siguiente;
    }
    if (relativa.endsWith(QLatin1Char('/')))
        actual += QLatin1Char('/');
    return actual;
}

QString rutaPrograma(const QString &relativa)
{
    return resolverSinMayusculas(carpetaPrograma(), relativa);
}

} // namespace platform
