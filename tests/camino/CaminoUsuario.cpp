/*
 * Drives a TFVELDCoop the way a person would, filling it from a SolicitudTecleada and returning
 * the problems met as English strings. Rellenar visits each page in order: it tabs through the
 * page's typed, ticked and listed fields, then opens each chooser and each grid's row editor
 * through their buttons, and finally compares what the form shows with what was meant. A
 * GuionVentanas helper handles windows: a handler is registered with Siguiente before the click
 * that should open a window, Reposar lets events settle, and Pendientes counts handlers whose
 * window never appeared. Messages the form shows are read from the scripted message service, and
 * each new one is reported with the step that caused it.
 */
#include "CaminoUsuario.h"

#include "GuionVentanas.h"
#include "TeclearTexto.h"

#include "appform/EditorFila.h"
#include "appform/RejillaLista.h"
#include "appform/TFCnae.h"
#include "appform/TFVELDCoop.h"
#include "appform/TFpobl.h"
#include "appform/TFseleccion.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "platformui/ServicioMensajes.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <optional>

namespace camino {

using inventario::Campo;

namespace {

// Tab presses a page may take before the road gives up on a field.
constexpr int kTabsMaximos = 400;
// Controls whose centres are this close in height stand on one line.
constexpr int kMismaLinea = 8;

// Formats cells as "[a | b | c]" for problem texts.
QString enTexto(const QStringList &celdas)
{
    return QLatin1Char('[') + celdas.join(QStringLiteral(" | ")) + QLatin1Char(']');
}

// The grid's data rows, every column.
QList<QStringList> filasDe(const TStringAlignGrid *g)
{
    QList<QStringList> filas;
    // Row 0 is the header, so data starts at row 1.
    for (int fila = 1; fila < g->RowCount(); ++fila) {
        QStringList celdas;
        for (int col = 0; col < g->ColCount(); ++col)
            celdas.append(g->Cells(col, fila));
        filas.append(celdas);
    }
    // An empty grid keeps one empty row.
    if (filas.size() == 1 && filas.first().join(QString()).isEmpty())
        filas.clear();
    return filas;
}

// The search box of a chooser.
QLineEdit *busquedaDe(QWidget *w)
{
    // Each chooser keeps its search box under its own accessor. For a window of any other type the
    // result is nullptr, and the caller reports that window.
    if (auto *cnae = qobject_cast<TFCnae *>(w))
        return cnae->abuscar();
    if (auto *seleccion = qobject_cast<TFseleccion *>(w))
        return seleccion->abuscar();
    if (auto *pobl = qobject_cast<TFpobl *>(w))
        return pobl->Edit1();
    return nullptr;
}

} // namespace

// One thing to do where the focus lands while tabbing through a page.
struct CaminoUsuario::Accion {
    // Teclear types text, Marcar ticks a box, and Lista steps a combo box to a shown text with the
    // arrow keys.
    enum class Tipo : std::uint8_t { Teclear, Marcar, Lista };
    Campo campo;
    Tipo tipo;
    QString texto = {};
    // The defaulted equality is what lets removeOne find the first action to take it out.
    bool operator==(const Accion &) const = default;
};

CaminoUsuario::CaminoUsuario(TFVELDCoop &form, platform::ServicioMensajesGuion &mensajes)
    : form_(form), mensajes_(mensajes)
{
}

QStringList CaminoUsuario::Rellenar(const SolicitudTecleada &s)
{
    // problemas_, vistos_, ventanas_ and s_ are per-run state. The two pointers refer to locals
    // and the argument, so they are valid only until Rellenar returns and are reset at the end.
    problemas_.clear();
    // Messages already recorded before the run are skipped, so only new ones are blamed on a step.
    vistos_ = mensajes_.mensajes().size();
    GuionVentanas ventanas(problemas_, &form_);
    ventanas_ = &ventanas;
    s_ = &s;
    // Lets pending events settle before the first page is touched.
    Reposar();
    for (const inventario::EspecPagina &p : inventario::Paginas)
        Pagina(p.id, s);
    Comprobar(s);
    ventanas.DescartarPendientes(QStringLiteral("its window never opened"));
    ventanas_ = nullptr;
    s_ = nullptr;
    return problemas_;
}

// ---- moving around ------------------------------------------------------------------------

void CaminoUsuario::Mostrar(QWidget *w)
{
    // The tabs of the pages that hold it, outermost first.
    QList<QPair<QTabWidget *, QWidget *>> pestanas;
    // Walks from the widget to the top. Each ancestor that is a page of a QStackedWidget inside a
    // QTabWidget is a tab page. Prepending leaves the outermost tab first, so outer tabs are
    // switched before inner ones.
    for (QWidget *hijo = w; hijo && hijo->parentWidget(); hijo = hijo->parentWidget())
        if (auto *pila = qobject_cast<QStackedWidget *>(hijo->parentWidget()))
            if (auto *tabs = qobject_cast<QTabWidget *>(pila->parentWidget()))
                pestanas.prepend({tabs, hijo});
    for (const auto &[tabs, pagina] : pestanas) {
        const int i = tabs->indexOf(pagina);
        // A tab is clicked only if it is not already current and its tab is visible; a hidden tab
        // cannot be reached with the mouse.
        if (tabs->currentIndex() != i && tabs->isTabVisible(i))
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
    // Only the nearest scroll area is asked to bring the widget into view, with a 10-pixel margin.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w, 10, 10);
            break;
        }
    // Lets the tab switches and scrolling take effect before anyone clicks.
    QApplication::processEvents();
}

void CaminoUsuario::Pulsar(QWidget *boton)
{
    Mostrar(boton);
    QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
}

void CaminoUsuario::Teclear(QWidget *w, const QString &texto)
{
    teclear(w, texto);
}

void CaminoUsuario::Reposar()
{
    ventanas_->Reposar();
}

QWidget *CaminoUsuario::Foco() const
{
    return QApplication::focusWidget();
}

void CaminoUsuario::Mensajes(const QString &que)
{
    // Every message past vistos_ becomes a problem tagged with que, then vistos_ moves to the end
    // of the list.
    const QList<platform::ServicioMensajesGuion::Mensaje> &m = mensajes_.mensajes();
    for (qsizetype i = vistos_; i < m.size(); ++i)
        problemas_.append(QStringLiteral("%1: message \"%2\"").arg(que, m.at(i).texto));
    vistos_ = m.size();
}

// ---- pages ------------------------------------------------------------------------------------------

void CaminoUsuario::Pagina(inventario::Pagina pagina, const SolicitudTecleada &s)
{
    // A field belongs to the page that the inventario table gives for its control.
    auto enPagina = [pagina](Campo c) { return inventario::control(c).pagina == pagina; };
    QList<Accion> pendientes;
    for (const Tecleo &t : s.campos)
        if (enPagina(t.campo))
            pendientes.append({t.campo, Accion::Tipo::Teclear, t.teclas});
    for (Campo c : s.casillas)
        if (enPagina(c))
            pendientes.append({c, Accion::Tipo::Marcar});
    if (!s.tipoEmpresa.isEmpty() && enPagina(Campo::soltip))
        pendientes.append({Campo::soltip, Accion::Tipo::Lista, s.tipoEmpresa});
    QList<const CampoElegido *> elegidos;
    for (const CampoElegido &e : s.elegidos)
        if (enPagina(e.campo))
            elegidos.append(&e);
    QList<const RejillaTecleada *> rejillas;
    for (const RejillaTecleada &r : s.rejillas)
        if (enPagina(r.rejilla))
            rejillas.append(&r);
    // A page with nothing to do is skipped, so a hidden page is reported only when something on it
    // was asked for.
    if (pendientes.isEmpty() && elegidos.isEmpty() && rejillas.isEmpty())
        return;
    if (!form_.PaginaVisible(pagina)) {
        problemas_.append(QStringLiteral("the page \"%1\" is not shown").arg(inventario::qtexto(inventario::pagina(pagina).pestana)));
        return;
    }
    // Order within a page: tabbed fields first, then choosers, then grids.
    if (!pendientes.isEmpty())
        CaminarConTab(pagina, pendientes);
    for (const CampoElegido *e : elegidos)
        Elegir(*e);
    for (const RejillaTecleada *r : rejillas)
        Filas(*r);
}

// Types the page's fields as the focus reaches them: a click into the first
// one, then Tab after Tab. A field that Tab never reaches is a problem, and
// is then clicked into.
void CaminoUsuario::CaminarConTab(inventario::Pagina pagina, QList<Accion> pendientes)
{
    // Where a control sits on the sheet: Tab must go down it, and along a
    // row from left to right.
    QWidget *hoja = form_.Contenedor(pagina)->widget();
    // Centres are mapped into the sheet's coordinates, so controls in different nested widgets
    // compare on one plane.
    auto centro = [hoja](QWidget *w) { return w->mapTo(hoja, w->rect().center()); };
    auto antes = [&](QWidget *a, QWidget *b) {
        const QPoint pa = centro(a), pb = centro(b);
        // a comes before b if it is higher by more than kMismaLinea, or on the same line and to
        // the left. Example: a at (50,100) and b at (20,105) differ by 5 in height, which is
        // within 8, so they share a line, and b comes first because 20 < 50.
        return pa.y() < pb.y() - kMismaLinea || (std::abs(pa.y() - pb.y()) <= kMismaLinea && pa.x() < pb.x());
    };
    // Matches the focused widget or any of its ancestors against the pending fields' object names.
    // This way, focus on an inner child of a control still finds its field.
    auto buscar = [&pendientes](QWidget *w) -> qsizetype {
        for (; w; w = w->parentWidget())
            for (qsizetype i = 0; i < pendientes.size(); ++i)
                if (w->objectName() == qnombre(pendientes[i].campo))
                    return i;
        return -1;
    };
    // The walk starts with a click into the topmost field, or on the
    // topmost box, which ticks it (a click on a list would open it).
    std::optional<Accion> inicio;
    // Picks the topmost pending action that is not a list, using the same ordering as antes.
    for (const Accion &a : pendientes)
        if (a.tipo != Accion::Tipo::Lista && (!inicio || antes(form_.Control(a.campo), form_.Control(inicio->campo))))
            inicio = a;
    // If every pending action is a list, the first one is used.
    const Accion primera = inicio.value_or(pendientes.first());
    QWidget *primero = form_.Control(primera.campo);
    Mostrar(primero);
    // The click lands 5 pixels in, at mid-height, where a text field puts the caret and a box
    // takes the click.
    QTest::mouseClick(primero, Qt::LeftButton, {}, QPoint(5, primero->height() / 2));
    Reposar();
    Mensajes(QStringLiteral("clicking into %1").arg(qnombre(primera.campo)));
    // The click has already ticked a box, so its action is done. A field to type stays pending and
    // is typed when the loop below finds it focused.
    if (primera.tipo == Accion::Tipo::Marcar)
        pendientes.removeOne(primera);
    // One round of the page's tab order, back to where it started.
    QList<QWidget *> vistos;
    for (int tabs = 0; tabs < kTabsMaximos; ++tabs) {
        QWidget *w = Foco();
        if (!w) {
            problemas_.append(QStringLiteral("no control has the focus"));
            break;
        }
        // Coming back to a widget already seen means the page's tab order has gone round once.
        if (vistos.contains(w))
            break;
        vistos.append(w);
        const qsizetype i = buscar(w);
        if (i >= 0) {
            // takeAt removes the action so it runs once. Focus is read again because acting, for
            // example closing a chooser, can move it.
            Actuar(pendientes.takeAt(i));
            w = Foco();
        }
        if (!w)
            break;
        // Tab after the last one too, so that its exit check runs.
        const QString nombre = w->objectName();
        QTest::keyClick(w, Qt::Key_Tab);
        Reposar();
        Mensajes(QStringLiteral("Tab out of %1").arg(nombre));
        QWidget *siguiente = Foco();
        // Focus staying put means Tab is trapped in this control, so the walk stops here.
        if (siguiente == w) {
            problemas_.append(QStringLiteral("Tab does not leave %1").arg(nombre));
            break;
        }
        // Going back up is reported only between controls on the sheet and only while fields
        // remain, so wrapping round after the last field is not flagged.
        if (siguiente && hoja->isAncestorOf(w) && hoja->isAncestorOf(siguiente) && antes(siguiente, w) && !pendientes.isEmpty())
            problemas_.append(QStringLiteral("Tab goes back up the sheet from %1 to %2").arg(nombre, siguiente->objectName()));
        if (pendientes.isEmpty())
            break;
    }
    // Each field Tab never reached is reported, then clicked into, filled and left with Tab, so
    // its value and exit checks still happen.
    for (const Accion &a : pendientes) {
        problemas_.append(QStringLiteral("no Tab reaches %1").arg(qnombre(a.campo)));
        QWidget *w = form_.Control(a.campo);
        Mostrar(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
        Reposar();
        // If the click does not put focus on the field, acting would type into the wrong control,
        // so the action is skipped.
        if (buscar(Foco()) < 0)
            continue;
        Actuar(a);
        QTest::keyClick(Foco(), Qt::Key_Tab);
        Reposar();
        Mensajes(QStringLiteral("Tab out of %1").arg(qnombre(a.campo)));
    }
}

void CaminoUsuario::Actuar(const Accion &a)
{
    QWidget *w = Foco();
    const QString nombre = qnombre(a.campo);
    switch (a.tipo) {
    case Accion::Tipo::Teclear:
        // Existing text in a line edit is selected with Ctrl+A and deleted, so the typed text
        // replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->text().isEmpty()) {
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(w, Qt::Key_Backspace);
        }
        // The postal code's municipalities are chosen as it is left.
        if (a.campo == Campo::dadescp)
            ventanas_->Siguiente(QStringLiteral("the municipalities of %1").arg(a.texto), [this](QWidget *v) {
                ElegirEnVentana(v, s_->municipio, QStringLiteral("the municipalities"));
            });
        Teclear(w, a.texto);
        break;
    case Accion::Tipo::Marcar:
        QTest::keyClick(w, Qt::Key_Space);
        break;
    case Accion::Tipo::Lista: {
        auto *combo = qobject_cast<TComboBoxExt *>(form_.Control(a.campo));
        // At most count()+1 Down presses, stopping as soon as the shown text matches, so a list
        // the arrows never reach cannot loop forever.
        for (int i = 0; i <= combo->count() && combo->currentText() != a.texto; ++i)
            QTest::keyClick(w, Qt::Key_Down);
        if (combo->currentText() != a.texto)
            problemas_.append(QStringLiteral("the arrow keys do not reach \"%1\" in %2").arg(a.texto, nombre));
        break;
    }
    }
    Reposar();
    Mensajes(QStringLiteral("entering %1").arg(nombre));
}

// ---- choosers -------------------------------------------------------------------------------------

void CaminoUsuario::Elegir(const CampoElegido &e)
{
    QAbstractButton *boton = form_.Boton(e.boton);
    const QString que = QStringLiteral("the chooser of %1").arg(qnombre(e.campo));
    // A missing, hidden or disabled button is a problem, and no window is expected.
    if (!boton || boton->isHidden() || !boton->isEnabled()) {
        problemas_.append(QStringLiteral("%1: no button to click").arg(que));
        return;
    }
    // Registered before the click, since the chooser window opens from within it.
    ventanas_->Siguiente(que, [this, e, que](QWidget *v) { ElegirEnVentana(v, e.eleccion, que); });
    Pulsar(boton);
    Reposar();
    // A handler still pending after the click means no window opened. It is discarded with that
    // reason.
    if (ventanas_->Pendientes() > 0)
        ventanas_->DescartarPendientes(QStringLiteral("the button %1 opened no window").arg(inventario::qtexto(inventario::nombre(e.boton))));
    Mensajes(que);
    // The field the chooser fills must show the expected value afterwards.
    const QString valor = form_.Edicion(e.campo)->text();
    if (valor != e.valor)
        problemas_.append(QStringLiteral("%1 shows \"%2\" after the choice, not \"%3\"").arg(qnombre(e.campo), valor, e.valor));
}

void CaminoUsuario::ElegirEnVentana(QWidget *ventana, const Eleccion &e, const QString &que)
{
    // The window must be a VentanaEleccion and must have a known search box; otherwise it is
    // reported and left as it is.
    auto *eleccion = qobject_cast<VentanaEleccion *>(ventana);
    QLineEdit *busqueda = busquedaDe(ventana);
    if (!eleccion || !busqueda) {
        problemas_.append(QStringLiteral("%1: %2 is no chooser").arg(que, GuionVentanas::Describir(ventana)));
        return;
    }
    QTest::mouseClick(busqueda, Qt::LeftButton);
    Teclear(busqueda, e.busqueda);
    // The activity codes search on Enter; the other lists as they are typed.
    if (qobject_cast<TFCnae *>(ventana))
        QTest::keyClick(busqueda, Qt::Key_Return);
    QApplication::processEvents();
    RejillaLista *g = eleccion->StringGrid1();
    int fila = -1;
    // Takes the first row where any column, trimmed, equals the wanted text, skipping section
    // rows. Once fila is set the outer loop stops.
    for (int f = 0; f < g->Filas() && fila < 0; ++f)
        for (int c = 0; c < g->Columnas(); ++c)
            if (g->Texto(f, c).trimmed() == e.fila && !g->EsSeccion(f))
                fila = f;
    if (fila < 0) {
        problemas_.append(QStringLiteral("%1: no row \"%2\" after searching \"%3\"").arg(que, e.fila, e.busqueda));
        // With no matching row, the window is cancelled so that it does not stay open.
        QTest::mouseClick(eleccion->BotonCancelar(), Qt::LeftButton);
        return;
    }
    // The row is scrolled to with the wheel and clicked.
    const QModelIndex indice = g->model()->index(fila, 0);
    g->scrollTo(indice);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(indice).center());
    // The click must make that row the current one before OK is pressed.
    if (g->Actual() != fila)
        problemas_.append(QStringLiteral("%1: a click on the row \"%2\" does not choose it").arg(que, e.fila));
    QTest::mouseClick(eleccion->BotonAceptar(), Qt::LeftButton);
}

