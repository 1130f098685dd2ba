// The application form's pages: every input of the inventory as a control,
// the stored data going round, the declaration boxes and their pages, help.

#include "FixtureFormulario.h"
#include "TextoLegible.h"

#include "form/ColoresCampo.h"
#include "form/Componentes.h"
#include "form/TCheckBoxEx.h"
#include "form/TCodPuntos.h"
#include "form/TComboBoxExt.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QStackedWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace inventario;

namespace {

TTipoCaracter casoEsperado(const Control &c)
{
    // A character setting other than Normal takes precedence over the case setting. For example,
    // caracteres Normal with caso Mayusculas expects tcMayusculas, while caracteres Minusculas
    // expects tcMinusculas whatever caso holds.
    const Caso caso = c.caracteres != Caso::Normal ? c.caracteres : c.caso;
    return caso == Caso::Mayusculas ? tcMayusculas : caso == Caso::Minusculas ? tcMinusculas : tcNormal;
}

// Only Derecha and Centro have their own alignment. Any other value is expected to align left.
Qt::Alignment alineacionEsperada(const Control &c)
{
    return c.alineacion == Alineacion::Derecha ? Qt::AlignRight
           : c.alineacion == Alineacion::Centro ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
}

// A null object gives an empty string. The checks below can then compare a missing linked
// component against QString() in the same expression as a present one.
QString nombreDe(const QObject *o)
{
    return o ? o->objectName() : QString();
}

// (name, value) of every stored field, in stored order.
QList<QPair<QString, QString>> camposDe(TFVELDCoop &f)
{
    // Each call starts from a new document, so the list holds only what the form writes now. It
    // also keeps the stored order, which the order test compares against the inventory.
    QDomDocument doc = NuevaSolicitud();
    const TXMLCamposType campos = Getsolicitud(doc).datos().campos();
    f.Datos().EscribirCampos(campos);
    QList<QPair<QString, QString>> lista;
    // The pairs keep the document's item order, so two lists compare equal only when the names,
    // the values and their order all match.
    for (int i = 0; i < campos.Count(); ++i)
        lista.append({campos.Get_Item(i).nombre(), campos.Get_Item(i).valor()});
    return lista;
}

// id and cell texts of every stored grid.
QList<QPair<QString, QStringList>> tablasDe(TFVELDCoop &f)
{
    // A new document is used for the same reason as in camposDe: nothing from an earlier call can
    // linger in the result.
    QDomDocument doc = NuevaSolicitud();
    const TXMLTablasType tablas = Getsolicitud(doc).datos().tablas();
    f.Datos().EscribirTablas(tablas);
    QList<QPair<QString, QStringList>> lista;
    // The rows of each grid are flattened row by row into one list. Two grids therefore match only
    // if they have the same cells in the same order; row boundaries themselves are not compared.
    for (int t = 0; t < tablas.Count(); ++t) {
        QStringList celdas;
        const TXMLFilasType filas = tablas.Get_Item(t).filas();
        for (int i = 0; i < filas.Count(); ++i)
            for (int j = 0; j < filas.Get_Item(i).Count(); ++j)
                celdas.append(filas.Get_Item(i).Get_Item(j));
        lista.append({tablas.Get_Item(t).id(), celdas});
    }
    return lista;
}

} // namespace

