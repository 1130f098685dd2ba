/*
 * Builds the application form and runs its page-level behaviour. The constructor creates the
 * controls and binds them to the data, then wires help, grids, declaration boxes, field rules and
 * choosers, in that order. A declaration's revealing box shows its page, and unticking it hides
 * the page only after the user agrees, emptying what that page held. Help documents take their
 * sizes from the tables below. Wheel turns over combo boxes and page viewports pass through the
 * event filter, so a focused combo box on the first page stops the page from scrolling.
 */
#include "appform/TFVELDCoop.h"

#include "form/ColoresCampo.h"
#include "form/ControlCampo.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/UFuncion.h"
#include "form/Uoperaciones_grids.h"
#include "platformui/ServicioMensajes.h"
#include "ui/OrdenProtegida.h"
#include "ui/TFAyuda00.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

using namespace inventario;

namespace {

// Help buttons of the pages. A button with a help context takes its file
// and size from the context.
struct EspecAyuda {
    Boton boton;
    std::string_view fichero;
    int alto = 0;
    int ancho = 0;
    // A nonzero contexto names the file Ajuda<contexto>.rvf; when alto is left at 0, the size
    // comes from tamanoPorContexto instead.
    int contexto = 0;
};
using enum Boton;
// ClickAyuda takes the first entry whose button matches, and ConectarManejadores connects every
// listed button to it.
constexpr EspecAyuda kAyudas[] = {
    {bt_1_sol, "ajuda64.rvf", 300, 500},
    {BitBtn2, "ajuda35.rvf", 410, 450},
    {BitBtn7, "ajuda71.rvf", 600, 700},
    {BitBtn9, {}, 775, 800, 40},
    {BitBtn15, {}, 0, 0, 73},
    {BitBtn8, {}, 0, 0, 116},
    {BitBtnas1, "ajuda59.rvf", 250, 450},
    {BitBtn6, "ajuda60.rvf", 250, 450},
    {BitBtn4, "ajuda57.rvf", 250, 450},
    {BitBtn5, "ajuda58.rvf", 250, 450},
    {BtnMateixes, "Ajuda59.rvf", 400, 500},
    {btnBtnMinimis, "Ajuda29.rvf", 250, 350},
    {btnMinimsPesca, "Ajuda57.rvf", 250, 350},
};

// Sizes of the help of the two buttons that share one handler.
QSize tamanoPorContexto(int contexto)
{
    // Context 73 gets 500 wide by 300 high and any other 350 by 250; QSize takes the width first,
    // while MostrarAyuda takes the height first.
    return contexto == 73 ? QSize(500, 300) : QSize(350, 250);
}

// Field help: contexts and their window size (width, height).
struct TamanoAyuda {
    std::initializer_list<int> contextos;
    QSize tamano;
};
// TamanoAyudaCampo returns the first group that lists the context; a context in no group gets an
// invalid QSize, and its field shows no help.
const TamanoAyuda kTamanosAyudaCampo[] = {
    {{11, 31, 55, 61, 62, 65, 66}, {328, 260}},
    {{12, 13, 14, 15, 16, 19, 20, 21, 22, 23, 29, 32, 33, 34, 38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
      54, 63, 67, 75},
     {328, 205}},
    {{17, 26, 126}, {450, 350}},
    {{18, 27, 28, 30, 37, 56, 73}, {350, 295}},
    {{24, 25}, {800, 600}},
    {{36, 53}, {450, 400}},
    {{71}, {500, 300}},
    {{116}, {350, 250}},
};

// Boxes that untick the others of their group when ticked.
constexpr Campo kUnoDeVarios[] = {
    Campo::sol5, Campo::sol6, Campo::sol7, Campo::sol8, Campo::sol15, Campo::lopd, Campo::innovacio_si,
    Campo::innovacio_no, Campo::acreSi, Campo::acreNo,
};

} // namespace

