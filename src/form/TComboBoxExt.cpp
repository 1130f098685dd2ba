#include "form/TComboBoxExt.h"

#include "form/ColoresCampo.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

TComboBoxExt::TComboBoxExt(QWidget *parent) : QComboBox(parent), ControlCampo(this)
{
    SetColorEdit(ColoresCampo::Foco);
    SetColor(ColoresCampo::Crema);
}

void TComboBoxExt::AplicarColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    p.setColor(QPalette::All, QPalette::Button, color);
    setPalette(p);
}

void TComboBoxExt::paintEvent(QPaintEvent *event)
{
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter pintor(this);
    QStyleOptionComboBox opcion;
    initStyleOption(&opcion);
    // The frame and fill of an editable box, with the chosen item's text.
    QStyleOptionComboBox campo = opcion;
    campo.editable = true;
    pintor.drawComplexControl(QStyle::CC_ComboBox, campo);
    // A locked box stays readable, as a locked edit does.
    opcion.palette.setColor(QPalette::Disabled, QPalette::ButtonText, palette().color(QPalette::Active, QPalette::ButtonText));
    pintor.drawControl(QStyle::CE_ComboBoxLabel, opcion);
}
