#include "ui/TFAyuda00.h"

#include "data/ParametrosPrograma.h"
#include "platform/CarpetaPrograma.h"

#include <QFileInfo>
#include <QFrame>
#include <QTextBrowser>
#include <QUrl>

TFAyuda00::TFAyuda00(QWidget *parent) : TFVentanaTexto(parent, QStringLiteral("Ajuda"), QSize(320, 181))
{
    setObjectName(QStringLiteral("FAyuda00"));
}

QString TFAyuda00::RutaAyuda(const QString &fichero)
{
    QString nombre = fichero;
    if (nombre.endsWith(QLatin1String(".rvf"), Qt::CaseInsensitive))
        nombre = nombre.chopped(4) + QStringLiteral(".html");
    return platform::rutaPrograma(ParametrosPrograma::DirAjuda() + nombre);
}

bool TFAyuda00::ExisteAyuda(const QString &fichero)
{
    return QFileInfo(RutaAyuda(fichero)).isFile();
}

void TFAyuda00::CargarAyuda(int alto, int ancho, const QString &fichero)
{
    setFixedSize(ancho, alto);
    Memo()->setSource(QUrl::fromLocalFile(RutaAyuda(fichero)));
    PanelInferior()->resize(ancho, PanelInferior()->height());
    CentrarBarra();
}

void TFAyuda00::Mostrar(QWidget *propietario, const QString &fichero, int alto, int ancho)
{
    if (!ExisteAyuda(fichero))
        return;
    TFAyuda00 ayuda(propietario);
    ayuda.CargarAyuda(alto, ancho, fichero);
    ayuda.exec();
}
