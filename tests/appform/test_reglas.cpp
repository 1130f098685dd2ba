// The field rules of the application form, driven with keys on the shown
// form: what leaving a field answers, where the focus goes, which keys a
// field takes, and what changes fill or switch elsewhere.

#include "test_reglas_fixture.h"

#include "appform/BusquedaMunicipio.h"
#include "form/ColoresCampo.h"
#include "form/UMenErr.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace inventario;
using enum Campo;

namespace {

QString msg(const char *codigo)
{
    return DevuelveMensaje(QString::fromLatin1(codigo));
}

// How a refused value is undone: where the focus is while the box shows.
enum class Orden { M, B, Correo };

struct CasoSalida {
    Campo campo;
    QString escrito;
    QString mensaje = {};  // empty: accepted
    QString despues = {};  // the text once accepted
    Orden orden = Orden::M;
};

// What a field's key filter lets in, typed, pasted or dropped alike.
struct CasoFiltro {
    Campo campo;
    QString entra;
    QString resultat;
};

const QList<CasoFiltro> &casosDeFiltro()
{
    static const QList<CasoFiltro> casos = {
        {dadesfac, "1,5,3", "1,53"},  // one decimal comma only
        {dadesfac, "12a.-3 ", "123"},
        {importremuneracio, "9,9€", "9,9"},
        {dadesplantilla, "1.000", "1000"},
        {dadestel, "93 a-1,2", "9312"},
        {dadestel, "93 123 45 67", "931234567"},
        {dadestelfmobil, "+34612", "34612"},
        {anyf, "19,8x5", "1985"},
        {dadescp, "08.001", "08001"},
        {dadesexertanc, "2o18", "218"},
        // No filter of its own: the edit's upper case, and no euro sign.
        {solemp, "a,1.", "A,1."},
        {solemp, "Fusteria €1", "FUSTERIA 1"},
    };
    return casos;
}

} // namespace

TEST_F(Reglas, SortirDunCampAmbTabulador)
{
    const QString anyInici = QStringLiteral("La data d'inici ha de ser de l'any 2019");
    const QList<CasoSalida> casos = {
        // Personal id: padded to nine characters first; the padded text stays.
        {soldni, "123456s", {}, "00123456S"},
        {soldni, "X1234567L", {}, "X1234567L"},
        {soldni, "12345678A", msg("2005")},
        // Company id: padded too, so an eight-character id cannot pass.
        {solnif, "a58818501", {}, "A58818501"},
        {solnif, "B1234567", msg("2004"), {}, Orden::B},
        // Postal code: the province prefix before the code itself.
        {dadescp, "28001", "El codi postal ha de començar per 08, 17, 25 o 43."},
        {dadescp, "0812", msg("2010")},
        {dadescp, "08001", {}, "08001"},
        {dadestel, "93123456", msg("2003")},
        {dadestel, "931234567", {}, "931234567"},
        {dadestelfmobil, "6123", msg("2003")},
        // The years in the messages are filled in.
        {dadesexertanc, "2016", "L'exercici ha d'estar comprès entre els anys 2017 i 2018."},
        {dadesexertanc, "201", "L'any ha de tenir 4 xifres."},
        {dadesexertanc, "2018", {}, "2018"},
        {anyf, "2020", "L'any no pot ser posterior a 2019."},
        {anyf, "1985", {}, "1985"},
        // Amounts come back with two decimals.
        {dadesfac, "1234,5", {}, "1.234,50"},
        {dadesfac, ",", msg("2013"), {}, Orden::B},
        {dadesact, "0", {}, "0,00"},
        {importremuneracio, ",", msg("2013"), {}, Orden::B},
        {dadesdespesard, "12", {}, "12,00"},
        {dadesfactinter, "7,125", {}, "7,12"},
        // The workforce may not be zero, however it is written.
        {dadesplantilla, "0", "El camp plantilla ha de ser més gran que zero.", {}, Orden::B},
        {dadesplantilla, "0,00", "El camp plantilla ha de ser més gran que zero.", {}, Orden::B},
        {dadesplantilla, "25", {}, "25,00"},
        // Mail fields: the second "@" has its own text.
        {dadescorreo, "a@b", msg("2009"), {}, Orden::Correo},
        {dadescorreo, "a@b.c@d.e", "No pot haver més d'un mail al camp mail", {}, Orden::Correo},
        {dadescorreo, "Info@Empresa.CAT", {}, "info@empresa.cat"},
        {dadescorreoreplegal, "@b.cat", msg("2009"), {}, Orden::Correo},
        {dadesEmailTecnic, "tecnic@empresa.cat", {}, "tecnic@empresa.cat"},
        // Dates: written out in full; the start must fall in 2019.
        {dginiral, "1/3/19", {}, "01/03/2019"},
        {dginiral, "31/12/2018", anyInici},
        {dginiral, "32/01/2019", msg("2008")},
        {dginiral, "1/1/1899", msg("2007")},
        {dgfinral, "30/6/2020", {}, "30/06/2020"},
    };
    for (const CasoSalida &c : casos) {
        SCOPED_TRACE(qnombre(c.campo).toStdString() + " <- " + c.escrito.toStdString());
        TPBEditEx *campo = e(c.campo);
        campo->clear();
        guion->instantes.clear();
        guion->observado = campo;
        escribir(c.campo, c.escrito);
        tab();
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(guion->instantes.isEmpty()) << textos().join(u'|').toStdString();
            EXPECT_EQ(campo->text(), c.despues);
            EXPECT_NE(foco(), qnombre(c.campo));
            continue;
        }
        ASSERT_EQ(textos(), QStringList{c.mensaje});
        const GuionConFoco::Instante &caja = guion->instantes.first();
        // The refused value is still there while the box shows.
        EXPECT_FALSE(caja.campo.isEmpty());
        if (c.orden == Orden::B)
            EXPECT_EQ(caja.foco, qnombre(c.campo));
        else
            EXPECT_NE(caja.foco, qnombre(c.campo));
        EXPECT_EQ(campo->text(), QString());
        EXPECT_EQ(foco(), qnombre(c.campo));
        EXPECT_EQ(f->AdvPageControl1()->currentWidget()->isAncestorOf(campo), true);
    }
}

