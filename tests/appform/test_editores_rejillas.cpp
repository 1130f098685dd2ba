// The grids of the form with their editors: deleting rows, the whole set
// of grids saved and loaded again, what the editors do with rows and values
// they cannot take, and how the cells are drawn.

#include "test_editores_fixture.h"

#include "SolicitudesAlLimite.h"

#include "appform/DibujoRejilla.h"
#include "form/ColoresCampo.h"
#include "form/UMenErr.h"
#include "ui/IntroEnBotones.h"

#include <QHeaderView>
#include <QImage>

using namespace inventario;
using enum Campo;

namespace {

QString noEsNumero()
{
    return DevuelveMensaje(QStringLiteral("1001"));
}

const QString kNoEscrita = QStringLiteral("No s'ha pogut escriure la fila a la taula: les dades continuen a la finestra.");

// A grid as stored: every row and every column, the cell past the last one
// included.
QList<QStringList> contenido(const TStringAlignGrid *g)
{
    QList<QStringList> filas;
    for (int fila = 0; fila < g->RowCount(); ++fila) {
        QStringList celdas;
        for (int col = 0; col <= g->ColCount(); ++col)
            celdas.append(g->Cells(col, fila));
        filas.append(celdas);
    }
    return filas;
}

} // namespace

class Taules : public Editores {
protected:
    void omplirMinimis(Orden afegir, const QList<QString> &titols)
    {
        conEditor([&] { clicar(afegir); }, [&](EditorFila &ed) {
            for (const QString &t : titols) {
                rellenar(ed, {{"expedient", "E-" + t}, {"titol", t}, {"cost", "1000"}, {"import", "250,5"},
                              {"import_credit", "100"}, {"subvencio", "20"}, {"datasol", "3/3/2019"},
                              {"datacon", "4/4/2019"}, {"organisme", "ENS " + t}, {"observacions", "obs " + t}});
                intro(ed);
            }
            esc(ed);
        });
    }

    void omplirCapital(const QList<QPair<QString, QString>> &accionistas)
    {
        conEditor([&] { clicar(Boton::btnCapitalAfegir); }, [&](EditorFila &ed) {
            for (const auto &[nom, participacio] : accionistas) {
                rellenar(ed, {{"nom", nom}, {"plantilla", "4"}, {"facturacio", "250000"}, {"participacio", participacio}});
                intro(ed);
            }
            esc(ed);
        });
    }

    // The other-aid sheet shown with two rows, "U" and "Dos".
    void dosFilesMateixes()
    {
        f->Casilla(sol2)->setChecked(true);
        conEditor([&] { clicar(Accion::nuevomateixes); }, [&](EditorFila &ed) {
            for (const char *t : {"U", "Dos"}) {
                rellenar(ed, {{"organisme", "ENS"}, {"titol", t}, {"datasol", "1/1/2019"}, {"costprev", "1"}});
                aceptar(ed);
            }
            esc(ed);
        });
    }

    // Loads the stored application "prova" again after its file was given
    // a grid's rows and some fields.
    void recargarCon(const QString &tabla, const QList<QStringList> &filasTabla,
                     const QList<QPair<QString, QString>> &campos = {})
    {
        QDomDocument doc = leer(QStringLiteral("prova"));
        const TXMLSolicitudType s = Getsolicitud(doc);
        for (const auto &[nombre, valor] : campos) {
            const TXMLCampoType c = s.datos().campos().Add();
            c.setNombre(nombre);
            c.setValor(valor);
        }
        const TXMLTablaType t = s.datos().tablas().Add();
        t.setId(tabla);
        for (const QStringList &celdas : filasTabla) {
            const TXMLFilaType fila = t.filas().Add();
            for (const QString &celda : celdas)
                fila.Add(celda);
        }
        t.filas().Add();  // stored files end with an empty row
        crear(QStringLiteral("prova"), doc);
        f->CargarSolicitud(QStringLiteral("prova"));
    }
};

// "prova" as stored, with the other-aid sheet shown.
QDomDocument conMateixes(QDomDocument doc)
{
    const TXMLCampoType c = Getsolicitud(doc).datos().campos().Add();
    c.setNombre(QStringLiteral("sol2"));
    c.setValor(QStringLiteral("S"));
    return doc;
}