TEST_F(Formulario, CadaNomDeLInventariEsUnControlDelSeuTipusAmbLesSevesMetadades)
{
    TFVELDCoop f;
    // The components are collected once, so the case-insensitive uniqueness check sees every
    // component of the form for each inventory name.
    const QList<QObject *> componentes = ComponentesEnOrden(&f);
    for (const Control &c : Controles) {
        const QString nombre = qtexto(c.nombre);
        SCOPED_TRACE(nombre.toStdString());
        // The load finds components whatever their case: no other component
        // may answer to the name.
        const auto iguales = std::count_if(componentes.cbegin(), componentes.cend(), [&](QObject *o) {
            return o->objectName().compare(nombre, Qt::CaseInsensitive) == 0;
        });
        // An ASSERT in the test body returns from the whole test, so the first name that is not
        // unique stops all later checks.
        ASSERT_EQ(iguales, 1);
        QWidget *w = f.Control(c.id);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->objectName(), nombre);
        EXPECT_EQ(w->isHidden(), c.oculto);
        EXPECT_EQ(w->isEnabled(), !c.soloLectura);
        // The Tag property encodes 10 for a computed control and 25 for a tag25 control. When both
        // flags are set, 10 wins, and 0 is expected otherwise.
        EXPECT_EQ(w->property("Tag").toInt(), c.calculado ? 10 : c.tag25 ? 25 : 0);
        // This stays null for boxes and grids, so the shared field metadata checks after the
        // switch run only for edits, memos and combos.
        const MetadatosCampo *meta = nullptr;
        switch (c.tipo) {
        case TipoControl::Edicion: {
            auto *e = qobject_cast<TPBEditEx *>(w);
            ASSERT_NE(e, nullptr);
            meta = e;
            EXPECT_EQ(e->LongitudMaxima(), c.maxLength);
            EXPECT_EQ(e->text(), qtexto(c.textoInicial));
            EXPECT_EQ(e->Caracteres(), casoEsperado(c));
            // The vertical flags are masked off, so only the horizontal alignment is compared with
            // the inventory.
            EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, alineacionEsperada(c));
            EXPECT_EQ(nombreDe(e->CompoFoco()), c.compoFoco ? qtexto(inventario::nombre(*c.compoFoco)) : QString());
            EXPECT_EQ(nombreDe(e->ObligadoSi()), c.obligadoSi ? qnombre(*c.obligadoSi) : QString());
            break;
        }
        case TipoControl::Memo: {
            auto *m = qobject_cast<TMemoEx *>(w);
            ASSERT_NE(m, nullptr);
            meta = m;
            EXPECT_EQ(nombreDe(m->ObligadoSi()), c.obligadoSi ? qnombre(*c.obligadoSi) : QString());
            break;
        }
        case TipoControl::Combo: {
            auto *cb = qobject_cast<TComboBoxExt *>(w);
            ASSERT_NE(cb, nullptr);
            meta = cb;
            // A combo is editable exactly when the inventory does not restrict it to its list.
            EXPECT_EQ(cb->isEditable(), !c.soloLista);
            EXPECT_EQ(cb->count(), static_cast<int>(c.elementos.size()));
            // A new form has no combo item selected.
            EXPECT_EQ(cb->currentIndex(), -1);
            break;
        }
        case TipoControl::Casilla: {
            auto *caja = qobject_cast<TCheckBoxEx *>(w);
            ASSERT_NE(caja, nullptr);
            EXPECT_EQ(caja->isChecked(), c.marcada);
            EXPECT_EQ(nombreDe(caja->Grupo()), c.grupo ? qtexto(grupo(*c.grupo).componente) : QString());
            // A master box's text is what the required-field check reads.
            EXPECT_FALSE(caja->text().isEmpty() && !c.oculto);
            break;
        }
        case TipoControl::Rejilla: {
            auto *g = qobject_cast<TStringAlignGrid *>(w);
            ASSERT_NE(g, nullptr);
            // The column count comes from the grid's specification. Two rows are expected: the
            // heading row plus one empty data row.
            EXPECT_EQ(g->ColCount(), static_cast<int>(especRejilla(c.id)->columnas.size()));
            EXPECT_EQ(g->RowCount(), 2);
            break;
        }
        }
        if (meta) {
            EXPECT_EQ(meta->NombreCampo(), qtexto(c.nombreCampo));
            EXPECT_EQ(meta->Obligado(), c.obligado);
            EXPECT_EQ(meta->CodOrden(), c.codOrden);
            // A code group link is compared through the group's component name, and an empty name
            // is expected when the inventory gives none.
            EXPECT_EQ(nombreDe(meta->CodPuntos()), c.codPuntos ? qtexto(grupoCodigo(*c.codPuntos).componente) : QString());
        }
    }
    // Each group's member boxes must match the inventory's members in the same order, not just as
    // a set.
    for (const EspecGrupo &g : Grupos) {
        SCOPED_TRACE(std::string(g.componente));
        TGrupoEx *grupo = f.Grupo(g.id);
        EXPECT_EQ(grupo->objectName(), qtexto(g.componente));
        EXPECT_EQ(grupo->Nombre(), qtexto(g.nombre));
        EXPECT_EQ(grupo->Obligado(), g.obligado);
        QStringList esperados, miembrosForm;
        for (Campo c : miembros(g.id))
            esperados.append(qnombre(c));
        for (TCheckBoxEx *caja : grupo->Miembros())
            miembrosForm.append(caja->objectName());
        EXPECT_EQ(miembrosForm, esperados);
    }
    // Each code group must carry the inventory's name and PDF image.
    for (const EspecCodPuntos &c : GruposCodigo) {
        EXPECT_EQ(f.GrupoCodigo(c.id)->Nombre(), qtexto(c.nombre));
        EXPECT_EQ(f.GrupoCodigo(c.id)->ImagenPDF(), qtexto(c.imagenPDF));
    }
}

// Stored fields and stored grids are written separately. Each kind must follow the inventory's
// order of its own controls.
TEST_F(Formulario, LesDadesEsDesenEnLOrdreDeLInventari)
{
    TFVELDCoop f;
    QStringList campos, tablas;
    for (const Control &c : Controles)
        (c.tipo == TipoControl::Rejilla ? tablas : campos).append(qtexto(c.nombre));
    QStringList escritos;
    for (const auto &c : camposDe(f))
        escritos.append(c.first);
    EXPECT_EQ(escritos, campos);
    QStringList ids;
    for (const auto &t : tablasDe(f))
        ids.append(t.first);
    EXPECT_EQ(ids, tablas);
}

