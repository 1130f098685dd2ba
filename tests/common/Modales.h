#pragma once

#include <QApplication>
#include <QEvent>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// Activates `ventana` as the window system does, accepting for a tenth of a
// second the modal windows that opens: the main window's first activation
// opens the manager of stored applications.
inline void activarAceptandoModales(QWidget *ventana)
{
    VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
    QEvent activar(QEvent::WindowActivate);
    QApplication::sendEvent(ventana, &activar);
    QTest::qWait(100);
}

// Makes a window the active one, as a window manager does with a modal
// window it shows. The headless platform activates a window when it is
// shown, but an activation still on its way to another window can take it
// back afterwards, and waiting for the window's handle to be active does not
// see that: this waits until the application's active window is this one.
inline bool activarVentana(QWidget *ventana)
{
    return QTest::qWaitFor([ventana] {
        if (QApplication::activeWindow() != ventana)
            ventana->activateWindow();
        return QApplication::activeWindow() == ventana;
    });
}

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

// While it lives, answers the modal windows that open, in the order of its
// steps: each step names a window (by object name) and what to do with it.
// A modal window that is not the next step's is left alone (the connection
// window closes by itself).
class GuionPorNombre {
public:
    using Accion = std::function<void(QWidget *)>;

    explicit GuionPorNombre(int intervaloMs = 5)
    {
        QObject::connect(&temporizador_, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || pasos_.isEmpty() || w->objectName() != pasos_.first().first || w == ultima_)
                return;
            ultima_ = w;
            const Accion accion = pasos_.takeFirst().second;
            // Run on its own turn of the loop: an action that opens another
            // modal window must not hold up this watcher's timer.
            QTimer::singleShot(0, w, [accion, w] { accion(w); });
        });
        temporizador_.start(intervaloMs);
    }
    GuionPorNombre &luego(const QString &ventana, Accion accion)
    {
        pasos_.append({ventana, std::move(accion)});
        return *this;
    }
    bool terminado() const { return pasos_.isEmpty(); }

private:
    QList<QPair<QString, Accion>> pasos_;
    QPointer<QWidget> ultima_;
    QTimer temporizador_;
};