// With no room left for one more row, bare rows of the smallest kind up to
// the load's bound, no grid's add command opens its editor: it says why,
// and the grid stays as it was.
TEST_F(Taules, SenseLlocPerAUnaFilaMesAfegirDiuPerQue)
{
    QDomDocument base = conMateixes(leer(QStringLiteral("prova")));
    base = ConFilas(base, mem2_5, {"ENS", "", "U", "01/01/2019", "1,00"}, 1);
    base = ConFilas(base, dpc, {"Nom", "Càrrec", "", "1,00", "1,00", "1,00"}, 1);
    base = ConFilas(base, GridCapital, {"Soci", "1,00", "1,00", "100,00"}, 1);
    MasFilasAdmitidas(QStringLiteral("prova"), dad, {}, base);
    f->CargarSolicitud(QStringLiteral("prova"));
    struct Cas {
        Campo rejilla;
        Orden afegir;
    };
    for (const Cas &c : {Cas{mem2_5, Accion::nuevomateixes}, Cas{dpc, Accion::dpc_nuevo},
                         Cas{GridCapital, Boton::btnCapitalAfegir}, Cas{dad, Accion::dad_nuevo}}) {
        SCOPED_TRACE(std::string(nombre(c.rejilla)));
        const QList<QStringList> antes = filas(c.rejilla);
        nuevos();
        const VigilanteModales editores;
        clicar(c.afegir);
        QTest::qWait(20);
        EXPECT_EQ(editores.titulos, QStringList{});
        const QStringList dichos = nuevos();
        ASSERT_EQ(dichos.size(), 1);
        EXPECT_TRUE(dichos[0].startsWith(QStringLiteral("No es pot afegir cap fila més: la sol·licitud, desada, tindria ")))
            << dichos[0].toStdString();
        EXPECT_TRUE(dichos[0].endsWith(QStringLiteral(". Elimini alguna fila de les taules per poder-ne afegir.")));
        EXPECT_EQ(filas(c.rejilla), antes);
    }
    EXPECT_TRUE(sinErrores());
}

// With room for an empty row and not for the one typed, the editor's accept
// says why and stays open with the fields as typed; the grid keeps what it
// had.
TEST_F(Taules, SenseLlocPerALaFilaTeclejadaLEditorDiuPerQue)
{
    ConHolgura(QStringLiteral("prova"), conMateixes(leer(QStringLiteral("prova"))), 300);
    f->CargarSolicitud(QStringLiteral("prova"));
    struct Cas {
        Campo rejilla;
        Orden afegir;
        QList<QPair<const char *, QString>> valores;
    };
    const Cas casos[] = {
        {mem2_5, Accion::nuevomateixes,
         {{"organisme", QString(40, u'&')}, {"titol", QString(40, u'&')}, {"datasol", "1/1/2019"}, {"costprev", "1"},
          {"observacions", QString(50, u'&')}}},
        {dpc, Accion::dpc_nuevo,
         {{"Persona", QString(45, u'&')}, {"Cargo", QString(35, u'&')}, {"Horas", "1"}, {"CosteHoras", "1"}}},
    };
    for (const Cas &c : casos) {
        SCOPED_TRACE(std::string(nombre(c.rejilla)));
        const QList<QStringList> antes = filas(c.rejilla);
        conEditor([&] { clicar(c.afegir); }, [&](EditorFila &ed) {
            rellenar(ed, c.valores);
            nuevos();
            aceptar(ed);
            const QStringList dichos = nuevos();
            ASSERT_EQ(dichos.size(), 1);
            EXPECT_TRUE(dichos[0].startsWith(
                QStringLiteral("La fila no s'ha escrit: la sol·licitud, desada amb cada camp al seu màxim, ocuparia ")))
                << dichos[0].toStdString();
            EXPECT_TRUE(ed.isVisible());
            EXPECT_EQ(texto(ed, c.valores[1].first), c.valores[1].second);
            esc(ed);
        });
        EXPECT_EQ(filas(c.rejilla), antes);
    }
    EXPECT_TRUE(sinErrores());
}

