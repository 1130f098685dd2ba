#include "data/Excepcion.h"
#include "data/UCadenas.h"
#include "data/UUtilidades.h"
#include "AyudaPruebas.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string s(const QString &texto)
{
    return texto.toStdString();
}

// ---- string helpers ------------------------------------------------------------

TEST(UCadenasTest, SplitsAtTabsPassingTheRemainderOnWhenATabIsMissing)
{
    struct Caso { QString linea, primero, segundo, resto; };
    const std::vector<Caso> casos{
        {"a\tb\tc", "a", "b", "c"},
        {"a\tb", "a", "", "b"}, // only one TAB: empty second part
        {"abc", "", "", "abc"},
        {"a\t\tc", "a", "", "c"},
        {"\t\t", "", "", ""},
        {"a\tb\tc\td", "a", "b", "c\td"},
        {"", "", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.linea));
        QString p = "x", q = "x", r = "x";
        SepararTabulador3(p, q, r, c.linea);
        EXPECT_EQ(s(p), s(c.primero));
        EXPECT_EQ(s(q), s(c.segundo));
        EXPECT_EQ(s(r), s(c.resto));
    }

    QString antes = "x", despues;
    SepararTabulador2(antes, despues, "sin tab");
    EXPECT_EQ(s(antes), "");
    EXPECT_EQ(s(despues), "sin tab");
    SepararTabulador2(antes, despues, "08001\tBarcelona\tES");
    EXPECT_EQ(s(antes), "08001");
    EXPECT_EQ(s(despues), "Barcelona\tES");
}

TEST(UCadenasTest, TextTransformations)
{
    using F = std::function<QString(const QString &)>;
    struct Caso { const char *nombre; F f; QString entrada, esperado; };
    const F decimales = QuitarDecimalesCero;
    const F formato = QuitarFormatoImporte;
    const F puntos = QuitarPuntos;
    const F separadores = QuitarSeparadores;
    const F escapar = EscaparXML;
    const std::vector<Caso> casos{
        {"QuitarDecimalesCero", decimales, "12,00", "12"},
        {"QuitarDecimalesCero", decimales, "12,0", "12,0"},
        {"QuitarDecimalesCero", decimales, "12,000", "12,000"},
        {"QuitarDecimalesCero", decimales, "00", ""},
        {"QuitarDecimalesCero", decimales, "100", "100"},
        {"QuitarDecimalesCero", decimales, ",00", ""},
        {"QuitarDecimalesCero", decimales, "1,00,00", "1,00,00"}, // decided by the first ","
        {"QuitarFormatoImporte", formato, "1.234,00", "1234"},
        {"QuitarFormatoImporte", formato, "1.234,50", "1234,50"},
        {"QuitarFormatoImporte", formato, "1.000.000", "1000000"},
        {"QuitarPuntos", puntos, "1.2.3.", "123"},
        {"QuitarSeparadores", separadores, "B-12.345,678/9_0:1;2\\3 4", "B12345678901234"},
        {"EscaparXML", escapar, "a<b> & \"c\" 'd'", "a&lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;"},
        {"EscaparXML", escapar, "&amp;&lt;", "&amp;amp;&amp;lt;"}, // one pass, entities again
        {"EscaparXML", escapar, "Sol·licitud àé", "Sol·licitud àé"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " of " + s(c.entrada));
        EXPECT_EQ(s(c.f(c.entrada)), s(c.esperado));
    }
}

TEST(UCadenasTest, ReemplazarCaracterMatchesOneCharacterOnly)
{
    EXPECT_EQ(s(ReemplazarCaracter("a-b-c", "-", "--")), "a--b--c");
    EXPECT_EQ(s(ReemplazarCaracter("a-b-c", "-", "")), "abc");
    EXPECT_EQ(s(ReemplazarCaracter("a-b-c", "-b", "x")), "a-b-c");
    EXPECT_EQ(s(ReemplazarCaracter("a-b-c", "", "x")), "a-b-c");
}

// ---- tax id, names, padding --------------------------------------------------------

