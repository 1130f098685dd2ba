#include "platform/VisorPDF.h"

#include "platform/RegistroVista.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform {

QString VisorPDFInstalado()
{
    for (const char *programa : {"evince", "okular", "atril", "qpdfview", "mupdf"}) {
        const QString ruta = QStandardPaths::findExecutable(QString::fromLatin1(programa));
        if (!ruta.isEmpty())
            return ruta;
    }
    return {};
}

QString AbridorEscritorio()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

void AnadirClavesVisorPDF(RegistroMapa &mapa, const QString &visor, const QString &abridor)
{
    if (!visor.isEmpty()) {
        mapa.PonerValor(kClaveAppPathsVisor, QStringLiteral("Path"), visor);
        return;
    }
    if (abridor.isEmpty())
        return;
    // Any version above "0.0" will do: the search only needs a newer one.
    const QString version = QStringLiteral("1.0");
    mapa.AnadirClave(kClaveAcrobat + QLatin1Char('\\') + version);
    mapa.PonerValor(kClaveAdobeAcrobat + QLatin1Char('\\') + version + QStringLiteral("\\InstallPath"), QString(),
                    abridor);
}

bool AbrirConPrograma(const QString &programa, const QString &fichero)
{
    return QProcess::startDetached(programa, {fichero});
}

} // namespace platform