// Deleting the only row of a declaration grid empties it and zeroes its
// totals; deleting a shareholder moves the ones below up.
TEST_F(Taules, EliminarFiles)
{
    f->Casilla(sol4)->setChecked(true);
    omplirMinimis(Boton::btnAction1, {"Únic"});
    EXPECT_EQ(total(mem2_6_11_4), "100,00");
    clicar(Boton::btnAction2);
    EXPECT_EQ(filas(mem2_6), (QList<QStringList>{QStringList(11)}));
    for (Campo t : {mem2_6_11_2, mem2_6_11_3, mem2_6_11_4, mem2_6_11_5})
        EXPECT_EQ(total(t), "0,00");
    // Nothing left to delete, nothing to edit: both say nothing.
    clicar(Boton::btnAction2);
    clicar(Boton::btnAction3);
    EXPECT_EQ(f->Rejilla(mem2_6)->RowCount(), 2);

    omplirCapital({{"A", "10"}, {"B", "20"}, {"C", "30"}, {"D", "40"}});
    ASSERT_EQ(f->Rejilla(GridCapital)->RowCount(), 5);
    elegirFila(GridCapital, 2);
    clicar(Boton::btnCapitalEliminar);
    QStringList noms;
    for (const QStringList &fila : filas(GridCapital))
        noms.append(fila.at(0));
    EXPECT_EQ(noms, (QStringList{"A", "C", "D"}));
    EXPECT_EQ(f->Rejilla(GridCapital)->RowCount(), 4);
    EXPECT_TRUE(guion->instantes.isEmpty());
}

// Every grid filled through its editor, the declaration sheets included,
// saved and loaded again: the same rows, the same totals, and nothing the
// validation would call missing in the costs, the capital or the sheets.
TEST_F(Taules, DesarIRecarregarAmbTotesLesRejilles)
{
    omplirCapital({{"Fundadora SL", "60"}, {"Inversora SA", "40"}});
    conEditor([&] { clicar(Accion::dpc_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"Persona", "Anna Puig"}, {"Cargo", "Directora tècnica"}, {"Horas", "400"}, {"CosteHoras", "45"}});
        intro(ed);
        rellenar(ed, {{"Persona", "Joan Mas"}, {"Cargo", "Programador"}, {"Horas", "320,5"}, {"CosteHoras", "30"}});
        intro(ed);
        esc(ed);
    });
    conEditor([&] { clicar(Accion::dcd2_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"Descripcio", "Disseny d'interfícies, proves amb usuaris i informe final"}, {"Horas", "120"},
                      {"Importe", "20700"}});
        intro(ed);
        esc(ed);
    });
    conEditor([&] { clicar(Accion::dmi_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"despesa", "Servidor de proves"}, {"quantia", "1"}, {"import", "8500"}});
        intro(ed);
        esc(ed);
    });
    conEditor([&] { clicar(Accion::dad_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"Descripcio", "Fira sectorial"}, {"Importe", "3200,75"}});
        intro(ed);
        esc(ed);
    });
    conEditor([&] { clicar(Accion::as2_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"as2_1", "Marta Vila"}, {"as2_2", "Gerent"}});
        marcar(ed, "as2_5");
        aceptar(ed);
        esc(ed);
    });
    f->Casilla(sol2)->setChecked(true);
    conEditor([&] { clicar(Accion::nuevomateixes); }, [&](EditorFila &ed) {
        rellenar(ed, {{"organisme", "ACCIÓ"}, {"expedient", "RD-22"}, {"titol", "Prototip"}, {"datasol", "5/5/2018"},
                      {"costprev", "40000"}, {"datacon", "1/9/2018"}, {"costatorgat", "30000"}, {"import", "12000"},
                      {"costcredit", "0"}, {"importcredit", "0"}, {"observacions", "Concedit"}});
        intro(ed);
        rellenar(ed, {{"organisme", "Ajuntament"}, {"titol", "Fira"}, {"datasol", "1/2/2019"}, {"costprev", "5000"}});
        aceptar(ed);
        esc(ed);
    });
    f->Casilla(sol4)->setChecked(true);
    omplirMinimis(Boton::btnAction1, {"Bonificació"});
    // The fishing sector's box is hidden: only a loaded application has it.
    f->Casilla(sol4_1)->setChecked(true);
    omplirMinimis(Boton::SpeedButton4, {"Pesca", "Port"});
    EXPECT_TRUE(sinErrores());

    EXPECT_EQ(total(totcostsub), "60.015,75");
    EXPECT_EQ(total(solinvpre), "60.015,75");
    EXPECT_EQ(total(mem2_5_11_4), "45.000,00");
    EXPECT_EQ(total(mem2_7_11_3), "501,00");

    lista_->LimpiarErrores();
    f->ValidarSolicitud();
    for (int i = 0; i < lista_->Filas(); ++i) {
        const QString error = lista_->Celda(i);
        for (const char *no : {"cost", "capital", "Ha d'introduir almenys"})
            EXPECT_FALSE(error.contains(QString::fromUtf8(no))) << error.toStdString();
    }

    QHash<QString, QList<QStringList>> rejillas;
    for (const EspecRejilla &r : Rejillas)
        rejillas.insert(qnombre(r.rejilla), contenido(f->Rejilla(r.rejilla)));
    QHash<QString, QString> totales;
    for (const EspecRejilla &r : Rejillas)
        for (const Total &t : r.totales)
            totales.insert(qnombre(t.campo), total(t.campo));
    for (Campo c : {perstotalsol, coltotalsol, adqtotalsol, alttotalsol, totcostsub, solinvpre})
        totales.insert(qnombre(c), total(c));
    f->GuardarSolicitud();

    auto g = abrir();
    for (const EspecRejilla &r : Rejillas) {
        SCOPED_TRACE(std::string(nombre(r.rejilla)));
        EXPECT_EQ(contenido(g->Rejilla(r.rejilla)), rejillas.value(qnombre(r.rejilla)));
    }
    for (auto it = totales.cbegin(); it != totales.cend(); ++it)
        EXPECT_EQ(g->Edicion(*campoPorNombre(it.key()))->text(), it.value()) << it.key().toStdString();
    EXPECT_TRUE(g->SinCambios());
    EXPECT_EQ(g->Rejilla(mem2_7)->RowCount(), 3);
    EXPECT_EQ(g->Rejilla(as2)->Cells(4, 1), "S");
}

