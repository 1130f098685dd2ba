#include "appform/VentanaEleccion.h"

#include "appform/RejillaLista.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

VentanaEleccion::VentanaEleccion(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *vertical = new QVBoxLayout(this);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    cuerpo_ = new QVBoxLayout;
    cuerpo_->setSpacing(0);
    vertical->addLayout(cuerpo_);

    rejilla_ = new RejillaLista(this);
    rejilla_->setObjectName(QStringLiteral("StringGrid1"));
    vertical->addWidget(rejilla_, 1);

    aceptar_ = new QAction(QStringLiteral("&Accepta"), this);
    aceptar_->setObjectName(QStringLiteral("aceptar"));
    cancelar_ = new QAction(QStringLiteral("&Cancel·la"), this);
    cancelar_->setObjectName(QStringLiteral("cancelar"));
    auto boton = [this](QAction *accion) {
        auto *b = new QToolButton(this);
        b->setDefaultAction(accion);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    botonAceptar_ = boton(aceptar_);
    botonAceptar_->setObjectName(QStringLiteral("BotonAceptar"));
    botonCancelar_ = boton(cancelar_);
    botonCancelar_->setObjectName(QStringLiteral("BotonCancelar"));
    barra_ = new QHBoxLayout;
    barra_->setContentsMargins(4, 4, 4, 4);
    barra_->addStretch(1);
    barra_->addWidget(botonAceptar_);
    separacion_ = new QWidget(this);
    separacion_->setFixedWidth(8);
    barra_->addWidget(separacion_);
    barra_->addWidget(botonCancelar_);
    barra_->addStretch(1);
    vertical->addLayout(barra_);

    connect(aceptar_, &QAction::triggered, this, &VentanaEleccion::aceptarExecute);
    connect(cancelar_, &QAction::triggered, this, &VentanaEleccion::cancelarExecute);
    connect(rejilla_, &RejillaLista::Elegida, this, &VentanaEleccion::aceptarExecute);
}

void VentanaEleccion::SetSeparacionBotones(int pixeles)
{
    separacion_->setFixedWidth(std::max(0, pixeles));
}

void VentanaEleccion::aceptarExecute()
{
    const int fila = rejilla_->Actual();
    if (fila < 0) {
        // Nothing to choose: never the heading's text.
        cancelarExecute();
        return;
    }
    TomarResultado(fila);
    Aceptado = true;
    accept();
}

void VentanaEleccion::cancelarExecute()
{
    Aceptado = false;
    reject();
}

QWidget *VentanaEleccion::FocoInicial() const
{
    return rejilla_;
}

void VentanaEleccion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Aceptado = false;
    FocoInicial()->setFocus(Qt::OtherFocusReason);
}
