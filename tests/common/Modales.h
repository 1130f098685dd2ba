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