// The constructor has already run with an empty set of lists; SetListados replaces them before the
// caller loads an application.
TFVELDCoop *CrearFormulario(std::shared_ptr<const listas::ListadosActividad> listados)
{
    auto *form = new TFVELDCoop;
    form->SetListados(std::move(listados));
    return form;
}

TFVELDCoop::TFVELDCoop(QWidget *parent)
    : TFSolicitud(parent), listados_(std::make_shared<const listas::ListadosActividad>())
{
    setObjectName(QStringLiteral("FVELDCoop"));
    setWindowTitle(QStringLiteral("Sol·licitud"));
    resize(1071, 865);
    // The later steps reach controls through Control, Casilla, Rejilla and Boton, which read the
    // arrays the components are kept in, so the components must be created first.
    CrearComponentes();
    EnlazarDatos();
    CrearBotonesAyuda();
    ConectarRejillas();
    PrepararTablas();
    PrepararTablasDeclaracion();
    ConectarManejadores();
    ConectarReglas();
    ConectarSelectores();
    FormCreate();
}

TFVELDCoop::~TFVELDCoop()
{
    // A wait window still up must not leave the main window disabled.
    if (barraEspera_)
        OcultarBarraEspera();
    // The controls go after the form: none may write into its data then.
    for (QWidget *control : controles_)
        if (control)
            disconnect(control, nullptr, this, nullptr);
}

void TFVELDCoop::FormCreate()
{
    IdiomaFormulario = 1;
    ModoConsulta = false;
    paginas_->setCurrentIndex(0);
    // Combo boxes see every wheel turn first.
    for (const inventario::Control &c : Controles)
        if (c.tipo == TipoControl::Combo)
            Control(c.id)->installEventFilter(this);
}

// ---- components ---------------------------------------------------------------

TPBEditEx *TFVELDCoop::Edicion(inventario::Campo campo) const
{
    return qobject_cast<TPBEditEx *>(Control(campo));
}

TMemoEx *TFVELDCoop::Memo(inventario::Campo campo) const
{
    return qobject_cast<TMemoEx *>(Control(campo));
}

TComboBoxExt *TFVELDCoop::Combo(inventario::Campo campo) const
{
    return qobject_cast<TComboBoxExt *>(Control(campo));
}

TCheckBoxEx *TFVELDCoop::Casilla(inventario::Campo campo) const
{
    return qobject_cast<TCheckBoxEx *>(Control(campo));
}

TStringAlignGrid *TFVELDCoop::Rejilla(inventario::Campo campo) const
{
    return qobject_cast<TStringAlignGrid *>(Control(campo));
}

QWidget *TFVELDCoop::ControlPaginas()
{
    return paginas_;
}

bool TFVELDCoop::PaginaVisible(inventario::Pagina pagina) const
{
    QWidget *hoja = hojas_[indicePagina(pagina)];
    const int i = paginas_->indexOf(hoja);
    // indexOf gives -1 for a sheet that is not a tab of paginas_, as the budget sheets are, and
    // such a sheet counts as visible.
    return i < 0 || paginas_->isTabVisible(i);
}

void TFVELDCoop::MostrarPagina(inventario::Pagina pagina, bool mostrar)
{
    const int i = paginas_->indexOf(hojas_[indicePagina(pagina)]);
    if (i >= 0)
        paginas_->setTabVisible(i, mostrar);
}

// ---- handlers ------------------------------------------------------------------

void TFVELDCoop::ConectarManejadores()
{
    // toggled, not clicked: ticks set by the load must run them too.
    for (const Declaracion &d : Declaraciones)
        for (Campo c : {d.casillaPareja, d.casillaReveladora}) {
            TCheckBoxEx *caja = Casilla(c);
            // The paired box and the revealing box of a declaration both call the handler, with
            // that declaration and the box that changed.
            connect(caja, &QCheckBox::toggled, this, [this, &d, caja] { ClickDeclaracion(d, caja); });
        }
    for (Campo c : kUnoDeVarios) {
        TCheckBoxEx *caja = Casilla(c);
        connect(caja, &QCheckBox::toggled, this, [this, caja] { ClickUnoDeVarios(caja); });
    }
    for (const EspecAyuda &a : kAyudas)
        connect(Boton(a.boton), &QAbstractButton::clicked, this, [this, boton = a.boton] { ClickAyuda(boton); });
    connect(Bteditar(), &QAbstractButton::clicked, this, &TFVELDCoop::EditarSolicitud);

    // The first page keeps the wheel for a focused combo box of its own.
    Contenedor(Pagina::pagina1)->viewport()->installEventFilter(this);
}

