#include "app/VentanaSolicitud.h"

#include <QMdiArea>

QMdiSubWindow *VentanaSolicitud::Abrir(QMdiArea *area, QWidget *contenido)
{
    auto *ventana = new VentanaSolicitud;
    // As the area's own windows: closing one frees it and activates another.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->setWidget(contenido);
    area->addSubWindow(ventana);
    contenido->show();
    area->setActiveSubWindow(ventana);
    return ventana;
}

bool VentanaSolicitud::focusNextPrevChild(bool siguiente)
{
    // Asked of a hidden window only by Qt's hide of it; the keys reach a
    // shown one.
    if (!isVisible())
        return false;
    return QMdiSubWindow::focusNextPrevChild(siguiente);
}
