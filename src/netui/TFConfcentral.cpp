#include "netui/TFConfcentral.h"
#include "platformui/BordeVentana.h"

#include "data/Excepcion.h"
#include "net/ComprobacionConfiguracion.h"
#include "netui/TFConexionInternet.h"
#include "platformui/ServicioMensajes.h"
#include "print/TFJava.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TFConfcentral::TFConfcentral(bool catalan, QWidget *parent)
    : QDialog(parent, platform::BordeDialogo() | Qt::MSWindowsFixedSizeDialogHint)
    , catalan_(catalan)
{
    setObjectName(QStringLiteral("FConfcentral"));
    setWindowTitle(QStringLiteral("Panell de configuració"));
    setFixedSize(370, 264);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("AdvPanel1"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *imagen = new QLabel(panel);
    imagen->setAlignment(Qt::AlignCenter);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32).scaled(64, 64, Qt::KeepAspectRatio,
                                                                                         Qt::SmoothTransformation));

    const auto boton = [this, panel](QPushButton *&b, const char *nombre, const char *texto,
                                     void (TFConfcentral::*manejador)()) {
        b = new QPushButton(QString::fromUtf8(texto), panel);
        b->setObjectName(QLatin1String(nombre));
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, manejador);
    };
    boton(Bcomprovar, "Bcomprovar", "Comprovar configuració", &TFConfcentral::BcomprovarClick);
    boton(BConfInt, "BConfInt", "Configurar Internet", &TFConfcentral::BConfIntClick);
    boton(BConfImp, "BConfImp", "Configurar Impressió", &TFConfcentral::BConfImpClick);
    boton(BCancelar, "BCancelar", "Sortir", &TFConfcentral::BCancelarClick);
    BConfInt->hide();

    auto *columna = new QVBoxLayout;
    columna->addStretch(1);
    for (QPushButton *b : {Bcomprovar, BConfInt, BConfImp, BCancelar})
        columna->addWidget(b);
    columna->addStretch(1);
    auto *fila = new QHBoxLayout(panel);
    fila->addWidget(imagen);
    fila->addLayout(columna, 1);
    auto *marco = new QVBoxLayout(this);
    marco->setContentsMargins(6, 6, 6, 6);
    marco->addWidget(panel);
}

void TFConfcentral::Mostrar(QWidget *, bool catalan)
{
    TFConfcentral panel(catalan);
    panel.exec();
}

void TFConfcentral::BcomprovarClick()
{
    ComprobarConfiguracion(this);
}

void TFConfcentral::BCancelarClick()
{
    close();
}

void TFConfcentral::BConfIntClick()
{
    TFConexionInternet::Mostrar(this, catalan_);
}

void TFConfcentral::BConfImpClick()
{
    TFJava::Mostrar(this, catalan_);
}

void ComprobarConfiguracion(QWidget *ventana)
{
    // Enabled again however the check ends, before any box is shown.
    struct Reactivar {
        QWidget *ventana;
        ~Reactivar() { ventana->setEnabled(true); }
    };
    try {
        const Reactivar reactivar{ventana};
        comprobacion::Comprobar(ventana, [ventana] { ventana->setEnabled(false); });
    } catch (const Excepcion &e) {
        platform::error(ventana, QStringLiteral("Error:") + e.mensaje());
    }
}
