#include "form/TFSolicitud.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "form/Componentes.h"
#include "form/SeguimientoFoco.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "platformui/ServicioMensajes.h"
#include "solicitud/ServicioSolicitud.h"
#include "ui/OrdenProtegida.h"
#include "ui/TFErrores.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QCloseEvent>
#include <QKeySequence>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString kPresentada = QStringLiteral("Presentada");
const QString kPresentadaM = QStringLiteral("PresentadaM");

// An input of the kinds a form stores: an edit, a check box, a memo or a
// combo box.
bool esEntrada(const QObject *c)
{
    return qobject_cast<const TPBEdit *>(c) || qobject_cast<const QCheckBox *>(c)
        || qobject_cast<const QPlainTextEdit *>(c) || qobject_cast<const QComboBox *>(c);
}

// Controls whose children are their own inner parts.
bool esHoja(const QWidget *w)
{
    if (qobject_cast<const QScrollArea *>(w) || qobject_cast<const QMdiArea *>(w))
        return false;
    if (const ControlCampo *campo = CampoDe(const_cast<QWidget *>(w)); campo && campo->Widget() == w)
        return true;
    return qobject_cast<const QAbstractScrollArea *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QTabBar *>(w);
}

void enOrdenDeTabulacion(QWidget *padre, const QHash<QWidget *, int> &orden, VectorControles &lista)
{
    QList<QWidget *> hijos;
    for (QObject *o : padre->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            hijos.append(w);
    std::stable_sort(hijos.begin(), hijos.end(),
                     [&](QWidget *a, QWidget *b) { return orden.value(a, -1) < orden.value(b, -1); });
    for (QWidget *w : hijos) {
        lista.append(w);
        if (!esHoja(w))
            enOrdenDeTabulacion(w, orden, lista);
    }
}

// Whether `w` is a page control whose page holding `control` has its tab hidden.
bool enPestanaOculta(QWidget *w, const QWidget *control)
{
    const auto *paginas = qobject_cast<QTabWidget *>(w);
    if (!paginas)
        return false;
    for (int p = 0; p < paginas->count(); ++p)
        if (paginas->widget(p)->isAncestorOf(control))
            return !paginas->isTabVisible(p);
    return false;
}

} // namespace

TFSolicitud::TFSolicitud(QWidget *parent) : QWidget(parent)
{
    datos_.PonerCarpeta(AlmacenSolicitudes::RutaCarpeta(QString()));
    SeguimientoFoco::Asegurar();
    // Ctrl+F4, and the platform's own keys for closing a document, close the
    // window as its close box does: through the close sequence, which asks
    // to save changed data.
    cerrar_ = new QAction(this);
    cerrar_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(cerrar_);
    connect(cerrar_, &QAction::triggered, this, [this] {
        auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
        (sub ? static_cast<QWidget *>(sub) : this)->close();
    });
    ActualizarTeclasCierre();
}

void TFSolicitud::ActualizarTeclasCierre()
{
    QList<QKeySequence> teclas{QKeySequence(Qt::CTRL | Qt::Key_F4)};
    for (const QKeySequence &tecla : QKeySequence::keyBindings(QKeySequence::Close))
        if (!teclas.contains(tecla))
            teclas.append(tecla);
    // A document window's own menu closes it on some of these keys already:
    // two shortcuts on one key would cancel each other out.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->systemMenu())
        for (const QAction *accion : sub->systemMenu()->actions())
            for (const QKeySequence &tecla : accion->shortcuts())
                teclas.removeAll(tecla);
    cerrar_->setShortcuts(teclas);
}

TFSolicitud::~TFSolicitud() = default;

// ---- files -------------------------------------------------------------------

void TFSolicitud::Renombrar(const QString &nuevo)
{
    datos_.PonerNombre(nuevo);
    datos_.PonerCarpeta(AlmacenSolicitudes::RutaCarpeta(nuevo));
    setWindowTitle(QStringLiteral("Sol·licitud-") + nuevo);
}

