#include "AperturaFormulario.h"

#include "app/Arranque.h"
#include "app/TUPanel.h"
#include "form/TFSolicitud.h"
#include "platformui/ServicioMensajes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <memory>

#include <unistd.h>

namespace apertura {

namespace {

// Far above any open the bounds admit; an open that hangs ends the child.
constexpr unsigned kPlazoSegundos = 300;

// A message instead of the form: the open failed.
class MensajesQueTerminan : public platform::ServicioMensajesQt {
public:
    platform::Boton mostrar(QWidget *, platform::TipoMensaje, const QString &texto, platform::Botones) override
    {
        std::fprintf(stderr, "%s\n", texto.toStdString().c_str());
        std::fflush(stderr);
        _exit(3);
    }
};

class Sonda : public QObject {
public:
    explicit Sonda(const QString &nombre) : nombre_(nombre)
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &Sonda::enReposo);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint && pulsado_ && !pintado_)
            pintado_ = deLaSolicitud(objeto);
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
    void pulsarIntro(TUPanel *panel)
    {
        panel->SeleccionarFila(nombre_);
        QWidget *foco = QApplication::focusWidget() ? QApplication::focusWidget() : panel;
        pulsado_ = true;
        inicio_ = std::chrono::steady_clock::now();
        QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(foco, &pulsa);
        if (QApplication::focusWidget()) {
            QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &suelta);
        }
    }

    bool deLaSolicitud(const QObject *objeto) const
    {
        for (; objeto; objeto = objeto->parent())
            if (const auto *form = qobject_cast<const TFSolicitud *>(objeto))
                return form->NombreSolicitud() == nombre_;
        return false;
    }

    // The event loop goes idle between the manager's close and the main
    // window's activation: the form counts once it has painted.
    void enReposo()
    {
        if (!pintado_ || QApplication::activeModalWidget())
            return;
        const std::chrono::duration<double> pasado = std::chrono::steady_clock::now() - inicio_;
        std::printf("%.6f\n", pasado.count());
        std::fflush(stdout);
        _exit(0);
    }

    QString nombre_;
    bool pulsado_ = false;
    bool pintado_ = false;
    std::chrono::steady_clock::time_point inicio_;
};

} // namespace

int Abrir(int argc, char **argv, const QString &carpeta, const QString &nombre)
{
    alarm(kPlazoSegundos);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KOLIBRA_HOME", carpeta.toLocal8Bit());
    // The folder's own passphrase, as the program reads it.
    qunsetenv("KOLIBRA_PASSPHRASE");
    Arranque::Preparar();
    QApplication aplicacion(argc, argv);
    platform::ServicioMensajes::instalar(std::make_unique<MensajesQueTerminan>());
    const Sonda sonda(nombre);
    Arranque::Iniciar();
    return QApplication::exec();
}

} // namespace apertura
