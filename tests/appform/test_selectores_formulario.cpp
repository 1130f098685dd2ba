// The form's pickers, as a user works them: a click on the button beside a
// field, a choice in the chooser with keys, and the field that receives it;
// the postal-code lookup on leaving the postal-code field; and no button of
// the form left without an answer.
#include "FixtureSelectores.h"

#include "Modales.h"
#include "app/Ganchos.h"
#include "appform/TFCnae.h"
#include "appform/TFMeses.h"
#include "appform/TFpobl.h"
#include "appform/TFseleccion.h"
#include "data/UCadenas.h"
#include "listas/LimitesListas.h"
#include "ui/IntroEnBotones.h"

#include <QDirIterator>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

using namespace inventario;
using enum Campo;

namespace {

struct CasoSelector {
    Boton boton;
    Campo campo;
    QString titulo;
    std::function<void(QDialog *)> elegir;
    QString esperado;
};

// The list of one row, "Societat anònima", and a second whose cell is
// `celda` (UTF-8 bytes), a comment before that row bringing the cell's byte
// `en` to the document's byte `donde`. `lugar` gets the line and column of
// the cell's byte `falta`, as a refusal gives them.
QByteArray celdaEn(const QByteArray &celda, qsizetype en, qsizetype donde, qsizetype falta, QString &lugar)
{
    QByteArray xml = listaSeleccion(QStringLiteral("Entitat jurídica"), QStringLiteral("Entitat jurídica"),
                                    {QStringLiteral("Societat anònima"), QStringLiteral("#")}, true);
    const qsizetype fila = xml.indexOf("<fila><col>#");
    const QByteArray antes = xml.left(fila) + "<!--";
    const QByteArray despues = "--><fila><col>" + celda + xml.mid(fila + 12);
    xml = antes + QByteArray(donde - antes.size() - 14 - en, 'v') + despues;
    const qsizetype byte = donde - en + falta;
    const qsizetype linea = xml.lastIndexOf('\n', byte) + 1;
    lugar = QStringLiteral("(línia %1, columna %2)")
                .arg(xml.left(byte).count('\n') + 1)
                .arg(QString::fromUtf8(xml.mid(linea, byte - linea)).size() + 1);
    return xml;
}

RejillaLista *rejilla(QDialog *d)
{
    return d->findChild<RejillaLista *>(QStringLiteral("StringGrid1"));
}

QLineEdit *busqueda(QDialog *d)
{
    return d->findChild<QLineEdit *>(QStringLiteral("abuscar"));
}

} // namespace

