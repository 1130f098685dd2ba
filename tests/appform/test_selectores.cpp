// The list choosers on their own, on lists of the tests' own, driven with
// keys, clicks and the wheel while they show.
#include "FixtureSelectores.h"

#include "appform/BusquedaMunicipio.h"
#include "appform/TFCnae.h"
#include "appform/TFGridCopia.h"
#include "appform/TFMeses.h"
#include "appform/TFpobl.h"
#include "appform/TFseleccion.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Shows a chooser modally and runs `paso` on it while it shows.
template <typename T>
int mostrar(T &ventana, std::function<void(T *)> paso)
{
    GuionModales guion;
    guion.siguiente<T>(std::move(paso));
    return ventana.exec();
}

void pulsar(QWidget *w, Qt::Key tecla, int veces = 1, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    for (int i = 0; i < veces; ++i)
        QTest::keyClick(w, tecla, modificadores);
}

} // namespace

// ---- activity codes ----------------------------------------------------------------------------

TEST_F(Selectores, LaCercaDelCcaeTrobaCodisITextosEnQualsevolMajuscula)
{
    const QStringList tots = {QStringLiteral("A"),    QStringLiteral("01"),   QStringLiteral("0111"),
                              QStringLiteral("G"),    QStringLiteral("47"),   QStringLiteral("4711"),
                              QStringLiteral("J"),    QStringLiteral("62"),   QStringLiteral("6201"),
                              QStringLiteral("6202"), QStringLiteral("9999")};
    struct Caso {
        QString buscado;
        QStringList codigos;
        bool sinResultado = false;
    };
    const QList<Caso> casos = {
        {QStringLiteral("62"), {QStringLiteral("62"), QStringLiteral("6201"), QStringLiteral("6202")}},
        {QStringLiteral("informàtica"), {QStringLiteral("6201"), QStringLiteral("6202")}},
        {QStringLiteral("COMERÇ"), {QStringLiteral("G"), QStringLiteral("47"), QStringLiteral("4711")}},
        // The blank stored after each code lets "1 " find the codes ending in 1.
        {QStringLiteral("1 "), {QStringLiteral("01"), QStringLiteral("0111"), QStringLiteral("4711"), QStringLiteral("6201")}},
        {QStringLiteral("xyz"), tots, true},
        {QString(), tots},
    };
    TFCnae v;
    v.CargarCnae(listados->cnae);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("CCAE"));
    RejillaLista *g = v.StringGrid1();
    EXPECT_EQ(columna(g), tots);
    EXPECT_EQ(columna(g, 1).value(1), QStringLiteral("Agricultura i ramaderia"));
    mostrar<TFCnae>(v, [&](TFCnae *) {
        EXPECT_EQ(v.focusWidget(), v.abuscar());
        // The lettered sections are headings: the first choice is below "A".
        EXPECT_EQ(actual(g), QStringLiteral("01"));
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.buscado.toStdString());
            v.abuscar()->clear();
            teclear(v.abuscar(), c.buscado);
            QTest::keyClick(v.abuscar(), Qt::Key_Return);
            EXPECT_EQ(columna(g), c.codigos);
            EXPECT_EQ(mensajes(), c.sinResultado ? QStringList{QStringLiteral("No s'ha trobat cap codi amb aquesta numeració.")}
                                                 : QStringList());
            EXPECT_TRUE(v.isVisible());
        }
        // The "&Cerca" button searches as Enter does; a search starts from
        // the whole list, not from the rows shown.
        v.abuscar()->setText(QStringLiteral("0"));
        QTest::mouseClick(v.findChild<QToolButton *>(QStringLiteral("ToolButton3")), Qt::LeftButton);
        EXPECT_EQ(columna(g), (QStringList{QStringLiteral("01"), QStringLiteral("0111"), QStringLiteral("6201"),
                                           QStringLiteral("6202")}));
        pulsar(g, Qt::Key_Down, 2);
        QTest::keyClick(g, Qt::Key_Return);
    });
    EXPECT_TRUE(v.Aceptado);
    EXPECT_EQ(v.Codigo, QStringLiteral("6201"));
    EXPECT_EQ(v.Descripcion, QStringLiteral("Activitats de programació informàtica"));
}

