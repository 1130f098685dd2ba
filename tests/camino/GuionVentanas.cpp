#include "GuionVentanas.h"

#include "form/SeguimientoFoco.h"
#include "netui/TFSocket.h"
#include "print/TFAcrobat.h"
#include "ui/TFVentanaTexto.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Polls (of 5 ms) a window may stay open while no step works it.
constexpr int kEsperasMaximas = 400;
// The same for a window that closes by itself once its work is done.
constexpr int kEsperasTrabajo = 6000;

void cerrar(QWidget *w)
{
    if (auto *d = qobject_cast<QDialog *>(w))
        d->reject();
    else
        w->close();
}

} // namespace

GuionVentanas::GuionVentanas(QStringList &problemas, QWidget *escritorio)
    : problemas_(problemas), escritorio_(escritorio)
{
    connect(&reloj_, &QTimer::timeout, this, &GuionVentanas::Revisar);
    reloj_.start(5);
}

GuionVentanas::~GuionVentanas()
{
    DescartarPendientes(QStringLiteral("never opened"));
}

void GuionVentanas::Siguiente(const QString &que, Paso paso)
{
    pasos_.emplace_back(que, std::move(paso));
}

void GuionVentanas::DescartarPendientes(const QString &motivo)
{
    for (const auto &p : pasos_)
        problemas_.append(QStringLiteral("%1: %2").arg(p.first, motivo));
    pasos_.clear();
}

QString GuionVentanas::Describir(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

// The windows the user reads and closes with their one button.
bool GuionVentanas::Leer(QWidget *w)
{
    QWidget *boton = nullptr;
    if (auto *texto = qobject_cast<TFVentanaTexto *>(w))
        boton = texto->BarraAceptar()->widgetForAction(texto->Action1());
    else if (auto *acrobat = qobject_cast<TFAcrobat *>(w))
        boton = acrobat->BitBtn1;
    if (!boton)
        return false;
    QTimer::singleShot(0, w, [w = QPointer<QWidget>(w), boton = QPointer<QWidget>(boton)] {
        if (w && boton && w->isVisible())
            QTest::mouseClick(boton, Qt::LeftButton);
    });
    return true;
}

void GuionVentanas::Revisar()
{
    // Forget the windows that went.
    vistas_.erase(std::remove_if(vistas_.begin(), vistas_.end(),
                                 [](const EnPantalla &e) { return !e.ventana || !e.ventana->isVisible(); }),
                  vistas_.end());
    QWidget *w = QApplication::activeModalWidget();
    if (!w) {
        if (escritorio_ && escritorio_->isVisible() && !QApplication::activeWindow())
            escritorio_->window()->activateWindow();
        return;
    }
    if (!w->isVisible())
        return;
    const auto vista = std::find_if(vistas_.begin(), vistas_.end(), [w](const EnPantalla &e) { return e.ventana == w; });
    if (vista != vistas_.end()) {
        if (!QApplication::activeWindow())
            w->activateWindow();
        // A step at work returns only once its window is closed.
        if (trabajando_.contains(w))
            vista->esperas = 0;
        else if (++vista->esperas == (vista->trabaja ? kEsperasTrabajo : kEsperasMaximas)) {
            problemas_.append(QStringLiteral("%1 stayed open").arg(Describir(w)));
            cerrar(w);
        }
        return;
    }
    vistas_.append({w, 0});
    Titulos.append(w->windowTitle());
    if (!QApplication::activeWindow())
        w->activateWindow();
    // The connection window is watched: it closes once its request is done.
    if (qobject_cast<TFSocket *>(w)) {
        vistas_.last().trabaja = true;
        return;
    }
    if (Leer(w))
        return;
    if (pasos_.empty()) {
        problemas_.append(QStringLiteral("unexpected window %1").arg(Describir(w)));
        QTimer::singleShot(0, w, [w] { cerrar(w); });
        return;
    }
    auto [que, paso] = std::move(pasos_.front());
    pasos_.pop_front();
    // From a timer of its own: the step's windows are seen by this one.
    QTimer::singleShot(0, w, [this, w = QPointer<QWidget>(w), que = que, paso = std::move(paso)] {
        if (!w)
            return;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 2000))
            problemas_.append(QStringLiteral("%1: the window never became active").arg(que));
        trabajando_.append(w);
        paso(w);
        trabajando_.removeAll(w);
        trabajando_.removeAll(nullptr);
        if (w && w->isVisible()) {
            problemas_.append(QStringLiteral("%1: the steps left %2 open").arg(que, Describir(w)));
            cerrar(w);
        }
    });
}

void GuionVentanas::Reposar(QWidget *ventana)
{
    QDeadlineTimer limite(30000);
    int quietas = 0;
    while (quietas < 3) {
        QApplication::processEvents();
        SeguimientoFoco::Atender();
        if (limite.hasExpired()) {
            problemas_.append(QStringLiteral("the window never settled"));
            return;
        }
        // A window over it must go first.
        QWidget *arriba = QApplication::activeModalWidget();
        if (arriba && arriba != ventana) {
            quietas = 0;
            QTest::qWait(5);
            continue;
        }
        QWidget *activa = ventana ? ventana : escritorio_ ? escritorio_->window() : nullptr;
        if (activa && activa->isVisible() && !activa->isActiveWindow()) {
            quietas = 0;
            activa->activateWindow();
            // Not active yet is no fault: the loop looks again.
            (void)QTest::qWaitForWindowActive(activa, 1000);
            continue;
        }
        ++quietas;
    }
}
