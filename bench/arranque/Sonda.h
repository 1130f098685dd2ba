#pragma once

// The probe both start-up programs carry: when the main window has been
// painted for the first time (the whole first paint, children included), it
// writes one line to standard output and ends the process at once, so that
// the driver times from the start of the process to a window on screen.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

class SondaPrimeraPintura : public QObject {
public:
    explicit SondaPrimeraPintura(QWidget *ventana) : ventana_(ventana) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!vista_ && evento->type() == QEvent::Paint && objeto == ventana_) {
            vista_ = true;
            // The children paint in the same pass: stop once it is over.
            QTimer::singleShot(0, [] {
                std::fputs("pintada\n", stdout);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> ventana_;
    bool vista_ = false;
};
