#include "platformui/ServicioShell.h"

#include "platform/Instalable.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

using Instalado = Instalable<ServicioShell, ServicioShellQt>;

QUrl aUrl(const QString &rutaODireccion)
{
    const QUrl url(rutaODireccion);
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")
                          || url.scheme() == QLatin1String("mailto")))
        return url;
    return QUrl::fromLocalFile(QFileInfo(rutaODireccion).absoluteFilePath());
}

} // namespace

ServicioShell &ServicioShell::instancia()
{
    return Instalado::instancia();
}

std::unique_ptr<ServicioShell> ServicioShell::instalar(std::unique_ptr<ServicioShell> servicio)
{
    return Instalado::instalar(std::move(servicio));
}

bool ServicioShellQt::Abrir(const QString &rutaODireccion)
{
    return QDesktopServices::openUrl(aUrl(rutaODireccion));
}

bool ServicioShellQt::Imprimir(const QString &ruta)
{
    const QPrinterInfo impresora = QPrinterInfo::defaultPrinter();
    if (impresora.isNull())
        return false;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return false;
    const QString texto = QString::fromUtf8(fichero.readAll());
    QTextDocument documento;
    const QString sufijo = QFileInfo(ruta).suffix().toLower();
    if (sufijo == QLatin1String("htm") || sufijo == QLatin1String("html"))
        documento.setHtml(texto);
    else
        documento.setPlainText(texto);
    QPrinter printer(impresora);
    printer.setDocName(QFileInfo(ruta).fileName());
    documento.print(&printer);
    return printer.printerState() != QPrinter::Error;
}

} // namespace platform
