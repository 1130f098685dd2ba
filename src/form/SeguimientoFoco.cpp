#include "form/SeguimientoFoco.h"

#include "form/ControlCampo.h"

#include <QApplication>
#include <QHash>
#include <QMdiSubWindow>

#include <memory>

namespace {

struct Registro {
    QPointer<QWidget> activo;
    bool enCurso = false;
};

QPointer<SeguimientoFoco> gSeguimiento;
QHash<QWidget *, std::shared_ptr<Registro>> gRegistros;

std::shared_ptr<Registro> registroDe(QWidget *formulario)
{
    auto it = gRegistros.find(formulario);
    if (it != gRegistros.end())
        return it.value();
    auto nuevo = std::make_shared<Registro>();
    gRegistros.insert(formulario, nuevo);
    QObject::connect(formulario, &QObject::destroyed, qApp, [formulario] { gRegistros.remove(formulario); });
    return nuevo;
}

// A widget inside a field control stands for the control.
QWidget *normalizar(QWidget *widget)
{
    if (ControlCampo *campo = CampoDe(widget))
        return campo->Widget();
    return widget;
}

// Bounds a chain of handlers that keep moving the focus to one another.
constexpr int kMaxCambiosSeguidos = 8;

} // namespace

SeguimientoFoco::SeguimientoFoco(QObject *parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &SeguimientoFoco::CambioFoco);
}

void SeguimientoFoco::Asegurar()
{
    if (!gSeguimiento && qApp)
        gSeguimiento = new SeguimientoFoco(qApp);
}

QWidget *SeguimientoFoco::FormularioDe(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
            return w;
    return widget;
}

QWidget *SeguimientoFoco::FocoDe(QWidget *formulario)
{
    return formulario ? formulario->focusWidget() : nullptr;
}

bool SeguimientoFoco::TieneFoco(QWidget *control)
{
    if (!control)
        return false;
    QWidget *real = control;
    while (real->focusProxy())
        real = real->focusProxy();
    return FocoDe(FormularioDe(control)) == real;
}

bool SeguimientoFoco::MoverFoco(QWidget *destino)
{
    if (!destino)
        return false;
    Asegurar();
    destino->setFocus(Qt::OtherFocusReason);
    // An inactive window changes its focus child without any signal.
    if (!destino->isActiveWindow())
        if (QWidget *foco = FocoDe(FormularioDe(destino)))
            Notificar(foco);
    return TieneFoco(destino);
}

void SeguimientoFoco::CambioFoco(QWidget *, QWidget *actual)
{
    if (actual)
        Notificar(actual);
}

void SeguimientoFoco::Notificar(QWidget *actual)
{
    const QPointer<QWidget> formulario = FormularioDe(actual);
    const std::shared_ptr<Registro> registro = registroDe(formulario);
    QWidget *objetivo = normalizar(actual);
    if (registro->enCurso || objetivo == registro->activo)
        return;

    registro->enCurso = true;
    for (int vuelta = 0; vuelta < kMaxCambiosSeguidos; ++vuelta) {
        const QPointer<QWidget> anterior = registro->activo;
        const QPointer<QWidget> destino = objetivo;
        if (ControlCampo *campo = anterior ? CampoDe(anterior) : nullptr)
            campo->Salir();
        if (!formulario || !destino)
            break;
        QWidget *foco = normalizar(FocoDe(formulario));
        if (foco && foco != destino) {
            if (foco == anterior)
                break; // the exit check kept the focus: nothing is entered
            objetivo = foco;
        }
        registro->activo = objetivo;
        if (ControlCampo *campo = CampoDe(objetivo))
            campo->Entrar();
        if (!formulario)
            break;
        foco = normalizar(FocoDe(formulario));
        if (!foco || foco == registro->activo)
            break;
        objetivo = foco; // the enter handler moved on
    }
    registro->enCurso = false;
}
