#pragma once

#include "FixturePrincipal.h"

#include "app/TUPanel.h"
#include "form/TFSolicitud.h"

#include "GuionModales.h"
#include "Modales.h"
#include "Teclado.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>

// As a desktop does once a dialog over it has gone, the window is active
// again.
inline void volverA(QWidget *ventana)
{
    ventana->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
}

// Tab from the manager's list to the command of that caption.
inline void tabularHasta(const QString &orden)
{
    for (int i = 0; i < 12 && nombreFoco() != orden; ++i)
        tecla(Qt::Key_Tab);
    ASSERT_EQ(nombreFoco(), orden);
}

// Up and down in the manager's list to the row of that name.
inline void filaDe(TUPanel *panel, const QString &nombre)
{
    tecla(Qt::Key_Home, Qt::ControlModifier);
    tecla(Qt::Key_Space);
    for (int i = 0; i < panel->cuadro->rowCount() && panel->Seleccionados() != QStringList{nombre}; ++i)
        tecla(Qt::Key_Down);
    ASSERT_EQ(panel->Seleccionados(), QStringList{nombre});
}

// The main window on a desktop that activates the windows it shows, and its
// manager worked with keys.
class GestorPrincipal : public PrincipalPrueba {
protected:
    void SetUp() override
    {
        PrincipalPrueba::SetUp();
        escritorio_ = std::make_unique<EscritorioSimulado>(principal.get());
    }
    void TearDown() override
    {
        escritorio_.reset();
        PrincipalPrueba::TearDown();
    }

    // The manager, from the main window, worked with keys by `pasos` from its
    // own turn of the loop (a command may open a dialog over it, which
    // `despues` scripts).
    void enElGestor(std::function<void(TUPanel *)> pasos, std::function<void(GuionModales &)> despues = {})
    {
        GuionModales modales;
        modales.siguiente<TUPanel>([pasos](TUPanel *panel) {
            QTimer::singleShot(0, panel, [panel, pasos] {
                volverA(panel);
                EXPECT_EQ(QApplication::focusWidget(), panel->cuadro);
                pasos(panel);
                if (panel->isVisible()) {
                    ADD_FAILURE() << "the manager stayed open";
                    panel->reject();
                }
            });
        });
        if (despues)
            despues(modales);
        principal->Accion(TFPrincipal::Comando::Panel)->trigger();
        QTest::qWait(20);
    }

    // Opens the application of that name from the manager with Enter.
    TFSolicitud *abrir(const QString &nombre)
    {
        enElGestor([nombre](TUPanel *panel) {
            filaDe(panel, nombre);
            tecla(Qt::Key_Return);
        });
        return activa(nombre);
    }

    // The open application of that name, once it has the keyboard.
    TFSolicitud *activa(const QString &nombre)
    {
        TFSolicitud *form = nullptr;
        for (QMdiSubWindow *sub : principal->findChild<QMdiArea *>()->subWindowList())
            if (auto *f = qobject_cast<TFSolicitud *>(sub->widget()); f && f->NombreSolicitud() == nombre)
                form = f;
        if (form && !QTest::qWaitFor([form] { return form->isAncestorOf(QApplication::focusWidget()); }, 2000))
            ADD_FAILURE() << "the application did not get the keyboard";
        return form;
    }

private:
    std::unique_ptr<EscritorioSimulado> escritorio_;
};