TEST_F(Reglas, UnCampBuitNoDiuResIUnCampRebutjatNoDeixaSortir)
{
    for (Campo c : {dadescp, dadestel, dginiral, soldni, dadescorreo}) {
        SCOPED_TRACE(qnombre(c).toStdString());
        f->IrAControl(e(c));
        tab();
        EXPECT_NE(foco(), qnombre(c));
    }
    EXPECT_TRUE(guion->instantes.isEmpty());

    // Leaving through the main window's commands: the check keeps the focus
    // and the command does not go on; once the field is empty it does.
    escribir(dadestel, QStringLiteral("123"));
    EXPECT_FALSE(f->SalirCampo());
    EXPECT_EQ(textos(), QStringList{msg("2003")});
    EXPECT_EQ(foco(), QStringLiteral("dadestel"));
    EXPECT_TRUE(f->SalirCampo());
    EXPECT_EQ(textos().size(), 1);
}

TEST_F(Reglas, UnaAltraFinestraNoEsUnaSortidaDelCamp)
{
    escribir(dadestel, QStringLiteral("123"));
    QWidget altra;
    auto *edicion = new QLineEdit(&altra);
    altra.show();
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    edicion->setFocus();
    EXPECT_TRUE(guion->instantes.isEmpty());
    EXPECT_EQ(e(dadestel)->text(), QStringLiteral("123"));
}