TEST(UCadenasTest, RachaMarcasMasLargaCountsWhatJoinsOneCluster)
{
    const QString agut(QChar(0x0301));
    const QString zwj(QChar(0x200D));
    // A tag character lies outside the basic plane.
    const QString etiqueta = QString::fromUcs4(U"\U000E0067", 1);
    struct Caso {
        QString texto;
        qsizetype racha;
    };
    const std::vector<Caso> casos = {
        {QString(), 0},
        {QStringLiteral("Sol·licitud"), 0},
        {QStringLiteral("e") + agut, 1},
        {QStringLiteral("e") + agut.repeated(30) + QStringLiteral("a") + agut.repeated(31), 31},
        // Spacing marks (Devanagari vowel signs) and enclosing marks count too.
        {QString::fromUtf8("\u0915\u093F\u20DD"), 2},
        {QStringLiteral("\U0001F469") + zwj + QStringLiteral("\U0001F467"), 1},
        {QStringLiteral("\U0001F3F4") + etiqueta.repeated(5), 5},
        // Zero-width spaces and bidi controls join nothing.
        {QString(QChar(0x200B)).repeated(40) + QString(QChar(0x202E)).repeated(40), 0},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RachaMarcasMasLarga(c.texto), c.racha) << c.texto.toStdString();
}

TEST(UUtilidadesTest, LetraNIFStaysInsideItsTable)
{
    EXPECT_EQ(LetraNIF(0), u'T');
    EXPECT_EQ(LetraNIF(1), u'R');
    EXPECT_EQ(LetraNIF(22), u'E');
    EXPECT_EQ(LetraNIF(23), u'T');
    EXPECT_EQ(LetraNIF(12345678), u'Z');
    // A negative number must not read outside the table.
    const QString tabla = "TRWAGMYFPDXBNJZSQVHLCKE";
    for (int n : {-1, -23, -24, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(tabla.contains(LetraNIF(n)));
    }
    EXPECT_EQ(LetraNIF(-1), u'E');
}

TEST(UUtilidadesTest, UnirNombreTestsEmptinessBeforeTrimming)
{
    struct Caso { QString a, b, c, esperado; };
    const std::vector<Caso> casos{
        {"A", "", "B", "A B"},
        {" Anna ", " Puig", "Soler ", "Anna Puig Soler"},
        {"A", "  ", "B", "A  B"}, // a part of blanks adds a blank
        {"", "B", "C", "B C"},
        {"  ", "B", "", "B"},
        {"", "", "", ""},
        {"A", "", "", "A"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.a + "|" + c.b + "|" + c.c));
        EXPECT_EQ(s(UnirNombre(c.a, c.b, c.c)), s(c.esperado));
    }
}

TEST(UUtilidadesTest, RellenarCerosLeavesTheOutputAloneForAnEmptyText)
{
    QString r = "previo";
    RellenarCeros("", 5, r);
    EXPECT_EQ(s(r), "previo");
    RellenarCeros("8001", 5, r);
    EXPECT_EQ(s(r), "08001");
    RellenarCeros("123456", 5, r);
    EXPECT_EQ(s(r), "123456");
    RellenarCeros("12345", 5, r);
    EXPECT_EQ(s(r), "12345");
}

// ---- amounts and numbers -------------------------------------------------------------

TEST(UUtilidadesTest, TextoAImporteReadsSpanishAmounts)
{
    struct Caso { QString texto; double valor; };
    const std::vector<Caso> casos{
        {"1.234,56", 1234.56},
        {"12.5", 125}, // "." is always a thousands separator
        {"", 0},
        {"0", 0},
        {"-1,5", -1.5},
        {"+3", 3},
        {"1,5e2", 150},
        {"2E-1", 0.2},
        {"1.000.000", 1000000},
        {",5", 0.5},
        {" 7 ", 7},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.texto));
        EXPECT_DOUBLE_EQ(TextoAImporte(c.texto), c.valor);
    }
    for (const QString texto : {"abc", "1,2,3", "inf", "-INF", "nan", "0x10", "1e", ",", ".", "--1",
                                "+-1", "1-", "12a", "1 000", " ", "1e999"}) {
        SCOPED_TRACE(s(texto));
        EXPECT_EQ(mensajeDe([&] { TextoAImporte(texto); }), "1001");
    }
}