void TFVELDCoop::ClickUnoDeVarios(TCheckBoxEx *emisor)
{
    // Unticking a box, or ticking one with no group, changes nothing. Each box that was ticked and
    // is unticked below emits toggled; where that runs this method again, it returns at once
    // because the box is no longer ticked.
    if (!emisor->isChecked() || !emisor->Grupo())
        return;
    for (TCheckBoxEx *otra : emisor->Grupo()->Miembros())
        if (otra != emisor)
            otra->setChecked(false);
}

void TFVELDCoop::ClickDeclaracion(const inventario::Declaracion &d, TCheckBoxEx *emisor)
{
    // Ticking either box of a declaration first unticks the rest of its group; the state of the
    // revealing box then decides what happens to the page.
    ClickUnoDeVarios(emisor);
    TCheckBoxEx *reveladora = Casilla(d.casillaReveladora);
    if (!reveladora->isChecked()) {
        if (!PaginaVisible(d.pagina))
            return;
        // A yes hides the page and empties what it held: the flag field, the grid with its totals
        // and row heights, and the ticks and requirement of its box group.
        if (platform::preguntaSiNo(this, qtexto(d.pregunta))) {
            MostrarPagina(d.pagina, false);
            Edicion(d.bandera)->setText(QString());
            if (d.rejilla) {
                TStringAlignGrid *grid = Rejilla(*d.rejilla);
                VaciarTablaDeclaracion(grid);
                if (*d.rejilla == Campo::mem2_5)
                    AjustarFilasMem2_5();
                else
                    AjustarFilasMinimis(grid);
                grid->viewport()->update();
            }
            if (d.grupo) {
                Obligar(*d.grupo, false);
                for (TCheckBoxEx *caja : Grupo(*d.grupo)->Miembros())
                    caja->setChecked(false);
            }
        } else {
            // Runs this handler again, which leaves the page shown.
            reveladora->setChecked(true);
        }
    }
    // After the re-tick in the else branch, the nested call has already revealed the page. This
    // pass repeats the same writes and skips the help, because the page is now visible.
    if (!reveladora->isChecked())
        return;
    const int contexto = control(d.casillaReveladora).ayuda;
    // The help shows only on the tick that reveals a hidden page, and never while Cargando() is
    // true, so ticks set by a load open no window.
    if (contexto != 0 && !PaginaVisible(d.pagina) && !Cargando()) {
        try {
            MostrarAyuda(QStringLiteral("ajuda%1.rvf").arg(contexto), 200, 350);
        } catch (...) {
            // The page is revealed all the same.
        }
    }
    MostrarPagina(d.pagina, true);
    // The flag field holds "1" while the page is revealed and is emptied when the page is hidden.
    Edicion(d.bandera)->setText(QStringLiteral("1"));
    if (d.grupo)
        Obligar(*d.grupo, true);
}

// ---- help ------------------------------------------------------------------------

void TFVELDCoop::ClickAyuda(inventario::Boton boton)
{
    for (const EspecAyuda &a : kAyudas) {
        if (a.boton != boton)
            continue;
        // BitBtn15 (context 73, no size) opens Ajuda73.rvf 300 high and 500 wide, and BitBtn9
        // (context 40) opens Ajuda40.rvf at its own 775 by 800. A button without a context opens
        // its named file, and a button missing from the table does nothing.
        if (a.contexto != 0 && a.alto == 0) {
            const QSize t = tamanoPorContexto(a.contexto);
            MostrarAyuda(QStringLiteral("Ajuda%1.rvf").arg(a.contexto), t.height(), t.width());
        } else if (a.contexto != 0) {
            MostrarAyuda(QStringLiteral("Ajuda%1.rvf").arg(a.contexto), a.alto, a.ancho);
        } else {
            MostrarAyuda(qtexto(a.fichero), a.alto, a.ancho);
        }
        return;
    }
}

