#pragma once

#include <QMdiSubWindow>

class QMdiArea;

// The window of one open application in the main window's document area.
// Qt hides such a window for a moment each time it goes between maximised
// and normal (the area does it to the window the user leaves when another
// one becomes active), and hides its content while it is minimised; on
// those hides it would give the keyboard to the next control of the
// application: the field left would be exited and the next one entered with
// its text selected, while the user only changed a window. Here the
// keyboard stays in the control the user left.
//
// A window minimised from maximised comes back maximised, and closing the
// active window brings back the one the user was on before it.
class VentanaSolicitud : public QMdiSubWindow {
    Q_OBJECT

public:
    using QMdiSubWindow::QMdiSubWindow;

    // Puts `contenido` into `area` in a window of this kind, shows it and
    // makes it the active one.
    static QMdiSubWindow *Abrir(QMdiArea *area, QWidget *contenido);

protected:
    bool focusNextPrevChild(bool siguiente) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool maximizadaAlMinimizar_ = false;
};