TEST_F(Formulario, CadaCampIRejillaFaLaVoltaPerLaDesaIlaCarrega)
{
    // The watcher is kept for the whole round trip, through both forms and the save.
    VigilanteModales modales;
    auto f = abrir();
    // Declaration boxes first (they reveal pages and would clear grids), one
    // box a group where boxes exclude each other.
    int n = 0;
    for (const Control &c : Controles) {
        if (c.tipo != TipoControl::Casilla)
            continue;
        // A box without a group gets an empty member list.
        const auto grupoMiembros = c.grupo ? miembros(*c.grupo) : std::vector<Campo>{};
        // For boxes that exclude each other, only the group's last member ends up ticked. The
        // stored state then does not depend on which box was ticked last.
        const bool excluyente = declaracionDeCasilla(c.id) || c.grupo == Grupo::GAutoritza || c.grupo == Grupo::correo
                                || c.grupo == Grupo::innovacio || c.grupo == Grupo::GAcreditat;
        f->Casilla(c.id)->setChecked(excluyente ? c.id == grupoMiembros.back() : (n++ % 2 == 0));
    }
    // The field rules write these from other inputs (copies, joined names,
    // budget totals), and empty a day that forms no date with its month.
    const std::vector<Campo> deReglas = {Campo::dadesnom,      Campo::dadesdni,     Campo::solnombre,
                                         Campo::dadesreplegal, Campo::dadespersocont, Campo::dadesConTecnic,
                                         Campo::perstotalsol,  Campo::coltotalsol,  Campo::adqtotalsol,
                                         Campo::alttotalsol,   Campo::totcostsub,   Campo::solinvpre,
                                         Campo::soldiaf};
    // This membership test is used both to skip inputs while filling and to leave them out of the
    // uniqueness count.
    const auto deLasReglas = [&](Campo c) { return std::find(deReglas.begin(), deReglas.end(), c) != deReglas.end(); };
    for (const Control &c : Controles) {
        // Distinct from every other input, within the input's bound.
        const auto distinto = [&c](const QString &resto) {
            return (QStringLiteral("v%1-%2").arg(static_cast<int>(c.id)).arg(qtexto(c.nombre)) + resto)
                .left(Cota(entrada(c)));
        };
        switch (c.tipo) {
        case TipoControl::Edicion:
            // Fields the rules write are skipped, because whatever the test typed would be
            // overwritten. soldiaf is the exception: it is filled, but it stays in the rule list
            // so the uniqueness count ignores it.
            if (deLasReglas(c.id) && c.id != Campo::soldiaf)
                break;
            // The code labels follow the state, and the page flags the boxes.
            if (c.nombre.starts_with("codMERIX_S_"))
                f->Edicion(c.id)->setText(QString());
            else if (c.id == Campo::C_152 || c.id == Campo::C_153)
                f->Edicion(c.id)->setText(QStringLiteral("1"));
            else
                f->Edicion(c.id)->setText(distinto(QStringLiteral(" àç€")));
            break;
        case TipoControl::Memo:
            // The memo text carries CRLF line breaks, so the round trip also covers multi-line
            // text.
            f->Memo(c.id)->SetTexto(distinto(QStringLiteral("\r\nsegona línia\r\n")));
            break;
        case TipoControl::Combo:
            // Picking the last item gives every combo a definite selection to store and compare.
            f->Combo(c.id)->setCurrentIndex(f->Combo(c.id)->count() - 1);
            break;
        case TipoControl::Casilla:
            break;
        case TipoControl::Rejilla: {
            TStringAlignGrid *g = f->Rejilla(c.id);
            // Four rows mean the heading plus three data rows. Each data cell gets "column,row
            // name" cut to its column's bound; for column 2 of row 1 the text starts "2,1 ".
            g->SetRowCount(4);
            for (int fila = 1; fila < 3 + 1; ++fila)
                for (int col = 0; col < g->ColCount(); ++col)
                    g->SetCells(col, fila,
                                QStringLiteral("%1,%2 %3")
                                    .arg(col)
                                    .arg(fila)
                                    .arg(qtexto(c.nombre))
                                    .left(Cota(entrada(*especRejilla(c.id), static_cast<std::size_t>(col)))));
            break;
        }
        }
    }
    // The fields and grids are captured before the save, so the reopened form is compared with
    // what the first form held.
    const auto campos = camposDe(*f);
    const auto tablas = tablasDe(*f);
    f->GuardarSolicitud();

    // The second form, opened after the save, must produce the same field pairs and the same
    // flattened grid cells.
    auto g = abrir();
    EXPECT_EQ(camposDe(*g), campos);
    EXPECT_EQ(tablasDe(*g), tablas);
    // What was just loaded counts as unchanged: closing asks nothing.
    EXPECT_TRUE(g->SinCambios());
    // Every text input took its own value.
    QSet<QString> distintos;
    // Only values starting with v or V from inputs the rules do not write are collected. The set
    // drops duplicates, so its size reaches the count below only if every such input kept a value
    // of its own.
    for (const auto &c : campos)
        if (c.second.startsWith(u'v', Qt::CaseInsensitive) && !deLasReglas(*campoPorNombre(c.first)))
            distintos.insert(c.second);
    // The count leaves out the inputs that were given an empty or fixed text or were skipped,
    // matching what the filling loop made distinct.
    const auto textos = std::count_if(Controles.begin(), Controles.end(), [&](const Control &c) {
        return (c.tipo == TipoControl::Edicion || c.tipo == TipoControl::Memo) && !c.nombre.starts_with("codMERIX_S_")
               && c.id != Campo::C_152 && c.id != Campo::C_153 && !deLasReglas(c.id);
    });
    EXPECT_EQ(distintos.size(), textos);
}

TEST_F(Formulario, EncapcalamentsIAmplesDeLesRejilles)
{
    auto f = abrir();
    for (const EspecRejilla &r : Rejillas) {
        SCOPED_TRACE(std::string(nombre(r.rejilla)));
        TStringAlignGrid *g = f->Rejilla(r.rejilla);
        for (std::size_t i = 0; i < r.columnas.size(); ++i) {
            // Each column's heading and width must match its specification, and a width of 0 must
            // hide the column.
            EXPECT_EQ(g->Cells(static_cast<int>(i), 0), qtexto(r.columnas[i].cabecera));
            EXPECT_EQ(g->ColWidths(static_cast<int>(i)), r.columnas[i].ancho);
            EXPECT_EQ(g->isColumnHidden(static_cast<int>(i)), r.columnas[i].ancho == 0);
        }
        // The cell past the last column holds "ID" when the specification asks for it, and is
        // empty otherwise.
        EXPECT_EQ(g->Cells(g->ColCount(), 0), r.cabeceraId ? QStringLiteral("ID") : QString());
        // Headings that wrap get their lines.
        EXPECT_EQ(g->RowHeights(0), TFVELDCoop::LineasFila(0, g) * 18);
    }
    // The mem2_6 grid's headings wrap, so its heading row must be taller than one line.
    EXPECT_GT(f->Rejilla(Campo::mem2_6)->RowHeights(0), 18);
}

// ---- pages ---------------------------------------------------------------------------

namespace {

// Visibility of the four pages that the declaration boxes reveal.
struct EstadoPaginas {
    bool p5, p6, p6b, p8;
};

EstadoPaginas paginas(const TFVELDCoop &f)
{
    // The flags are read in the fixed order p5, p6, p6b, p8 that the brace-initialised
    // expectations below rely on.
    return {f.PaginaVisible(Pagina::pagina5), f.PaginaVisible(Pagina::pagina6), f.PaginaVisible(Pagina::pagina6b),
            f.PaginaVisible(Pagina::pagina8)};
}

// The struct has no equality operator, so the four flags are compared one by one.
bool iguales(EstadoPaginas a, EstadoPaginas b)
{
    return a.p5 == b.p5 && a.p6 == b.p6 && a.p6b == b.p6b && a.p8 == b.p8;
}

} // namespace

