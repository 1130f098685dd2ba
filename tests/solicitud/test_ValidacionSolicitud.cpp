#include "solicitud/ValidacionSolicitud.h"

#include "data/Excepcion.h"
#include "TextosValidacion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace inventario;
using enum Campo;

namespace {

struct Fila {
    QString mensaje;
    Campo campo;
    bool obligatorio;
    bool operator==(const Fila &) const = default;
};

void PrintTo(const Fila &f, std::ostream *os)
{
    *os << nombre(f.campo) << (f.obligatorio ? " (required): " : ": ") << f.mensaje.toStdString();
}

QList<Fila> validar(const Solicitud &s, const OrdenPagina &orden = {})
{
    QList<Fila> filas;
    ComprobarSolicitud(
        s, [&](const QString &m, Campo c, bool obligatorio) { filas.append({m, c, obligatorio}); }, orden);
    return filas;
}

Fila obligatorio(Campo c, const char *nombreCampo)
{
    return {textos_validacion::Obligatorio(nombreCampo), c, true};
}

using namespace textos_validacion;
const QString kOtrasAyudas = QStringLiteral(
    "Error: Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full adjunt de la declaració de les "
    "ajudes rebudes/sol·licitades per a les mateixes despeses\"");

QStringList fila4(const char *a, const char *b, const char *c, const char *d)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

// Every required input filled, the first box of every required group ticked,
// a budget of 60.000,00 and one shareholder with all the capital; no report.
Solicitud completa()
{
    Solicitud s;
    for (const inventario::Control &c : Controles) {
        if (!c.obligado || c.obligadoSi || c.id == ruta)
            continue;
        if (c.tipo == TipoControl::Edicion || c.tipo == TipoControl::Memo)
            s.PonerTexto(c.id, QStringLiteral("x"));
        else if (c.tipo == TipoControl::Combo)
            s.PonerValor(c.id, QStringLiteral("0"));
    }
    for (const EspecGrupo &g : Grupos)
        if (g.obligado && !miembros(g.id).empty())
            s.PonerMarcada(miembros(g.id).front(), true);
    s.PonerTexto(solinvpre, QStringLiteral("60.000,00"));
    s.PonerFilas(GridCapital, {fila4("Marta", "3", "", "100,00")});
    return s;
}

} // namespace

TEST(ValidacionSolicitud, AFullApplicationHasNoError)
{
    EXPECT_EQ(validar(completa()), QList<Fila>());
}