// ---- grids ------------------------------------------------------------------------------------------

void CaminoUsuario::Filas(const RejillaTecleada &r)
{
    // r.afegir holds either a button or an action, and its name is taken from whichever it holds.
    const QString nombre =
        inventario::qtexto(std::visit([](auto orden) { return inventario::nombre(orden); }, r.afegir));
    const auto *id = std::get_if<inventario::Boton>(&r.afegir);
    QWidget *boton = id ? form_.Boton(*id) : nullptr;
    // For an action, the button is the widget a tool bar shows for it. If several tool bars show
    // it, the last one found is used.
    if (!id)
        for (QToolBar *barra : form_.findChildren<QToolBar *>())
            if (QWidget *b = barra->widgetForAction(form_.Accion(std::get<inventario::Accion>(r.afegir))))
                boton = b;
    const QString que = QStringLiteral("the rows of %1").arg(qnombre(r.rejilla));
    if (boton)
        Mostrar(boton);
    // Mostrar runs first, so a button that is only off the current tab or scrolled out of view
    // still counts as visible.
    if (!boton || !boton->isVisible()) {
        problemas_.append(QStringLiteral("%1: no visible button %2").arg(que, nombre));
        return;
    }
    int hechas = 0;
    // One editor takes every row; one that closes after a row is opened
    // again for the next.
    for (int vez = 0; hechas < r.filas.size() && vez < r.filas.size(); ++vez) {
        ventanas_->Siguiente(que, [this, &r, &hechas](QWidget *v) { TeclearFilas(v, r, hechas); });
        Pulsar(boton);
        Reposar();
        // No editor opened: the button cannot add rows, so the grid is not checked.
        if (ventanas_->Pendientes() > 0) {
            ventanas_->DescartarPendientes(QStringLiteral("the button %1 opened no editor").arg(nombre));
            return;
        }
        Mensajes(que);
    }
    QList<QStringList> esperadas;
    for (const FilaTecleada &f : r.filas)
        esperadas.append(f.celdas);
    const QList<QStringList> filas = filasDe(form_.Rejilla(r.rejilla));
    // The row count is compared first. Then each row is compared on as many leading columns as the
    // expected row gives.
    if (filas.size() != esperadas.size())
        problemas_.append(QStringLiteral("%1: the grid holds %2 rows, not %3").arg(que).arg(filas.size()).arg(esperadas.size()));
    for (qsizetype i = 0; i < std::min(filas.size(), esperadas.size()); ++i)
        if (filas[i].mid(0, esperadas[i].size()) != esperadas[i])
            problemas_.append(QStringLiteral("%1: row %2 is %3, not %4").arg(que).arg(i + 1).arg(enTexto(filas[i]), enTexto(esperadas[i])));
}

