#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Keeps the application window that is active in the main window's
// document area, and the control of it that has the keyboard, and gives
// both back when the main window is enabled or activated again. Disabling
// the main window (a print, the configuration check) clears its focus, and
// on its next activation Qt would hand the keyboard to the first control of
// whichever application comes first, which also makes that one the active
// application; a modal window that leaves no focus behind does the same.
class RetornoFoco : public QObject {
public:
    // Follows the windows of `area`; lives as long as it.
    explicit RetornoFoco(QMdiArea *area);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void Anotar(QWidget *foco);
    void Devolver();

    QMdiArea *area_;
    QPointer<QMdiSubWindow> ventana_;
    QPointer<QWidget> foco_;
};