void TFSolicitud::PonerCodigo(const QString &codigo, const std::optional<QString> &estado, const QString &hashGuardado)
{
    datos_.RegistrarCodigo(codigo, estado, hashGuardado);
    if (!hashGuardado.isEmpty())
        hashReferencia_ = hashGuardado;
}

void TFSolicitud::SetListaErrores(TFErrores *lista)
{
    listaErrores_ = lista;
}

TFErrores *TFSolicitud::ListaErrores() const
{
    return listaErrores_;
}

void TFSolicitud::MostrarDatos(const QList<inventario::Campo> &) {}

void TFSolicitud::FijarDatosCargados()
{
    // A file no form has written yet (a new application holds its header
    // alone) has no hash of any data, and a load may derive values the file
    // does not hold: a form closed as it was opened has nothing to save.
    try {
        if (const QString hash = ServicioSolicitud::HashAlGuardar(datos_, !ModoConsulta, guardadoCarga_);
            !hash.isEmpty())
            hashReferencia_ = hash;
    } catch (...) {
        // The stored hash stays the one to compare with.
    }
}

void TFSolicitud::ComprobarCargada() const
{
    if (!cargada_)
        throw Excepcion(QStringLiteral("La sol·licitud ") + NombreSolicitud()
                        + QStringLiteral(" no s'ha carregat sencera i no es pot desar."));
}

void TFSolicitud::CargarSolicitud(const QString &nombre)
{
    const MarcaCarga marca(*this);
    cargada_ = false;
    // Until the file is read whole the form holds no header of it.
    auto sinCabecera = [this] {
        datos_.PonerCodigo(QString());
        datos_.PonerEstadoGuardado(QString());
        datos_.PonerHash(QString());
        hashReferencia_.clear();
    };
    sinCabecera();
    Renombrar(nombre);
    setWindowTitle((IdiomaFormulario == 0 ? QStringLiteral("Expediente: ") : QStringLiteral("Sol·licitud: ")) + nombre);

    Solicitud leida = datos_;
    const QList<inventario::Campo> leidos = ServicioSolicitud::Cargar(nombre, leida, !ModoConsulta, &guardadoCarga_);
    datos_ = std::move(leida);
    hashReferencia_ = datos_.Hash();
    try {
        MostrarDatos(leidos);
    } catch (...) {
        // Half-filled controls must never reach the file.
        sinCabecera();
        throw;
    }
    cargada_ = true;
    // A form whose load goes on after this one, holding its own mark, takes
    // what it holds once it is done: a hash of a whole document each time.
    if (cargando_ == 1)
        FijarDatosCargados();
}

void TFSolicitud::GuardarSolicitud()
{
    ComprobarCargada();
    hashReferencia_ = ServicioSolicitud::Guardar(datos_, !ModoConsulta);
}

bool TFSolicitud::SinCambios()
{
    // Nothing was loaded, so there is nothing that could be saved.
    if (!cargada_)
        return true;
    bool igual = false;
    try {
        const QString hash = ServicioSolicitud::HashAlGuardar(datos_, !ModoConsulta);
        igual = !hash.isEmpty() && (hash == datos_.Hash() || hash == hashReferencia_);
    } catch (...) {
        // Whatever the form cannot write counts as a change to ask about.
        RegistrarCausa(QStringLiteral("No s'han pogut comparar les dades de ") + NombreSolicitud());
        igual = false;
    }
    if (EstadoCabecera() == kPresentada || EstadoCabecera() == kPresentadaM)
        igual = true;
    return igual;
}

// ---- validation and navigation -------------------------------------------------