TEST_F(Reglas, CampsOcultsQueNomesOmpleLaCarrega)
{
    struct Caso {
        Campo campo;
        QString texto;
        QString mensaje = {};
        QString despues = {};
    };
    const QList<Caso> casos = {
        {dadesexporta, "0", {}, "0,00"},  // zero is a valid export figure
        {dadesporccapital, "50", {}, "50,00"},
        {dadesporccapital, "100,01", msg("2011")},
        {dadesporccapital, "1.5", msg("2011")},
        {solimport, "1234", {}, "1.234,00"},
        {solimport, "12345678901", "El valor introduït ha de ser menor o igual que 9.999.999.999,99."},
        {solimport, "-3", msg("2013")},
        {soldiaf, "32", msg("2020")},
        {soldiaf, "31", {}, "31"},
        {dadesfax, "12345", msg("2016")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qnombre(c.campo).toStdString() + " <- " + c.texto.toStdString());
        guion->instantes.clear();
        e(c.campo)->setText(c.texto);
        Q_EMIT e(c.campo)->OnExit();
        EXPECT_EQ(textos(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
        EXPECT_EQ(e(c.campo)->text(), c.despues);
    }

    // The day and the month chosen later form a date of 2019, whichever
    // comes last.
    guion->instantes.clear();
    e(soldiaf)->setText(QStringLiteral("31"));
    e(solmesf)->setText(QStringLiteral("Febrer "));
    EXPECT_EQ(textos(), QStringList{msg("1002")});
    EXPECT_EQ(e(soldiaf)->text(), QString());
    e(soldiaf)->setText(QStringLiteral("31"));
    Q_EMIT e(soldiaf)->OnExit();
    EXPECT_EQ(textos(), (QStringList{msg("1002"), msg("1002")}));
    EXPECT_EQ(e(soldiaf)->text(), QString());
    e(soldiaf)->setText(QStringLiteral("28"));
    Q_EMIT e(soldiaf)->OnExit();
    e(solmesf)->setText(QStringLiteral("Març "));
    EXPECT_EQ(textos().size(), 2);
    EXPECT_EQ(e(soldiaf)->text(), QStringLiteral("28"));
}

TEST_F(Reglas, LesDatesDelProjecteILaSevaDurada)
{
    escribir(dginiral, QStringLiteral("1/1/19"));
    tab();
    EXPECT_EQ(e(projdurada)->text(), QString());
    escribir(dgfinral, QStringLiteral("30/6/2020"));
    tab();
    EXPECT_EQ(e(projdurada)->text(), QStringLiteral("1,5"));

    // An end before the start is emptied, whichever of the two was left.
    escribir(dgfinral, QStringLiteral("31/12/2018"));
    tab();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("La data d'acabament ha de ser posterior a la data d'inici.")});
    EXPECT_EQ(e(dgfinral)->text(), QString());
    EXPECT_EQ(foco(), QStringLiteral("dgfinral"));
    // Leaving the emptied field brings the duration up to date.
    tab();
    EXPECT_EQ(e(projdurada)->text(), QString());

    escribir(dgfinral, QStringLiteral("01/12/2019"));
    tab();
    EXPECT_EQ(e(projdurada)->text(), QStringLiteral("0,92"));
    guion->instantes.clear();
    escribir(dginiral, QStringLiteral("02/12/2019"));
    tab();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("La data d'acabament ha de ser posterior a la data d'inici.")});
    EXPECT_EQ(e(dginiral)->text(), QStringLiteral("02/12/2019"));
    EXPECT_EQ(e(dgfinral)->text(), QString());
    EXPECT_EQ(foco(), QStringLiteral("dgfinral"));

    // A start outside 2019 is emptied and the duration waits for the next
    // exit; a date that is no date recomputes it at once.
    escribir(dgfinral, QStringLiteral("31/12/2019"));
    tab();
    EXPECT_EQ(e(projdurada)->text(), QStringLiteral("0,08"));
    escribir(dginiral, QStringLiteral("1/1/2018"));
    tab();
    EXPECT_EQ(e(dginiral)->text(), QString());
    EXPECT_EQ(foco(), QStringLiteral("dginiral"));
    EXPECT_EQ(e(projdurada)->text(), QStringLiteral("0,08"));
    teclear(e(dginiral), QStringLiteral("01/01/2019"));
    tab();
    EXPECT_EQ(e(projdurada)->text(), QStringLiteral("1"));
    escribir(dgfinral, QStringLiteral("31/02/2020"));
    tab();
    EXPECT_EQ(textos().last(), msg("2008"));
    EXPECT_EQ(e(dgfinral)->text(), QString());
    EXPECT_EQ(e(projdurada)->text(), QString());
}

