/*
 * Lays out the fixture helpers for the manager tests. A message service answers file-chooser calls
 * from a queue before falling back to its scripted base. The fixture installs that service and
 * builds a main window around an MDI area, and TearDown puts the earlier service back. A helper
 * writes a saved application, with an optional attachment folder.
 */
#include "AyudaManager.h"

#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"

#include <QDir>
#include <QMainWindow>
#include <QMdiArea>

QStringList ServicioPrueba::elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta,
                                                const QString &filtro)
{
    // Answers are used first in, first out, one list per call; with the queue empty the base
    // class's scripted behaviour decides.
    if (ficheros_.empty())
        return ServicioMensajesGuion::elegirFicherosAbrir(padre, titulo, carpeta, filtro);
    QStringList rutas = ficheros_.front();
    ficheros_.pop_front();
    return rutas;
}

void ManagerTest::SetUp()
{
    CarpetaProgramaTemporal::SetUp();
    auto servicio = std::make_unique<ServicioPrueba>();
    mensajes = servicio.get();
    anterior_ = platform::ServicioMensajes::instalar(std::move(servicio));
    principal = std::make_unique<QMainWindow>();
    area = new QMdiArea;
    principal->setCentralWidget(area);
    dialogos = std::make_unique<GuionModales>();
}

void ManagerTest::TearDown()
{
    // The dialogs and window are dropped before the previous service is reinstated, so nothing
    // still alive can reach the test service.
    dialogos.reset();
    principal.reset();
    platform::ServicioMensajes::instalar(std::move(anterior_));
    CarpetaProgramaTemporal::TearDown();
}

void ManagerTest::crear(const QString &nombre, bool carpeta)
{
    EscribirSolicitudGuardada(apps(nombre + QStringLiteral(".mrx")));
    if (carpeta)
        escribirTodo(apps(nombre + QStringLiteral("/adjunt.pdf")), "%PDF " + nombre.toUtf8());
}