void TFSolicitud::ControlesOrdenados(QWidget *padre, VectorControles &controles)
{
    controles.clear();
    if (!padre)
        return;
    // Qt keeps one focus chain per window; each container's children are
    // taken in the order in which that chain visits them.
    QHash<QWidget *, int> orden;
    QWidget *inicio = padre->window();
    QWidget *w = inicio;
    int i = 0;
    do {
        orden.insert(w, i++);
        w = w->nextInFocusChain();
    } while (w && w != inicio);
    enOrdenDeTabulacion(padre, orden, controles);
}

void TFSolicitud::IrAControl(QWidget *control)
{
    if (!control)
        return;
    // Until the form first shows (an application loads before it joins the
    // main window) the jump waits for that show, which starts every page at
    // its top; shown now, the form would stand as a window of its own.
    if (!mostrada_) {
        saltoPendiente_ = control;
        return;
    }
    Saltar(control, true);
}

void TFSolicitud::Saltar(QWidget *control, bool alFrente)
{
    QList<QWidget *> cadena;
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        cadena.prepend(w);
        if (w == this || w->isWindow())
            break;
    }
    // A page whose tab is hidden is one the user never reaches: the jump
    // selects nothing and changes nothing.
    if (std::any_of(cadena.begin(), cadena.end(), [&](QWidget *w) { return enPestanaOculta(w, control); }))
        return;
    for (QWidget *w : cadena) {
        if (w == this || w->isWindow()) {
            if (alFrente)
                TraerAlFrente(w);
        } else if (auto *paginas = qobject_cast<QTabWidget *>(w)) {
            for (int p = 0; p < paginas->count(); ++p) {
                if (p == paginas->currentIndex() || !paginas->widget(p)->isAncestorOf(control))
                    continue;
                // A field that keeps the focus keeps its page.
                if (!SeguimientoFoco::SoltarPagina(paginas))
                    return;
                paginas->setCurrentIndex(p);
            }
        }
    }
    if (control->isEnabled() && control->isVisibleTo(control->window())) {
        for (QWidget *w : cadena)
            if (auto *area = qobject_cast<QScrollArea *>(w))
                area->ensureWidgetVisible(control);
        // The field's enter (its help, say) shows with the field in view.
        SeguimientoFoco::MoverFoco(control);
    }
}

void TFSolicitud::TraerAlFrente(QWidget *w)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    // A minimised window keeps its content hidden: it is restored.
    if (sub && sub->isMinimized())
        sub->showNormal();
    else
        w->show();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    w->raise();
}

void TFSolicitud::IrAControlNombre(const QString &nombre)
{
    for (QObject *c : ComponentesEnOrden(this))
        if (auto *w = qobject_cast<QWidget *>(c); w && w->objectName() == nombre)
            IrAControl(w);
}

void TFSolicitud::LimpiarDependientes(QWidget *control)
{
    auto *edit = qobject_cast<TPBEditEx *>(control);
    if (!edit)
        return;
    edit->clear();
    for (QObject *c : ComponentesEnOrden(this)) {
        if (auto *dependiente = qobject_cast<TPBEditEx *>(c); dependiente && dependiente->ObligadoSi() == control)
            dependiente->clear();
        else if (auto *memo = qobject_cast<TMemoEx *>(c); memo && memo->ObligadoSi() == control)
            memo->clear();
    }
}

// ---- printing: the application form's -----------------------------------------

std::shared_ptr<TXMLPLECS> TFSolicitud::GenerarPLECS(bool, const QString &)
{
    return nullptr;
}

std::shared_ptr<TXMLPLECS> TFSolicitud::GenerarPLECSImpresion(bool, const QString &)
{
    return nullptr;
}

void TFSolicitud::ImprimirFormulario(bool, std::shared_ptr<TXMLPLECS>) {}

void TFSolicitud::ImprimirSolicitud() {}

void TFSolicitud::EditarSolicitud() {}

QString TFSolicitud::CodigoMostrado() const
{
    return {};
}

// ---- window events -------------------------------------------------------------

QWidget *TFSolicitud::ControlPaginas()
{
    return this;
}

