#include "app/VentanaSolicitud.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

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
        const Qt::WindowStates ahora = windowState();
        const bool restaurada = (antes & Qt::WindowMinimized) && !(ahora & (Qt::WindowMinimized | Qt::WindowMaximized));
        if (!cambio->isOverride() && !(antes & Qt::WindowMinimized) && (ahora & Qt::WindowMinimized)) {
            maximizadaAlMinimizar_ = antes.testFlag(Qt::WindowMaximized);
        } else if (!cambio->isOverride() && restaurada && std::exchange(maximizadaAlMinimizar_, false)) {
            // Straight from minimised to maximised, as the title bar's
            // maximise button takes it: never shown at normal size between.
            showMaximized();
            return;
        } else if (!cambio->isOverride() && !(ahora & Qt::WindowMinimized)) {
            maximizadaAlMinimizar_ = false;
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
