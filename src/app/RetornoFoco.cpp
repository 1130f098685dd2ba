#include "app/RetornoFoco.h"

#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

bool puedeTenerFoco(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

RetornoFoco::RetornoFoco(QMdiArea *area) : QObject(area), area_(area)
{
    area->window()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *actual) { Anotar(actual); });
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *ventana) {
        // An application opened or chosen while a dialog is in front.
        if (ventana && ventana != ventana_ && area_->window()->isEnabled()) {
            ventana_ = ventana;
            foco_ = ventana->widget() ? ventana->widget()->focusWidget() : nullptr;
        }
    });
}

void RetornoFoco::Anotar(QWidget *foco)
{
    if (!foco || !area_->window()->isEnabled() || !area_->isAncestorOf(foco))
        return;
    for (QWidget *w = foco; w && w != area_; w = w->parentWidget())
        if (auto *ventana = qobject_cast<QMdiSubWindow *>(w); ventana && area_->subWindowList().contains(ventana)) {
            ventana_ = ventana;
            foco_ = foco;
            return;
        }
}

bool RetornoFoco::eventFilter(QObject *objeto, QEvent *event)
{
    // The window's activation sends this before Qt looks for a control to
    // give the keyboard to; the enabling, once every control is usable.
    if (objeto == area_->window()
        && (event->type() == QEvent::WindowActivate
            || (event->type() == QEvent::EnabledChange && area_->window()->isEnabled())))
        Devolver();
    return false;
}

void RetornoFoco::Devolver()
{
    QWidget *principal = area_->window();
    QMdiSubWindow *ventana = ventana_;
    if (!principal->isEnabled() || !ventana || !area_->subWindowList().contains(ventana))
        return;
    if (area_->currentSubWindow() != ventana)
        area_->setActiveSubWindow(ventana);
    // A control of the main window outside the applications (the error
    // list) keeps the keyboard it had.
    QWidget *actual = principal->focusWidget();
    if (actual && (ventana->isAncestorOf(actual) || !area_->isAncestorOf(actual)))
        return;
    QWidget *foco = foco_;
    if (!puedeTenerFoco(foco) || !ventana->isAncestorOf(foco))
        foco = ventana->widget() ? ventana->widget()->focusWidget() : nullptr;
    if (puedeTenerFoco(foco))
        foco->setFocus(Qt::ActiveWindowFocusReason);
    else
        ventana->setFocus(Qt::ActiveWindowFocusReason);
}