TEST_F(Selectores, LesSeccionsDeLIaeNoEsPodenTriarNiAmbTeclesNiAmbLaRodaNiAmbElRatoli)
{
    TFCnae v;
    v.CargarIAE(listados->iae);
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Epígraf IAE"));
    RejillaLista *g = v.StringGrid1();
    ASSERT_EQ(columna(g), (QStringList{QStringLiteral("1"), QStringLiteral("1651"), QStringLiteral("1651.1"),
                                       QStringLiteral("2"), QStringLiteral("2011"), QStringLiteral("3"),
                                       QStringLiteral("3011")}));
    QStringList recorrido;
    auto anotar = [&] { recorrido.append(actual(g)); };
    mostrar<TFCnae>(v, [&](TFCnae *) {
        anotar();
        pulsar(g, Qt::Key_Up);  // nothing above but a section and the heading
        anotar();
        pulsar(g, Qt::Key_Down, 2);  // over the section "2"
        anotar();
        pulsar(g, Qt::Key_Up);  // and back over it
        anotar();
        pulsar(g, Qt::Key_End, 1, Qt::ControlModifier);
        anotar();
        pulsar(g, Qt::Key_Home, 1, Qt::ControlModifier);
        anotar();
        pulsar(g, Qt::Key_PageDown);
        anotar();
        rueda(g, 120);  // one step up
        anotar();
        rueda(g, 120 * 10);  // far past the top
        anotar();
        rueda(g, -120);
        rueda(g, -120);
        anotar();
        clic(g, 5);  // the section "3": the row below
        anotar();
        clic(g, 3);
        anotar();
        QTest::keyClick(g, Qt::Key_Escape);
    });
    EXPECT_EQ(recorrido, (QStringList{QStringLiteral("1651"), QStringLiteral("1651"), QStringLiteral("2011"),
                                      QStringLiteral("1651.1"), QStringLiteral("3011"), QStringLiteral("1651"),
                                      QStringLiteral("3011"), QStringLiteral("2011"), QStringLiteral("1651"),
                                      QStringLiteral("2011"), QStringLiteral("3011"), QStringLiteral("2011")}));
    // Escape after a choice of row is a cancel.
    EXPECT_FALSE(v.Aceptado);
    EXPECT_EQ(v.Codigo, QString());
}

TEST_F(Selectores, LaGraellaDActivitatsNoEsDesplacaDeCostatIMostraElsCodisSencers)
{
    // Long enough for the vertical scroll bar to show.
    QStringList lineas{QStringLiteral("Codi\tActivitat"), QStringLiteral("1\tActivitats empresarials")};
    for (int i = 0; i < 60; ++i)
        lineas.append(QStringLiteral("1%1.%2\tActivitat de prova %1").arg(600 + i).arg(i % 10));
    escribirLista(raiz(), QStringLiteral("IAE98"), lineasCrLf(lineas));
    const listas::CargaListados carga = listas::CargarListados();
    ASSERT_TRUE(carga.fallidos.isEmpty());
    TFCnae v;
    v.CargarIAE(carga.listados->iae);
    RejillaLista *g = v.StringGrid1();
    QStringList desplacaments;
    auto mirar = [&](const char *despres) {
        if (g->horizontalScrollBar()->value() != 0 || g->columnViewportPosition(0) != 0)
            desplacaments.append(QStringLiteral("%1: %2").arg(QLatin1String(despres)).arg(g->horizontalScrollBar()->value()));
    };
    mostrar<TFCnae>(v, [&](TFCnae *) {
        clic(g, 2);  // in the "Activitat" column
        mirar("click");
        for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Left})
            pulsar(g, tecla);
        mirar("keys");
        rueda(g, -120);
        mirar("wheel");
        // The activity column gives way to the vertical scroll bar.
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
        // The current row is drawn bold: its code must fit all the same.
        QFont negreta = g->LetraDatos();
        negreta.setBold(true);
        const int sangria = 10;
        for (const QString &codigo : columna(g))
            EXPECT_LE(QFontMetrics(negreta).horizontalAdvance(codigo) + sangria, g->columnWidth(0) - 3)
                << codigo.toStdString();
        QTest::keyClick(g, Qt::Key_Escape);
    });
    EXPECT_EQ(desplacaments, QStringList());
}