class SelectoresFormulario : public Selectores {
protected:
    // Clicks a button as the user does, on its page; a hidden one (no user
    // can reach it) is clicked from code.
    void pulsarBoton(Boton boton, Campo campo)
    {
        QAbstractButton *b = f->Boton(boton);
        ASSERT_NE(b, nullptr) << nombre(boton);
        if (b->isHidden()) {
            b->click();
            return;
        }
        f->IrAControl(f->Control(campo));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Opens the chooser of a case with its button, chooses as the case says
    // and looks at the field.
    void elegirCon(const CasoSelector &c)
    {
        SCOPED_TRACE(std::string(nombre(c.boton)));
        GuionModales modales;
        modales.siguiente<QDialog>(c.elegir);
        pulsarBoton(c.boton, c.campo);
        EXPECT_EQ(modales.titulos, QStringList{c.titulo});
        EXPECT_EQ(f->Edicion(c.campo)->text(), c.esperado);
    }

    const QList<CasoSelector> casos = {
        {Boton::BitBtncnae, dadescnae, QStringLiteral("CCAE"),
         [](QDialog *d) {
             teclear(busqueda(d), QStringLiteral("informàtica"));
             QTest::keyClick(busqueda(d), Qt::Key_Return);
             QTest::keyClick(rejilla(d), Qt::Key_Down);
             QTest::keyClick(rejilla(d), Qt::Key_Return);
         },
         QStringLiteral("6202")},
        {Boton::BitBtn1, dadesiae, QStringLiteral("Epígraf IAE"),
         [](QDialog *d) {
             QTest::keyClick(rejilla(d), Qt::Key_Down);
             QTest::mouseDClick(rejilla(d)->viewport(), Qt::LeftButton, {},
                                rejilla(d)->visualRect(rejilla(d)->currentIndex()).center());
         },
         QStringLiteral("1651.1")},
        {Boton::BitBtnMes, solmesf, QStringLiteral("Mesos"),
         [](QDialog *d) {
             QTest::keyClick(rejilla(d), Qt::Key_Down);
             QTest::keyClick(rejilla(d), Qt::Key_Down);
             QTest::keyClick(rejilla(d), Qt::Key_Return);
         },
         QStringLiteral("Març ")},
        {Boton::Bentitat_jur, entitat_jur, QStringLiteral("Entitat jurídica"),
         [](QDialog *d) {
             teclear(busqueda(d), QStringLiteral("societat c"));
             QTest::keyClick(rejilla(d), Qt::Key_Return);
         },
         QStringLiteral("Societat cooperativa")},
        {Boton::Bnom_servei, nom_servei, QStringLiteral("Serveis"),
         [](QDialog *d) {
             QTest::keyClick(rejilla(d), Qt::Key_Down);
             QTest::keyClick(rejilla(d), Qt::Key_Return);
         },
         QStringLiteral("Desenvolupament tecnològic")},
        {Boton::Btecnologies, tecnologia, QStringLiteral("Tecnologies"),
         [](QDialog *d) {
             teclear(busqueda(d), QStringLiteral("intel"));
             QTest::keyClick(rejilla(d), Qt::Key_Return);
         },
         QStringLiteral("Intel·ligència artificial")},
        {Boton::Bambit_sec, ambit_sec, QStringLiteral("Àmbit sectorial"),
         [](QDialog *d) { QTest::mouseClick(d->findChild<QToolButton *>(QStringLiteral("BotonAceptar")), Qt::LeftButton); },
         QStringLiteral("Alimentació")},
    };
};

TEST_F(SelectoresFormulario, CadaBotoDeSeleccioOmpleElSeuCamp)
{
    for (const CasoSelector &c : casos)
        elegirCon(c);
    EXPECT_TRUE(mensajes().isEmpty());
}

// Without the mouse: the row reached with the arrows and taken with Enter
// on "Accepta", reached with Tab, in every chooser of the form that a user
// can open; in a selection list Enter in the search box takes the row the
// search found, as Enter in its grid does.
TEST_F(SelectoresFormulario, AmbElTecladoSAcceptaAmbIntro)
{
    IntroEnBotones::Instalar();
    const auto introSobreAcceptar = [](QDialog *d) {
        // Offscreen, no window manager makes the chooser the active window.
        ASSERT_TRUE(activarVentana(d));
        QTest::keyClick(rejilla(d), Qt::Key_Down);
        auto *acceptar = d->findChild<QToolButton *>(QStringLiteral("BotonAceptar"));
        for (int i = 0; i < 8 && !acceptar->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(acceptar->hasFocus());
        QTest::keyClick(acceptar, Qt::Key_Return);
    };
    const auto introALaCerca = [](QDialog *d) {
        teclear(busqueda(d), QStringLiteral("societat c"));
        QTest::keyClick(busqueda(d), Qt::Key_Return);
    };
    const QList<CasoSelector> casos = {
        {Boton::BitBtncnae, dadescnae, QStringLiteral("CCAE"), introSobreAcceptar, QStringLiteral("0111")},
        {Boton::BitBtn1, dadesiae, QStringLiteral("Epígraf IAE"), introSobreAcceptar, QStringLiteral("1651.1")},
        {Boton::BitBtnMes, solmesf, QStringLiteral("Mesos"), introSobreAcceptar, QStringLiteral("Febrer ")},
        {Boton::Bnom_servei, nom_servei, QStringLiteral("Serveis"), introSobreAcceptar,
         QStringLiteral("Desenvolupament tecnològic")},
        {Boton::Bentitat_jur, entitat_jur, QStringLiteral("Entitat jurídica"), introALaCerca,
         QStringLiteral("Societat cooperativa")},
    };
    for (const CasoSelector &c : casos)
        elegirCon(c);
    // The municipalities of a postal code, as it is left.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    GuionModales modales;
    modales.siguiente<QDialog>(introSobreAcceptar);
    escribir(dadescp, QStringLiteral("43421"));
    tab();
    EXPECT_EQ(modales.titulos, QStringList{QStringLiteral("Municipis")});
    EXPECT_EQ(f->Edicion(dadesmunici)->text(), QStringLiteral("Pontils"));
    EXPECT_TRUE(mensajes().isEmpty());
}

TEST_F(SelectoresFormulario, CancellarNoCanviaElCampIElSelectorObreAlValorDelCamp)
{
    for (const CasoSelector &c : casos) {
        GuionModales modales;
        modales.siguiente<QDialog>(c.elegir);
        pulsarBoton(c.boton, c.campo);
    }
    for (const CasoSelector &c : casos) {
        SCOPED_TRACE(std::string(nombre(c.boton)));
        GuionModales modales;
        modales.siguiente<QDialog>([&c](QDialog *d) {
            // The field's value is the current row (the month list has no
            // search: it opens on its first row); Escape then changes nothing.
            if (c.campo != solmesf) {
                EXPECT_EQ(rejilla(d)->Texto(rejilla(d)->Actual(), 0), c.esperado);
            }
            QTest::keyClick(rejilla(d), Qt::Key_Down);
            QTest::keyClick(rejilla(d), Qt::Key_Escape);
        });
        pulsarBoton(c.boton, c.campo);
        EXPECT_EQ(f->Edicion(c.campo)->text(), c.esperado);
    }
}

TEST_F(SelectoresFormulario, ElSelectorDActivitatsPortaLaSevaNota)
{
    for (const auto &[boton, campo, nota] :
         {std::tuple{Boton::BitBtncnae, dadescnae, QStringLiteral("el llistat és el del CCAE 2009.")},
          std::tuple{Boton::BitBtn1, dadesiae, QStringLiteral("Cal que afegeixin al seu epígraf com a primer dígit el 1, 2 o 3")}}) {
        GuionModales modales;
        modales.siguiente<TFCnae>([&nota](TFCnae *v) {
            const QString texto = v->Nota()->toPlainText();
            EXPECT_TRUE(texto.startsWith(QStringLiteral("NOTA: "))) << texto.toStdString();
            EXPECT_TRUE(texto.contains(nota)) << texto.toStdString();
            EXPECT_FALSE(v->Panel4()->isHidden());
            QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton);
        });
        pulsarBoton(boton, campo);
    }
}

TEST_F(SelectoresFormulario, LaLlistaDeServeisEsMesAmpleILEntitatPassaASerObligatoria)
{
    TPBEditEx *entitat = f->Edicion(entitat_jur);
    entitat->SetObligado(false);
    GuionModales modales;
    modales.siguiente<TFseleccion>([](TFseleccion *v) {
        EXPECT_EQ(v->height(), 500);
        QTest::keyClick(v->StringGrid1(), Qt::Key_Escape);
    });
    modales.siguiente<TFseleccion>([](TFseleccion *v) {
        EXPECT_EQ(v->width(), 650);
        EXPECT_EQ(v->height(), 500);
        EXPECT_EQ(v->StringGrid1()->columnWidth(0), 600);
        QTest::keyClick(v->StringGrid1(), Qt::Key_Escape);
    });
    pulsarBoton(Boton::Bentitat_jur, entitat_jur);
    // Required from the first use of its button, cancelled or not.
    EXPECT_TRUE(entitat->Obligado());
    f->Boton(Boton::Bnom_servei)->click();
}

TEST_F(SelectoresFormulario, UnaLlistaQueNoEsPotLlegirHoDiuINoObreRes)
{
    f->Edicion(entitat_jur)->setText(QStringLiteral("Fundació"));
    QFile::remove(ruta(QStringLiteral("Llistats/TipoEmpresa.bd")));
    {
        GuionModales modales;  // no window opens
        pulsarBoton(Boton::Bentitat_jur, entitat_jur);
        EXPECT_TRUE(modales.titulos.isEmpty());
    }
    const QStringList m = mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("No s'ha trobat la llista \"TipoEmpresa\""))) << m[0].toStdString();
    EXPECT_EQ(f->Edicion(entitat_jur)->text(), QStringLiteral("Fundació"));

    // The activity codes of a list that could not be loaded at start-up:
    // the reason is told once, the chooser opens empty and chooses nothing.
    // The warning names the list that failed and the chooser it leaves
    // empty, and no other.
    const QString iae = QStringLiteral("No s'ha pogut carregar la llista d'epígrafs IAE; el selector d'epígrafs IAE es "
                                       "mostrarà buit.\nNo s'ha trobat la llista \"IAE98\"");
    const QString ccae = QStringLiteral("No s'ha pogut carregar la llista de codis CCAE; el selector de codis CCAE es "
                                        "mostrarà buit.\nNo s'ha trobat la llista \"cnae\"");
    const QString cnae = ruta(QStringLiteral("Llistats/cnae.bd"));
    ASSERT_TRUE(QFile::rename(cnae, cnae + QStringLiteral(".apart")));
    Ganchos::CargarListados();
    const QStringList sensCcae = mensajes();
    ASSERT_EQ(sensCcae.size(), 1);
    EXPECT_TRUE(sensCcae[0].startsWith(ccae)) << sensCcae[0].toStdString();
    EXPECT_FALSE(sensCcae[0].contains(QStringLiteral("IAE"))) << sensCcae[0].toStdString();

    QFile::remove(ruta(QStringLiteral("Llistats/IAE98.bd")));
    Ganchos::CargarListados();
    const QStringList cap = mensajes();
    ASSERT_EQ(cap.size(), 1);
    EXPECT_TRUE(cap[0].startsWith(iae)) << cap[0].toStdString();
    EXPECT_TRUE(cap[0].contains(QStringLiteral("\n\n") + ccae)) << cap[0].toStdString();

    ASSERT_TRUE(QFile::rename(cnae + QStringLiteral(".apart"), cnae));
    const std::shared_ptr<const listas::ListadosActividad> leidos = Ganchos::CargarListados();
    const QStringList inicio = mensajes();
    ASSERT_EQ(inicio.size(), 1);
    EXPECT_TRUE(inicio[0].startsWith(iae)) << inicio[0].toStdString();
    EXPECT_FALSE(inicio[0].contains(QStringLiteral("CCAE"))) << inicio[0].toStdString();
    EXPECT_EQ(leidos->cnae.size(), 11);
    f->SetListados(leidos);
    f->Edicion(dadesiae)->setText(QStringLiteral("2011"));
    GuionModales modales;
    modales.siguiente<TFCnae>([](TFCnae *v) {
        EXPECT_EQ(v->StringGrid1()->Filas(), 0);
        QTest::keyClick(v->StringGrid1(), Qt::Key_Return);
    });
    pulsarBoton(Boton::BitBtn1, dadesiae);
    EXPECT_EQ(f->Edicion(dadesiae)->text(), QStringLiteral("2011"));
}

