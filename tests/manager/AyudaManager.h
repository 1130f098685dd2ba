#pragma once

#include "CarpetaTemporal.h"
#include "DocumentosPrueba.h"
#include "GuionModales.h"
#include "TextoLegible.h"
#include "data/Colocacion.h"
#include "platformui/ServicioMensajes.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <ostream>

class QMdiArea;

// Readable lists in failure messages.
inline void PrintTo(const QStringList &lista, std::ostream *os)
{
    *os << '{' << lista.join(QStringLiteral(", ")).toStdString() << '}';
}

// The scripted boxes, plus answers for the several-files chooser.
class ServicioPrueba : public platform::ServicioMensajesGuion {
public:
    void responderFicheros(const QStringList &rutas) { ficheros_.push_back(rutas); }

    QStringList elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta,
                                    const QString &filtro) override;

private:
    std::deque<QStringList> ficheros_;
};

// A temporary program folder, the scripted service and a main window with an
// area for open applications.
class ManagerTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override;
    void TearDown() override;

    QString apps(const QString &relativa = QString()) const { return ruta(QStringLiteral("Sol·licituds/") + relativa); }

    // An application with its companion folder holding one attachment
    // (`carpeta`).
    void crear(const QString &nombre, bool carpeta = true);

    ServicioPrueba *mensajes = nullptr;
    std::unique_ptr<QMainWindow> principal;
    QMdiArea *area = nullptr;
    std::unique_ptr<GuionModales> dialogos;

private:
    std::unique_ptr<platform::ServicioMensajes> anterior_;
};

// Files below a folder, relative to it, sorted; folders end with "/".
// System entries (broken links, sockets) are left out, and so is the
// journals' reserve that the listing keeps in the applications folder.
inline QStringList contenido(const QString &carpeta)
{
    QStringList lista = Contenido(carpeta, QDir::AllEntries | QDir::Hidden);
    lista.removeAll(Colocacion::kNombreReserva);
    return lista;
}