// Adding never writes over a row that holds anything, even one whose key
// cell a stored application left empty.
TEST_F(Taules, AfegirNoEscriuMaiDamuntDUnaFilaPlena)
{
    recargarCon(QStringLiteral("mem2_5"), {{"ORGANISME", "EXP", "", "01/01/2019", "1.000,00"}},
                {{QStringLiteral("sol2"), QStringLiteral("S")}});
    ASSERT_TRUE(f->PaginaVisible(Pagina::pagina5));
    conEditor([&] { clicar(Accion::nuevomateixes); }, [&](EditorFila &ed) {
        rellenar(ed, {{"organisme", "NOU"}, {"titol", "Nou projecte"}, {"datasol", "2/2/2019"}, {"costprev", "500"}});
        aceptar(ed);
        esc(ed);
    });
    const QList<QStringList> esperadas = {
        {"ORGANISME", "EXP", "", "01/01/2019", "1.000,00", "", "", "", "", "", ""},
        {"NOU", "", "Nou projecte", "02/02/2019", "500,00", "", "", "", "", "", ""},
    };
    EXPECT_EQ(filas(mem2_5), esperadas);
    EXPECT_EQ(total(mem2_5_11_4), "1.500,00");

    // A grid stored with its heading row alone still takes a row.
    recargarCon(QStringLiteral("dad"), {});
    f->Rejilla(dad)->SetRowCount(1);
    conEditor([&] { clicar(Accion::dad_nuevo); }, [&](EditorFila &ed) {
        rellenar(ed, {{"Descripcio", "Única"}, {"Importe", "10"}});
        intro(ed);
        esc(ed);
    });
    EXPECT_EQ(filas(dad), (QList<QStringList>{{"Única", "", "10,00"}}));
    EXPECT_EQ(total(alttotalsol), "10,00");
}

