#include "AperturaFormulario.h"

#include "app/Arranque.h"
#include "app/TFPrincipal.h"
#include "app/TUPanel.h"
#include "appform/TFVELDCoop.h"
#include "inventario/InventarioCampos.h"
#include "platformui/ServicioMensajes.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <unistd.h>

namespace apertura {

namespace {

// Far above any open the bounds admit; an open that hangs ends the child.
constexpr unsigned kPlazoSegundos = 300;
// Page changes a cycle makes at most, should a page control never end.
constexpr int kMaxPasosPagina = 40;
// How much smaller the main window is made.
constexpr int kMenosAncho = 120;
constexpr int kMenosAlto = 90;

using Reloj = std::chrono::steady_clock;

void escribir(const char *clave, const QString &texto)
{
    std::printf("%s %s\n", clave, texto.simplified().toStdString().c_str());
    std::fflush(stdout);
}

// The process's peak resident memory so far, in MiB.
double picoMegas()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// Every box answered by the phase the program is in.
class Mensajes : public platform::ServicioMensajesQt {
public:
    std::function<platform::Boton(const QString &, platform::Botones)> responder;

    platform::Boton mostrar(QWidget *, platform::TipoMensaje, const QString &texto, platform::Botones botones) override
    {
        return responder(texto, botones);
    }
};

// A box after the open: written down and closed as "Accepta", "No" or
// "Cancel·la" would, never saving or discarding anything.
platform::Boton cerrarCaja(const QString &texto, platform::Botones botones)
{
    escribir("aviso", texto);
    for (const platform::Boton b : {platform::BotonAcepta, platform::BotonNo, platform::BotonCancela})
        if (botones & b)
            return b;
    return platform::BotonNinguno;
}

class Sonda : public QObject {
public:
    Sonda(const QString &nombre, Modo modo, const QString &tecla, Mensajes &mensajes)
        : nombre_(nombre), modo_(modo), tecla_(inventario::campoPorNombre(tecla)), mensajes_(mensajes)
    {
        // A box during the open: a rule's (the form then shows) or the
        // failure's (the manager comes back instead).
        mensajes_.responder = [this](const QString &texto, platform::Botones botones) {
            mensajeApertura_ = texto;
            return cerrarCaja(texto, botones);
        };
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &Sonda::enReposo);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && pulsado_ && !formulario_)
            formulario_ = deLaSolicitud(objeto);
        if (evento->type() == QEvent::Show && !pulsado_)
            if (auto *panel = qobject_cast<TUPanel *>(objeto))
                // Once the manager has shown and taken the keyboard.
                QTimer::singleShot(0, this, [this, panel = QPointer<TUPanel>(panel)] {
                    if (panel)
                        pulsarIntro(panel);
                });
        return false;
    }

private:
    // One use of the form: what it does, and whether and under which name
    // its time counts; `despues` runs once the program is idle again.
    struct Paso {
        const char *medida;
        std::function<void()> accion;
        std::function<void()> despues = {};
    };