TEST_F(Selectores, ElSelectorDActivitatsEsPosicionaAlCodiDelCamp)
{
    struct Caso {
        QString campo;
        QString fila;
    };
    const QList<Caso> casos = {
        {QStringLiteral("47"), QStringLiteral("47")},
        {QStringLiteral("6"), QStringLiteral("62")},
        {QStringLiteral("6202"), QStringLiteral("6202")},
        // A text that starts no code leaves the first row.
        {QStringLiteral("Z"), QStringLiteral("01")},
    };
    for (const Caso &c : casos) {
        TFCnae v;
        v.CargarCnae(listados->cnae);
        v.resize(721, 402);
        v.abuscar()->setText(c.campo);
        v.abuscarChange();
        EXPECT_EQ(actual(v.StringGrid1()), c.fila) << c.campo.toStdString();
    }
    TFCnae v;
    v.CargarCnae(listados->cnae);
    v.abuscar()->setText(QStringLiteral("6202"));
    v.abuscarChange();
    mostrar<TFCnae>(v, [&](TFCnae *) { QTest::mouseClick(v.BotonAceptar(), Qt::LeftButton); });
    EXPECT_EQ(v.Codigo, QStringLiteral("6202"));
}

TEST_F(Selectores, UnaActivitatLlargaOcupaTresLinies)
{
    TFCnae v;
    v.CargarCnae(listados->cnae);
    RejillaLista *g = v.StringGrid1();
    EXPECT_EQ(g->rowHeight(10), 54);
    EXPECT_EQ(g->rowHeight(9), 18);
}

TEST_F(Selectores, AcceptarEnUnaLlistaBuidaNoTriaRes)
{
    const listas::L_registros vacia;
    TFCnae v;
    v.CargarCnae(vacia);
    EXPECT_EQ(v.StringGrid1()->Filas(), 0);
    EXPECT_EQ(mostrar<TFCnae>(v, [](TFCnae *w) { QTest::keyClick(w->StringGrid1(), Qt::Key_Return); }),
              QDialog::Rejected);
    EXPECT_FALSE(v.Aceptado);
    EXPECT_EQ(v.Codigo, QString());
    // Nor through the button, nor a search.
    TFCnae b;
    b.CargarCnae(vacia);
    mostrar<TFCnae>(b, [](TFCnae *w) {
        teclear(w->abuscar(), QStringLiteral("62"));
        QTest::keyClick(w->abuscar(), Qt::Key_Return);
        QTest::mouseClick(w->BotonAceptar(), Qt::LeftButton);
    });
    EXPECT_FALSE(b.Aceptado);
    EXPECT_EQ(b.Codigo, QString());
}

// ---- months and expense types -------------------------------------------------------------------

