#include "app/VentanaSolicitud.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

#include <utility>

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

void VentanaSolicitud::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && mdiArea()) {
        const auto *cambio = static_cast<QWindowStateChangeEvent *>(event);
        const Qt::WindowStates antes = cambio->oldState();
        if (cambio->isOverride()) {
            // Qt's own bookkeeping, no change of the user's.
        } else if (!antes.testFlag(Qt::WindowMinimized) && isMinimized()) {
            maximizadaAlMinimizar_ = antes.testFlag(Qt::WindowMaximized);
        } else if (!isMinimized() && std::exchange(maximizadaAlMinimizar_, false) && !isMaximized()) {
            // Straight from minimised to maximised, as the title bar's
            // maximise button takes it: never at its normal size between.
            showMaximized();
            return;
        }
    }
    QMdiSubWindow::changeEvent(event);
}

void VentanaSolicitud::closeEvent(QCloseEvent *event)
{
    // The area would activate the window created after this one; the user
    // comes back to the one they were on before. The keys that go from
    // window to window keep the order of creation.
    const QPointer<QMdiArea> area = mdiArea();
    const QMdiArea::WindowOrder orden = area ? area->activationOrder() : QMdiArea::CreationOrder;
    if (area)
        area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    QMdiSubWindow::closeEvent(event);
    if (area)
        area->setActivationOrder(orden);
}
