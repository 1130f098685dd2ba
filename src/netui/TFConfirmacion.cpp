#include "netui/TFConfirmacion.h"
#include "platformui/BordeVentana.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int kAltoPanelInferior = 44;

// The paragraphs of the question; the empty ones separate the others.
QStringList parrafos(bool catalan)
{
    if (catalan)
        return {
            QString(),
            QStringLiteral("Cal que s'asseguri de que les informacions i dades emplenades són correctes."),
            QString(),
            QStringLiteral("Si desitja connectar-se i obtenir l'identificador premi \"Acceptar\". En el cas que en "
                           "aquest moment no desitgi obtenir el codi, premi \"Cancel·lar\". "),
            QString(),
            QStringLiteral("Una vegada que hagi obtingut el codi PALTO el formulari quedarà bloquejat. Si desitja "
                           "fer alguna modificació, caldrà prémer el botó \"Editar\" i s'esborrarà el codi assignat. "
                           "Un cop fets els canvis oportuns premi el botó \"Obtenir codi PALTO\""),
        };
    return {
        QString(),
        QStringLiteral("Es necesario que se asegure de que las informaciones y datos cumplimentados son correctos."),
        QString(),
        QStringLiteral("Si desea conectarse y obtener el identificador pulse \"Aceptar\". En el caso de que en este "
                       "momento no desee obtener el código, pulse \"Cancelar\". "),
        QString(),
        QStringLiteral("Una vez que haya obtenido el código PALTO el formulario quedará bloqueado. Si desea hacer "
                       "alguna modificación, deberá pulsar el botón \"Editar\" y se borrará el código asignado. "
                       "Una vez hechos los cambios oportunos pulse el botón \"Obtener código PALTO\""),
    };
}

QToolBar *barraDe(QAction *accion, QWidget *padre)
{
    auto *barra = new QToolBar(padre);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(accion);
    barra->setCursor(Qt::PointingHandCursor);
    return barra;
}

} // namespace

TFConfirmacion::TFConfirmacion(bool catalan, QWidget *parent)
    : QDialog(parent, platform::BordeDialogo())
    , ayuda_(new QTextBrowser(this))
    , aceptar_(new QAction(this))
    , cancelar_(new QAction(this))
{
    setObjectName(QStringLiteral("FConfirmacion"));
    setFixedSize(452, 283);

    ayuda_->setObjectName(QStringLiteral("ayuda"));
    ayuda_->setReadOnly(true);
    ayuda_->installEventFilter(this);
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    cancelar_->setObjectName(QStringLiteral("Cancelar"));
    connect(aceptar_, &QAction::triggered, this, &TFConfirmacion::AceptarExecute);
    connect(cancelar_, &QAction::triggered, this, &TFConfirmacion::CancelarExecute);

    auto *inferior = new QFrame(this);
    inferior->setFrameStyle(QFrame::Panel | QFrame::Raised);
    inferior->setFixedHeight(kAltoPanelInferior);
    auto *botones = new QHBoxLayout(inferior);
    botones->addWidget(barraDe(aceptar_, inferior));
    botones->addStretch(1);
    botones->addWidget(barraDe(cancelar_, inferior));

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(ayuda_, 1);
    capas->addWidget(inferior);

    FormCreate(catalan);
}

void TFConfirmacion::FormCreate(bool catalan)
{
    aceptado_ = false;
    setWindowTitle(catalan ? QStringLiteral("Confirmació d'obtenció del codi PALTO.")
                           : QStringLiteral("Confirmación de obtención del código PALTO."));
    aceptar_->setText(catalan ? QStringLiteral("Acceptar") : QStringLiteral("Aceptar"));
    cancelar_->setText(catalan ? QStringLiteral("Cancel·lar") : QStringLiteral("Cancelar"));

    QTextBlockFormat justificado;
    justificado.setAlignment(Qt::AlignJustify);
    QTextCursor cursor(ayuda_->document());
    bool primero = true;
    for (const QString &parrafo : parrafos(catalan)) {
        if (primero)
            cursor.setBlockFormat(justificado);
        else
            cursor.insertBlock(justificado);
        primero = false;
        cursor.insertText(parrafo);
    }
}

void TFConfirmacion::AceptarExecute()
{
    aceptado_ = true;
    accept();
}

void TFConfirmacion::CancelarExecute()
{
    reject();
}

void TFConfirmacion::showEvent(QShowEvent *event)
{
    if (QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

bool TFConfirmacion::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == ayuda_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            aceptar_->trigger();
            return true;
        case Qt::Key_Escape:
            cancelar_->trigger();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, event);
}