// A row that can no longer be written (its row went while the window was
// open) is reported; the window keeps what was typed.
TEST_F(Taules, UnaFilaQueNoEsPotEscriureEsDiu)
{
    conEditor([&] { clicar(Accion::dad_nuevo); }, [&](EditorFila &ed) {
        for (const char *d : {"U", "Dos"}) {
            rellenar(ed, {{"Descripcio", d}, {"Importe", "1"}});
            intro(ed);
        }
        esc(ed);
    });
    dosFilesMateixes();
    struct Cas {
        Campo rejilla;
        Orden editar;
        const char *campo;
    };
    for (const Cas &c : {Cas{dad, Accion::dad_editar, "Descripcio"}, Cas{mem2_5, Accion::editarmateixes, "titol"}}) {
        SCOPED_TRACE(std::string(nombre(c.rejilla)));
        elegirFila(c.rejilla, 2);
        nuevos();
        conEditor([&] { clicar(c.editar); }, [&](EditorFila &ed) {
            escribirEn(ed, c.campo, "Canviat");
            // Something else took the row away meanwhile.
            f->Rejilla(c.rejilla)->SetRowCount(2);
            aceptar(ed);
            EXPECT_EQ(nuevos(), QStringList{kNoEscrita});
            EXPECT_TRUE(ed.isVisible());
            EXPECT_EQ(texto(ed, c.campo), "Canviat");
            esc(ed);
        });
        EXPECT_EQ(filas(c.rejilla).size(), 1);
    }
    EXPECT_TRUE(sinErrores());
}

// A stored cell that is no number never lets an error out of an editor or
// a command: the field being left is refused with the message, a total
// that cannot be made is reported.
TEST_F(Taules, ErrorsDeConversioDinsDelsEditors)
{
    recargarCon(QStringLiteral("GridCapital"), {{"Antiga SL", "3,00", "10,00", "mig"}});
    omplirCapital({});
    conEditor([&] { clicar(Boton::btnCapitalAfegir); }, [&](EditorFila &ed) {
        nuevos();
        escribirEn(ed, "participacio", "10");
        clicEn(ed, "nom");
        EXPECT_EQ(nuevos(), QStringList{noEsNumero()});
        EXPECT_EQ(texto(ed, "participacio"), QString());
        EXPECT_EQ(enfocado(ed), "participacio");
        esc(ed);
    });

    recargarCon(QStringLiteral("dpc"), {{"Anna", "Tècnica", "", "10,00", "deu", "n/a"}});
    nuevos();
    conEditor([&] { clicar(Accion::dpc_editar); }, [&](EditorFila &ed) {
        EXPECT_EQ(texto(ed, "CosteHoras"), "deu");
        escribirEn(ed, "Horas", "5");
        clicEn(ed, "Persona");
        // The amount cannot be made: the hours are refused.
        EXPECT_EQ(nuevos(), QStringList{noEsNumero()});
        EXPECT_EQ(texto(ed, "Horas"), QString());
        EXPECT_EQ(enfocado(ed), "Horas");
        esc(ed);
    });
    // The total of the stored column cannot be made either.
    EXPECT_EQ(nuevos(), QStringList{noEsNumero()});
    EXPECT_TRUE(sinErrores());
}

// A stored amount that is no number is told once per command, and every
// total is made of the cells that are numbers, that one left out, also the
// totals of the other columns.
TEST_F(Taules, UnImportQueNoEsNumeroEsDiuUnCopIElsTotalsSegueixen)
{
    recargarCon(QStringLiteral("mem2_5"), {{"ANTIC", "EXP", "Antic", "01/01/2019", "mil", "", "", "", "", "", ""}},
                {{QStringLiteral("sol2"), QStringLiteral("S")}});
    nuevos();
    conEditor([&] { clicar(Accion::nuevomateixes); }, [&](EditorFila &ed) {
        rellenar(ed, {{"organisme", "NOU"}, {"titol", "Nou"}, {"datasol", "2/2/2019"}, {"costprev", "500"},
                      {"datacon", "3/3/2019"}, {"costatorgat", "100"}, {"import", "50"}, {"costcredit", "10"},
                      {"importcredit", "5"}});
        aceptar(ed);
        EXPECT_TRUE(nuevos().isEmpty());
        esc(ed);
    });
    EXPECT_EQ(nuevos(), QStringList{noEsNumero()});
    const QList<QPair<Campo, QString>> despues = {
        {mem2_5_11_4, "500,00"}, {mem2_5_11_6, "100,00"}, {mem2_5_11_7, "50,00"},
        {mem2_5_11_8, "10,00"},  {mem2_5_11_9, "5,00"},
    };
    for (const auto &[campo, esperado] : despues)
        EXPECT_EQ(total(campo), esperado) << nombre(campo);

    elegirFila(mem2_5, 2);
    clicar(Accion::eliminarmateixes);
    EXPECT_EQ(nuevos(), QStringList{noEsNumero()});
    for (const auto &[campo, esperado] : despues)
        EXPECT_EQ(total(campo), "0,00") << nombre(campo);
    EXPECT_TRUE(sinErrores());
}