void TFVELDCoop::MostrarAyuda(const QString &fichero, int alto, int ancho, bool conPropietario)
{
    TFAyuda00::Mostrar(conPropietario ? window() : nullptr, fichero, alto, ancho);
}

QSize TFVELDCoop::TamanoAyudaCampo(int contexto)
{
    for (const TamanoAyuda &t : kTamanosAyudaCampo)
        if (std::find(t.contextos.begin(), t.contextos.end(), contexto) != t.contextos.end())
            return t.tamano;
    return {};
}

void TFVELDCoop::MostrarAyudaCampo(int contexto)
{
    const QSize t = TamanoAyudaCampo(contexto);
    // A context outside kTamanosAyudaCampo gives the default, invalid QSize, so that field has no
    // help.
    if (!t.isValid())
        return;
    try {
        MostrarAyuda(QStringLiteral("ajuda%1.rvf").arg(contexto), t.height(), t.width(), false);
    } catch (...) {
        // Help never stands in the way of typing.
    }
}

// ---- grids -------------------------------------------------------------------------

namespace {

void ponerColumnas(TStringAlignGrid *grid, const EspecRejilla &r)
{
    for (std::size_t i = 0; i < r.columnas.size(); ++i) {
        const int col = static_cast<int>(i);
        // Row 0 holds the headings; SetCells takes the column before the row.
        grid->SetCells(col, 0, qtexto(r.columnas[i].cabecera));
        grid->SetColWidths(col, r.columnas[i].ancho);
        const Qt::Alignment a = r.columnas[i].alineacion == Alineacion::Derecha  ? Qt::AlignRight
                                : r.columnas[i].alineacion == Alineacion::Centro ? Qt::AlignHCenter
                                                                                 : Qt::AlignLeft;
        grid->SetAlineacionColumna(col, a);
    }
    // The ID heading goes in the column after the last specified one.
    if (r.cabeceraId)
        grid->SetCells(static_cast<int>(r.columnas.size()), 0, QStringLiteral("ID"));
    // Headings wrap within their row's height.
    const Qt::Alignment cabecera = r.alineacionCabecera == Alineacion::Izquierda ? Qt::AlignLeft : Qt::AlignHCenter;
    for (int col = 0; col < grid->ColCount(); ++col)
        if (QTableWidgetItem *item = grid->horizontalHeaderItem(col))
            item->setTextAlignment(Qt::Alignment::fromInt((cabecera | Qt::AlignVCenter).toInt() | Qt::TextWordWrap));
}

void alturas(TStringAlignGrid *grid)
{
    for (int f = 0; f < grid->RowCount(); ++f)
        grid->SetRowHeights(f, TFVELDCoop::LineasFila(f, grid) * 18);
    grid->SetColorTexto(Qt::black);
    grid->viewport()->update();
}

} // namespace

void TFVELDCoop::PrepararTablas()
{
    for (Campo c : {Campo::as2, Campo::dcd2, Campo::dpc, Campo::dmi, Campo::dad}) {
        ponerColumnas(Rejilla(c), *especRejilla(c));
        AjustarTabla(Rejilla(c));
    }
}

void TFVELDCoop::PrepararTablasDeclaracion()
{
    for (Campo c : {Campo::mem2_5, Campo::mem2_6, Campo::mem2_7, Campo::GridCapital})
        ponerColumnas(Rejilla(c), *especRejilla(c));
}

void TFVELDCoop::AjustarTabla(TStringAlignGrid *grid)
{
    alturas(grid);
}

