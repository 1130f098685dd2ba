#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The shell verbs the program uses: "open" a file or an address with the
// program the desktop associates with it, and "print" a page. Tests install
// a recording service so that nothing leaves the test.
class ServicioShell {
public:
    virtual ~ServicioShell() = default;

    // Opens a local file path or an http(s) address; false when nothing
    // could take it.
    virtual bool Abrir(const QString &rutaODireccion) = 0;
    // Prints an HTML or plain-text page on the default printer; false when
    // there is no printer or the page cannot be read.
    virtual bool Imprimir(const QString &ruta) = 0;

    // The service in use; the desktop one unless a test installed another.
    static ServicioShell &instancia();
    // Installs a service and answers the one it replaces.
    static std::unique_ptr<ServicioShell> instalar(std::unique_ptr<ServicioShell> servicio);
};

class ServicioShellQt : public ServicioShell {
public:
    bool Abrir(const QString &rutaODireccion) override;
    bool Imprimir(const QString &ruta) override;
};

// Records each call and answers as told.
class ServicioShellGuion : public ServicioShell {
public:
    bool respuestaAbrir = true;
    bool respuestaImprimir = true;
    QStringList abiertos;
    QStringList impresos;

    bool Abrir(const QString &rutaODireccion) override
    {
        abiertos.append(rutaODireccion);
        return respuestaAbrir;
    }
    bool Imprimir(const QString &ruta) override
    {
        impresos.append(ruta);
        return respuestaImprimir;
    }
};

} // namespace platform