TEST_F(Formulario, UnFormulariNouMostraLesTresPrimeresPaginesINoMaiLesAmagades)
{
    auto f = abrir();
    QStringList visibles;
    // Only the visible tabs are collected, so hidden pages are not part of the comparison.
    for (int i = 0; i < f->AdvPageControl1()->count(); ++i)
        if (f->AdvPageControl1()->isTabVisible(i))
            visibles.append(f->AdvPageControl1()->tabText(i));
    EXPECT_EQ(visibles, (QStringList{QStringLiteral(" Sol·licitud "), QStringLiteral(" Empresa / projecte "),
                                     QStringLiteral("Pressupost i desglossament ")}));
    // The budget page holds a second tab widget with two sheets.
    EXPECT_EQ(f->AdvPageControl2()->count(), 2);
    EXPECT_EQ(f->AdvPageControl2()->tabText(0), QStringLiteral("Pressupost/Desglos. personal/col·laboracions "));

    // Pages 3, 4 and 7 stay hidden whatever the stored application holds.
    crearConEstado(QStringLiteral("plena"), QString(), QString(),
                   {{QStringLiteral("sol2"), QStringLiteral("S")}, {QStringLiteral("sol4"), QStringLiteral("S")},
                    {QStringLiteral("sol4_1"), QStringLiteral("S")}, {QStringLiteral("sol4_2"), QStringLiteral("S")},
                    {QStringLiteral("as1_nom"), QStringLiteral("Anna")}, {QStringLiteral("ruta"), QStringLiteral("m.pdf")}});
    auto g = abrir(QStringLiteral("plena"));
    // An application stored with all four revealing boxes set to "S" shows all four declaration
    // pages.
    EXPECT_TRUE(iguales(paginas(*g), {true, true, true, true}));
    for (Pagina p : {Pagina::pagina3, Pagina::pagina4, Pagina::pagina7})
        EXPECT_FALSE(g->PaginaVisible(p));
    // The load shows no help window and asks nothing.
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

// With the tab bar focused, the arrow keys and the wheel over it walk the
// shown pages only, end to end and back: never the attendee, fishing,
// de minimis or report pages the application keeps hidden.
TEST_F(Formulario, LesFletxesILaRodaSobreLesPestanyesNomesPassenPerLesPaginesMostrades)
{
    // Two revealing boxes are stored, so the three first pages plus two declaration pages make
    // five shown tabs.
    crearConEstado(QStringLiteral("dues"), QString(), QString(),
                   {{QStringLiteral("sol2"), QStringLiteral("S")}, {QStringLiteral("sol4_2"), QStringLiteral("S")}});
    auto f = abrir(QStringLiteral("dues"));
    f->resize(1000, 600);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QTabWidget *paginas = f->AdvPageControl1();
    QTabBar *barra = paginas->tabBar();
    QStringList mostradas;
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->isTabVisible(i))
            mostradas.append(paginas->tabText(i));
    ASSERT_EQ(mostradas.size(), 5);

    // A wheel event with a vertical delta is sent straight to the tab bar. A delta of 120 is one
    // notch in Qt's units, and a negative delta moves forward.
    const auto rueda = [barra](int delta) {
        QWheelEvent e(QPointF(5, 5), barra->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(barra, &e);
    };
    struct Caso {
        const char *que;
        std::function<void()> endavant;
        std::function<void()> enrere;
    };
    const QList<Caso> casos = {
        {"arrows", [barra] { QTest::keyClick(barra, Qt::Key_Right); }, [barra] { QTest::keyClick(barra, Qt::Key_Left); }},
        {"wheel", [&] { rueda(-120); }, [&] { rueda(120); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Clicking the first tab gives the bar the keyboard focus and starts each case on page 0.
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(0).center());
        ASSERT_EQ(QApplication::focusWidget(), barra);
        QStringList vistas{paginas->tabText(paginas->currentIndex())};
        // Stepping as many times as there are tabs, hidden ones included, is enough to reach the
        // last shown page and then come back to the first.
        for (int i = 0; i < paginas->count(); ++i) {
            c.endavant();
            vistas.append(paginas->tabText(paginas->currentIndex()));
        }
        for (int i = 0; i < paginas->count(); ++i) {
            c.enrere();
            vistas.append(paginas->tabText(paginas->currentIndex()));
        }
        // removeDuplicates keeps each page's first appearance, so the result equals the shown list
        // only if no hidden page was visited and the forward walk met the pages in order.
        vistas.removeDuplicates();
        EXPECT_EQ(vistas, mostradas);
        EXPECT_EQ(paginas->currentIndex(), 0);
    }
}

// Round every shown page with Tab: each stop looks otherwise while it has
// the keyboard than once Tab has left it (the grids included, whose cells
// draw no focus of their own), and the sheet that holds the page is no stop
// of its own.
TEST_F(Formulario, CadaParadaDelTabuladorMostraQueTeElTeclat)
{
    // In Aceptar mode the watcher accepts the help windows that moving onto some fields opens, so
    // tabbing can continue.
    VigilanteModales ajudes(VigilanteModales::Modo::Aceptar);
    auto f = abrir();
    f->resize(1000, 700);
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    EscritorioSimulado escritorio(f.get());
    QTabWidget *paginas = f->AdvPageControl1();
    QTabWidget *hojas = f->AdvPageControl2();
    const auto clicar = [](QTabWidget *pestanas, int i) {
        QTest::mouseClick(pestanas->tabBar(), Qt::LeftButton, {}, pestanas->tabBar()->tabRect(i).center());
    };
    // Four views are covered: the first two pages, then each of the budget page's two sheets.
    const QList<std::function<void()>> mostrar = {
        [&] { clicar(paginas, 0); },
        [&] { clicar(paginas, 1); },
        [&] { clicar(paginas, 2); clicar(hojas, 0); },
        [&] { clicar(paginas, 2); clicar(hojas, 1); },
    };
    int rejillas = 0;
    for (int p = 0; p < mostrar.size(); ++p) {
        SCOPED_TRACE(p);
        mostrar[p]();
        // From the clicked tabs round to them again; what a click focuses
        // shows it only once the keyboard has moved the focus.
        QWidget *inicio = QApplication::focusWidget();
        ASSERT_NE(inicio, nullptr);
        // After each Tab the helper waits until no modal window is open and some widget has the
        // focus, so a help window does not count as a stop.
        const auto tab = [](QWidget *w) {
            QTest::keyClick(w, Qt::Key_Tab);
            return QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::focusWidget(); });
        };
        ASSERT_TRUE(tab(inicio));
        // The bound of 200 ends a round that never returns to its start instead of looping
        // forever.
        for (int i = 0; i < 200; ++i) {
            QWidget *w = QApplication::focusWidget();
            EXPECT_FALSE(qobject_cast<QScrollArea *>(w)) << w->objectName().toStdString();
            // The widget is grabbed while it has the keyboard and again after Tab has left it. An
            // identical image means the stop showed no focus.
            const QImage conTeclat = w->grab().toImage();
            ASSERT_TRUE(tab(w));
            EXPECT_NE(w->grab().toImage(), conTeclat) << w->metaObject()->className() << ' ' << w->objectName().toStdString();
            // The grids met over all four views are counted, since their cells draw no focus
            // themselves.
            rejillas += qobject_cast<TStringAlignGrid *>(w) ? 1 : 0;
            if (w == inicio)
                break;
        }
    }
    // Five grids in all must have been focus stops.
    EXPECT_EQ(rejillas, 5);
}

