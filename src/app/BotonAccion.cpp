#include "app/BotonAccion.h"

#include <QAction>
#include <QPushButton>

QPushButton *BotonAccion(QAction *accion, QWidget *padre)
{
    auto *boton = new QPushButton(accion->text(), padre);
    boton->setObjectName(accion->objectName() + QStringLiteral("Boton"));
    const auto copiar = [boton, accion] {
        boton->setText(accion->text());
        boton->setToolTip(accion->toolTip() == accion->iconText() ? QString() : accion->toolTip());
        boton->setEnabled(accion->isEnabled());
    };
    copiar();
    QObject::connect(accion, &QAction::changed, boton, copiar);
    QObject::connect(boton, &QPushButton::clicked, accion, &QAction::trigger);
    return boton;
}
