#pragma once

#include "platformui/ServicioMensajes.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

// A scripted message service whose boxes really open as modal windows and
// take the focus, each closed from its own event loop.
class ServicioConVentana : public platform::ServicioMensajesGuion {
public:
    platform::Boton mostrar(QWidget *padre, platform::TipoMensaje tipo, const QString &texto,
                            platform::Botones botones) override
    {
        const platform::Boton respuesta = ServicioMensajesGuion::mostrar(padre, tipo, texto, botones);
        QDialog caja(padre);
        auto *boton = new QPushButton(QStringLiteral("Accepta"), &caja);
        (new QVBoxLayout(&caja))->addWidget(boton);
        QTimer::singleShot(100, &caja, [&] {
            tomoElFoco = tomoElFoco || caja.isAncestorOf(QApplication::focusWidget());
            caja.accept();
        });
        caja.exec();
        // As a desktop does once the box is gone, the window is active again
        // (with the focus where the Tab took it) before the check goes on.
        if (padre) {
            padre->window()->activateWindow();
            volvioElFoco = QTest::qWaitForWindowActive(padre->window());
        }
        return respuesta;
    }
    bool tomoElFoco = false;
    bool volvioElFoco = false;
};