TEST_F(Formulario, LaPaginaDePescaNomesAmbUnaSolicitudCarregadaAmbLaCasellaMarcada)
{
    auto nova = abrir();
    // On a new form the fishing box is hidden and its page is not shown.
    EXPECT_TRUE(nova->Casilla(Campo::sol4_1)->isHidden());
    EXPECT_FALSE(nova->PaginaVisible(Pagina::pagina6b));

    crearConEstado(QStringLiteral("pesca"), QString(), QString(), {{QStringLiteral("sol4_1"), QStringLiteral("S")}});
    auto f = abrir(QStringLiteral("pesca"));
    // A stored "S" for sol4_1 shows only pagina6b and sets the shared flag C_153 to "1".
    EXPECT_TRUE(iguales(paginas(*f), {false, false, true, false}));
    EXPECT_EQ(f->Edicion(Campo::C_153)->text(), QStringLiteral("1"));

    crearConEstado(QStringLiteral("sense"), QString(), QString(), {{QStringLiteral("sol4_1"), QStringLiteral("N")}});
    // A stored "N" does not show the page.
    EXPECT_FALSE(abrir(QStringLiteral("sense"))->PaginaVisible(Pagina::pagina6b));
}

TEST_F(Formulario, CadaCasellaDeDeclaracioMostraIAmagaExactamentLaSevaPagina)
{
    struct Cas {
        Campo reveladora;
        Campo pareja;
        EstadoPaginas mostrada;
        Campo bandera;
    };
    // Each case lists the box that reveals a page, its opposing box, the pages expected while it
    // is ticked, and the flag field it sets.
    const Cas casos[] = {
        {Campo::sol2, Campo::sol1, {true, false, false, false}, Campo::C_152},
        {Campo::sol4, Campo::sol3, {false, true, false, false}, Campo::C_153},
        {Campo::sol4_1, Campo::sol3_1, {false, false, true, false}, Campo::C_153},
        {Campo::sol4_2, Campo::sol3_2, {false, false, false, true}, Campo::C_153},
    };
    for (const Cas &c : casos) {
        SCOPED_TRACE(std::string(nombre(c.reveladora)));
        VigilanteModales modales;
        auto f = abrir();
        // The message log is cleared so that only the messages of this case are counted.
        guion_->limpiar();

        f->Casilla(c.reveladora)->setChecked(true);
        EXPECT_TRUE(iguales(paginas(*f), c.mostrada));
        EXPECT_EQ(f->Edicion(c.bandera)->text(), QStringLiteral("1"));
        // Its help the first time only.
        EXPECT_EQ(modales.titulos, QStringList{QStringLiteral("Ajuda")});

        // Ticking the partner asks; No keeps everything as it was.
        guion_->responder(platform::BotonNo);
        f->Casilla(c.pareja)->setChecked(true);
        EXPECT_TRUE(f->Casilla(c.reveladora)->isChecked());
        EXPECT_FALSE(f->Casilla(c.pareja)->isChecked());
        EXPECT_TRUE(iguales(paginas(*f), c.mostrada));
        ASSERT_EQ(guion_->mensajes().size(), 1);
        // The question offers Yes and No, and its text is the declaration's own question.
        EXPECT_EQ(guion_->mensajes()[0].botones, platform::BotonSi | platform::BotonNo);
        EXPECT_EQ(guion_->mensajes()[0].texto, qtexto(declaracionDeCasilla(c.reveladora)->pregunta));
        // Asking the question opens no further help window.
        EXPECT_EQ(modales.titulos.size(), 1);

        // Yes hides the page and empties the flag.
        guion_->responder(platform::BotonSi);
        f->Casilla(c.pareja)->setChecked(true);
        EXPECT_FALSE(f->Casilla(c.reveladora)->isChecked());
        EXPECT_TRUE(iguales(paginas(*f), {false, false, false, false}));
        EXPECT_EQ(f->Edicion(c.bandera)->text(), QString());

        // Unticking again while hidden asks nothing.
        guion_->limpiar();
        // Unticking the partner while the page is hidden must not raise any question.
        f->Casilla(c.pareja)->setChecked(false);
        EXPECT_TRUE(guion_->mensajes().isEmpty());
    }
}

TEST_F(Formulario, AmagarUnaDeclaracioBuidaLaRejillaIElsTotals)
{
    VigilanteModales modales;
    auto f = abrir();
    // Ticking sol4 shows pagina6, which holds the mem2_6 grid and the totals emptied below.
    f->Casilla(Campo::sol4)->setChecked(true);
    TStringAlignGrid *g = f->Rejilla(Campo::mem2_6);
    g->SetRowCount(4);
    for (int fila = 1; fila < 4; ++fila)
        g->SetCells(1, fila, QStringLiteral("ajut %1").arg(fila));
    f->Edicion(Campo::mem2_6_11_2)->setText(QStringLiteral("1.000,00"));

    // Unticking sol4 shrinks the grid back to the heading plus one empty row and resets each total
    // to "0,00".
    f->Casilla(Campo::sol4)->setChecked(false);
    EXPECT_FALSE(f->PaginaVisible(Pagina::pagina6));
    EXPECT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(1, 1), QString());
    for (Campo t : {Campo::mem2_6_11_2, Campo::mem2_6_11_3, Campo::mem2_6_11_4, Campo::mem2_6_11_5})
        EXPECT_EQ(f->Edicion(t)->text(), QStringLiteral("0,00"));
}