// A damaged list, or one whose document the chooser cannot use: the warning
// names the list and its file, and gives its reason once.
TEST_F(SelectoresFormulario, UnaLlistaMalmesaDiuElSeuFitxerIElMotiuUnSolCop)
{
    const QString fichero = ruta(QStringLiteral("Llistats/TipoEmpresa.bd"));
    QString lugar;  // where a fault of the document stands
    struct Caso {
        const char *que;
        std::function<void()> danar;
        QString motivo;
        // A document it cannot use opens the chooser empty.
        bool abre;
    };
    const QList<Caso> casos = {
        {"shorter than its salt and IV", [&] { escribirTodo(fichero, "0123456789"); },
         QStringLiteral("no es pot llegir: el fitxer xifrat està malmès o incomplet."), false},
        {"no config", [&] { escribirLista(raiz(), QStringLiteral("TipoEmpresa"), "<form><datos/></form>"); },
         QStringLiteral("no es pot fer servir: la llista de selecció no té l'element \"config\"."), true},
        // The parser gets 64 KiB at a time: a "]]>" that the boundary cut
        // was read, and a bad byte was placed at the start of its piece.
        {"\"]]>\" in a cell, cut by the parser's 64 KiB", [&] {
             escribirLista(raiz(), QStringLiteral("TipoEmpresa"), celdaEn("a]]>b", 1, 65535, 3, lugar));
         }, QStringLiteral("no es pot fer servir: el contingut no és un document XML vàlid %1: el fitxer està malmès o "
                           "s'ha xifrat amb una altra clau."), true},
        {"a byte that is no UTF-8 at byte 100,000", [&] {
             escribirLista(raiz(), QStringLiteral("TipoEmpresa"), celdaEn("a\xff" "b", 1, 100000, 1, lugar));
         }, QStringLiteral("no es pot fer servir: el contingut no és un document XML vàlid %1: el fitxer està malmès o "
                           "s'ha xifrat amb una altra clau."), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        c.danar();
        {
            GuionModales modales;
            if (c.abre)
                modales.siguiente<TFseleccion>([](TFseleccion *v) { QTest::keyClick(v, Qt::Key_Escape); });
            pulsarBoton(Boton::Bentitat_jur, entitat_jur);
        }
        const QStringList m = mensajes();
        ASSERT_EQ(m.size(), 1);
        const QString motivo = c.motivo.contains(QStringLiteral("%1")) ? c.motivo.arg(lugar) : c.motivo;
        EXPECT_EQ(m[0], QStringLiteral("La llista \"TipoEmpresa\" (%1) ").arg(fichero) + motivo);
        EXPECT_EQ(m[0].count(QStringLiteral("malm")), c.motivo.count(QStringLiteral("malm")));
    }
}

// Every value the selection chooser shows has its bound, four times the
// longest of the program's own lists, and no more than 30 combining
// characters in a row (a heading of 1 MiB took the chooser 2.4 s to open,
// one cell of "e" and 524,263 marks 16 s). Past it the warning names the
// list, the row and the reason, and the chooser shows what came before; at
// it the list shows whole.
TEST_F(SelectoresFormulario, UnValorMesLlargQueElDeCapLlistaRealEsDiuAmbLaSevaFila)
{
    const QString fichero = ruta(QStringLiteral("Llistats/TipoEmpresa.bd"));
    const QString a = QStringLiteral("Societat anònima");
    const QString tipo = QStringLiteral("Entitat jurídica");
    const QString marcas = QStringLiteral("e") + QString(kMaxMarcasSeguidas, QChar(0x0301));
    const auto x = [](qsizetype n) { return QString(n, QLatin1Char('x')); };
    const QString llarg = QStringLiteral(" té més de %1 caràcters, molts més que cap llista real.");
    struct Caso {
        const char *que;
        QString titulo;
        QString cabecera;
        QStringList valores;
        QString motivo;  // empty: read whole
        QStringList filas;  // what the chooser shows
    };
    const QList<Caso> casos = {
        {"a cell at its bound", tipo, tipo, {a, x(listas::MaximoCelda("TipoEmpresa")), a}, {}, {a, x(listas::MaximoCelda("TipoEmpresa")), a}},
        {"a cell past it", tipo, tipo, {a, x(listas::MaximoCelda("TipoEmpresa") + 1), a},
         QStringLiteral("la cel·la 1 de la fila 2") + llarg.arg(listas::MaximoCelda("TipoEmpresa")), {a}},
        {"30 combining characters in a row", tipo, tipo, {a, marcas}, {}, {a, marcas}},
        {"31 combining characters in a row", tipo, tipo, {a, marcas + QChar(0x0301), a},
         QStringLiteral("la cel·la 1 de la fila 2 té més de 30 caràcters combinants seguits, més dels que fa servir cap "
                        "text real."),
         {a}},
        {"a heading at its bound", tipo, x(listas::kMaximoCabecera), {a}, {}, {a}},
        {"a heading past it", tipo, x(listas::kMaximoCabecera + 1), {a},
         QStringLiteral("el nom de la columna 1") + llarg.arg(listas::kMaximoCabecera), {}},
        {"a caption at its bound", x(listas::kMaximoTitulo), tipo, {a}, {}, {a}},
        {"a caption past it", x(listas::kMaximoTitulo + 1), tipo, {a},
         QStringLiteral("el títol de la llista") + llarg.arg(listas::kMaximoTitulo), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        escribirLista(raiz(), QStringLiteral("TipoEmpresa"), listaSeleccion(c.titulo, c.cabecera, c.valores, true));
        QStringList filas;
        {
            GuionModales modales;
            modales.siguiente<TFseleccion>([&](TFseleccion *v) {
                filas = columna(v->StringGrid1());
                QTest::keyClick(v, Qt::Key_Escape);
            });
            pulsarBoton(Boton::Bentitat_jur, entitat_jur);
        }
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(mensajes(), c.motivo.isEmpty() ? QStringList()
                                                 : QStringList{QStringLiteral("La llista \"TipoEmpresa\" (%1) no es pot "
                                                                              "fer servir: %2")
                                                                   .arg(fichero, c.motivo)});
    }
}

// A code list with a value past its bound is refused whole, as a list that
// cannot be read: the month chooser opens empty, the postal code fills
// nothing, and the start-up says that the activity chooser will be empty.
TEST_F(SelectoresFormulario, UnaLlistaDeCodisAmbUnValorMesLlargQueElDeCapDeRealEsRebutja)
{
    const auto x = [](qsizetype n) { return QString(n, QLatin1Char('x')); };
    const auto motivo = [this](const char *lista, const char *que, qsizetype maximo) {
        return QStringLiteral("La llista \"%1\" (%2) no es pot llegir: %3 de la línia 3 té més de %4 caràcters, molts "
                              "més que cap llista real.")
            .arg(QLatin1String(lista), ruta(QStringLiteral("Llistats/%1.bd").arg(QLatin1String(lista))),
                 QString::fromUtf8(que))
            .arg(maximo);
    };
    const qsizetype mes = listas::kListasCodigos[2].columnas[1].maximo;
    const qsizetype municipio = listas::kListasCodigos[4].columnas[1].maximo;
    const qsizetype actividad = listas::kListasCodigos[0].columnas[1].maximo;

    for (const qsizetype largo : {municipio, municipio + 1}) {
        SCOPED_TRACE(largo);
        escribirLista(raiz(), QStringLiteral("cp"),
                      lineasCrLf({QStringLiteral("CP\tMunicipi\tComarca"), QStringLiteral("08001\tBarcelona\tBarcelonès"),
                                  QStringLiteral("17001\t%1\tGironès").arg(x(largo))}));
        f->Edicion(dadescp)->clear();
        f->Edicion(dadesmunici)->clear();
        escribir(dadescp, QStringLiteral("17001"));
        tab();
        EXPECT_EQ(f->Edicion(dadesmunici)->text(), largo == municipio ? x(municipio) : QString());
        EXPECT_EQ(mensajes(), largo == municipio ? QStringList() : QStringList{motivo("cp", "el municipi", municipio)});
    }

    for (const qsizetype largo : {mes, mes + 1}) {
        SCOPED_TRACE(largo);
        escribirLista(raiz(), QStringLiteral("mesos"),
                      lineasCrLf({QStringLiteral("Clau\tMes"), QStringLiteral("01\tGener"), QStringLiteral("02\t") + x(largo)}));
        QStringList filas;
        {
            GuionModales modales;
            modales.siguiente<TFMeses>([&](TFMeses *v) {
                filas = columna(v->StringGrid1());
                QTest::keyClick(v->StringGrid1(), Qt::Key_Escape);
            });
            pulsarBoton(Boton::BitBtnMes, solmesf);
        }
        EXPECT_EQ(filas, largo == mes ? (QStringList{QStringLiteral("Gener"), x(mes)}) : QStringList());
        EXPECT_EQ(mensajes(), largo == mes ? QStringList() : QStringList{motivo("mesos", "el mes", mes)});
    }

    escribirLista(raiz(), QStringLiteral("IAE98"),
                  lineasCrLf({QStringLiteral("Codi\tActivitat"), QStringLiteral("1\tActivitats empresarials"),
                              QStringLiteral("1651\t") + x(actividad + 1)}));
    const std::shared_ptr<const listas::ListadosActividad> leidos = Ganchos::CargarListados();
    EXPECT_TRUE(leidos->iae.isEmpty());
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("No s'ha pogut carregar la llista d'epígrafs IAE; el selector "
                                                     "d'epígrafs IAE es mostrarà buit.\n")
                                      + motivo("IAE98", "el text", actividad)});
}

