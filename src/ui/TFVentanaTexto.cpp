#include "ui/TFVentanaTexto.h"

#include "platformui/BordeVentana.h"

#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
constexpr int kAltoPanel = 38;
constexpr int kAnchoBarra = 68;
} // namespace

TFVentanaTexto::TFVentanaTexto(QWidget *parent, const QString &titulo, const QSize &cliente)
    : QDialog(parent), memo_(new QTextBrowser(this)), panel_(new QFrame(this)), barra_(new QToolBar(panel_)),
      accion_(new QAction(QStringLiteral("&Accepta"), this))
{
    setWindowFlags(platform::BordeDialogo());
    setWindowTitle(titulo);
    setFixedSize(cliente);

    memo_->setObjectName(QStringLiteral("Memo"));
    memo_->setReadOnly(true);
    memo_->setOpenExternalLinks(true);
    memo_->document()->setDefaultStyleSheet(HojaEstilos());
    memo_->installEventFilter(this);

    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setFixedHeight(kAltoPanel);
    accion_->setObjectName(QStringLiteral("Action1"));
    connect(accion_, &QAction::triggered, this, &QDialog::accept);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra_->addAction(accion_);
    barra_->setFixedWidth(kAnchoBarra);
    barra_->move(0, (kAltoPanel - barra_->sizeHint().height()) / 2);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(memo_, 1);
    capas->addWidget(panel_);
}

QTextCharFormat TFVentanaTexto::EstiloNormal()
{
    QTextCharFormat formato;
    formato.setFontFamilies({QStringLiteral("Tahoma")});
    return formato;
}

QString TFVentanaTexto::HojaEstilos()
{
    return QStringLiteral(
        "body { font-family: Tahoma; }"
        // Named sizes: Qt scales a point size of a heading by its own factor.
        "h1 { font-family: Tahoma; font-size: large; font-weight: bold; color: black; }"
        "h2 { font-family: Arial; font-size: medium; font-weight: bold; color: navy; }"
        ".clau { font-family: Arial; font-style: italic; color: maroon; }"
        "a { font-family: Arial; text-decoration: underline; color: green; }"
        "p { text-align: justify; }");
}

void TFVentanaTexto::AnadirParrafo(const QString &texto, const QTextCharFormat &formato)
{
    QTextCursor cursor(memo_->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat bloque;
    bloque.setAlignment(Qt::AlignJustify);
    // A cleared view already holds one empty paragraph: the first text goes there.
    if (vacia_)
        cursor.setBlockFormat(bloque);
    else
        cursor.insertBlock(bloque);
    vacia_ = false;
    cursor.insertText(texto, formato);
}

void TFVentanaTexto::LimpiarVista()
{
    memo_->clear();
    vacia_ = true;
}

void TFVentanaTexto::CentrarBarra()
{
    barra_->move(panel_->width() / 2 - kAnchoBarra / 2, barra_->y());
}

void TFVentanaTexto::showEvent(QShowEvent *event)
{
    Llenar();
    if (QScreen *pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    CentrarBarra();
}

bool TFVentanaTexto::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == memo_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}