TEST_F(Formulario, AmagarLaPaginaDeMesuresDesmarcaLesDeuCasellesIDeixaDeSerObligatoria)
{
    VigilanteModales modales;
    auto f = abrir();
    f->Casilla(Campo::sol4_2)->setChecked(true);
    // The mesures group is required only while its page is shown.
    EXPECT_TRUE(f->Grupo(Grupo::mesures)->Obligado());
    for (Campo c : miembros(Grupo::mesures))
        f->Casilla(c)->setChecked(true);
    // The boxes of this group may be ticked together.
    for (Campo c : miembros(Grupo::mesures))
        EXPECT_TRUE(f->Casilla(c)->isChecked());

    // Hiding the page unticks all the group's boxes and drops the requirement.
    f->Casilla(Campo::sol4_2)->setChecked(false);
    EXPECT_FALSE(f->PaginaVisible(Pagina::pagina8));
    EXPECT_FALSE(f->Grupo(Grupo::mesures)->Obligado());
    for (Campo c : miembros(Grupo::mesures))
        EXPECT_FALSE(f->Casilla(c)->isChecked());
}

TEST_F(Formulario, LaBanderaComunEsBuidaEnAmagarQualsevolDeLesTresPagines)
{
    // Both pagina6 and pagina6b are shown, and both use C_153 as their flag.
    crearConEstado(QStringLiteral("dues"), QString(), QString(),
                   {{QStringLiteral("sol4"), QStringLiteral("S")}, {QStringLiteral("sol4_1"), QStringLiteral("S")}});
    auto f = abrir(QStringLiteral("dues"));
    // Hiding only pagina6b still empties C_153, even though pagina6 stays visible.
    f->Casilla(Campo::sol4_1)->setChecked(false);
    EXPECT_TRUE(f->PaginaVisible(Pagina::pagina6));
    EXPECT_FALSE(f->PaginaVisible(Pagina::pagina6b));
    EXPECT_EQ(f->Edicion(Campo::C_153)->text(), QString());
}

TEST_F(Formulario, MarcarElNoQuanElSiEstavaMarcatPreguntaINoHoDesfa)
{
    VigilanteModales modales;
    auto f = abrir();
    f->Casilla(Campo::sol2)->setChecked(true);
    guion_->limpiar();
    guion_->responder(platform::BotonNo);
    // Answering No leaves sol2 ticked, sol1 clear and pagina5 shown.
    f->Casilla(Campo::sol1)->setChecked(true);
    EXPECT_EQ(guion_->mensajes().size(), 1);
    EXPECT_TRUE(f->Casilla(Campo::sol2)->isChecked());
    EXPECT_FALSE(f->Casilla(Campo::sol1)->isChecked());
    EXPECT_TRUE(f->PaginaVisible(Pagina::pagina5));
}

TEST_F(Formulario, CasellesQueSExclouenIAltresQueNo)
{
    auto f = abrir();
    // In each pair, ticking the second box clears the first.
    const std::pair<Campo, Campo> parelles[] = {
        {Campo::sol7, Campo::sol8}, {Campo::innovacio_si, Campo::innovacio_no}, {Campo::acreSi, Campo::acreNo},
        {Campo::sol5, Campo::sol6}};
    for (const auto &[a, b] : parelles) {
        f->Casilla(a)->setChecked(true);
        f->Casilla(b)->setChecked(true);
        EXPECT_FALSE(f->Casilla(a)->isChecked()) << nombre(a);
        // Unticking changes nothing else.
        f->Casilla(b)->setChecked(false);
        EXPECT_FALSE(f->Casilla(a)->isChecked()) << nombre(a);
    }
    // These two boxes do not exclude each other, so the first stays ticked.
    f->Casilla(Campo::as1_vendes)->setChecked(true);
    f->Casilla(Campo::as1_oper)->setChecked(true);
    EXPECT_TRUE(f->Casilla(Campo::as1_vendes)->isChecked());
}

// ---- help --------------------------------------------------------------------------------

TEST_F(Formulario, ElsBotonsDAjudaObrenElSeuFitxerINomesSiExisteix)
{
    auto f = abrir();
    {
        VigilanteModales modales;
        // Both help buttons open a window titled Ajuda while the help file exists.
        f->Boton(Boton::bt_1_sol)->click();
        f->Boton(Boton::BitBtn9)->click();
        EXPECT_EQ(modales.titulos, (QStringList{QStringLiteral("Ajuda"), QStringLiteral("Ajuda")}));
    }
    // Once the file is removed, the button opens no window.
    QFile::remove(ruta(QStringLiteral("Ajuda/ajuda64.html")));
    VigilanteModales modales;
    f->Boton(Boton::bt_1_sol)->click();
    EXPECT_TRUE(modales.titulos.isEmpty());

    // TamanoAyudaCampo gives a size for the codes it knows, and an invalid QSize for others such
    // as 99.
    EXPECT_EQ(TFVELDCoop::TamanoAyudaCampo(11), QSize(328, 260));
    EXPECT_EQ(TFVELDCoop::TamanoAyudaCampo(75), QSize(328, 205));
    EXPECT_EQ(TFVELDCoop::TamanoAyudaCampo(24), QSize(800, 600));
    EXPECT_FALSE(TFVELDCoop::TamanoAyudaCampo(99).isValid());
}

// Every button and bar action the form's tables name exists, under its
// component name, and is the one child of the form with that name.
TEST_F(Formulario, ElsBotonsDeLaFormaExisteixenAmbElSeuNom)
{
    // A default-constructed form is enough here; no application is loaded.
    TFVELDCoop f;
    const auto comprobar = [&f](QObject *objeto, std::string_view esperado) {
        const QString nom = qtexto(esperado);
        ASSERT_NE(objeto, nullptr) << esperado;
        EXPECT_EQ(objeto->objectName(), nom);
        // findChildren matches the exact name. A count of 1 rules out a second child with the same
        // name, which would make a lookup by name ambiguous.
        EXPECT_EQ(f.findChildren<QObject *>(nom).size(), 1) << esperado;
    };
    // Each enum value is visited by its index from 0 up to the count, so every button and every
    // action is checked.
    for (std::size_t i = 0; i < NumBotones; ++i)
        comprobar(f.Boton(static_cast<Boton>(i)), nombre(static_cast<Boton>(i)));
    for (std::size_t i = 0; i < NumAcciones; ++i)
        comprobar(f.Accion(static_cast<Accion>(i)), nombre(static_cast<Accion>(i)));
    // These two buttons exist but are hidden on a new form.
    EXPECT_TRUE(f.Boton(Boton::BitBtn7)->isHidden());
    EXPECT_TRUE(f.Bteditar()->isHidden());
}

