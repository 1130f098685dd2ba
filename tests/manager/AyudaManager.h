#pragma once

#include "CarpetaTemporal.h"
#include "platformui/ServicioMensajes.h"

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>

class QMdiArea;

// Readable texts in failure messages.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList &lista, std::ostream *os)
{
    *os << '{' << lista.join(QStringLiteral(", ")).toStdString() << '}';
}

// Scripts the program's own modal dialogs: each step runs on the next modal
// dialog that opens and must close it. A dialog that opens with no step left,
// or a step still waiting after a few seconds, fails the test instead of
// hanging it.
class GuionDialogos : public QObject {
public:
    GuionDialogos();
    ~GuionDialogos() override;

    template <typename T>
    void siguiente(std::function<void(T *)> paso)
    {
        pasos_.push_back([paso](QWidget *w) {
            auto *dialogo = qobject_cast<T *>(w);
            if (!dialogo) {
                ADD_FAILURE() << "Unexpected dialog " << w->metaObject()->className();
                static_cast<QDialog *>(w)->reject();
                return;
            }
            paso(dialogo);
        });
    }

    bool terminado() const { return pasos_.empty(); }

private:
    void revisar();

    std::deque<std::function<void(QWidget *)>> pasos_;
    QTimer reloj_;
    QPointer<QWidget> ultimo_;
    int esperas_ = 0;
};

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

    // Writes an enciphered application with the given header; with
    // `carpeta` its companion folder holds one attachment.
    void escribirSolicitud(const QString &rutaFichero, const QString &versionform = QStringLiteral("KLB19"),
                           const QString &versionproy = QStringLiteral("09/07/2019"));
    void crear(const QString &nombre, bool carpeta = true);

    ServicioPrueba *mensajes = nullptr;
    std::unique_ptr<QMainWindow> principal;
    QMdiArea *area = nullptr;
    std::unique_ptr<GuionDialogos> dialogos;

private:
    std::unique_ptr<platform::ServicioMensajes> anterior_;
};

// Files below a folder, relative to it, sorted; folders end with "/".
QStringList contenido(const QString &carpeta);
