#include "app/TFQuant.h"

#include "data/ParametrosPrograma.h"
#include "ui/Iconos.h"

#include <QLabel>
#include <QLayout>
#include <QTextBrowser>

TFQuant::TFQuant(QWidget *parent)
    : TFVentanaTexto(parent, QStringLiteral("Quant a l'aplicació..."), QSize(363, 352))
{
    setObjectName(QStringLiteral("FQuant"));
    auto *imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(Iconos::Banner(363, 150, QStringLiteral("KOLIBRA 2019\nVersió ") + ParametrosPrograma::VersionPrograma()));
    static_cast<QBoxLayout *>(layout())->insertWidget(0, imagen);
    Memo()->setFrameShape(QFrame::NoFrame);
    QPalette paleta = Memo()->palette();
    paleta.setColor(QPalette::Base, Qt::white);
    Memo()->setPalette(paleta);
}

void TFQuant::Llenar()
{
    LimpiarVista();
    QTextCharFormat negrita = EstiloNormal();
    negrita.setFontWeight(QFont::Bold);
    AnadirParrafo(QStringLiteral("Annex específic del formulari de sol·licitud dels ajuts destinats a incentivar el "
                                 "creixement en fases inicials de start-ups tecnològiques "),
                  negrita);
}