void CaminoUsuario::TeclearFilas(QWidget *ventana, const RejillaTecleada &r, int &hechas)
{
    auto *editor = qobject_cast<EditorFila *>(ventana);
    const QString que = QStringLiteral("the editor of %1").arg(qnombre(r.rejilla));
    if (!editor) {
        problemas_.append(QStringLiteral("%1: %2 is no row editor").arg(que, GuionVentanas::Describir(ventana)));
        return;
    }
    // Keeps typing rows while some remain and the editor is still open. An editor that closes on
    // OK leaves the rest to the next opening.
    while (hechas < r.filas.size() && editor->isVisible()) {
        for (const auto &[campo, texto] : r.filas[hechas].campos) {
            QWidget *w = editor->findChild<QWidget *>(QString::fromLatin1(campo));
            if (!w || !w->isVisible() || !w->isEnabled()) {
                problemas_.append(QStringLiteral("%1: no field %2 to type into").arg(que, QString::fromLatin1(campo)));
                continue;
            }
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2));
            // Events settle inside the editor so focus from the click is in place before it is
            // checked.
            ventanas_->Reposar(editor);
            if (!w->hasFocus()) {
                problemas_.append(QStringLiteral("%1: a click does not reach %2").arg(que, QString::fromLatin1(campo)));
                continue;
            }
            if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->text().isEmpty()) {
                QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(w, Qt::Key_Backspace);
            }
            Teclear(w, texto);
        }
        // OK adds the row. The editor may stay open for the next row or close.
        QTest::mouseClick(editor->BotonAceptar(), Qt::LeftButton);
        if (editor->isVisible())
            ventanas_->Reposar(editor);
        Mensajes(QStringLiteral("%1, row %2").arg(que).arg(hechas + 1));
        ++hechas;
    }
    // An editor still open after all rows is closed with Escape, sent to its focused widget if it
    // has one.
    if (editor->isVisible())
        QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_Escape);
}

