#include "netui/TFsensecodi.h"
#include "platformui/BordeVentana.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TFsensecodi::TFsensecodi(QWidget *parent)
    : QDialog(parent, platform::BordeDialogo())
    , Image1_(new QLabel(this))
    , mensaje_(new QPlainTextEdit(this))
    , aceptar_(new QPushButton(QStringLiteral("Acceptar"), this))
    , cancelar_(new QPushButton(QStringLiteral("Cancel·lar"), this))
{
    setObjectName(QStringLiteral("Fsensecodi"));
    setWindowTitle(QStringLiteral("Informació"));
    setFixedSize(676, 109);

    Image1_->setObjectName(QStringLiteral("Image1"));
    Image1_->setGeometry(8, 10, 40, 41);
    Image1_->setAlignment(Qt::AlignCenter);
    Image1_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));

    mensaje_->setObjectName(QStringLiteral("mensaje"));
    mensaje_->setGeometry(56, 6, 612, 64);
    // Small enough for both lines to show in the notice's fixed size.
    QFont fuente = mensaje_->font();
    fuente.setPixelSize(11);
    mensaje_->setFont(fuente);
    mensaje_->document()->setDocumentMargin(2);
    mensaje_->setReadOnly(true);
    mensaje_->setFrameShape(QFrame::NoFrame);
    mensaje_->setFocusPolicy(Qt::NoFocus);
    mensaje_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mensaje_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette paleta = mensaje_->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    mensaje_->setPalette(paleta);
    mensaje_->setPlainText(Lineas().join(QLatin1Char('\n')));

    aceptar_->setObjectName(QStringLiteral("Btaceptar"));
    aceptar_->setGeometry(250, 76, 80, 27);
    aceptar_->setDefault(true);
    cancelar_->setObjectName(QStringLiteral("BtCancelar"));
    cancelar_->setGeometry(346, 76, 80, 27);
    connect(aceptar_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFsensecodi::Lineas()
{
    return {
        QStringLiteral("Si per qualsevol motiu no ha pogut aconseguir el codi PALTO és recomanable que ho torni a "
                       "intentar més tard ja que d'aquesta "),
        QStringLiteral("manera la seva sol·licitud serà tramitada de forma més ràpida. Si encara això, desitja "
                       "imprimir-la, premi l'opció acceptar"),
    };
}
