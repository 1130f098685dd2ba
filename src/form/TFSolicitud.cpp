#include "form/TFSolicitud.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "data/NodoXML.h"
#include "data/TextosSistema.h"
#include "form/Componentes.h"
#include "form/SeguimientoFoco.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "platformui/ServicioMensajes.h"
#include "solicitud/ValidacionSolicitud.h"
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

namespace {

const QString kPresentada = QStringLiteral("Presentada");
const QString kPresentadaM = QStringLiteral("PresentadaM");

QString textoMemo(const QPlainTextEdit *memo)
{
    if (auto *ex = qobject_cast<const TMemoEx *>(memo))
        return ex->Texto();
    return memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void setTextoMemo(QPlainTextEdit *memo, const QString &valor)
{
    QString normal = valor;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    memo->setPlainText(normal);
}

// The stored form of a control's value, or nothing for a control that is
// not stored.
std::optional<QString> valorDe(const QObject *c)
{
    if (auto *edit = qobject_cast<const TPBEdit *>(c))
        return edit->text();
    if (auto *caja = qobject_cast<const QCheckBox *>(c))
        return caja->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(c))
        return textoMemo(memo);
    if (auto *combo = qobject_cast<const QComboBox *>(c))
        return QString::number(combo->currentIndex());
    return std::nullopt;
}

void ponerValor(QObject *c, const QString &valor)
{
    if (auto *edit = qobject_cast<TPBEdit *>(c)) {
        edit->setText(valor);
    } else if (auto *caja = qobject_cast<QCheckBox *>(c)) {
        caja->setChecked(valor == QLatin1String("S"));
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) {
        setTextoMemo(memo, valor);
    } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
        bool ok = false;
        const int indice = valor.toInt(&ok);
        if (!ok)
            throw Excepcion(textos::NoEsEntero(valor));
        combo->setCurrentIndex(indice);
    }
}

