#include "plantillas/OperacionesPlantilla.h"

#include <gtest/gtest.h>

namespace {

std::string s(const QString &t)
{
    return t.toStdString();
}

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(EscaparValor, EscapesMarksAndCharactersOutsideTheCodePage)
{
    const struct {
        const char *valor;
        const char *esperado;
    } casos[] = {
        {"\"&'<>", "&quot;&amp;&apos;&lt;&gt;"},
        {"#solnif#", "&#35;solnif&#35;"},
        {"Sol·licitud 1.000 € ñ", "Sol·licitud 1.000 € ñ"},
        {"Łódź 😀", "&#321;ód&#378; &#128512;"},
        {"a\tb\nc\r", "a\tb\nc\r"},
        {"a\x01\x1f" "b", "ab"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(s(EscaparValor(q(c.valor))), c.esperado) << c.valor;
}

TEST(RellenarFilas, RepeatsTheRowTemplateOncePerRow)
{
    const char *tabla = "<table><tr class=\"cap\"><th>A</th><th>B</th></tr>"
                        "<tr><td>#g_1#</td><td>#g_2#</td></tr></table>";
    const struct {
        const char *descripcion;
        const char *pagina;
        QList<QStringList> filas;
        const char *esperado;
    } casos[] = {
        {"no rows remove the template", tabla, {},
         "<table><tr class=\"cap\"><th>A</th><th>B</th></tr></table>"},
        {"one empty row still prints", tabla, {{"", ""}},
         "<table><tr class=\"cap\"><th>A</th><th>B</th></tr><tr><td></td><td></td></tr></table>"},
        {"one row, cells escaped", tabla, {{"a&b", "<c>"}},
         "<table><tr class=\"cap\"><th>A</th><th>B</th></tr><tr><td>a&amp;b</td><td>&lt;c&gt;</td></tr></table>"},
        {"two rows in order", tabla, {{"1", "2"}, {"3", "4"}},
         "<table><tr class=\"cap\"><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr>"
         "<tr><td>3</td><td>4</td></tr></table>"},
        {"a cell cannot fill another column's mark", tabla, {{"#g_2#", "x"}},
         "<table><tr class=\"cap\"><th>A</th><th>B</th></tr><tr><td>&#35;g_2&#35;</td><td>x</td></tr></table>"},
        {"the template repeated elsewhere, letter case aside",
         "<tr><td>#g_1#</td></tr><p/><TR><TD>#g_1#</TD></TR>", {{"a"}, {"b"}},
         "<tr><td>a</td></tr><tr><td>b</td></tr><p/><tr><td>a</td></tr><tr><td>b</td></tr>"},
        {"no <tr> before the mark: the template starts at the page's start", "<td>#g_1#</td></tr><i/>",
         {{"a"}, {"b"}}, "<td>a</td></tr><td>b</td></tr><i/>"},
        {"column 1 and column 11 are different marks", "<tr><td>#g_1#</td><td>#g_11#</td></tr>",
         {{"uno", "2", "3", "4", "5", "6", "7", "8", "9", "10", "once"}}, "<tr><td>uno</td><td>once</td></tr>"},
        {"no mark of this grid: unchanged", "<tr><td>#h_1#</td></tr>", {{"a"}}, "<tr><td>#h_1#</td></tr>"},
        {"no </tr> after the mark: unchanged", "<tr><td>#g_1#</td>", {{"a"}}, "<tr><td>#g_1#</td>"},
    };
    for (const auto &c : casos) {
        QString pagina = q(c.pagina);
        RellenarFilas(pagina, QStringLiteral("g"), c.filas);
        EXPECT_EQ(s(pagina), c.esperado) << c.descripcion;
    }
}

TEST(RellenarMemo, OneParagraphPerDisplayedLine)
{
    const char *pagina = "<div><p class=\"a\"><span class=\"b\">#m#</span></p></div>";
    const struct {
        const char *descripcion;
        const char *pagina;
        QStringList lineas;
        const char *esperado;
    } casos[] = {
        {"empty memo", pagina, {}, "<div><p class=\"a\"><span class=\"b\"> </span></p></div>"},
        {"one line", pagina, {QStringLiteral("uno")}, "<div><p class=\"a\"><span class=\"b\"> uno </span></p></div>"},
        {"three lines, escaped", pagina,
         {QStringLiteral("uno"), QStringLiteral("dos & tres"), QStringLiteral("#m#")},
         "<div><p class=\"a\"><span class=\"b\"> uno </span></p>"
         "<p class=\"a\"><span class=\"b\"> dos &amp; tres </span></p>"
         "<p class=\"a\"><span class=\"b\"> &#35;m&#35; </span></p></div>"},
        {"every occurrence of the mark",
         "<p x=\"1\"><span>#m#</span></p><p x=\"2\"><span>#m#</span></p>",
         {QStringLiteral("a"), QStringLiteral("b")},
         "<p x=\"1\"><span> a </span></p><p x=\"1\"><span> b </span></p>"
         "<p x=\"2\"><span> a </span></p><p x=\"1\"><span> b </span></p>"},
        {"no paragraph: unchanged", "<div><span>#m#</span></p></div>", {QStringLiteral("a")},
         "<div><span>#m#</span></p></div>"},
        {"a <p> without attributes is no paragraph", "<p><span>#m#</span></p>", {QStringLiteral("a")},
         "<p><span>#m#</span></p>"},
    };
    for (const auto &c : casos) {
        QString p = q(c.pagina);
        RellenarMemo(p, QStringLiteral("m"), c.lineas);
        EXPECT_EQ(s(p), c.esperado) << c.descripcion;
    }
}

TEST(ParrafoDeMarca, FromTheLastParagraphStartToItsEnd)
{
    EXPECT_EQ(s(ParrafoDeMarca(q("<p a><p class=\"x\"><span>#m#</span></p><p b></p>"), q("#m#"))),
              "<p class=\"x\"><span>#m#</span></p>");
    EXPECT_EQ(s(ParrafoDeMarca(q("<p class=\"x\">sin marca</p>"), q("#m#"))), "");
    EXPECT_EQ(s(ParrafoDeMarca(q("<p class=\"x\">#m#"), q("#m#"))), "");
}

TEST(Estilo, TakenAndPutBackAsOneBlock)
{
    QString pagina = q("<head><style>.a{}</style></head><style>.b{}</style>");
    EXPECT_EQ(s(ObtenerEstilo(pagina)), "<style>.a{}</style>");
    PonerEstilo(pagina, q("<style>.c{}</style>"));
    EXPECT_EQ(s(pagina), "<head><style>.c{}</style></head><style>.b{}</style>");

    QString sinBloque = q("<head><style>.a{}</head>");
    EXPECT_EQ(s(ObtenerEstilo(sinBloque)), "");
    PonerEstilo(sinBloque, q("<style>.c{}</style>"));
    EXPECT_EQ(s(sinBloque), "<head><style>.a{}</head>");
}

TEST(GrisCeldaPlantilla, GreysTheRuleOfTheCellsClass)
{
    const char *estilo = "<style>.otra{background-color:#FFFFFF;}.gris{color:#000;background-color:#FFFFFF;"
                         "border:0;background-color:#ABCDEF;}</style>";
    const char *gris = "<style>.otra{background-color:#FFFFFF;}.gris{color:#000;background-color:#EFEFEF;"
                       "border:0;background-color:#ABCDEF;}</style>";
    const struct {
        const char *descripcion;
        const char *estilo;
        const char *pagina;
        const char *esperado;
        const char *marca = "#x#";
    } casos[] = {
        {"value cell", estilo, "<td class=\"otra\">a</td><td class=\"gris\">#x#</td>", gris},
        {"check field cell", estilo,
         "<td class=\"gris\"><campo><name>x</name><type>check</type><value>N</value></campo></td>", gris,
         "<name>x</name><type>check</type>"},
        {"first occurrence decides", estilo, "<td class=\"otra\">#x#</td><td class=\"gris\">#x#</td>",
         "<style>.otra{background-color:#EFEFEF;}.gris{color:#000;background-color:#FFFFFF;"
         "border:0;background-color:#ABCDEF;}</style>"},
        {"no mark", estilo, "<td class=\"gris\">#y#</td>", estilo},
        {"no cell", estilo, "<p class=\"gris\">#x#</p>", estilo},
        {"no class", estilo, "<td style=\"x\">#x#</td>", estilo},
        {"no rule for the class", estilo, "<td class=\"nova\">#x#</td>", estilo},
        {"rule without a background", "<style>.gris{color:#000;}</style>", "<td class=\"gris\">#x#</td>",
         "<style>.gris{color:#000;}</style>"},
    };
    for (const auto &c : casos) {
        QString e = q(c.estilo);
        GrisCeldaPlantilla(e, q(c.pagina), q(c.marca));
        EXPECT_EQ(s(e), c.esperado) << c.descripcion;
    }
}

TEST(ColorCasillaPlantilla, ChangesOnlyTheWhiteRuleOfThatBox)
{
    QString pagina = q(".checkacreSi{background-color:#FFFFFF;width:6em;}.checkacreNo{background-color:#FFFFFF;width:6em;}");
    ColorCasillaPlantilla(pagina, QStringLiteral("acreSi"), QStringLiteral("#EFEFEF"));
    EXPECT_EQ(s(pagina), ".checkacreSi{background-color:#EFEFEF;width:6em;}"
                         ".checkacreNo{background-color:#FFFFFF;width:6em;}");
}

TEST(ImagenEnContenido, ReplacesTheEntrysContent)
{
    const QByteArray jpeg("\xFF\xD8\xFF\xE0jpeg", 8);
    const QString base64 = QString::fromLatin1(jpeg.toBase64());
    const struct {
        const char *descripcion;
        const char *pagina;
        QString esperado;
    } casos[] = {
        {"empty entry", "<r><name>codigobarras.jpg</name><content></content></r>",
         q("<r><name>codigobarras.jpg</name>\r\n<content>") + base64 + q("</content></r>")},
        {"old content and anything between dropped",
         "<r><name>codigobarras.jpg</name> <x/> <content>OLD</content></r>",
         q("<r><name>codigobarras.jpg</name>\r\n<content>") + base64 + q("</content></r>")},
        {"no entry", "<r><name>otra.jpg</name><content></content></r>",
         q("<r><name>otra.jpg</name><content></content></r>")},
        {"no content after the entry", "<r><content></content><name>codigobarras.jpg</name></r>",
         q("<r><content></content><name>codigobarras.jpg</name></r>")},
    };
    for (const auto &c : casos) {
        QString p = q(c.pagina);
        ImagenEnContenido(p, QStringLiteral("codigobarras.jpg"), jpeg);
        EXPECT_EQ(s(p), s(c.esperado)) << c.descripcion;
    }
}