// A list of the program folder with 2,000 empty columns and 2,000 empty rows
// besides its own, one of its shown columns wider than any screen. The
// chooser shows the list's own rows: a short row has no cell past its end,
// sorted or not (a cell each, four million of them, took some 800 MB). It
// stays within the screen, and it chooses as any list does.
TEST_F(SelectoresFormulario, UnaLlistaAmplaILlargaNoFaCapCasellaQueNoTingui)
{
    static constexpr int kVacias = 2000;
    QByteArray xml = "<form><config><caption>Entitat jur\xc3\xad"
                     "dica</caption><idioma>cat</idioma><duplicados>S</duplicados><columnas>"
                     "<columna><nombre>Codi</nombre><tamanyo>60</tamanyo><exportacion>S</exportacion>"
                     "<busqueda>S</busqueda><oculto>N</oculto></columna>"
                     "<columna><nombre>Entitat</nombre><tamanyo>20000</tamanyo><exportacion>N</exportacion>"
                     "<busqueda>S</busqueda><oculto>N</oculto></columna>";
    xml += QByteArray("<columna/>").repeated(kVacias) + "</columnas></config><datos>";
    xml += QByteArray("<fila/>").repeated(kVacias) + "<fila><col>SC</col><col>Societat cooperativa</col></fila></datos></form>";
    escribirLista(raiz(), QStringLiteral("TipoEmpresa"), xml);

    const auto sinCeldas = [](const RejillaLista *g, const char *cuando) {
        SCOPED_TRACE(cuando);
        EXPECT_EQ(g->Filas(), kVacias + 1);
        EXPECT_EQ(g->Columnas(), kVacias + 2);
        for (const auto &[fila, col] : {std::pair{0, 0}, std::pair{kVacias - 1, 1}, std::pair{kVacias - 1, kVacias + 1},
                                        std::pair{kVacias, 2}})
            EXPECT_FALSE(g->model()->index(fila, col).data().isValid()) << fila << ", " << col;
        EXPECT_EQ(g->Texto(kVacias, 1), QStringLiteral("Societat cooperativa"));
    };
    GuionModales modales;
    modales.siguiente<TFseleccion>([&](TFseleccion *v) {
        const int pantalla = v->screen()->availableGeometry().width();
        EXPECT_LE(v->width(), pantalla);
        EXPECT_LE(v->StringGrid1()->columnWidth(1), pantalla);
        sinCeldas(v->StringGrid1(), "opened");
        // Sorted by the second column: the empty rows first, the company last.
        QTest::mouseClick(v->a2(), Qt::LeftButton);
        sinCeldas(v->StringGrid1(), "sorted");
        teclear(busqueda(v), QStringLiteral("soc"));
        EXPECT_EQ(v->StringGrid1()->Actual(), kVacias);
        QTest::keyClick(rejilla(v), Qt::Key_Return);
    });
    pulsarBoton(Boton::Bentitat_jur, entitat_jur);
    EXPECT_EQ(modales.titulos, QStringList{QStringLiteral("Entitat jurídica")});
    EXPECT_EQ(f->Edicion(entitat_jur)->text(), QStringLiteral("SC"));
    EXPECT_TRUE(mensajes().isEmpty());
}

