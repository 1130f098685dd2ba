#include "form/SeguimientoFoco.h"

#include "form/ControlCampo.h"
#include "form/PaginasFormulario.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <utility>

struct SeguimientoFoco::Registro {
    QPointer<QWidget> activo;
    bool enCurso = false;
};

namespace {

// A widget inside a field control stands for the control.
QWidget *normalizar(QWidget *widget)
{
    if (ControlCampo *campo = CampoDe(widget))
        return campo->Widget();
    return widget;
}

// Bounds a chain of handlers that keep moving the focus to one another.
constexpr int kMaxCambiosSeguidos = 8;

bool esTecla(QEvent::Type tipo)
{
    return tipo == QEvent::ShortcutOverride || tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease
        || tipo == QEvent::InputMethod;
}

// The page control whose page the event may change, or none.
QTabWidget *paginasQueCambia(QObject *objeto, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *barra = qobject_cast<QTabBar *>(objeto);
        const auto *raton = static_cast<QMouseEvent *>(event);
        if (!barra || raton->button() != Qt::LeftButton || barra->tabAt(raton->position().toPoint()) < 0)
            return nullptr;
        return qobject_cast<QTabWidget *>(barra->parentWidget());
    }
    case QEvent::Wheel: {
        auto *barra = qobject_cast<QTabBar *>(objeto);
        if (!barra || !barra->style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, barra))
            return nullptr;
        return qobject_cast<QTabWidget *>(barra->parentWidget());
    }
    default:
        return nullptr;
    }
}

// Ctrl+PgDn and Ctrl+PgUp: 1 and -1; 0 for any other event.
int pasoDePagina(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return 0;
    const auto *tecla = static_cast<QKeyEvent *>(event);
    if (tecla->modifiers() != Qt::ControlModifier)
        return 0;
    return tecla->key() == Qt::Key_PageDown ? 1 : tecla->key() == Qt::Key_PageUp ? -1 : 0;
}

// The shown page next to the current one, in the direction of `paso`, of
// the innermost page control around `desde` that has one, through
// SoltarPagina. Answers whether `desde` is among pages at all.
bool pasarPagina(QWidget *desde, int paso)
{
    bool entrePaginas = false;
    for (QWidget *w = desde; w && !w->isWindow(); w = w->parentWidget()) {
        auto *paginas = qobject_cast<QTabWidget *>(w);
        if (!paginas)
            continue;
        entrePaginas = true;
        // Past the last page of an inner page control, the outer one moves.
        const int vecina = PaginasFormulario::PaginaVecina(paginas->tabBar(), paginas->currentIndex(), paso);
        if (vecina < 0)
            continue;
        if (SeguimientoFoco::SoltarPagina(paginas))
            paginas->setCurrentIndex(vecina);
        return true;
    }
    // Among pages the keys never reach a field (a combo box would change
    // its choice).
    return entrePaginas;
}

} // namespace

SeguimientoFoco::SeguimientoFoco(QObject *parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &SeguimientoFoco::CambioFoco);
    qApp->installEventFilter(this);
}

SeguimientoFoco *SeguimientoFoco::Instancia(bool crear)
{
    if (!qApp)
        return nullptr;
    if (auto *seguimiento = qApp->findChild<SeguimientoFoco *>(QString(), Qt::FindDirectChildrenOnly))
        return seguimiento;
    return crear ? new SeguimientoFoco(qApp) : nullptr;
}

void SeguimientoFoco::Asegurar()
{
    Instancia(true);
}

std::shared_ptr<SeguimientoFoco::Registro> SeguimientoFoco::RegistroDe(QWidget *formulario)
{
    auto it = registros_.find(formulario);
    if (it != registros_.end())
        return it.value();
    auto nuevo = std::make_shared<Registro>();
    registros_.insert(formulario, nuevo);
    connect(formulario, &QObject::destroyed, this, [this, formulario] { registros_.remove(formulario); });
    return nuevo;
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
    SeguimientoFoco *seguimiento = Instancia(true);
    // What the user did before comes first.
    Atender();
    destino->setFocus(Qt::OtherFocusReason);
    // Also when no focus signal comes: an inactive window changes its focus
    // child silently.
    if (QWidget *foco = FocoDe(FormularioDe(destino)); foco && seguimiento)
        seguimiento->Notificar(foco);
    return TieneFoco(destino);
}

void SeguimientoFoco::Atender()
{
    if (SeguimientoFoco *seguimiento = Instancia(false))
        seguimiento->AtenderPendientes();
}

void SeguimientoFoco::CambioFoco(QWidget *, QWidget *actual)
{
    if (!actual)
        return;
    const QPointer<QWidget> formulario = FormularioDe(actual);
    if (!pendientes_.contains(formulario))
        pendientes_.append(formulario);
    if (!programado_) {
        programado_ = true;
        QMetaObject::invokeMethod(this, &SeguimientoFoco::AtenderPendientes, Qt::QueuedConnection);
    }
}

void SeguimientoFoco::AtenderPendientes()
{
    programado_ = false;
    const QList<QPointer<QWidget>> formularios = std::exchange(pendientes_, {});
    for (const QPointer<QWidget> &formulario : formularios)
        if (QWidget *foco = FocoDe(formulario))
            Notificar(foco);
}

bool SeguimientoFoco::eventFilter(QObject *objeto, QEvent *event)
{
    if (esTecla(event->type()) && !pendientes_.isEmpty()) {
        QWidget *antes = QApplication::focusWidget();
        AtenderPendientes();
        // The handlers moved the focus: the key belonged where it was.
        if (QApplication::focusWidget() != antes)
            return true;
    }
    if (QTabWidget *paginas = paginasQueCambia(objeto, event); paginas && !SoltarPagina(paginas)) {
        event->accept();
        return true;
    }
    if (const int paso = pasoDePagina(event); paso != 0 && objeto->isWidgetType())
        return pasarPagina(static_cast<QWidget *>(objeto), paso);
    return false;
}

bool SeguimientoFoco::SoltarPagina(QTabWidget *paginas)
{
    QWidget *pagina = paginas->currentWidget();
    QWidget *foco = FocoDe(FormularioDe(paginas));
    if (!pagina || !foco || !pagina->isAncestorOf(foco))
        return true;
    return MoverFoco(paginas);
}

void SeguimientoFoco::Notificar(QWidget *actual)
{
    const QPointer<QWidget> formulario = FormularioDe(actual);
    const std::shared_ptr<Registro> registro = RegistroDe(formulario);
    QWidget *objetivo = normalizar(actual);
    // The window itself takes the keyboard only from a window operation (a
    // minimised window keeps it in its title bar, a title bar's click), and
    // gives it back to the control that had it: no field is left or entered.
    if (registro->enCurso || objetivo == registro->activo || objetivo == formulario)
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
            if (foco == anterior) {
                // The exit check kept the focus: nothing is entered.
                if (ControlCampo *campo = CampoDe(anterior))
                    campo->Retener();
                break;
            }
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