    void pulsarIntro(TUPanel *panel)
    {
        panel->SeleccionarFila(nombre_);
        QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : panel;
        pulsado_ = true;
        inicio_ = Reloj::now();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(foco, &pulsa);
        // The manager is gone: the release goes where the keyboard is now.
        if (QApplication::focusWidget()) {
            QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &suelta);
        }
    }

    TFVELDCoop *deLaSolicitud(const QObject *objeto) const
    {
        for (; objeto; objeto = objeto->parent())
            if (auto *form = qobject_cast<TFVELDCoop *>(const_cast<QObject *>(objeto)))
                return form->NombreSolicitud() == nombre_ ? form : nullptr;
        return nullptr;
    }

    static void pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        if (QWidget *foco = QApplication::focusWidget())
            QTest::keyClick(foco, tecla, modificadores);
    }

    // The page shown, as the scroll area that holds it.
    const QWidget *paginaActual() const
    {
        for (const inventario::EspecPagina &p : inventario::Paginas)
            if (const QScrollArea *area = formulario_->Contenedor(p.id); area && area->isVisible())
                return area;
        return nullptr;
    }

    // The keyboard in the input of the key, as the program's own jump to a
    // field puts it there.
    Paso alCampo()
    {
        return {nullptr, [this] {
                    if (tecla_)
                        if (QWidget *control = formulario_->Control(*tecla_))
                            formulario_->IrAControl(control);
                }};
    }

    // The tabs of the innermost page control that holds the page: the
    // budget's two sheets are pages of their own.
    QTabWidget *paginasDe(const QWidget *pagina) const
    {
        for (QWidget *w = pagina->parentWidget(); w; w = w->parentWidget())
            if (auto *paginas = qobject_cast<QTabWidget *>(w))
                return paginas;
        return formulario_->AdvPageControl1();
    }

    // Ctrl+PgDn (or Ctrl+PgUp) on the page's tabs while the page changes;
    // forth to the last shown page, then back to the first. Each step
    // queues the next before the uses that follow.
    void pasarPagina(int sentido, int pasos)
    {
        const auto pulsarEnSusPestanas = [this, sentido] {
            antes_ = paginaActual();
            if (antes_)
                paginasDe(antes_)->setFocus(Qt::OtherFocusReason);
            pulsar(sentido > 0 ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::ControlModifier);
        };
        const auto seguir = [this, sentido, pasos] {
            if (paginaActual() != antes_ && pasos < kMaxPasosPagina)
                return pasarPagina(sentido, pasos + 1);
            // The key that changed nothing is no page change.
            tiempos_["pagina"].pop_back();
            if (sentido > 0)
                pasarPagina(-1, pasos + 1);
        };
        Paso paso{"pagina", pulsarEnSusPestanas, seguir};
        if (pasos == 0)
            pasos_.push_back(std::move(paso));
        else
            pasos_.push_front(std::move(paso));
    }

    void planificarUsos()
    {
        QWidget *ventana = formulario_->window();
        pasos_.push_back(alCampo());
        pasos_.push_back({nullptr, [this] {
                              escribir("foco", nombreDelFoco());
                              pulsar(Qt::Key_End);
                          }});
        pasos_.push_back({"tecla", [] { pulsar(Qt::Key_X); }});
        pasos_.push_back({"tecla", [] { pulsar(Qt::Key_Backspace); }});
        pasarPagina(1, 0);
        const QSize tamano = ventana->size();
        pasos_.push_back({"ventana", [=] { ventana->resize(tamano - QSize(kMenosAncho, kMenosAlto)); }});
        pasos_.push_back({"ventana", [=] { ventana->resize(tamano); }});
    }

    // The input with the keyboard, by its stored name; another control by
    // its class.
    QString nombreDelFoco() const
    {
        const QWidget *foco = QApplication::focusWidget();
        if (!foco)
            return QStringLiteral("ninguno");
        const std::optional<inventario::Campo> campo = formulario_->CampoDeControl(foco);
        return campo ? inventario::qnombre(*campo) : QString::fromLatin1(foco->metaObject()->className());
    }

    void planificarDesa()
    {
        auto *principal = qobject_cast<TFPrincipal *>(formulario_->window());
        pasos_.push_back(alCampo());
        pasos_.push_back({"desa", [this, principal] {
                              mensajes_.responder = [](const QString &texto, platform::Botones) -> platform::Boton {
                                  escribir("aviso", texto);
                                  _exit(4);
                              };
                              principal->Accion(TFPrincipal::Comando::Guardar)->trigger();
                          }});
        pasos_.push_back({nullptr, [] { pulsar(Qt::Key_F4, Qt::ControlModifier); },
                          [this] {
                              if (formulario_ && formulario_->isVisible()) {
                                  escribir("aviso", QStringLiteral("la solicitud sigue abierta tras cerrarla"));
                                  _exit(4);
                              }
                          }});
    }

    void siguiente()
    {
        if (pasos_.empty())
            return terminar();
        paso_ = std::move(pasos_.front());
        pasos_.pop_front();
        esperando_ = true;
        inicio_ = Reloj::now();
        paso_.accion();
    }

    void terminar()
    {
        for (const auto &[medida, tiempos] : tiempos_) {
            QString linea;
            for (const double t : tiempos)
                linea += QString::number(t, 'f', 6) + u' ';
            escribir(medida.c_str(), linea);
        }
        _exit(0);
    }

    void enReposo()
    {
        if (pulsado_ && !formulario_ && qobject_cast<TUPanel *>(QApplication::activeModalWidget())) {
            escribir("rechazo", mensajeApertura_);
            _exit(3);
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // A window a use opened over the form (the help of an empty
            // field on entering it): closed as the user would, the main
            // window active again as the desktop makes it.
            if (abierto_ && cerrando_ != modal) {
                cerrando_ = modal;
                escribir("aviso", QStringLiteral("se cierra la ventana \"%1\"").arg(modal->windowTitle()));
                QTimer::singleShot(0, modal, [modal, principal = QPointer<QWidget>(formulario_->window())] {
                    modal->close();
                    if (principal)
                        principal->activateWindow();
                });
            }
            return;
        }
        if (!abierto_ && !formulario_)
            return;
        const std::chrono::duration<double> pasado = Reloj::now() - inicio_;
        if (!abierto_) {
            // The event loop goes idle between the manager's close and the
            // main window's activation: the form counts once it has painted.
            abierto_ = true;
            escribir("apertura", QString::number(pasado.count(), 'f', 6));
            escribir("pico_apertura", QString::number(picoMegas(), 'f', 1));
            mensajes_.responder = cerrarCaja;
            modo_ == Modo::Usar ? planificarUsos() : planificarDesa();
        } else if (esperando_) {
            esperando_ = false;
            if (paso_.medida)
                tiempos_[paso_.medida].push_back(pasado.count());
            if (paso_.despues)
                paso_.despues();
        } else {
            return;
        }
        QTimer::singleShot(0, this, &Sonda::siguiente);
    }

    QString nombre_;
    Modo modo_;
    std::optional<inventario::Campo> tecla_;
    Mensajes &mensajes_;
    bool pulsado_ = false;
    bool abierto_ = false;
    bool esperando_ = false;
    QPointer<TFVELDCoop> formulario_;
    QPointer<QWidget> cerrando_;
    QString mensajeApertura_;
    Reloj::time_point inicio_;
    std::deque<Paso> pasos_;
    Paso paso_;
    const QWidget *antes_ = nullptr;
    std::map<std::string, std::vector<double>> tiempos_;
};

} // namespace

int Abrir(int argc, char **argv, const QString &carpeta, const QString &nombre, Modo modo, const QString &tecla)
{
    alarm(kPlazoSegundos);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KOLIBRA_HOME", carpeta.toLocal8Bit());
    // The folder's own passphrase, as the program reads it.
    qunsetenv("KOLIBRA_PASSPHRASE");
    Arranque::Preparar();
    QApplication aplicacion(argc, argv);
    auto mensajes = std::make_unique<Mensajes>();
    Mensajes &servicio = *mensajes;
    platform::ServicioMensajes::instalar(std::move(mensajes));
    const Sonda sonda(nombre, modo, tecla, servicio);
    Arranque::Iniciar();
    return QApplication::exec();
}

} // namespace apertura
