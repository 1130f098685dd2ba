/*
 * Sets up the field check box's colours and group link, and paints its field colour as the box's
 * background.
 */
#include "form/TCheckBoxEx.h"

#include "form/ColoresCampo.h"

TCheckBoxEx::TCheckBoxEx(QWidget *parent) : QCheckBox(parent), ControlCampo(this)
{
    // Without it the Window colour set by AplicarColor is never painted behind the box.
    setAutoFillBackground(true);
    SetColorEdit(ColoresCampo::Foco);
    SetColor(ColoresCampo::Crema);
}

void TCheckBoxEx::SetGrupo(TGrupoEx *grupo)
{
    grupo_ = grupo;
    if (grupo)
        grupo->Registrar(this);
}

void TCheckBoxEx::AplicarColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Window, color);
    setPalette(p);
}
