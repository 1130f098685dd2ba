#include "form/TComboBoxExt.h"

#include "form/ColoresCampo.h"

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
