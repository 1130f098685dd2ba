#pragma once

#include <QMdiSubWindow>

class QMdiArea;

// The window of one open application in the main window's document area.
// Qt hides such a window for a moment each time it goes between maximised
// and normal (the area does it to the window the user leaves when another
// one becomes active), and on that hide it would give the keyboard to the
// next control of the application: the field left would be exited and the
// next one entered with its text selected, while the user only switched
// windows. Here the keyboard stays in the control the user left.
class VentanaSolicitud : public QMdiSubWindow {
    Q_OBJECT

public:
    using QMdiSubWindow::QMdiSubWindow;

    // Puts `contenido` into `area` in a window of this kind, shows it and
    // makes it the active one.
    static QMdiSubWindow *Abrir(QMdiArea *area, QWidget *contenido);

protected:
    bool focusNextPrevChild(bool siguiente) override;
};