// ---- postal codes ---------------------------------------------------------------------------------

TEST_F(SelectoresFormulario, ElCodiPostalOmpleMunicipiIComarca)
{
    const QString noTrobat = QStringLiteral("No s'ha trobat cap codi amb aquesta numeració");
    struct Caso {
        QString codigo;
        QStringList mensajes;
        QString municipio;
        QString comarca;
        std::function<void(TFpobl *)> elegir = {};  // several municipalities
    };
    auto pontils = [](TFpobl *v) {
        EXPECT_EQ(columna(v->StringGrid1(), 1), (QStringList{QStringLiteral("Bellprat"), QStringLiteral("Pontils")}));
        teclear(v->Edit1(), QStringLiteral("pont"));
        QTest::keyClick(v->StringGrid1(), Qt::Key_Return);
    };
    auto cancelar = [](TFpobl *v) { QTest::mouseClick(v->BotonCancelar(), Qt::LeftButton); };
    const QList<Caso> casos = {
        {QStringLiteral("08001"), {}, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},
        // Found on the file's line 8002.
        {QStringLiteral("08002"), {}, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},
        {QStringLiteral("43421"), {}, QStringLiteral("Pontils"), QStringLiteral("Conca de Barberà"), pontils},
        // A cancelled choice writes nothing: the fields keep what they held.
        {QStringLiteral("43421"), {}, QStringLiteral("Pontils"), QStringLiteral("Conca de Barberà"), cancelar},
        {QStringLiteral("17001"), {}, QStringLiteral("Girona"), QStringLiteral("Gironès")},
        {QStringLiteral("25999"), {noTrobat}, QString(), QString()},
        {QStringLiteral("08002"), {}, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},
        {QStringLiteral("43421"), {}, QStringLiteral("Barcelona"), QStringLiteral("Barcelonès"), cancelar},
        // Codes outside the four provinces are refused before any lookup,
        // even one the list holds.
        {QStringLiteral("28001"), {QStringLiteral("El codi postal ha de començar per 08, 17, 25 o 43.")},
         QStringLiteral("Barcelona"), QStringLiteral("Barcelonès")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        GuionModales modales;
        if (c.elegir)
            modales.siguiente<TFpobl>(c.elegir);
        f->Edicion(dadescp)->clear();
        escribir(dadescp, c.codigo);
        tab();
        EXPECT_EQ(modales.titulos, c.elegir ? QStringList{QStringLiteral("Municipis")} : QStringList());
        EXPECT_EQ(mensajes(), c.mensajes);
        EXPECT_EQ(f->Edicion(dadesmunici)->text(), c.municipio);
        EXPECT_EQ(f->Edicion(dadescomarca)->text(), c.comarca);
    }

    // A list that cannot be read: its reason, and the fields as they were.
    QFile::remove(ruta(QStringLiteral("Llistats/cp.bd")));
    escribir(dadescp, QStringLiteral("17001"));
    tab();
    const QStringList m = mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(QStringLiteral("No s'ha trobat la llista \"cp\""))) << m[0].toStdString();
    EXPECT_EQ(f->Edicion(dadesmunici)->text(), QStringLiteral("Barcelona"));
}