// A keyboard user accepts a row with Enter on the focused accept button,
// as with the space bar, in every row editor of the form.
TEST_F(Taules, IntroSobreElBotoDAcceptarEscriuLaFila)
{
    IntroEnBotones::Instalar();
    f->Casilla(sol2)->setChecked(true);
    f->Casilla(sol4)->setChecked(true);
    struct Cas {
        Orden afegir;
        Campo rejilla;
        QList<QPair<const char *, QString>> camps;
        QString primeraCella;
    };
    const QList<Cas> casos = {
        {Accion::dpc_nuevo, dpc, {{"Persona", "Anna"}, {"Cargo", "Tècnica"}, {"Horas", "1"}, {"CosteHoras", "1"}}, "Anna"},
        {Accion::dcd2_nuevo, dcd2, {{"Descripcio", "Disseny"}, {"Horas", "10"}, {"Importe", "300"}}, "Disseny"},
        {Accion::dmi_nuevo, dmi, {{"despesa", "Equip"}, {"quantia", "1"}, {"import", "100"}}, "Equip"},
        {Accion::dad_nuevo, dad, {{"Descripcio", "Viatges"}, {"Importe", "10"}}, "Viatges"},
        {Boton::btnCapitalAfegir, GridCapital,
         {{"nom", "Sòcia"}, {"plantilla", "4"}, {"facturacio", "1000"}, {"participacio", "50"}}, "Sòcia"},
        {Accion::nuevomateixes, mem2_5, {{"organisme", "ENS"}, {"titol", "U"}, {"datasol", "1/1/2019"}, {"costprev", "1"}},
         "ENS"},
        {Boton::btnAction1, mem2_6,
         {{"expedient", "E-1"}, {"titol", "Bo"}, {"cost", "1000"}, {"import", "250"}, {"import_credit", "100"},
          {"subvencio", "20"}, {"datasol", "3/3/2019"}, {"datacon", "4/4/2019"}, {"organisme", "ENS"}},
         "E-1"},
    };
    for (const Cas &c : casos) {
        SCOPED_TRACE(nombreOrden(c.afegir));
        conEditor([&] { clicar(c.afegir); }, [&](EditorFila &ed) {
            rellenar(ed, c.camps);
            QToolButton *acceptar = ed.BotonAceptar();
            for (int i = 0; i < 20 && !acceptar->hasFocus(); ++i) {
                QTest::keyClick(ed.focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
            }
            EXPECT_TRUE(acceptar->hasFocus());
            QTest::keyClick(acceptar, Qt::Key_Return);
            esc(ed);
        });
        EXPECT_EQ(filas(c.rejilla).value(0).value(0), c.primeraCella);
    }
    EXPECT_TRUE(sinErrores());
}

// The commands above the budget and declaration grids are buttons with
// their images, in the sheet's Tab order just before their grid, that
// Enter and the space bar press.
TEST_F(Taules, LesBarresDeComandesEsPremenAmbElTeclat)
{
    IntroEnBotones::Instalar();
    f->Casilla(sol2)->setChecked(true);
    struct Cas {
        const char *barra;
        Campo rejilla;
        Qt::Key tecla;
    };
    for (const Cas &c : {Cas{"M_2", dpc, Qt::Key_Return}, Cas{"M_mateixes", mem2_5, Qt::Key_Space}}) {
        SCOPED_TRACE(c.barra);
        auto *barra = f->findChild<QToolBar *>(QString::fromLatin1(c.barra));
        ASSERT_NE(barra, nullptr);
        const QList<QAction *> acciones = barra->actions();
        ASSERT_EQ(acciones.size(), 3);
        for (QAction *a : acciones) {
            const auto *boton = static_cast<QToolButton *>(barra->widgetForAction(a));
            EXPECT_FALSE(boton->icon().isNull()) << a->text().toStdString();
        }
        f->IrAControl(f->Rejilla(c.rejilla));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QWidget *afegir = barra->widgetForAction(acciones.first());
        ASSERT_EQ(f->focusWidget(), afegir);
        conEditor([&] { QTest::keyClick(afegir, c.tecla); }, [&](EditorFila &ed) { esc(ed); });
    }
}

// Every heading fits its column: no word is cut at the edges of the space
// the heading is written in (two pixels inside the cell), which a heading
// that fits leaves blank. A heading to the left starts at its left edge.
TEST_F(Taules, LesCapcaleresCabenALesSevesColumnes)
{
    for (const EspecRejilla &r : Rejillas) {
        SCOPED_TRACE(std::string(nombre(r.rejilla)));
        QHeaderView *cabecera = f->Rejilla(r.rejilla)->horizontalHeader();
        const QImage imagen = cabecera->grab().toImage();
        const bool aLaIzquierda = r.alineacionCabecera == Alineacion::Izquierda;
        for (int col = 0; col < cabecera->count(); ++col) {
            const int ancho = cabecera->sectionSize(col);
            if (cabecera->isSectionHidden(col) || ancho < 8)
                continue;
            const int inicio = cabecera->sectionViewportPosition(col);
            QList<int> bordes = {inicio + ancho - 4};
            if (!aLaIzquierda)
                bordes.append(inicio + (col == 0 ? 1 : 0) + 2);
            for (int y = 2; y < imagen.height() - 2; ++y)
                for (int x : bordes)
                    ASSERT_EQ(imagen.pixelColor(x, y), ColorCabeceraRejilla)
                        << "column " << col << " at " << x << "," << y;
        }
    }
}

// Cells are drawn as on the paper form: grey bold headings, black lines,
// white rows and the current row in the grid's highlight, which a locked
// staff grid leaves white.
TEST_F(Taules, LesRejillesEsDibuixenAmbElsSeusColors)
{
    dosFilesMateixes();
    conEditor([&] { clicar(Accion::dpc_nuevo); }, [&](EditorFila &ed) {
        for (const char *p : {"Anna", "Pere"}) {
            rellenar(ed, {{"Persona", p}, {"Cargo", "Tècnica"}, {"Horas", "1"}, {"CosteHoras", "1"}});
            intro(ed);
        }
        esc(ed);
    });

    struct Cas {
        Campo rejilla;
        int actual;
        QColor resaltado;
    };
    for (const Cas &c : {Cas{mem2_5, 2, QColor(0xD8, 0xD5, 0xF9)}, Cas{dpc, 1, QColor(0xE6, 0xE3, 0xFB)}}) {
        SCOPED_TRACE(std::string(nombre(c.rejilla)));
        elegirFila(c.rejilla, c.actual);
        TStringAlignGrid *g = f->Rejilla(c.rejilla);
        const QImage imagen = g->viewport()->grab().toImage();
        // Column 4 is right-aligned in both grids: its left side holds no
        // text.
        auto fondo = [&](int fila) {
            const QRect r = g->visualRect(g->model()->index(fila - 1, 4));
            return imagen.pixelColor(r.left() + 3, r.bottom() - 2);
        };
        EXPECT_EQ(fondo(c.actual), c.resaltado);
        EXPECT_EQ(fondo(c.actual == 1 ? 2 : 1), QColor(Qt::white));
        const QRect r = g->visualRect(g->model()->index(0, 4));
        EXPECT_EQ(imagen.pixelColor(r.right(), r.center().y()), QColor(Qt::black));
        EXPECT_EQ(imagen.pixelColor(r.left() + 3, r.bottom()), QColor(Qt::black));

        const QImage cabecera = g->horizontalHeader()->grab().toImage();
        const int x = g->horizontalHeader()->sectionViewportPosition(4);
        EXPECT_EQ(cabecera.pixelColor(x + 2, 2), ColorCabeceraRejilla);
        EXPECT_EQ(cabecera.pixelColor(x + 2, 0), QColor(Qt::black));
    }

    BloquearFormulario(f.get());
    TStringAlignGrid *g = f->Rejilla(dpc);
    const QImage imagen = g->viewport()->grab().toImage();
    const QRect r = g->visualRect(g->model()->index(0, 4));
    EXPECT_EQ(imagen.pixelColor(r.left() + 3, r.bottom() - 2), QColor(Qt::white));
}