TEST_F(Reglas, EntrarTreuElFormatDeLImportIAmbAjudaSiElCampEsBuit)
{
    struct Caso {
        Campo campo;
        QString guardado;
        QString alEntrar;
        QString alSortir;
    };
    const QList<Caso> casos = {
        {dadesfac, "1.234,00", "1234", "1.234,00"},
        {importremuneracio, "1.234,50", "1234,50", "1.234,50"},
        {dadesplantilla, "1.000,00", "1000", "1.000,00"},
        {dadesact, "2.000,10", "2000,10", "2.000,10"},
        {dadesdespesard, "0,00", "0", "0,00"},
        {dadesfactinter, "3,00", "3", "3,00"},
        // A free-text field keeps its text.
        {dadesact1, "1.234,00", "1.234,00", "1.234,00"},
    };
    for (const Caso &c : casos)
        e(c.campo)->setText(c.guardado);
    for (const Caso &c : casos) {
        SCOPED_TRACE(qnombre(c.campo).toStdString());
        f->IrAControl(e(c.campo));
        EXPECT_EQ(e(c.campo)->text(), c.alEntrar);
        EXPECT_EQ(e(c.campo)->selectedText(), c.alEntrar);
        tab();
        EXPECT_EQ(e(c.campo)->text(), c.alSortir);
    }
    e(dadesporccapital)->setText(QStringLiteral("50,00"));
    Q_EMIT e(dadesporccapital)->OnEnter();
    EXPECT_EQ(e(dadesporccapital)->text(), QStringLiteral("50"));
    EXPECT_TRUE(guion->instantes.isEmpty());
}

TEST_F(Reglas, LAjudaDelCampSurtNomesAmbElCampBuit)
{
    ASSERT_TRUE(QDir().mkpath(ruta(QStringLiteral("Ajuda"))));
    for (const char *fichero : {"ajuda11.html", "ajuda16.html"})
        ASSERT_TRUE(QFile::copy(carpetaDist() + QStringLiteral("/Ajuda/") + QLatin1String(fichero),
                                ruta(QStringLiteral("Ajuda/")) + QLatin1String(fichero)));
    VigilanteModales modales;
    // A help window closes as the window system would have it: the form is
    // active again before the next field is entered.
    auto entrar = [&](Campo c) {
        f->IrAControl(e(c));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    };
    entrar(solemp);
    EXPECT_EQ(modales.titulos, QStringList{QStringLiteral("Ajuda")});
    entrar(dadesfac);
    EXPECT_EQ(modales.titulos.size(), 2);
    e(solemp)->setText(QStringLiteral("FUSTERIA"));
    e(dadesfac)->setText(QStringLiteral("10,00"));
    entrar(solemp);
    entrar(dadesfac);
    // A field without a help context shows none, empty or not.
    entrar(dadesweb);
    EXPECT_EQ(modales.titulos.size(), 2);
}

TEST_F(Reglas, TeclesQueAcceptaCadaCamp)
{
    for (const CasoFiltro &c : casosDeFiltro()) {
        SCOPED_TRACE(qnombre(c.campo).toStdString() + " <- " + c.entra.toStdString());
        escribir(c.campo, c.entra);
        EXPECT_EQ(e(c.campo)->text(), c.resultat);
        // Left empty, so that leaving it checks nothing.
        e(c.campo)->clear();
    }
    // Backspace is a key like any digit.
    escribir(dadesfac, QStringLiteral("12"));
    QTest::keyClick(e(dadesfac), Qt::Key_Backspace);
    EXPECT_EQ(e(dadesfac)->text(), QStringLiteral("1"));
}

TEST_F(Reglas, EnganxarIDeixarAnarPassenElMateixFiltreQueLesTecles)
{
    const QList<std::pair<const char *, void (*)(QWidget *, const QString &)>> maneres = {
        {"Ctrl+V", &Reglas::enganxar},
        {"drop", &Reglas::deixarAnar},
    };
    for (const auto &[manera, posar] : maneres)
        for (const CasoFiltro &c : casosDeFiltro()) {
            SCOPED_TRACE(std::string(manera) + " " + qnombre(c.campo).toStdString() + " <- " + c.entra.toStdString());
            f->IrAControl(e(c.campo));
            posar(e(c.campo), c.entra);
            EXPECT_EQ(e(c.campo)->text(), c.resultat);
            e(c.campo)->clear();
        }

    // A pasted comma counts for the next key; a paste with nothing that
    // passes leaves the field, and what was selected in it, as it was.
    escribir(dadesfac, QStringLiteral("1"));
    enganxar(e(dadesfac), QStringLiteral(",5"));
    teclear(e(dadesfac), QStringLiteral(",2"));
    EXPECT_EQ(e(dadesfac)->text(), QStringLiteral("1,52"));
    e(dadesfac)->selectAll();
    enganxar(e(dadesfac), QStringLiteral("abc"));
    EXPECT_EQ(e(dadesfac)->text(), QStringLiteral("1,52"));
    EXPECT_EQ(e(dadesfac)->selectedText(), QStringLiteral("1,52"));
    e(dadesfac)->clear();
    EXPECT_TRUE(sinErrores());
}