TEST_F(Selectores, ElsMesosSurtenPerClauIAmbElSeuBlanc)
{
    TFMeses v;
    v.cargarDatosMeses();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Mesos"));
    EXPECT_EQ(columna(v.StringGrid1()), (QStringList{QStringLiteral("Gener"), QStringLiteral("Febrer"), QStringLiteral("Març")}));
    EXPECT_TRUE(v.StringGrid1()->isColumnHidden(1));
    EXPECT_EQ(mostrar<TFMeses>(v, [](TFMeses *w) {
                  pulsar(w->StringGrid1(), Qt::Key_Down);
                  QTest::keyClick(w->StringGrid1(), Qt::Key_Enter);
              }),
              QDialog::Accepted);
    EXPECT_EQ(v.Mes, QStringLiteral("Febrer "));
    EXPECT_EQ(v.ClaveMes, QStringLiteral("02 "));

    // A list of one line; then one that cannot be read.
    escribirLista(raiz(), QStringLiteral("mesos"), lineasCrLf({QStringLiteral("Clau\tMes"), QStringLiteral("12\tDesembre")}));
    TFMeses una;
    una.cargarDatosMeses();
    EXPECT_EQ(columna(una.StringGrid1()), QStringList{QStringLiteral("Desembre")});
    QStringList mesos{QStringLiteral("Clau\tMes")};
    for (int mes = 1; mes <= 12; ++mes)
        mesos.append(QStringLiteral("%1\tMes %1").arg(mes, 2, 10, QLatin1Char('0')));
    escribirLista(raiz(), QStringLiteral("mesos"), lineasCrLf(mesos), "una altra frase");
    TFMeses malmesa;
    malmesa.cargarDatosMeses();
    EXPECT_TRUE(mensajes().value(0).contains(QStringLiteral("La llista \"mesos\"")));
    EXPECT_EQ(mostrar<TFMeses>(malmesa, [](TFMeses *w) { QTest::keyClick(w->StringGrid1(), Qt::Key_Return); }),
              QDialog::Rejected);
    EXPECT_EQ(malmesa.Mes, QString());
}