TEST(UUtilidadesTest, ImporteATextoRoundsTheDecimalValueHalfAwayFromZero)
{
    struct Caso { double valor; const char *texto; };
    const std::vector<Caso> casos{
        {1234.5, "1.234,50"},
        {-1234.567, "-1.234,57"},
        {0, "0,00"},
        {0.125, "0,13"},
        {0.005, "0,01"},
        {-0.005, "-0,01"},
        {2.675, "2,68"}, // the binary double lies below 2.675
        {1.005, "1,01"},
        {1.115, "1,12"},
        {0.004, "0,00"},
        {-0.004, "0,00"},
        {999.995, "1.000,00"},
        {99999.999, "100.000,00"},
        {100, "100,00"},
        {123, "123,00"},
        {1234567.891, "1.234.567,89"},
        {0.1 + 0.2, "0,30"},
        {1e15, "1.000.000.000.000.000,00"},
        {1e-7, "0,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(s(ImporteATexto(c.valor)), c.texto);
    }
}

TEST(UUtilidadesTest, NumeroATextoUsesFifteenSignificantDigits)
{
    struct Caso { double valor; const char *texto; };
    const std::vector<Caso> casos{
        {1234.5, "1234,5"},
        {100, "100"},
        {0.1 + 0.2, "0,3"},
        {-2.5, "-2,5"},
        {0, "0"},
        {-0.0, "0"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {123456789012345.6, "123456789012346"},
        {1e14, "100000000000000"},
        {0.00001, "0,00001"},
        {0.000123, "0,000123"},
        {1.99999999996, "1,99999999996"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(s(NumeroATexto(c.valor)), c.texto);
    }
}

// ---- dates ---------------------------------------------------------------------------

std::string iso(const QDate &fecha)
{
    return s(fecha.toString(Qt::ISODate));
}

TEST(UUtilidadesTest, TextoAFechaReadsDayMonthYear)
{
    struct Caso { QString texto; int anyoActual; const char *fecha; };
    const std::vector<Caso> casos{
        {"5-3-2019", 2019, "2019-03-05"},
        {"05/03/2019", 2019, "2019-03-05"},
        {"5/3", 2019, "2019-03-05"}, // two numbers: current year
        {"5/3", 2031, "2031-03-05"},
        {"5/3/19", 2019, "2019-03-05"},
        {"1/1/68", 2019, "2068-01-01"},
        {"1/1/69", 2019, "1969-01-01"},
        {"1/1/70", 2019, "1970-01-01"},
        {"1/1/0", 2019, "2000-01-01"},
        {"1/1/79", 2030, "2079-01-01"},
        {"1/1/80", 2030, "1980-01-01"},
        {"1/1/019", 2019, "0019-01-01"}, // three digits are taken as written
        {" 5/ 3/ 2019  ", 2019, "2019-03-05"},
        {"29/02/2020", 2019, "2020-02-29"},
        {"31/12/9999", 2019, "9999-12-31"},
        {"5-3/2019", 2019, "2019-03-05"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.texto));
        EXPECT_EQ(iso(TextoAFecha(c.texto, c.anyoActual)), c.fecha);
    }
    EXPECT_EQ(TextoAFecha("5/3"), QDate(QDate::currentDate().year(), 3, 5));
    EXPECT_EQ(iso(TextoAFecha("1/1/" + QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0'))),
              iso(QDate(QDate::currentDate().year(), 1, 1)));
}

TEST(UUtilidadesTest, TextoAFechaRejectsWhatIsNotADate)
{
    for (const QString texto : {"31/02/2019", "29/02/2019", "", " ", "5", "5/", "5/3/", "5/3/2019/",
                                "5/3/2019x", "a/b/c", "0/1/2019", "1/0/2019", "1/13/2019", "32/1/2019",
                                "1/1/0000", "1/1/10000", "5.3.2019", "-5/3/2019", "5//3/2019",
                                "99999999999999999999/1/2019"}) {
        SCOPED_TRACE(s(texto));
        EXPECT_EQ(mensajeDe([&] { TextoAFecha(texto, 2019); }), "1002");
    }
}

TEST(UUtilidadesTest, FechaATextoPadsEveryPart)
{
    EXPECT_EQ(s(FechaATexto(QDate(2019, 3, 5))), "05/03/2019");
    EXPECT_EQ(s(FechaATexto(QDate(999, 1, 1))), "01/01/0999");
    EXPECT_EQ(s(FechaATexto(QDate(2020, 12, 31))), "31/12/2020");
}

TEST(UUtilidadesTest, ValidarFechaRewritesEveryDateAndReportsCodes)
{
    using Validar = bool (*)(QString &, QString &);
    struct Caso { Validar f; QString entrada; bool ok; const char *codigo; const char *salida; };
    const std::vector<Caso> casos{
        {ValidarFecha1900, "", true, "", ""},
        {ValidarFecha1900, "1/1/1899", false, "2007", "01/01/1899"},
        {ValidarFecha1900, "31/12/1899", false, "2007", "31/12/1899"},
        {ValidarFecha1900, "32/01/2000", false, "2008", "32/01/2000"},
        {ValidarFecha1900, "hola", false, "2008", "hola"},
        {ValidarFecha1900, "1/1/1900", true, "", "01/01/1900"},
        {ValidarFecha1900, "5-3-2019", true, "", "05/03/2019"},
        {ValidarFecha2000, "31/12/1999", false, "2007", "31/12/1999"},
        {ValidarFecha2000, "1-1-2000", true, "", "01/01/2000"},
        {ValidarFecha2000, "30/02/2000", false, "2008", "30/02/2000"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.entrada));
        QString fecha = c.entrada, codigo = "previo";
        EXPECT_EQ(c.f(fecha, codigo), c.ok);
        EXPECT_EQ(s(codigo), c.codigo);
        EXPECT_EQ(s(fecha), c.salida);
    }
}

TEST(UUtilidadesTest, AnyosEntreFechas)
{
    struct Caso { QString fin, inicio; const char *anyos; };
    const std::vector<Caso> casos{
        {"31/12/2020", "01/01/2019", "2"},     // 1 year 11 months 30 days: 1,99999999996
        {"01/03/2020", "20/03/2019", "0,92"},  // days -19 take a month away
        {"01/03/2020", "16/03/2019", "1"},     // days -15 change nothing
        {"01/07/2019", "01/01/2019", "0,5"},
        {"15/01/2019", "01/01/2019", "0"},     // days 14: no month
        {"16/01/2019", "01/01/2019", "0,08"},  // days 15: one month
        {"05/03/2019", "05/03/2019", "0"},
        {"01/01/2019", "01/01/2020", "-1"},
        {"1-1-2030", "1/1/2000", "30"},
        {"", "01/01/2019", "-1"},
        {"01/01/2019", "", "-1"},
        {"31/02/2019", "01/01/2019", "-1"},
        {"01/01/2019", "31/12/1899", "-1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.inicio + " -> " + c.fin));
        EXPECT_EQ(s(AnyosEntreFechas(c.fin, c.inicio)), c.anyos);
    }
}

// ---- regional settings -------------------------------------------------------------

// The helpers must give the system's notation under any regional setting and
// leave both the Qt and the C library settings as they found them.
TEST(UUtilidadesTest, IgnoresAndKeepsTheRegionalSettings)
{
    const QLocale qtAnterior;
    const std::string cAnterior = std::setlocale(LC_ALL, nullptr);
    for (const auto idioma : {QLocale::German, QLocale::Catalan, QLocale::English}) {
        const QLocale local(idioma, idioma == QLocale::English ? QLocale::UnitedStates : QLocale::AnyTerritory);
        QLocale::setDefault(local);
        SCOPED_TRACE(s(local.name()));
        const std::string c = std::setlocale(LC_ALL, nullptr);

        EXPECT_DOUBLE_EQ(TextoAImporte("1.234,56"), 1234.56);
        EXPECT_EQ(mensajeDe([] { TextoAImporte("abc"); }), "1001");
        EXPECT_EQ(s(ImporteATexto(1234567.5)), "1.234.567,50");
        EXPECT_EQ(s(NumeroATexto(1234.5)), "1234,5");
        EXPECT_EQ(iso(TextoAFecha("5-3-2019")), "2019-03-05");
        EXPECT_EQ(mensajeDe([] { TextoAFecha("31/02/2019"); }), "1002");
        EXPECT_EQ(s(FechaATexto(QDate(2019, 3, 5))), "05/03/2019");
        EXPECT_EQ(s(AnyosEntreFechas("01/03/2020", "20/03/2019")), "0,92");

        EXPECT_EQ(QLocale(), local);
        EXPECT_EQ(std::setlocale(LC_ALL, nullptr), c);
    }
    QLocale::setDefault(qtAnterior);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), cAnterior);
}

// ---- files and versions --------------------------------------------------------------

TEST(UUtilidadesTest, ListarFicherosAppendsMatchingFilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString nombre : {"a.txt", "B.TXT", "c.bd", "README", ".oculto.txt", "ab.bd"}) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.txt"));

    struct Caso { QString carpeta, mascara; QStringList nombres; };
    const QString p = dir.path();
    const std::vector<Caso> casos{
        {p, "*.txt", {".oculto.txt", "B.TXT", "a.txt"}},
        {p + "/", "*.*", {".oculto.txt", "B.TXT", "README", "a.txt", "ab.bd", "c.bd"}},
        {p, "?.bd", {"c.bd"}},
        {p, "*", {".oculto.txt", "B.TXT", "README", "a.txt", "ab.bd", "c.bd"}},
        {p, "readme", {"README"}},
        {p, "*.pdf", {}},
        {p + "/no-existe", "*.*", {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.carpeta + " " + c.mascara));
        QStringList lista{"previo"};
        ListarFicheros(c.carpeta, c.mascara, lista, true);
        ASSERT_FALSE(lista.isEmpty());
        EXPECT_EQ(s(lista.takeFirst()), "previo");
        lista.sort();
        QStringList esperado;
        for (const QString &n : c.nombres)
            esperado << p + "/" + n;
        EXPECT_EQ(s(lista.join('|')), s(esperado.join('|')));
    }

    QStringList rutas{p + "/a.txt", "sin-ruta", "carpeta/", "/x/y/z.pdf"};
    QuitarRutas(rutas);
    EXPECT_EQ(s(rutas.join('|')), "a.txt|sin-ruta||z.pdf");
}

TEST(UUtilidadesTest, VersionsCompareByTheirFirstFourNumbers)
{
    struct Partes { QString version; QStringList partes; };
    const std::vector<Partes> partes{
        {"", {"0", "0", "0", "0"}},
        {"6.0.2", {"6", "0", "2", "0"}},
        {"7.1.x.3", {"7", "1", "0", "3"}},
        {"08.01", {"8", "1", "0", "0"}},
        {"1.2.3.4.5", {"1", "2", "3", "4"}},
        {"10", {"10", "0", "0", "0"}},
        {"1..2", {"1", "0", "2", "0"}},
        {"1.99999999999", {"1", "0", "0", "0"}},
    };
    for (const auto &c : partes) {
        SCOPED_TRACE(s(c.version));
        EXPECT_EQ(s(PartesVersion(c.version).join('|')), s(c.partes.join('|')));
    }

    struct Comparacion { QString a, b; int resultado; };
    const std::vector<Comparacion> comparaciones{
        {"10.0", "9.9.9", 1},
        {"9.9.9", "10.0", -1},
        {"1.0", "1.0.0.0", 0},
        {"1.2.3.4", "1.2.3.5", -1},
        {"2", "1.99", 1},
        {"1.0.0.0.9", "1.0.0.0.1", 0},
        {"", "0", 0},
    };
    for (const auto &c : comparaciones) {
        SCOPED_TRACE(s(c.a + " vs " + c.b));
        EXPECT_EQ(CompararVersiones(c.a, c.b), c.resultado);
    }
}

} // namespace