// ---- no silent button -------------------------------------------------------------------------------

TEST_F(SelectoresFormulario, CapBotoDelFormulariQuedaMut)
{
    // The help documents are back for this test.
    QDir().mkpath(ruta(QStringLiteral("Ajuda")));
    QDirIterator ayudas(carpetaDist() + QStringLiteral("/Ajuda"), QDir::Files);
    while (ayudas.hasNext()) {
        ayudas.next();
        QFile::copy(ayudas.filePath(), ruta(QStringLiteral("Ajuda/") + ayudas.fileName()));
    }
    // The grid commands are wired by the grids' own editors; the unlock
    // button works without a word (it shows only on a locked form). The
    // report page's commands have tests of their own (test_adjunto): with
    // no report, viewing and removing it do nothing.
    const Boton aparte[] = {
        Boton::btnCapitalAfegir, Boton::btnCapitalEliminar, Boton::btnCapitalEditar,
        Boton::btnAction1,       Boton::btnAction2,         Boton::btnAction3,
        Boton::SpeedButton1,     Boton::SpeedButton2,       Boton::SpeedButton3,
        Boton::SpeedButton4,     Boton::SpeedButton5,       Boton::SpeedButton6,
        Boton::Bteditar,         Boton::bt_ruta,            Boton::BitBtn3,
        Boton::bt_visor,
    };
    QStringList probados;
    VigilanteModales modales;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
        const bool delFormulario = qobject_cast<QPushButton *>(b)
                                   || (qobject_cast<QToolButton *>(b) && !qobject_cast<QToolBar *>(b->parent())
                                       && !qobject_cast<QTabBar *>(b->parent()));
        if (!delFormulario
            || std::any_of(std::begin(aparte), std::end(aparte), [&](Boton id) { return f->Boton(id) == b; }))
            continue;
        SCOPED_TRACE(b->objectName().toStdString());
        const qsizetype ventanas = modales.titulos.size();
        b->click();
        const QStringList m = mensajes();
        EXPECT_TRUE(modales.titulos.size() > ventanas || !m.isEmpty());
        probados.append(b->objectName());
    }
    for (Boton boton : {Boton::BitBtncnae, Boton::BitBtn1, Boton::BitBtnMes, Boton::Bentitat_jur, Boton::Bnom_servei,
                        Boton::Btecnologies, Boton::Bambit_sec, Boton::bt_1_sol, Boton::BitBtn9})
        EXPECT_TRUE(probados.contains(qtexto(nombre(boton)))) << nombre(boton);
}