// Each broken rule alone gives its own rows, bound to the input to correct.
TEST(ValidacionSolicitud, EachBrokenRuleAloneGivesItsOwnRows)
{
    struct Caso {
        const char *que;
        std::function<void(Solicitud &)> romper;
        QList<Fila> esperadas;
    };
    const std::vector<Caso> casos = {
        {"a required edit left empty", [](Solicitud &s) { s.PonerTexto(solemp, {}); },
         {obligatorio(solemp, "nom de l'empresa")}},
        {"a required edit left empty and locked",
         [](Solicitud &s) {
             s.PonerTexto(solemp, {});
             s.PonerHabilitada(solemp, false);
         },
         {obligatorio(solemp, "nom de l'empresa")}},
        {"a required combo box with no item", [](Solicitud &s) { s.PonerValor(soltip, QStringLiteral("-1")); },
         {obligatorio(soltip, "tipus d'empresa")}},
        {"a required memo left empty", [](Solicitud &s) { s.PonerTexto(dadgmem, {}); },
         {obligatorio(dadgmem, "breu resum del projecte")}},
        {"a field required under an empty master", [](Solicitud &s) { s.PonerTexto(as1_carrec, {}); }, {}},
        {"a field required under a filled master",
         [](Solicitud &s) { s.PonerTexto(as1_nom, QStringLiteral("Anna")); },
         {obligatorio(as1_carrec, "càrrec de l'assistent principal")}},
        {"a memo required while its box is ticked, unticked", [](Solicitud &s) { s.PonerTexto(altres_mesures, {}); },
         {}},
        {"a memo required while its box is ticked, ticked",
         [](Solicitud &s) {
             s.PonerTexto(altres_mesures, {});
             s.PonerMarcada(mesures10, true);
         },
         {obligatorio(altres_mesures, "altres mesures a què es compromet l'empresa")}},
        {"a required group with no box ticked", [](Solicitud &s) { s.PonerMarcada(lopd, false); },
         {{QStringLiteral("El camp \"He llegit, entenc i accepto la següent Política de Privacitat\" no pot estar "
                          "buit."),
           lopd, true}}},
        {"a group no longer required", [](Solicitud &s) {
             s.PonerMarcada(lopd, false);
             s.PonerObligado(Grupo::Glopd, false);
         },
         {}},
        {"a field the rules made optional", [](Solicitud &s) {
             s.PonerTexto(solemp, {});
             s.PonerObligado(solemp, false);
         },
         {}},
        {"an empty budget", [](Solicitud &s) { s.PonerTexto(solinvpre, {}); },
         {{kPrevisto, solinvpre, false}, {kMinimo, totcostsub, false}}},
        {"a budget under the minimum", [](Solicitud &s) { s.PonerTexto(solinvpre, QStringLiteral("59.999,99")); },
         {{kMinimo, totcostsub, false}}},
        {"a capital grid with one empty row", [](Solicitud &s) { s.PonerFilas(GridCapital, {QStringList(4)}); },
         {{kCapitalBuit, GridCapital, false}}},
        {"shares that do not make 100", [](Solicitud &s) {
             s.PonerFilas(GridCapital, {fila4("A", "1", "", "50,00"), fila4("B", "1", "", "49,99")});
         },
         {{kCapital100, GridCapital, false}}},
        {"decimal shares that make exactly 100", [](Solicitud &s) {
             s.PonerFilas(GridCapital,
                          {fila4("A", "1", "", "33,33"), fila4("B", "1", "", "33,33"), fila4("C", "1", "", "33,34")});
         },
         {}},
        {"other aid declared with one empty row", [](Solicitud &s) {
             s.PonerMarcada(sol2, true);
             s.PonerFilas(mem2_5, {QStringList(11)});
         },
         {{kOtrasAyudas, mem2_5, false}}},
        {"other aid declared with the headings row only", [](Solicitud &s) {
             s.PonerMarcada(sol2, true);
             s.PonerFilas(mem2_5, {});
         },
         {}},
        {"an empty aid sheet whose box is not ticked", [](Solicitud &s) { s.PonerFilas(mem2_6, {QStringList(11)}); },
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        Solicitud s = completa();
        c.romper(s);
        EXPECT_EQ(validar(s), c.esperadas);
    }
}

// Pages are taken in order, each in the order given, the costs after the
// first page's fields and the capital after the second's.
TEST(ValidacionSolicitud, RowsComePageByPageInTheOrderGiven)
{
    Solicitud s = completa();
    for (Campo c : {solemp, soldni, dadgmem})
        s.PonerTexto(c, {});
    s.PonerTexto(solinvpre, QStringLiteral("1,00"));
    s.PonerFilas(GridCapital, {QStringList(4)});
    const QList<Fila> porInventario = validar(s);
    ASSERT_EQ(porInventario.size(), 5);
    EXPECT_EQ(porInventario[0].campo, soldni);
    EXPECT_EQ(porInventario[1].campo, solemp);
    EXPECT_EQ(porInventario[2].campo, totcostsub);
    EXPECT_EQ(porInventario[3].campo, dadgmem);
    EXPECT_EQ(porInventario[4].campo, GridCapital);

    // A page's inputs in the order its sheet gives them.
    const QList<Fila> enOrden = validar(s, [](Pagina p) {
        QList<Campo> campos;
        for (const inventario::Control &c : controlesDe(p))
            campos.prepend(c.id);
        return campos;
    });
    ASSERT_EQ(enOrden.size(), 5);
    EXPECT_EQ(enOrden[0].campo, solemp);
    EXPECT_EQ(enOrden[1].campo, soldni);
}

// The report must be a file directly in the companion folder, itself no link.
TEST(ValidacionSolicitud, TheReportMustBeInTheCompanionFolder)
{
    QTemporaryDir tmp;
    const QString carpeta = tmp.filePath(QStringLiteral("prova"));
    QDir().mkpath(carpeta);
    QFile informe(carpeta + QStringLiteral("/memoria.pdf"));
    ASSERT_TRUE(informe.open(QIODevice::WriteOnly));
    informe.close();
    const QString enlace = tmp.filePath(QStringLiteral("enllac"));
    ASSERT_TRUE(QFile::link(carpeta, enlace));
    const QString falta = QStringLiteral("El arxiu %1 no es troba al directori de treball.");

    struct Caso {
        const char *ruta;
        QString carpeta;
        bool error;
    };
    const Caso casos[] = {
        {"", carpeta, false},
        {"memoria.pdf", carpeta, false},
        {"C:\\Documents\\memoria.pdf", carpeta, false},
        {"altra.pdf", carpeta, true},
        {"memoria.pdf", enlace, true},
        {"memoria.pdf", tmp.filePath(QStringLiteral("no_existeix")), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.ruta) + " in " + c.carpeta.toStdString());
        Solicitud s = completa();
        s.PonerTexto(ruta, QString::fromUtf8(c.ruta));
        s.PonerCarpeta(c.carpeta);
        const QList<Fila> esperadas = c.error ? QList<Fila>{{falta.arg(QString::fromUtf8(c.ruta)), ruta, false}}
                                              : QList<Fila>{};
        EXPECT_EQ(validar(s), esperadas);
    }
}

// An amount that is no number ends the validation; the rows before it stand.
TEST(ValidacionSolicitud, AnAmountThatIsNoNumberEndsTheValidationAfterTheRowsBeforeIt)
{
    Solicitud s = completa();
    s.PonerTexto(solemp, {});
    s.PonerTexto(solinvpre, QStringLiteral("molt"));
    QList<Fila> filas;
    try {
        ComprobarSolicitud(s, [&](const QString &m, Campo c, bool o) { filas.append({m, c, o}); });
        FAIL() << "validated a cost that is no amount";
    } catch (const Excepcion &e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("1001"));
    }
    EXPECT_EQ(filas, QList<Fila>{obligatorio(solemp, "nom de l'empresa")});
}