// Components by name, letter case ignored; the first of a name wins.
QHash<QString, QObject *> indicePorNombre(const QObject *formulario)
{
    QHash<QString, QObject *> indice;
    for (QObject *c : ComponentesEnOrden(formulario))
        if (const QString clave = c->objectName().toCaseFolded(); !indice.contains(clave))
            indice.insert(clave, c);
    return indice;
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

// A required field is missing when its text is empty and, with a master
// control, that master shows a text.
bool falta(const QString &texto, QWidget *obligadoSi)
{
    if (!texto.isEmpty())
        return false;
    return !obligadoSi || !TextoControl(obligadoSi).isEmpty();
}

// A text of the document's header, read without the bindings, which would
// add the elements a document lacks.
QString textoCabecera(const QDomDocument &documento, const QString &nombre)
{
    return textoElemento(
        documento.documentElement().firstChildElement(QStringLiteral("cabecera")).firstChildElement(nombre));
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
    nombreSolicitud_ = nuevo;
    setWindowTitle(QStringLiteral("Sol·licitud-") + nuevo);
}

QString TFSolicitud::CodigoMERIX() const
{
    return textoCabecera(documento_, QStringLiteral("codigoMERIX"));
}

QString TFSolicitud::EstadoCabecera() const
{
    return textoCabecera(documento_, QStringLiteral("estado"));
}

void TFSolicitud::PonerCodigo(const QString &codigo, const std::optional<QString> &estado, const QString &hashGuardado)
{
    const TXMLCabeceraType cabecera = NodoSolicitud().cabecera();
    cabecera.setCodigoMERIX(codigo);
    if (estado)
        cabecera.setEstado(*estado);
    if (!hashGuardado.isEmpty()) {
        hashDatos_ = hashGuardado;
        hashReferencia_ = hashGuardado;
    }
}

void TFSolicitud::SetListaErrores(TFErrores *lista)
{
    listaErrores_ = lista;
}

TFErrores *TFSolicitud::ListaErrores() const
{
    return listaErrores_;
}

void TFSolicitud::AdoptarDocumento(const QDomDocument &documento)
{
    documento_ = documento;
    hashDatos_ = textoCabecera(documento_, QStringLiteral("hash"));
    hashReferencia_ = hashDatos_;
}

QString TFSolicitud::RutaFicheroSolicitud() const
{
    return AlmacenSolicitudes::RutaFichero(nombreSolicitud_);
}

QDomDocument TFSolicitud::LeerFicheroSolicitud() const
{
    return AlmacenSolicitudes::Leer(RutaFicheroSolicitud());
}

void TFSolicitud::VolcarDatos(const TXMLSolicitudType &solicitud)
{
    if (ModoConsulta)
        return;
    const TXMLDatosType datos = solicitud.datos();
    const TXMLCamposType campos = datos.campos();
    const TXMLTablasType tablas = datos.tablas();
    campos.Clear();
    tablas.Clear();
    EscribirDatos(datos);
}

void TFSolicitud::LeerDatos(const TXMLDatosType &datos)
{
    LeerCampos(datos.campos());
    LeerTablas(datos.tablas());
}

void TFSolicitud::EscribirDatos(const TXMLDatosType &datos)
{
    EscribirCampos(datos.campos());
    EscribirTablas(datos.tablas());
}

void TFSolicitud::EscribirFicheroSolicitud(const QDomDocument &documento)
{
    AlmacenSolicitudes::Escribir(RutaFicheroSolicitud(), documento);
    // An empty hash (its computation failed) leaves the last known one.
    const QString anterior = hashDatos_;
    AdoptarDocumento(documento);
    if (hashDatos_.isEmpty())
        hashDatos_ = anterior;
}

void TFSolicitud::FijarDatosCargados()
{
    // A file no form has written yet (a new application holds its header
    // alone) has no hash of any data, and a load may derive values the file
    // does not hold: a form closed as it was opened has nothing to save.
    try {
        QDomDocument copia = documento_.cloneNode(true).toDocument();
        if (const QString hash = HashFormulario(Getsolicitud(copia)); !hash.isEmpty())
            hashReferencia_ = hash;
    } catch (...) {
        // The stored hash stays the one to compare with.
    }
}

QString TFSolicitud::HashFormulario(const TXMLSolicitudType &solicitud)
{
    VolcarDatos(solicitud);
    const QString hash = CalcularHashSolicitud(solicitud);
    solicitud.cabecera().setHash(QString());
    return hash;
}

void TFSolicitud::ComprobarCargada() const
{
    if (!cargada_)
        throw Excepcion(QStringLiteral("La sol·licitud ") + nombreSolicitud_
                        + QStringLiteral(" no s'ha carregat sencera i no es pot desar."));
}

void TFSolicitud::CargarSolicitud(const QString &nombre)
{
    const MarcaCarga marca(*this);
    cargada_ = false;
    AdoptarDocumento(QDomDocument());
    nombreSolicitud_ = nombre;
    setWindowTitle((IdiomaFormulario == 0 ? QStringLiteral("Expediente: ") : QStringLiteral("Sol·licitud: ")) + nombre);

    const QDomDocument documento = LeerFicheroSolicitud();
    try {
        AdoptarDocumento(documento);
        if (!ModoConsulta)
            LeerDatos(NodoSolicitud().datos());
    } catch (...) {
        // Half-filled controls must never reach the file.
        AdoptarDocumento(QDomDocument());
        throw;
    }
    cargada_ = true;
    FijarDatosCargados();
}

void TFSolicitud::GuardarSolicitud()
{
    ComprobarCargada();
    // The file as stored keeps every element the form does not write; the
    // new content is complete in memory before the file is replaced.
    QDomDocument documento = LeerFicheroSolicitud();
    const TXMLSolicitudType solicitud = Getsolicitud(documento);
    VolcarDatos(solicitud);
    CalcularHashSolicitud(solicitud);
    EscribirFicheroSolicitud(documento);
}

bool TFSolicitud::SinCambios()
{
    // Nothing was loaded, so there is nothing that could be saved.
    if (!cargada_)
        return true;
    bool igual = false;
    try {
        const QString hash = HashFormulario(NodoSolicitud());
        igual = !hash.isEmpty() && (hash == hashDatos_ || hash == hashReferencia_);
    } catch (...) {
        // Whatever the form cannot write counts as a change to ask about.
        RegistrarCausa(QStringLiteral("No s'han pogut comparar les dades de ") + nombreSolicitud_);
        igual = false;
    }
    try {
        const QString estado = NodoSolicitud().cabecera().estado();
        if (estado == kPresentada || estado == kPresentadaM)
            igual = true;
    } catch (...) {
    }
    return igual;
}

// ---- controls <-> document ---------------------------------------------------

void TFSolicitud::EscribirCampos(const TXMLCamposType &campos)
{
    campos.Clear();
    for (const QObject *c : ComponentesEnOrden(this)) {
        const std::optional<QString> valor = valorDe(c);
        if (!valor)
            continue;
        const TXMLCampoType campo = campos.Add();
        campo.setNombre(c->objectName());
        campo.setValor(*valor);
    }
}

void TFSolicitud::LeerCampos(const TXMLCamposType &campos)
{
    const QHash<QString, QObject *> indice = indicePorNombre(this);
    for (const TXMLCampoType &campo : campos.Items()) {
        if (QObject *c = indice.value(campo.nombre().toCaseFolded()))
            ponerValor(c, campo.valor());
    }
}

void TFSolicitud::LeerTablas(const TXMLTablasType &tablas)
{
    const QHash<QString, QObject *> indice = indicePorNombre(this);
    for (const TXMLTablaType &tabla : tablas.Items()) {
        auto *grid = qobject_cast<TStringAlignGrid *>(indice.value(tabla.id().toCaseFolded()));
        if (!grid)
            continue;
        const QList<TXMLFilaType> filas = tabla.filas().Items();
        grid->SetRowCount(static_cast<int>(filas.size()));
        // The trailing row falls outside the grid. The cell just past the last
        // column is kept: some grids hold a row's identifier there.
        for (int i = 0; i < filas.size() && i + 1 < grid->RowCount(); ++i) {
            const QStringList celdas = filas[i].Textos();
            for (int j = 0; j < celdas.size() && j <= grid->ColCount(); ++j)
                grid->SetCells(j, i + 1, celdas[j]);
        }
    }
}

void TFSolicitud::EscribirTablas(const TXMLTablasType &tablas)
{
    for (QObject *c : ComponentesEnOrden(this)) {
        auto *grid = qobject_cast<TStringAlignGrid *>(c);
        if (!grid)
            continue;
        TXMLTablaType tabla;
        for (const TXMLTablaType &guardada : tablas.Items())
            if (guardada.id() == grid->objectName())
                tabla = guardada;
        if (tabla.esNulo())
            tabla = tablas.Add();
        tabla.setId(grid->objectName());
        const TXMLFilasType filas = tabla.filas();
        filas.Clear();
        // Rows 1 to RowCount and columns 0 to ColCount: the last of each
        // is always empty, as stored files have them.
        for (int f = 1; f <= grid->RowCount(); ++f) {
            const TXMLFilaType fila = filas.Add();
            for (int col = 0; col <= grid->ColCount(); ++col)
                fila.Add(grid->Cells(col, f));
        }
    }
}

// ---- validation and navigation -------------------------------------------------

void TFSolicitud::ComprobarObligatorios(const VectorControles &controles)
{
    TFErrores *lista = ListaErrores();
    if (!lista)
        return;
    for (const ErrorCampo &error : ErroresObligatorios(controles))
        lista->AnadirError(nombreSolicitud_, error.mensaje, error.control);
}

QList<TFSolicitud::ErrorCampo> TFSolicitud::ErroresObligatorios(const VectorControles &controles) const
{
    QList<ErrorCampo> errores;
    auto anadir = [&](const QString &nombre, QWidget *control) {
        errores.append({MensajeObligatorio(IdiomaFormulario, nombre), control});
    };
    for (const QPointer<QWidget> &w : controles) {
        if (auto *edit = qobject_cast<TPBEditEx *>(w.data())) {
            if (!edit->Obligado())
                continue;
            // Fields switched off by their master are grey; locked ones are white.
            if (!edit->isEnabled() && edit->Color() != QColor(Qt::white))
                continue;
            if (falta(edit->text(), edit->ObligadoSi()))
                anadir(edit->NombreCampo(), edit->CompoFoco() ? edit->CompoFoco() : edit);
        } else if (auto *memo = qobject_cast<TMemoEx *>(w.data())) {
            if (memo->Obligado() && falta(memo->Texto(), memo->ObligadoSi()))
                anadir(memo->NombreCampo(), memo);
        } else if (auto *combo = qobject_cast<TComboBoxExt *>(w.data())) {
            if (combo->Obligado() && falta(combo->currentText(), combo->ObligadoSi()))
                anadir(combo->NombreCampo(), combo);
        } else if (auto *caja = qobject_cast<TCheckBoxEx *>(w.data())) {
            const TGrupoEx *grupo = caja->Grupo();
            if (!grupo || !grupo->Obligado() || grupo->Primero() != caja)
                continue;
            const QList<TCheckBoxEx *> miembros = grupo->Miembros();
            if (std::none_of(miembros.cbegin(), miembros.cend(), [](TCheckBoxEx *m) { return m->isChecked(); }))
                anadir(grupo->Nombre(), caja);
        }
    }
    return errores;
}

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
            w->show();
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            w->raise();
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
        if (!c->objectName().contains(QLatin1String("v_")) || !valorDe(c))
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
            ? QStringLiteral("Desitja guardar les dades de ") + nombreSolicitud_ + QStringLiteral("?")
            : QStringLiteral("¿Desea guardar los datos de ") + nombreSolicitud_ + QStringLiteral("?");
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
    }
}

void TFSolicitud::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (isHidden())
        mostrada_ = false;
}

void TFSolicitud::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        FormActivate();
}