TEST_F(Reglas, ElsMemosNoPassenDe4000CaractersNiEscrivintNiEnganxant)
{
    // The other measures are written once the page is shown and the last
    // measure ticked.
    for (Campo caja : {sol4_2, mesures10}) {
        f->IrAControl(f->Casilla(caja));
        QTest::mouseClick(f->Casilla(caja), Qt::LeftButton, {}, QPoint(7, 7));
    }
    ASSERT_TRUE(f->Memo(altres_mesures)->isEnabled());

    const QString mil = QString(1000, u'x');
    for (Campo c : {dadgmem, altres_mesures}) {
        SCOPED_TRACE(qnombre(c).toStdString());
        TMemoEx *memo = f->Memo(c);
        f->IrAControl(memo);
        enganxar(memo, mil.repeated(5));
        EXPECT_EQ(memo->Texto(), mil.repeated(4));
        teclear(memo, QStringLiteral("y"));
        deixarAnar(memo, QStringLiteral("z"));
        EXPECT_EQ(memo->Texto(), mil.repeated(4));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Backspace);
        teclear(memo, QStringLiteral("yz"));
        EXPECT_EQ(memo->Texto(), mil.repeated(4).chopped(1) + QStringLiteral("y"));

        // A line break counts as the two characters it is stored as.
        memo->SetTexto(mil.repeated(4).chopped(2));
        memo->moveCursor(QTextCursor::End);
        enganxar(memo, QStringLiteral("a\nb"));
        EXPECT_EQ(memo->Texto(), mil.repeated(4).chopped(2) + QStringLiteral("a"));
        QTest::keyClick(memo, Qt::Key_Return);
        EXPECT_EQ(memo->Texto().size(), 3999);

        // A longer text from code stays whole; the user may shorten it only.
        memo->SetTexto(mil.repeated(5));
        memo->moveCursor(QTextCursor::End);
        teclear(memo, QStringLiteral("y"));
        enganxar(memo, QStringLiteral("z"));
        EXPECT_EQ(memo->Texto(), mil.repeated(5));
        memo->clear();
    }
}

TEST_F(Reglas, CampsCopiatsINomsUnits)
{
    escribir(solemp, QStringLiteral("Fusteria Puig"));
    escribir(solnif, QStringLiteral("a58818501"));
    EXPECT_EQ(e(dadesnom)->text(), QStringLiteral("FUSTERIA PUIG"));
    EXPECT_EQ(e(dadesdni)->text(), QStringLiteral("A58818501"));

    struct Caso {
        std::array<Campo, 3> partes;
        std::vector<Campo> unidos;
    };
    const QList<Caso> casos = {
        {{dadesreplegalnom, dadesreplegalcognom1, dadesreplegalcognom2}, {solnombre, dadesreplegal}},
        {{dadespersocontnom, dadespersocontcognom1, dadespersocontcognom2}, {dadespersocont}},
        {{dadesConTecnicnom, dadesConTecniccognom1, dadesConTecniccognom2}, {dadesConTecnic}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qnombre(c.partes[0]).toStdString());
        escribir(c.partes[0], QStringLiteral(" Anna "));
        escribir(c.partes[2], QStringLiteral("Soler"));
        for (Campo u : c.unidos)
            EXPECT_EQ(e(u)->text(), QStringLiteral("Anna Soler"));
        escribir(c.partes[1], QStringLiteral("Puig"));
        for (Campo u : c.unidos)
            EXPECT_EQ(e(u)->text(), QStringLiteral("Anna Puig Soler"));
    }
    // Emptied by a refused value, the copy follows.
    escribir(solnif, QStringLiteral("B1234567"));
    tab();
    EXPECT_EQ(e(dadesdni)->text(), QString());
}

