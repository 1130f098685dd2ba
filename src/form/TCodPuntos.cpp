/*
 * Appends each registered control to the group's list, with no duplicate check.
 */
#include "form/TCodPuntos.h"

void TCodPuntos::Registrar(QWidget *control)
{
    controles_.append(control);
}
