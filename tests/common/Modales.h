#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// While it lives, ends every modal window as soon as it opens (accepting it,
// or closing it as the title bar would) and notes its caption.
class VigilanteModales {
public:
    enum class Modo { Aceptar, Cerrar };

    explicit VigilanteModales(Modo modo = Modo::Cerrar, int intervaloMs = 5)
    {
        QObject::connect(&temporizador_, &QTimer::timeout, [this, modo] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                titulos.append(w->windowTitle());
                if (modo == Modo::Aceptar)
                    QMetaObject::invokeMethod(w, "accept");
                else
                    w->close();
            }
        });
        temporizador_.start(intervaloMs);
    }
    QStringList titulos;

private:
    QTimer temporizador_;
};

// While it lives, gives the activation back to a window whenever no window
// is active and no modal window is open, as a desktop's window manager does
// once a modal window shown over it has gone (the headless platform leaves
// no window active then).
class EscritorioSimulado {
public:
    explicit EscritorioSimulado(QWidget *ventana, int intervaloMs = 5)
    {
        QObject::connect(&temporizador_, &QTimer::timeout, [ventana] {
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget() && ventana->isVisible())
                ventana->activateWindow();
        });
        temporizador_.start(intervaloMs);
    }

private:
    QTimer temporizador_;
};
