/*
 * Gives each main-window test a temporary program folder and scripted message, registry and shell
 * services. These are installed before TFPrincipal is built and restored only after it is
 * destroyed. The window is activated once with its dialogs accepted, the script's record of that
 * activation is cleared, and only then is the window shown.
 */
#pragma once

#include "app/TFPrincipal.h"
#include "platform/RegistroVista.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"

#include "CarpetaTemporal.h"
#include "Modales.h"

#include <QApplication>
#include <QTest>

#include <memory>

// A program folder of its own with scripted message boxes, registry and
// shell, and the main window shown past its first activation (whose
// manager was closed) with nothing said yet.
class PrincipalPrueba : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        mensajes_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion));
        registro_ = platform::RegistroVista::instalar(std::make_unique<platform::RegistroMapa>());
        shell_ = platform::ServicioShell::instalar(std::make_unique<platform::ServicioShellGuion>());
        principal = std::make_unique<TFPrincipal>();
        principal->resize(1000, 700);
        activarAceptandoModales(principal.get());
        // Cleared, so each test sees only the boxes shown after SetUp.
        guion->limpiar();
        principal->show();
    }
    void TearDown() override
    {
        principal.reset();
        // Pending events are handled before the scripted services are swapped back out.
        QApplication::processEvents();
        platform::ServicioMensajes::instalar(std::move(mensajes_));
        platform::RegistroVista::instalar(std::move(registro_));
        platform::ServicioShell::instalar(std::move(shell_));
        CarpetaProgramaTemporal::TearDown();
    }

    platform::ServicioMensajesGuion *guion = new platform::ServicioMensajesGuion;
    std::unique_ptr<TFPrincipal> principal;

private:
    std::unique_ptr<platform::ServicioMensajes> mensajes_;
    std::unique_ptr<platform::RegistroVista> registro_;
    std::unique_ptr<platform::ServicioShell> shell_;
};