TEST_F(Selectores, ElsTipusDeDespesaAmbLaSevaAlcada)
{
    TFGridCopia v;
    v.CargarTipos();
    RejillaLista *g = v.StringGrid1();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Tipus de despesa"));
    EXPECT_EQ(columna(g), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    // A row as high as its wrapped text, plus two pixels.
    const int linea = QFontMetrics(g->LetraDatos()).lineSpacing();
    EXPECT_EQ(g->rowHeight(0), linea + 2);
    EXPECT_GE(g->rowHeight(1), 3 * linea + 2);

    // As the row editors open it.
    {
        GuionModales guion;
        guion.siguiente<TFGridCopia>([](TFGridCopia *w) {
            EXPECT_EQ(w->StringGrid1()->columnWidth(1), 430);
            QTest::keyClick(w->StringGrid1(), Qt::Key_Down);
            QTest::keyClick(w->StringGrid1(), Qt::Key_Return);
        });
        EXPECT_EQ(TFGridCopia::Elegir(nullptr), QStringLiteral("02"));
    }
    GuionModales guion;
    guion.siguiente<TFGridCopia>([](TFGridCopia *w) { QTest::mouseClick(w->BotonCancelar(), Qt::LeftButton); });
    EXPECT_EQ(TFGridCopia::Elegir(nullptr), std::nullopt);
}

// ---- municipalities ---------------------------------------------------------------------------------

TEST_F(Selectores, UnCodiPostalAmbUnMunicipiNoObreCapFinestra)
{
    struct Caso {
        QString codigo;
        int encontrados;
        QString municipio;
        QString comarca;
    };
    const QList<Caso> casos = {
        {QStringLiteral("08001"), 1, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},
        {QStringLiteral("08002"), 1, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},  // file code 8002
        {QStringLiteral("17001"), 1, QStringLiteral("Girona"), QStringLiteral("Gironès")},        // the last line
        {QStringLiteral("25999"), 0, {}, {}},
    };
    GuionModales guion;  // no window may open
    for (const Caso &c : casos) {
        QString municipio, comarca;
        EXPECT_EQ(municipios::BuscarMunicipio(f.get(), c.codigo, municipio, comarca), c.encontrados);
        EXPECT_EQ(municipio, c.municipio);
        EXPECT_EQ(comarca, c.comarca);
    }
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(Selectores, DiversosMunicipisEsTriaAlSelector)
{
    QString municipio, comarca;
    GuionModales guion;
    guion.siguiente<TFpobl>([this](TFpobl *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Municipis"));
        EXPECT_EQ(w->CodigoPostal, QStringLiteral("43421"));
        RejillaLista *g = w->StringGrid1();
        EXPECT_EQ(columna(g, 0), (QStringList{QStringLiteral("43421"), QStringLiteral("43421")}));
        EXPECT_EQ(columna(g, 1), (QStringList{QStringLiteral("Bellprat"), QStringLiteral("Pontils")}));
        EXPECT_EQ(columna(g, 2), (QStringList{QStringLiteral("Anoia"), QStringLiteral("Conca de Barberà")}));
        // Typed in any case; a name followed by more still finds its row.
        teclear(w->Edit1(), QStringLiteral("pon"));
        EXPECT_EQ(actual(g, 1), QStringLiteral("Pontils"));
        w->Edit1()->clear();
        teclear(w->Edit1(), QStringLiteral("BELLPRAT i més"));
        EXPECT_EQ(actual(g, 1), QStringLiteral("Bellprat"));
        teclear(w->Edit1(), QStringLiteral("zzz"));
        EXPECT_EQ(actual(g, 1), QStringLiteral("Bellprat"));
        w->Edit1()->clear();
        QTest::keyClick(g, Qt::Key_Down);
        // Enter in the search box accepts the current row.
        QTest::keyClick(w->Edit1(), Qt::Key_Return);
    });
    EXPECT_EQ(municipios::BuscarMunicipio(f.get(), QStringLiteral("43421"), municipio, comarca), 2);
    EXPECT_EQ(municipio, QStringLiteral("Pontils"));
    EXPECT_EQ(comarca, QStringLiteral("Conca de Barberà"));

    // A cancel gives nothing to write: no choice of an earlier lookup comes back.
    guion.siguiente<TFpobl>([](TFpobl *w) { QTest::mouseClick(w->BotonCancelar(), Qt::LeftButton); });
    guion.siguiente<TFpobl>([](TFpobl *w) { QTest::keyClick(w->StringGrid1(), Qt::Key_Escape); });
    for (int i = 0; i < 2; ++i) {
        QString m, c;
        EXPECT_EQ(municipios::BuscarMunicipio(f.get(), QStringLiteral("43421"), m, c), municipios::SinResultado);
        EXPECT_EQ(m, QString());
        EXPECT_EQ(c, QString());
    }

    // A list that cannot be read says why and gives nothing to write.
    QFile::remove(ruta(QStringLiteral("Llistats/cp.bd")));
    EXPECT_EQ(municipios::BuscarMunicipio(f.get(), QStringLiteral("08001"), municipio, comarca),
              municipios::SinResultado);
    EXPECT_TRUE(mensajes().value(0).startsWith(QStringLiteral("No s'ha trobat la llista \"cp\"")));
}

// ---- selection lists -------------------------------------------------------------------------------

namespace {

struct Col {
    const char *nombre;
    const char *tamanyo;
    const char *exportacion;
    const char *busqueda;
    const char *oculto;
};

seleccion::TXMLFormType lista(const QList<Col> &columnas, const QList<QStringList> &filas, const char *idioma = "cat",
                              const char *duplicados = "S")
{
    QString xml = QStringLiteral("<form><config><caption>Llista</caption><idioma>%1</idioma><duplicados>%2</duplicados>"
                                 "<columnas>")
                      .arg(QLatin1String(idioma), QLatin1String(duplicados));
    for (const Col &c : columnas)
        xml += QStringLiteral("<columna><nombre>%1</nombre><tamanyo>%2</tamanyo><exportacion>%3</exportacion>"
                              "<busqueda>%4</busqueda><oculto>%5</oculto></columna>")
                   .arg(QString::fromUtf8(c.nombre), QLatin1String(c.tamanyo), QLatin1String(c.exportacion),
                        QLatin1String(c.busqueda), QLatin1String(c.oculto));
    xml += QStringLiteral("</columnas></config><datos>");
    for (const QStringList &f : filas) {
        xml += QStringLiteral("<fila>");
        for (const QString &c : f)
            xml += QStringLiteral("<col>%1</col>").arg(c);
        xml += QStringLiteral("</fila>");
    }
    return seleccion::Getform((xml + QStringLiteral("</datos></form>")).toUtf8());
}

} // namespace

TEST_F(Selectores, UnaColumnaOcultaIExportadaIUnaVisibleDeCerca)
{
    TFseleccion v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("CNAE"));
    v.CargarXML(lista({{"Clau", "40", "S", "N", "S"}, {"Nom", "300", "N", "S", "N"}},
                      {{QStringLiteral("K1"), QStringLiteral("Alfa")},
                       {QStringLiteral("K2"), QStringLiteral("Mabre")},
                       {QStringLiteral("K3"), QStringLiteral("Mar")},
                       {QStringLiteral("(vacio)"), QStringLiteral("Res")}}));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Llista"));
    EXPECT_EQ(v.width(), 325);
    EXPECT_TRUE(v.StringGrid1()->isColumnHidden(0));
    EXPECT_EQ(v.StringGrid1()->columnWidth(1), 300);
    EXPECT_FALSE(v.BarraBusqueda()->isHidden());
    EXPECT_EQ(v.Label1()->text(), QStringLiteral("Nom:"));
    EXPECT_TRUE(v.a1()->isHidden());
    EXPECT_TRUE(v.a2()->isHidden());
    EXPECT_EQ(v.ColumnasExportacion, QList<int>{0});
    EXPECT_EQ(v.ColumnasBusqueda, QList<int>{1});
    QStringList recorrido;
    mostrar<TFseleccion>(v, [&](TFseleccion *w) {
        EXPECT_EQ(w->focusWidget(), w->abuscar());
        // Every key moves the selection; emptying the box leaves it.
        for (const char *tecla : {"m", "a", "r"}) {
            teclear(w->abuscar(), QString::fromLatin1(tecla));
            recorrido.append(actual(w->StringGrid1(), 1));
        }
        QTest::keyClick(w->abuscar(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w->abuscar(), Qt::Key_Delete);
        EXPECT_EQ(w->abuscar()->text(), QString());
        recorrido.append(actual(w->StringGrid1(), 1));
        QTest::keyClick(w->StringGrid1(), Qt::Key_Return);
    });
    EXPECT_EQ(recorrido, (QStringList{QStringLiteral("Mabre"), QStringLiteral("Mabre"), QStringLiteral("Mar"),
                                      QStringLiteral("Mar")}));
    EXPECT_TRUE(v.Aceptado);
    EXPECT_EQ(v.Valores, QStringList{QStringLiteral("K3")});

    // "(vacio)" stands for an empty value.
    TFseleccion buit;
    buit.CargarXML(lista({{"Clau", "40", "S", "N", "S"}, {"Nom", "300", "N", "S", "N"}},
                         {{QStringLiteral("(vacio)"), QStringLiteral("Res")}}));
    mostrar<TFseleccion>(buit, [](TFseleccion *w) { QTest::mouseClick(w->BotonAceptar(), Qt::LeftButton); });
    EXPECT_TRUE(buit.Aceptado);
    EXPECT_EQ(buit.Valores, QStringList{QString()});
}

TEST_F(Selectores, LIdiomaIElsColorsDeLaLlista)
{
    struct Caso {
        const char *idioma;
        QString acepta, cancela, opcion1;
    };
    const QList<Caso> casos = {
        {"es", QStringLiteral("&Aceptar"), QStringLiteral("&Cancelar"), QStringLiteral("Por Codi")},
        {"cat", QStringLiteral("&Accepta"), QStringLiteral("&Cancel·la"), QStringLiteral("Per Codi")},
        // Compared exactly: the designed captions, no option captions.
        {"CAT", QStringLiteral("&Accepta"), QStringLiteral("&Cancel·la"), QString()},
    };
    const QList<Col> dos = {{"Codi", "60", "S", "S", "N"}, {"Nom", "200", "S", "S", "n"}};
    for (const Caso &c : casos) {
        TFseleccion v;
        v.CargarXML(lista(dos, {}, c.idioma));
        EXPECT_EQ(v.aceptar()->text(), c.acepta) << c.idioma;
        EXPECT_EQ(v.cancelar()->text(), c.cancela) << c.idioma;
        EXPECT_EQ(v.a1()->text(), c.opcion1) << c.idioma;
        EXPECT_FALSE(v.a1()->isHidden());
        EXPECT_EQ(v.Label1()->text(), QStringLiteral("Codi:"));
    }

    const QList<QStringList> filas = {{QStringLiteral("A"), QStringLiteral("u")},
                                      {QStringLiteral("A"), QStringLiteral("dos")},
                                      {QStringLiteral("B"), QStringLiteral("tres")},
                                      {QStringLiteral("C")}};
    const QColor crema = coloreslista::Crema;
    const QColor blanc = Qt::white;
    for (const auto &[duplicados, colores] :
         {std::pair{"N", QList<QColor>{crema, blanc, crema, crema}}, std::pair{"s", QList<QColor>{blanc, crema, blanc, crema}}}) {
        TFseleccion v;
        v.CargarXML(lista(dos, filas, "cat", duplicados));
        QList<QColor> vistos;
        for (int fila = 0; fila < 4; ++fila)
            vistos.append(v.StringGrid1()->ColorFila(fila));
        EXPECT_EQ(vistos, colores) << duplicados;
        // A short row leaves its other cells empty.
        EXPECT_EQ(v.StringGrid1()->Texto(3, 1), QString());
    }

    // The second option sorts by the second column and searches it.
    TFseleccion v;
    v.CargarXML(lista(dos, filas));
    mostrar<TFseleccion>(v, [&](TFseleccion *w) {
        QTest::mouseClick(w->a2(), Qt::LeftButton);
        EXPECT_EQ(columna(w->StringGrid1(), 1),
                  (QStringList{QString(), QStringLiteral("dos"), QStringLiteral("tres"), QStringLiteral("u")}));
        EXPECT_EQ(w->Label1()->text(), QStringLiteral("Nom:"));
        teclear(w->abuscar(), QStringLiteral("T"));
        QTest::keyClick(w->StringGrid1(), Qt::Key_Return);
    });
    EXPECT_EQ(v.Valores, (QStringList{QStringLiteral("B"), QStringLiteral("tres")}));
}

TEST_F(Selectores, UnaLlistaDeSeleccioBuidaODefectuosa)
{
    TFseleccion buida;
    buida.CargarXML(lista({{"Nom", "300", "S", "S", "N"}}, {}));
    EXPECT_EQ(mostrar<TFseleccion>(buida, [](TFseleccion *w) { QTest::keyClick(w->StringGrid1(), Qt::Key_Return); }),
              QDialog::Rejected);
    EXPECT_FALSE(buida.Aceptado);
    EXPECT_EQ(buida.Valores, QStringList{QString()});

    // The fault is told and the window keeps what was read before it.
    TFseleccion defectuosa;
    defectuosa.CargarXML(lista({{"Nom", "300", "S", "S", "N"}, {"Codi", "ample", "S", "S", "N"}}, {{QStringLiteral("A")}}));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("L'amplada de la columna \"Codi\" no és un nombre enter: \"ample\".")});
    EXPECT_EQ(defectuosa.StringGrid1()->Columnas(), 1);
    EXPECT_EQ(defectuosa.StringGrid1()->Filas(), 0);
}