TEST_F(Reglas, ElsTotalsDelPressupostArribenAlCostPrevist)
{
    e(Imp2)->setText(QStringLiteral("1.000,00"));
    e(Imp3)->setText(QStringLiteral("2.500,10"));
    e(Imp6)->setText(QStringLiteral("0,20"));
    e(Imp4)->setText(QStringLiteral("56.499,70"));
    EXPECT_EQ(e(perstotalsol)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(e(coltotalsol)->text(), QStringLiteral("2.500,10"));
    EXPECT_EQ(e(adqtotalsol)->text(), QStringLiteral("0,20"));
    EXPECT_EQ(e(alttotalsol)->text(), QStringLiteral("56.499,70"));
    EXPECT_EQ(e(totcostsub)->text(), QStringLiteral("60.000,00"));
    EXPECT_EQ(e(solinvpre)->text(), QStringLiteral("60.000,00"));
    e(Imp4)->setText(QStringLiteral("0,00"));
    EXPECT_EQ(e(solinvpre)->text(), QStringLiteral("3.500,30"));
}

TEST_F(Reglas, ElsCampsDependentsSegueixenElSeuMestre)
{
    for (const auto &[mestre, dependent] : {std::pair{as1_nom, as1_carrec}, {as3_nom, as3_carrec}, {as4_nom, as4_carrec}}) {
        SCOPED_TRACE(qnombre(mestre).toStdString());
        TPBEditEx *d = e(dependent);
        EXPECT_FALSE(d->isEnabled());
        EXPECT_EQ(d->Color(), ColoresCampo::Gris);
        e(mestre)->setText(QStringLiteral("Joan"));
        EXPECT_TRUE(d->isEnabled());
        EXPECT_EQ(d->Color(), ColoresCampo::Crema);
        d->setText(QStringLiteral("Gerent"));
        e(mestre)->clear();
        EXPECT_FALSE(d->isEnabled());
        EXPECT_EQ(d->Color(), ColoresCampo::Gris);
        EXPECT_EQ(d->text(), QString());
        e(mestre)->setText(QStringLiteral("Maria"));
        EXPECT_TRUE(d->isEnabled());
        EXPECT_EQ(d->text(), QString());
    }

    // Typing into the master on its page switches the dependent at once.
    f->MostrarPagina(Pagina::pagina3, true);
    escribir(as1_nom, QStringLiteral("Pere"));
    tab();
    EXPECT_EQ(foco(), QStringLiteral("as1_carrec"));

    TMemoEx *altres = f->Memo(altres_mesures);
    TCheckBoxEx *deu = f->Casilla(mesures10);
    EXPECT_FALSE(altres->isEnabled());
    deu->setChecked(true);
    EXPECT_TRUE(altres->isEnabled());
    EXPECT_EQ(altres->Color(), ColoresCampo::Crema);
    EXPECT_TRUE(altres->Obligado());
    altres->SetTexto(QStringLiteral("Formació anual"));
    // Any other measure may be ticked alongside and switches nothing.
    f->Casilla(mesures1)->setChecked(true);
    f->Casilla(mesures1)->setChecked(false);
    EXPECT_TRUE(deu->isChecked());
    EXPECT_TRUE(altres->isEnabled());
    deu->setChecked(false);
    EXPECT_FALSE(altres->isEnabled());
    EXPECT_EQ(altres->Color(), ColoresCampo::Gris);
    EXPECT_FALSE(altres->Obligado());
    EXPECT_EQ(altres->Texto(), QString());
}

TEST_F(Reglas, ElResumNoPassaDeQuinzeLinies)
{
    TMemoEx *resum = f->Memo(dadgmem);
    QStringList linies;
    for (int i = 1; i <= 20; ++i)
        linies.append(QStringLiteral("línia %1").arg(i));
    resum->SetTexto(linies.join(QStringLiteral("\r\n")));
    EXPECT_EQ(resum->Texto(), linies.mid(0, 15).join(QStringLiteral("\r\n")));

    // At fifteen lines Enter starts no new line; with fewer it does.
    f->IrAControl(resum);
    resum->moveCursor(QTextCursor::End);
    QTest::keyClick(resum, Qt::Key_Return);
    teclear(resum, QStringLiteral("!"));
    EXPECT_EQ(resum->document()->blockCount(), 15);
    EXPECT_TRUE(resum->Texto().endsWith(QStringLiteral("línia 15!")));
    resum->SetTexto(linies.mid(0, 14).join(QStringLiteral("\r\n")));
    resum->moveCursor(QTextCursor::End);
    QTest::keyClick(resum, Qt::Key_Return);
    EXPECT_EQ(resum->document()->blockCount(), 15);
}

TEST_F(Reglas, ElCodiPostalBuscaElMunicipiQuanHiHaCercador)
{
    struct Restaurar {
        ~Restaurar() { municipios::InstalarBuscador({}); }
    } restaurar;
    QStringList buscados;
    municipios::InstalarBuscador([&](QWidget *, const QString &cp, QString &municipio, QString &comarca) {
        buscados.append(cp);
        if (cp == QLatin1String("17001")) {
            municipio = QStringLiteral("Girona");
            comarca = QStringLiteral("Gironès");
        }
        return cp == QLatin1String("17001") ? 1 : 0;
    });
    escribir(dadescp, QStringLiteral("17001"));
    tab();
    EXPECT_EQ(e(dadesmunici)->text(), QStringLiteral("Girona"));
    EXPECT_EQ(e(dadescomarca)->text(), QStringLiteral("Gironès"));
    escribir(dadescp, QStringLiteral("08999"));
    tab();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("No s'ha trobat cap codi amb aquesta numeració")});
    EXPECT_EQ(e(dadesmunici)->text(), QString());
    EXPECT_EQ(e(dadescomarca)->text(), QString());
    // A refused code looks nothing up.
    escribir(dadescp, QStringLiteral("28001"));
    tab();
    EXPECT_EQ(buscados, (QStringList{QStringLiteral("17001"), QStringLiteral("08999")}));
}

