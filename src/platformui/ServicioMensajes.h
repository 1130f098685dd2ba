#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class QWidget;

namespace platform {

// Kind of box; it chooses the caption and the icon.
enum class TipoMensaje { Informacion, Aviso, Error, Confirmacion };

// Buttons of a box, combined as flags; the answer is one of them.
enum Boton : int {
    BotonNinguno = 0,
    BotonSi = 0x001,
    BotonNo = 0x002,
    BotonAcepta = 0x004,
    BotonCancela = 0x008,
    BotonAyuda = 0x010,
    BotonAbortar = 0x020,
    BotonReintentar = 0x040,
    BotonIgnorar = 0x080,
    BotonTodo = 0x100,
};
using Botones = int;

// Caption of a box of the given kind ("Informació", "Avís", ...).
QString tituloMensaje(TipoMensaje tipo);
// Text of a button ("&Sí", "&No", "Accepta", ...).
QString textoBoton(Boton boton);

// Every message box, question and modal file or folder chooser of the program
// goes through this one service, so that tests can script the answers.
class ServicioMensajes {
public:
    virtual ~ServicioMensajes() = default;

    virtual Boton mostrar(QWidget *padre, TipoMensaje tipo, const QString &texto, Botones botones) = 0;
    // The choosers answer the chosen path, or the empty text when cancelled.
    virtual QString elegirFicheroAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro) = 0;
    // Several files at once; without an override the one-file chooser answers.
    virtual QStringList elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro);
    virtual QString elegirFicheroGuardar(QWidget *padre, const QString &titulo, const QString &ruta, const QString &filtro) = 0;
    virtual QString elegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta) = 0;

    // The service in use; the Qt one unless a test installed another.
    static ServicioMensajes &instancia();
    // Installs a service and answers the one it replaces.
    static std::unique_ptr<ServicioMensajes> instalar(std::unique_ptr<ServicioMensajes> servicio);
};

// The real boxes and choosers, with the system's Catalan captions and buttons.
class ServicioMensajesQt : public ServicioMensajes {
public:
    Boton mostrar(QWidget *padre, TipoMensaje tipo, const QString &texto, Botones botones) override;
    QString elegirFicheroAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro) override;
    QStringList elegirFicherosAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro) override;
    QString elegirFicheroGuardar(QWidget *padre, const QString &titulo, const QString &ruta, const QString &filtro) override;
    QString elegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta) override;
};

// A scripted service for tests: it records every box and answers from a
// queue; with the queue empty a box answers its first button (Yes before No,
// OK before Cancel) and a chooser answers the empty text.
class ServicioMensajesGuion : public ServicioMensajes {
public:
    struct Mensaje {
        TipoMensaje tipo;
        QString texto;
        Botones botones;
    };

    void responder(Boton respuesta) { respuestas_.push_back(respuesta); }
    void responderRuta(const QString &ruta) { rutas_.push_back(ruta); }

    const QList<Mensaje> &mensajes() const { return mensajes_; }
    QStringList textos() const;
    void limpiar() { mensajes_.clear(); }

    Boton mostrar(QWidget *padre, TipoMensaje tipo, const QString &texto, Botones botones) override;
    QString elegirFicheroAbrir(QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro) override;
    QString elegirFicheroGuardar(QWidget *padre, const QString &titulo, const QString &ruta, const QString &filtro) override;
    QString elegirCarpeta(QWidget *padre, const QString &titulo, const QString &carpeta) override;

private:
    QString siguienteRuta();

    std::deque<Boton> respuestas_;
    std::deque<QString> rutas_;
    QList<Mensaje> mensajes_;
};

// Short forms used by the windows.
Boton informacion(QWidget *padre, const QString &texto);
// An information box with Yes and No; true when the answer is Yes.
bool preguntaSiNo(QWidget *padre, const QString &texto);
void aviso(QWidget *padre, const QString &texto);
void error(QWidget *padre, const QString &texto);

} // namespace platform