bool TFSolicitud::MoverFoco(QWidget *destino)
{
    return SeguimientoFoco::MoverFoco(destino);
}

void TFSolicitud::FormActivate()
{
    Q_EMIT CodigoCambiado(!CodigoMostrado().isEmpty());
}

void TFSolicitud::FormShow()
{
    for (QScrollArea *area : findChildren<QScrollArea *>())
        area->verticalScrollBar()->setValue(0);
    for (QTabWidget *paginas : findChildren<QTabWidget *>())
        paginas->setCurrentIndex(0);
    if (!ModoConsulta)
        return;
    for (QObject *c : ComponentesEnOrden(this)) {
        if (!c->objectName().contains(QLatin1String("v_")) || !esEntrada(c))
            continue;
        auto *w = static_cast<QWidget *>(c);
        w->setEnabled(false);
        if (ControlCampo *campo = CampoDe(w); campo && campo->Widget() == w)
            campo->SetColor(Qt::white);
    }
}

void TFSolicitud::FormClose(AccionCierre &accion)
{
    QWidget *paginas = ControlPaginas();
    MoverFoco(paginas);
    if (SinCambios()) {
        accion = AccionCierre::caFree;
    } else {
        const QString pregunta = Catalan()
            ? QStringLiteral("Desitja guardar les dades de ") + NombreSolicitud() + QStringLiteral("?")
            : QStringLiteral("¿Desea guardar los datos de ") + NombreSolicitud() + QStringLiteral("?");
        if (platform::preguntaSiNo(this, pregunta)) {
            GuardarSolicitud();
            accion = AccionCierre::caFree;
        } else if (SeguimientoFoco::TieneFoco(paginas)) {
            accion = AccionCierre::caFree;
        } else if (auto *edit = qobject_cast<TPBEditEx *>(SeguimientoFoco::FocoDe(SeguimientoFoco::FormularioDe(this)))) {
            // A field whose exit check kept the focus and its text refuses the close.
            accion = edit->text().isEmpty() ? AccionCierre::caFree : AccionCierre::caNone;
        }
    }
    if (TFErrores *lista = ListaErrores())
        lista->ShowDockable(false);
}

void TFSolicitud::closeEvent(QCloseEvent *event)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // What the window framework proposes: a child window is minimised.
    AccionCierre accion = sub ? AccionCierre::caMinimize : AccionCierre::caHide;
    // A failed save keeps the window, and so the main window too.
    if (!EjecutarProtegido(this, [&] { FormClose(accion); }))
        accion = AccionCierre::caNone;
    switch (accion) {
    case AccionCierre::caFree:
        setAttribute(Qt::WA_DeleteOnClose);
        event->accept();
        break;
    case AccionCierre::caHide:
        event->accept();
        break;
    case AccionCierre::caNone:
        event->ignore();
        break;
    case AccionCierre::caMinimize:
        event->ignore();
        (sub ? static_cast<QWidget *>(sub) : this)->showMinimized();
        break;
    }
}

void TFSolicitud::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ActualizarTeclasCierre();
    if (!conectadoArea_) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->mdiArea()) {
            conectadoArea_ = true;
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *activa) {
                if (activa == sub)
                    FormActivate();
            });
        }
    }
    // Only when the form itself is shown: the document area hides and shows
    // a maximised window again whenever another one is activated, and coming
    // back to an application must not take it back to its first page.
    if (!event->spontaneous() && !mostrada_) {
        mostrada_ = true;
        FormShow();
        // The window is being shown and activated by whoever opened it.
        if (const QPointer<QWidget> salto = std::exchange(saltoPendiente_, nullptr))
            Saltar(salto, false);
    }
}

void TFSolicitud::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised document window hides its content until it is restored:
    // that is no new show.
    const auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (isHidden() && !(sub && sub->isMinimized()))
        mostrada_ = false;
}

void TFSolicitud::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        FormActivate();
}