// ---- wheel ----------------------------------------------------------------------------------

TEST_F(Formulario, LaRodaMouLaPaginaUnesQuantesLiniesPerPasILaRetEnUnDesplegable)
{
    auto f = abrir();
    f->resize(1000, 500);
    f->show();
    // The sheets are switched below under the fields: the keyboard waits on
    // the page tabs, out of the first field where the form puts it.
    QTabBar *pestanas = f->AdvPageControl1()->tabBar();
    QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
    // The same wheel helper as in the tab test, aimed at any widget.
    auto rueda = [&](QWidget *w, int delta) {
        QWheelEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    // Every sheet, the budget sheets included, scrolls as a scroll area does:
    // the system's lines per notch, a line being the bar's step.
    for (const Pagina pagina : {Pagina::pagina1, Pagina::pagina2, Pagina::AdvTabSheet1}) {
        SCOPED_TRACE(static_cast<int>(pagina));
        QScrollArea *area = f->Contenedor(pagina);
        // Walking up from the scroll area, each stacked widget on the way is made to show the
        // child on the path. This brings nested sheets such as AdvTabSheet1 to the front without a
        // click moving the focus.
        for (QWidget *w = area; w->parentWidget(); w = w->parentWidget())
            if (auto *pila = qobject_cast<QStackedWidget *>(w->parentWidget()))
                pila->setCurrentWidget(w);
        // Events are processed so the layout sets the scroll ranges before the maximum is read.
        QApplication::processEvents();
        QScrollBar *barra = area->verticalScrollBar();
        // A maximum above 300 leaves room for three notches without hitting the end.
        ASSERT_GT(barra->maximum(), 300);
        // A step is the system's lines per notch times the bar's single step. For example, 3 lines
        // with a single step of 10 give 30, the least accepted.
        const int paso = QApplication::wheelScrollLines() * barra->singleStep();
        ASSERT_GE(paso, 30) << "a notch moves a few lines, not a few pixels";
        barra->setValue(0);
        // One notch forward moves one step, two more notches move to three steps, and one notch
        // back leaves two.
        rueda(area->viewport(), -120);
        EXPECT_EQ(barra->value(), paso);
        rueda(area->viewport(), -240);
        EXPECT_EQ(barra->value(), 3 * paso);
        rueda(area->viewport(), 120);
        EXPECT_EQ(barra->value(), 2 * paso);
    }

    // With the combo box focused nothing moves, the combo box included.
    QScrollBar *barra = f->Contenedor(Pagina::pagina1)->verticalScrollBar();
    barra->setValue(10);
    f->activateWindow();
    TComboBoxExt *soltip = f->Combo(Campo::soltip);
    soltip->setCurrentIndex(0);
    soltip->setFocus();
    QApplication::processEvents();
    // The checks run only when the combo actually took the focus; otherwise they are skipped.
    if (QApplication::focusWidget() == soltip) {
        // A notch over the focused combo and another over the page must change neither the bar nor
        // the selected item.
        rueda(soltip, -120);
        rueda(f->Contenedor(Pagina::pagina1)->viewport(), -120);
        EXPECT_EQ(barra->value(), 10);
        EXPECT_EQ(soltip->currentIndex(), 0);
    }
}

// ---- look --------------------------------------------------------------------------------

// Inputs write in the font of their captions (no typewriter font beside
// proportional captions); the company-type box is a framed field in the
// field colour; the page codes at the sheets' feet read as print, not as
// inputs.
TEST_F(Formulario, ElsCampsEscriuenAmbLaLletraDelsRotulsIElsCodisDePeuNoSonCaixes)
{
    auto f = abrir();
    f->resize(1280, 900);
    f->show();
    QApplication::processEvents();

    // The first label on the first page sets the font family that every input must use.
    const QList<QLabel *> rotulos = f->Contenedor(Pagina::pagina1)->widget()->findChildren<QLabel *>();
    ASSERT_FALSE(rotulos.isEmpty());
    const QString familia = QFontInfo(rotulos.first()->font()).family();
    for (const Control &c : Controles) {
        if (c.tipo != TipoControl::Edicion && c.tipo != TipoControl::Memo && c.tipo != TipoControl::Combo)
            continue;
        const QWidget *w = f->Control(c.id);
        SCOPED_TRACE(nombreDe(w).toStdString());
        EXPECT_EQ(QFontInfo(w->font()).family(), familia);
        EXPECT_FALSE(QFontInfo(w->font()).fixedPitch());
        // This cast to TPBEditEx relies on the codMERIX_S_ names belonging to edits. Those page
        // codes must have no frame.
        if (c.nombre.starts_with("codMERIX_S_")) {
            EXPECT_FALSE(static_cast<const TPBEditEx *>(w)->hasFrame());
        }
    }

    TComboBoxExt *soltip = f->Combo(Campo::soltip);
    EXPECT_TRUE(soltip->mask().isEmpty()) << "the whole box, frame included, shows";
    // With no item selected, the pixel sampled below falls on the field's fill rather than on
    // text.
    soltip->setCurrentIndex(-1);
    const QImage imagen = soltip->grab().toImage();
    // Inside the frame, left of the arrow: the cream of an editable field.
    EXPECT_EQ(imagen.pixelColor(imagen.width() / 3, imagen.height() / 2), ColoresCampo::Crema);
    // The frame itself is drawn: its edge is darker than the fill.
    EXPECT_LT(qGray(imagen.pixel(imagen.width() / 3, 0)), qGray(ColoresCampo::Crema.rgb()));
}

// One edit writes the application's data once for each input it changes:
// the computed total goes into the data and its control shows it, and no
// control writes back what the binding showed.
TEST_F(Formulario, UnaEdicioEscriuUnCopCadaDadaQueCanvia)
{
    using enum Campo;
    auto f = abrir();
    // This is a copy taken before the edit, while despres below is a reference that follows the
    // form's live data.
    const Solicitud abans = f->Datos();
    f->Edicion(perstotalsol)->setText(QStringLiteral("1.000,00"));
    const Solicitud &despres = f->Datos();
    QList<Campo> canviades;
    // A control counts as changed if its value or its complete rows differ from the copy.
    for (const Control &c : Controles)
        if (despres.Valor(c.id) != abans.Valor(c.id) || despres.FilasCompletas(c.id) != abans.FilasCompletas(c.id))
            canviades.append(c.id);
    std::sort(canviades.begin(), canviades.end());
    QList<Campo> esperades{perstotalsol, totcostsub, solinvpre};
    std::sort(esperades.begin(), esperades.end());
    EXPECT_EQ(canviades, esperades);
    // Three changed values mean exactly three writes. A control writing back what the binding
    // showed would raise the count.
    EXPECT_EQ(despres.Escrituras() - abans.Escrituras(), static_cast<quint64>(esperades.size()));
    EXPECT_EQ(despres.Texto(totcostsub), QStringLiteral("1.000,00"));
    EXPECT_EQ(f->Edicion(totcostsub)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(despres.Texto(solinvpre), QStringLiteral("1.000,00"));

    // A grid's edit is one write of its rows.
    const quint64 escrituras = f->Datos().Escrituras();
    // Cell (0,1) is the first data row, since row 0 holds the headings. It is stored as row 0,
    // column 0 of the data.
    f->Rejilla(GridCapital)->SetCells(0, 1, QStringLiteral("Soci"));
    EXPECT_EQ(f->Datos().Escrituras() - escrituras, 1u);
    EXPECT_EQ(f->Datos().Filas(GridCapital).value(0).value(0), QStringLiteral("Soci"));
}

// A load shows every stored row of a grid, the cell past its last column
// included, and writes none of it back: however many rows a grid holds, the
// load writes the data as often as for a grid of one empty row.
TEST_F(Formulario, UnaCarregaMostraCadaRejillaSenceraSenseTornarlaAEscriure)
{
    constexpr int kFilas = 40;
    // Only the grid data of the given application goes into a new document, which is then stored
    // under the given name.
    const auto guardar = [this](const QString &nombre, const Solicitud &s) {
        QDomDocument doc = NuevaSolicitud();
        s.EscribirTablas(Getsolicitud(doc).datos().tablas());
        crear(nombre, doc);
    };
    guardar(QStringLiteral("buida"), Solicitud());
    // The write count after loading an application with empty grids is the baseline that every
    // full grid must match.
    const quint64 escriturasBuida = abrir(QStringLiteral("buida"))->Datos().Escrituras();
    for (const EspecRejilla &r : Rejillas) {
        SCOPED_TRACE(std::string(nombre(r.rejilla)));
        QList<QStringList> filas;
        for (int fila = 0; fila < kFilas; ++fila) {
            QStringList celdas;
            // Each row gets one cell more than the grid has columns; that is the cell past the
            // last column. Each text is cut to its entry's bound.
            for (std::size_t col = 0; col <= r.columnas.size(); ++col)
                celdas.append(QStringLiteral("f%1 c%2").arg(fila).arg(col).left(Cota(entrada(r, col))));
            filas.append(celdas);
        }
        Solicitud plena;
        plena.PonerFilas(r.rejilla, filas);
        guardar(QStringLiteral("plena"), plena);

        auto f = abrir(QStringLiteral("plena"));
        // The load must write no more often than for the empty application, however many rows are
        // shown.
        EXPECT_EQ(f->Datos().Escrituras(), escriturasBuida);
        EXPECT_EQ(f->Datos().FilasCompletas(r.rejilla), filas);
        const TStringAlignGrid *g = f->Rejilla(r.rejilla);
        // Forty data rows plus the heading row.
        ASSERT_EQ(g->RowCount(), kFilas + 1);
        for (int fila = 0; fila < kFilas; ++fila)
            for (int col = 0; col <= g->ColCount(); ++col)
                ASSERT_EQ(g->Cells(col, fila + 1), filas[fila][col]) << fila << ", " << col;
    }
}

// What the rules, the lock and the unlock decide is in the data as soon as
// they decide it.
TEST_F(Formulario, ElQueDecideixenLesReglesIElBloqueigEsALesDades)
{
    using enum Campo;
    auto f = abrir();
    // A reference, so each check reads the data as it is at that moment.
    const Solicitud &datos = f->Datos();
    // altres_mesures is disabled until mesures10 is ticked; it then becomes enabled and required,
    // and both revert when the box is cleared.
    EXPECT_FALSE(datos.Habilitada(altres_mesures));
    f->Casilla(mesures10)->setChecked(true);
    EXPECT_TRUE(datos.Habilitada(altres_mesures));
    EXPECT_TRUE(datos.Obligado(altres_mesures));
    f->Casilla(mesures10)->setChecked(false);
    EXPECT_FALSE(datos.Habilitada(altres_mesures));
    EXPECT_FALSE(datos.Obligado(altres_mesures));

    // Locking the form must mark every inventory control as disabled in the data.
    BloquearFormulario(f.get());
    for (const Control &c : Controles) {
        SCOPED_TRACE(qtexto(c.nombre).toStdString());
        EXPECT_FALSE(datos.Habilitada(c.id));
    }
    // The unlock keeps what the form or a chooser fills read-only.
    f->RestaurarEdicion();
    for (Campo c : {solnombre, entitat_jur, totcostsub, solinvpre}) {
        SCOPED_TRACE(qnombre(c).toStdString());
        EXPECT_FALSE(datos.Habilitada(c));
        EXPECT_FALSE(f->Control(c)->isEnabled());
    }
    for (Campo c : {solemp, solnif, mesures10}) {
        SCOPED_TRACE(qnombre(c).toStdString());
        EXPECT_TRUE(datos.Habilitada(c));
        EXPECT_TRUE(f->Control(c)->isEnabled());
    }
}