TEST_F(Reglas, CapReglaDeixaEscaparUnErrorAmbTextHostil)
{
    const QStringList hostiles = {
        QString(5000, u'9'),
        QString(5000, u'a') + QStringLiteral("@") + QString(3000, u'.'),
        QStringLiteral("北京市朝阳区"),
        QStringLiteral("Ωμέγα@παράδειγμα.ελ"),
        QStringLiteral("   "),
        QStringLiteral(".,:;-_\\/ "),
        QStringLiteral(",,,"),
        QStringLiteral("#año #añoa #añob"),
        QStringLiteral("\u200b") + QChar(0) + QStringLiteral("\uFFFD"),
        QStringLiteral("99999999999999999999999999999999999,99"),
        QStringLiteral("-0,00"),
        QStringLiteral("31/02/2019"),
        QStringLiteral("1/1/1/1"),
    };
    // The budget subtotals are sums, checked apart below.
    const std::vector<Campo> sumas = {Imp2, Imp3, Imp6, Imp4, perstotalsol, coltotalsol, adqtotalsol, alttotalsol};
    for (const inventario::Control &c : Controles) {
        if (c.tipo != TipoControl::Edicion || std::find(sumas.begin(), sumas.end(), c.id) != sumas.end())
            continue;
        SCOPED_TRACE(std::string(c.nombre));
        for (const QString &h : hostiles) {
            e(c.id)->setText(h);
            Q_EMIT e(c.id)->OnEnter();
            Q_EMIT e(c.id)->OnExit();
        }
    }
    for (Campo c : {soldni, solnif, dadescp, dadesfac, dadescorreo, dginiral, dgfinral, anyf}) {
        for (const QString &h : {QStringLiteral("北京市"), QStringLiteral(".,-/"), QStringLiteral("Ωμέγα@ελ")}) {
            e(c)->clear();
            escribir(c, h);
            tab();
        }
    }
    f->Memo(dadgmem)->SetTexto(QString(40, u'\n') + QString(5000, u'x'));
    EXPECT_TRUE(sinErrores()) << textos().join(u'|').toStdString();

    // A subtotal that is no amount stops the sum, which the form reports
    // as its conversion error; the total keeps its value.
    guion->instantes.clear();
    e(Imp2)->setText(QStringLiteral("1.000,00"));
    e(Imp3)->setText(QStringLiteral("北京市"));
    ASSERT_EQ(guion->instantes.size(), 1);
    EXPECT_EQ(guion->instantes.first().tipo, platform::TipoMensaje::Error);
    EXPECT_EQ(guion->instantes.first().texto, QStringLiteral("1001"));
    EXPECT_EQ(e(totcostsub)->text(), QStringLiteral("1.000,00"));
}