int TFVELDCoop::LineasFila(int fila, const TStringAlignGrid *grid)
{
    // All but the last of the columns that decide the height.
    const int ultima = grid->ColumnasAltura() - 2;
    // Starting at one line keeps an empty row 18 pixels high.
    int lineas = 1;
    for (int col = 0; col <= ultima; ++col)
        lineas = std::max(lineas, LineasCelda(grid->Cells(col, fila), grid->ColWidths(col)));
    return lineas;
}

void TFVELDCoop::AjustarFilasMem2_5()
{
    alturas(Rejilla(Campo::mem2_5));
}

void TFVELDCoop::AjustarFilasMinimis(TStringAlignGrid *grid)
{
    alturas(grid);
}

void TFVELDCoop::AjustarFilasCapital()
{
    alturas(Rejilla(Campo::GridCapital));
}

void TFVELDCoop::VaciarTablaDeclaracion(TStringAlignGrid *grid)
{
    for (int f = 1; f < grid->RowCount(); ++f)
        for (int col = 0; col <= grid->ColCount(); ++col)
            grid->SetCells(col, f, QString());
    // Two rows remain: the headings and one empty row.
    grid->SetRowCount(2);
    const Campo campo = *CampoDeControl(grid);
    for (const Total &t : especRejilla(campo)->totales)
        Edicion(t.campo)->setText(FormatoImporte(0.0));
}

// ---- window events ---------------------------------------------------------------------

void TFVELDCoop::showEvent(QShowEvent *event)
{
    // Maximised inside the main window the first time it shows.
    if (!maximizada_)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
            // The flag is set before maximising, so only the first show inside a sub-window
            // maximises the form; a form that is a window of its own never is.
            maximizada_ = true;
            sub->showMaximized();
        }
    TFSolicitud::showEvent(event);
}

void TFVELDCoop::FormShow()
{
    TFSolicitud::FormShow();
    EnfocarPrimerCampo();
}

void TFVELDCoop::EnfocarPrimerCampo()
{
    VectorControles orden;
    ControlesOrdenados(Contenedor(Pagina::pagina1), orden);
    for (const QPointer<QWidget> &w : std::as_const(orden)) {
        const ControlCampo *campo = w ? CampoDe(w) : nullptr;
        const auto *edit = qobject_cast<const QLineEdit *>(w);
        // The chosen control is the first, in page order, that is its field's own widget rather
        // than a part of it, is enabled, is visible within the form, is reachable by Tab and is
        // not a read-only line edit.
        if (campo && campo->Widget() == w && w->isEnabled() && w->isVisibleTo(this) && (w->focusPolicy() & Qt::TabFocus)
            && !(edit && edit->isReadOnly())) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // A locked application: its pages can still be browsed.
    paginas_->setFocus(Qt::OtherFocusReason);
}

bool TFVELDCoop::SalirCampo()
{
    // Leaving a field moves the focus to the tab widget, and MoverFoco's answer is passed on.
    return MoverFoco(paginas_);
}

bool TFVELDCoop::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<TComboBoxExt *>(objeto)) {
        // The wheel belongs to the focused control, and a combo box of the
        // first page swallows it; any other turn goes to the page.
        auto *combo = static_cast<QWidget *>(objeto);
        if (combo->hasFocus() && Contenedor(Pagina::pagina1)->isAncestorOf(combo))
            event->accept();
        else
            event->ignore();
        // Returning true keeps the combo box from receiving the turn, so the wheel never changes a
        // choice.
        return true;
    }
    if (event->type() == QEvent::Wheel)
        for (QScrollArea *area : contenedores_)
            if (area && objeto == area->viewport())
                return RuedaPagina(area, static_cast<QWheelEvent *>(event));
    return TFSolicitud::eventFilter(objeto, event);
}

bool TFVELDCoop::RuedaPagina(QScrollArea *area, QWheelEvent *)
{
    // The wheel belongs to the focused control: a combo box of the first page
    // keeps it, and nothing moves. Otherwise the page scrolls as every
    // scroll area does, a few lines a notch.
    return area == Contenedor(Pagina::pagina1) && qobject_cast<TComboBoxExt *>(QApplication::focusWidget())
        && area->isAncestorOf(QApplication::focusWidget());
}