// ---- what the form shows ----------------------------------------------------------------------------

void CaminoUsuario::Comprobar(const SolicitudTecleada &s)
{
    // Shown text of a line edit or a plain-text memo. Any other control gives an empty string.
    auto texto = [this](Campo c) {
        QWidget *w = form_.Control(c);
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            return edit->text();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            return memo->toPlainText();
        return QString();
    };
    for (const Tecleo &t : s.campos)
        if (texto(t.campo) != t.Muestra())
            problemas_.append(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(qnombre(t.campo), texto(t.campo), t.Muestra()));
    for (const Calculado &c : s.calculados)
        if (texto(c.campo) != c.valor)
            problemas_.append(QStringLiteral("%1 shows \"%2\", not \"%3\"").arg(qnombre(c.campo), texto(c.campo), c.valor));
    for (Campo c : s.casillas)
        if (!form_.Casilla(c)->isChecked())
            problemas_.append(QStringLiteral("%1 is not ticked").arg(qnombre(c)));
    // Checked even when no company type was asked for; the combo must then show an empty text.
    if (form_.Combo(Campo::soltip)->currentText() != s.tipoEmpresa)
        problemas_.append(QStringLiteral("soltip shows \"%1\"").arg(form_.Combo(Campo::soltip)->currentText()));
}

} // namespace camino
