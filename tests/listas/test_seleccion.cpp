// The selection lists' reader.
#include "CarpetaListas.h"

#include "listas/UXMLseleccion.h"

using namespace seleccion;

namespace {

// Builds one column element from five raw byte values, pasted in unescaped in the order name,
// width, export, search, hidden. Tests can therefore pass a non-numeric width or empty flags. The
// bytes must already be in the encoding that the document's declaration names.
QByteArray columna(const char *nombre, const char *tamanyo, const char *exportacion, const char *busqueda,
                   const char *oculto)
{
    return QByteArray("<columna><nombre>") + nombre + "</nombre><tamanyo>" + tamanyo + "</tamanyo><exportacion>"
           + exportacion + "</exportacion><busqueda>" + busqueda + "</busqueda><oculto>" + oculto
           + "</oculto></columna>";
}

// Wraps the columns and rows in the form/config/datos skeleton with CR LF line ends. The
// declaration defaults to windows-1252, and passing an empty one leaves the document with none.
// The config fixes the caption "Entitat", language "cat" and duplicates "S", which the first test
// reads back.
QByteArray documento(const QByteArray &columnas, const QByteArray &filas,
                     const QByteArray &declaracion = R"(<?xml version="1.0" encoding="windows-1252"?>)")
{
    return declaracion + "\r\n<form>\r\n  <config>\r\n    <caption>Entitat</caption>\r\n    <idioma>cat</idioma>\r\n"
           "    <duplicados>S</duplicados>\r\n    <columnas>" + columnas + "</columnas>\r\n  </config>\r\n"
           "  <datos>" + filas + "</datos>\r\n</form>\r\n";
}

} // namespace

// One document covers the config fields, the three flags and width of each column, and rows of
// uneven length.
TEST(Seleccion, ConfiguracioIFilesDelDocument)
{
    // The third column leaves every field empty. The second row has one cell, `<fila/>` has none,
    // and "(vacio)" is plain text that must come back unchanged.
    const TXMLFormType f = Getform(documento(columna("Clau", "40", "S", "N", "S") + columna("Nom", "300", "n", "s", "n")
                                                 + columna("Nota", "", "", "", ""),
                                             "<fila><col>1</col><col>U</col><col>x</col></fila>"
                                             "<fila><col>2</col></fila><fila/>"
                                             "<fila><col>(vacio)</col><col>  amb blancs  </col></fila>"));
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.config.caption, QStringLiteral("Entitat"));
    EXPECT_EQ(f.config.idioma, QStringLiteral("cat"));
    // documento writes "S" for duplicados, so Duplicados() is true here.
    EXPECT_TRUE(f.config.Duplicados());
    ASSERT_EQ(f.config.columnas.size(), 3);
    const TXMLColumnaType &clau = f.config.columnas[0];
    const TXMLColumnaType &nom = f.config.columnas[1];
    const TXMLColumnaType &nota = f.config.columnas[2];
    EXPECT_EQ(nom.nombre, QStringLiteral("Nom"));
    // "N" in any case shows a column; anything else hides it, empty included.
    EXPECT_EQ((std::vector<bool>{clau.Visible(), nom.Visible(), nota.Visible()}), (std::vector<bool>{false, true, false}));
    // Export and search turn on only for the shown "S" and "s"; "n", "N" and empty leave them off,
    // the reverse of how the hidden flag drives Visible().
    EXPECT_EQ((std::vector<bool>{clau.Exportada(), nom.Exportada(), nota.Exportada()}),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ((std::vector<bool>{clau.DeBusqueda(), nom.DeBusqueda(), nota.DeBusqueda()}),
              (std::vector<bool>{false, true, false}));
    // The width is read as an integer from the tamanyo text.
    EXPECT_EQ(nom.Ancho(), 300);
    // A row keeps as many cells as it has, with their blanks.
    EXPECT_EQ(f.datos, (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("U"), QStringLiteral("x")},
                                           {QStringLiteral("2")},
                                           {},
                                           {QStringLiteral("(vacio)"), QStringLiteral("  amb blancs  ")}}));

    // No rows at all is a list like any other.
    const TXMLFormType buida = Getform(documento(columna("Nom", "300", "S", "S", "N"), ""));
    // An empty datos element still parses: ok() holds with zero rows.
    EXPECT_TRUE(buida.ok());
    EXPECT_TRUE(buida.datos.isEmpty());
}

// The same cell text appears in four byte forms, and each must decode to the same string. The
// declaration may use either quote and any letter case, and a document without one is read as
// UTF-8.
TEST(Seleccion, LaCodificacioDeclaradaEsRespecta)
{
    struct Caso {
        const char *que;
        QByteArray declaracion;
        QByteArray texto;  // the bytes of "Col·lectiva 5 €"
    };
    // The Windows-1252 cases spend one byte each on the middle dot and the euro; UTF-8 spends two
    // and three.
    const std::vector<Caso> casos = {
        {"windows-1252", R"(<?xml version="1.0" encoding="windows-1252"?>)", "Col\xb7lectiva 5 \x80"},
        {"Windows-1252 in capitals", R"(<?xml version='1.0' encoding='Windows-1252'?>)", "Col\xb7lectiva 5 \x80"},
        {"UTF-8", R"(<?xml version="1.0" encoding="UTF-8"?>)", "Col\xc2\xb7lectiva 5 \xe2\x82\xac"},
        {"no declaration", "", "Col\xc2\xb7lectiva 5 \xe2\x82\xac"},
    };
    for (const Caso &c : casos) {
        const TXMLFormType f =
            Getform(documento(columna("Nom", "300", "S", "S", "N"), "<fila><col>" + c.texto + "</col></fila>", c.declaracion));
        // The case name leads the message so a failure shows which declaration broke.
        EXPECT_TRUE(f.ok()) << c.que << ": " << f.error.toStdString();
        EXPECT_EQ(f.datos.value(0).value(0), QStringLiteral("Col·lectiva 5 €")) << c.que;
    }
}

// Every faulty document gives ok() false but leido true, because its bytes were there to parse.
// The error holds the reason, and the columns and rows parsed before the fault stay in the result.
TEST(Seleccion, UnDocumentDefectuosDiuPerQueIConservaElQueHaLlegit)
{
    struct Caso {
        const char *que;
        QByteArray xml;
        QString motivo;
        int columnas;  // read before the fault
        int filas;
    };
    // A shown, exported, searchable column of width 300 that is valid on its own, so each case's
    // fault lies elsewhere.
    const QByteArray bona = columna("Nom", "300", "S", "S", "N");
    const QByteArray entera = documento(bona, "<fila><col>A</col></fila><fila><col>B</col></fila>");
    // "cut short" ends at "</datos>", after both rows, so 1 column and 2 rows survive. The bad
    // width sits in the second column, before any row, so 1 column and 0 rows remain. "no config"
    // still keeps its one row.
    const std::vector<Caso> casos = {
        {"cut short", entera.left(entera.indexOf("</datos>")), QStringLiteral("El document s'acaba abans d'hora"), 1, 2},
        {"width of a shown column", documento(bona + columna("Codi", "ample", "N", "N", "N"), "<fila><col>A</col></fila>"),
         QStringLiteral("L'amplada de la columna \"Codi\" no és un nombre enter: \"ample\"."), 1, 0},
        {"another root", "<?xml version=\"1.0\"?><solicitud><config/></solicitud>",
         QStringLiteral("l'element arrel és \"solicitud\""), 0, 0},
        {"no config", "<form><datos><fila><col>A</col></fila></datos></form>",
         QStringLiteral("no té l'element \"config\""), 0, 1},
        {"nested too deep", "<form>" + QByteArray("<a>").repeated(40) + QByteArray("</a>").repeated(40) + "</form>",
         QStringLiteral("elements niats a més de 5 nivells"), 0, 0},
        {"not XML", "\x89PNG\r\n", QStringLiteral("El contingut no és un document XML vàlid"), 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const TXMLFormType f = Getform(c.xml);
        EXPECT_FALSE(f.ok());
        // leido stays true for a parse failure; a file that could not be read sets it false, as
        // the test below shows.
        EXPECT_TRUE(f.leido);
        EXPECT_TRUE(f.error.contains(c.motivo)) << f.error.toStdString();
        EXPECT_EQ(f.config.columnas.size(), c.columnas);
        EXPECT_EQ(f.datos.size(), c.filas);
    }
    // A hidden column's width is never used, whatever it says.
    EXPECT_TRUE(Getform(documento(bona + columna("Clau", "ample", "S", "N", "S"), "")).ok());
}

// The list goes through the full path: listaEnBytes writes it enciphered, and LeerListaSeleccion
// deciphers and parses it. \xf2 is the Windows-1252 byte that the default declaration asks for.
TEST_F(CarpetaListas, LaLlistaEsDesxifraEnMemoria)
{
    listaEnBytes(QStringLiteral("TipoEmpresa"),
                 documento(columna("Entitat jurídica", "380", "S", "S", "N"), "<fila><col>Societat an\xf2nima</col></fila>"));
    const TXMLFormType f = LeerListaSeleccion(QStringLiteral("TipoEmpresa"));
    EXPECT_TRUE(f.ok()) << f.error.toStdString();
    EXPECT_EQ(f.datos, (QList<QStringList>{{QStringLiteral("Societat anònima")}}));
    EXPECT_EQ(ficheros(), QStringList{QStringLiteral("TipoEmpresa.bd")});

    // A file that cannot be read is told apart from a faulty document.
    const TXMLFormType sense = LeerListaSeleccion(QStringLiteral("Serveis"));
    // A missing file leaves leido false, unlike any document that Getform rejects.
    EXPECT_FALSE(sense.leido);
    EXPECT_TRUE(sense.error.contains(QStringLiteral("No s'ha trobat la llista \"Serveis\""))) << sense.error.toStdString();
}

// Lists that no real list resembles, each refused with the list's name and
// the reason, never read on: a caption holding some 59,400 nested elements
// took the reader's recursive text read past the stack.
TEST_F(CarpetaListas, UnaLlistaHostilEsRebutjaAmbElSeuNomIElMotiu)
{
    const QByteArray bona = columna("Nom", "300", "S", "S", "N");
    // Puts a value straight inside the caption of a form with no columns or rows, so the caption
    // is the first content the reader meets.
    const auto dins = [](const QByteArray &valor) {
        return "<form><config><caption>" + valor + "</caption></config></form>";
    };
    struct Caso {
        const char *que;
        QByteArray xml;
        QString motivo;
    };
    // In the first case "<form><config><caption>" takes 23 bytes, so the first `<a>` spans columns
    // 24 to 26. The reported column 26 is the end of that start tag.
    const std::vector<Caso> casos = {
        {"59,400 elements nested in the caption",
         dins(QByteArray("<a>").repeated(59400) + QByteArray("</a>").repeated(59400)),
         QStringLiteral("L'element \"a\" és dins de \"caption\", que només pot tenir text (línia 1, columna 26).")},
        {"markup inside a cell", documento(bona, "<fila><col>A<b>B</b></col></fila>"),
         QStringLiteral("L'element \"b\" és dins de \"col\"")},
        {"nested deeper than the format outside a value",
         documento(bona, "<fila><x><y><z/></y></x></fila>"), QStringLiteral("elements niats a més de 5 nivells")},
        {"an attribute", documento(bona, "<fila><col id=\"1\">A</col></fila>"), QStringLiteral("té atributs")},
        {"UTF-7", documento(bona, "<fila><col>+ZZZZ-</col></fila>", R"(<?xml version="1.0" encoding="UTF-7"?>)"),
         QStringLiteral("declara la codificació \"utf-7\"; aquest format només fa servir UTF-8 o Windows-1252")},
        {"UTF-7 declared after 300 blanks",
         documento(bona, "<fila><col>+ZZZZ-</col></fila>",
                   "<?xml version=\"1.0\"" + QByteArray(300, ' ') + "encoding=\"UTF-7\"?>"),
         QStringLiteral("declara la codificació \"utf-7\"; aquest format només fa servir UTF-8 o Windows-1252")},
        // Read to its last byte: after the list as before it, only blanks,
        // comments and instructions.
        {"text after the list, past 100,000 blanks", documento(bona, "") + QByteArray(100000, ' ') + "x",
         QStringLiteral("El contingut no és un document XML vàlid")},
        {"a DOCTYPE after the list", documento(bona, "") + "<!DOCTYPE form>",
         QStringLiteral("declaració de tipus (DOCTYPE)")},
        {"more elements than the bound",
         documento(bona, "<fila>" + QByteArray("<col/>").repeated(kFormato.elementos) + "</fila>"),
         QStringLiteral("elements, molts més que cap document real")},
    };
    // Each case is written and read as a file, so every error must carry the list's name and path
    // before the reason.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        listaEnBytes(QStringLiteral("Tecnologies"), c.xml);
        const TXMLFormType f = LeerListaSeleccion(QStringLiteral("Tecnologies"));
        EXPECT_FALSE(f.ok());
        EXPECT_TRUE(f.error.startsWith(
            QStringLiteral("La llista \"Tecnologies\" (%1) no es pot fer servir: ").arg(rutaLista(QStringLiteral("Tecnologies")))))
            << f.error.toStdString();
        // The reason stands as the clause after the colon.
        EXPECT_TRUE(f.error.contains(c.motivo, Qt::CaseInsensitive)) << f.error.toStdString();
    }
}

// The reader hands the parser 64 KiB of the document at a time. Whatever
// falls on that boundary, a document gets the verdict it gets anywhere
// else, and a fault is placed where it stands: a "]]>" cut by the boundary
// was read, and a byte that is no UTF-8 was placed at the start of its
// piece ("columna 65536" for a byte at 100,000).
TEST_F(CarpetaListas, UnDocumentTeElMateixVeredicteAllaOnEsTalli)
{
    // The same piece size the reader hands the parser.
    constexpr qsizetype kTrozo = 64 * 1024;
    const QByteArray utf8 = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const QByteArray cp1252 = R"(<?xml version="1.0" encoding="windows-1252"?>)";
    struct Caso {
        const char *que;
        QByteArray celda;
        qsizetype en;                  // the byte of the cell placed at each of `donde`
        std::vector<qsizetype> donde;  // byte offsets in the document
        std::vector<QByteArray> declaraciones;
        QString texto;                 // the cell as read; empty: refused
        qsizetype falta = -1;          // the byte of the cell that the refusal points at
    };
    // Five offsets from three bytes before the boundary to one after it. A sequence of up to four
    // bytes that starts at any of them is cut by the boundary at every split point, or lies wholly
    // on one side.
    const std::vector<qsizetype> vora = {kTrozo - 3, kTrozo - 2, kTrozo - 1, kTrozo, kTrozo + 1};
    // falta picks the byte blamed: 3 is the ">" of "]]>", 6 the ";" closing the entity, and 1 the
    // stray byte. The multi-byte cases list only the offsets that split their character.
    const std::vector<Caso> casos = {
        {"\"]]>\" in text", "a]]>b", 1, vora, {utf8, cp1252}, {}, 3},
        {"an undeclared entity", "a&nada;b", 1, vora, {utf8, cp1252}, {}, 6},
        {"a byte that is no UTF-8", "a\xff" "b", 1, {kTrozo - 1, kTrozo, kTrozo + 1, 100000}, {utf8}, {}, 1},
        {"a character of two bytes cut by the boundary", "a\xc3\xa9" "b", 1, {kTrozo - 1}, {utf8},
         QStringLiteral("aéb")},
        {"a character of three bytes cut by the boundary", "a\xe2\x82\xac" "b", 1, {kTrozo - 2, kTrozo - 1}, {utf8},
         QStringLiteral("a€b")},
        {"a character of four bytes cut by the boundary", "a\xf0\x9f\x98\x80" "b", 1,
         {kTrozo - 3, kTrozo - 2, kTrozo - 1}, {utf8}, QStringLiteral("a\U0001F600b")},
        {"Windows-1252 on the boundary", "a\xe9\x80" "b", 1, {kTrozo - 1, kTrozo}, {cp1252}, QStringLiteral("aé€b")},
    };
    // Every case runs for each of its declarations at each of its offsets.
    for (const Caso &c : casos)
        for (const QByteArray &declaracion : c.declaraciones)
            for (const qsizetype donde : c.donde) {
                SCOPED_TRACE(std::string(c.que) + ", " + declaracion.constData() + ", at " + std::to_string(donde));
                // A comment before the row brings the cell's byte where it must be.
                QByteArray xml = documento(columna("Nom", "300", "S", "S", "N"),
                                           "<!--@--><fila><col>" + c.celda + "</col></fila>", declaracion);
                // The "- 1" accounts for the "@" that the padding replaces.
                const qsizetype celda = xml.indexOf("<fila><col>") + 11 - 1;
                // For example, if `<fila><col>` began at 200, celda is 210. With donde 65536 and
                // en 1 the padding is 65325 bytes, and the cell starts at 211 + 65324 = 65535,
                // which puts its byte 1 at 65536.
                xml.replace(xml.indexOf('@'), 1, QByteArray(donde - celda - c.en, 'v'));
                // Stops the case if the padding arithmetic missed its offset.
                ASSERT_EQ(xml.indexOf("<fila><col>") + 11 + c.en, donde);
                // The list is enciphered and read back through the program's reader, so the 64 KiB
                // pieces apply.
                listaEnBytes(QStringLiteral("Tecnologies"), xml);
                const TXMLFormType f = LeerListaSeleccion(QStringLiteral("Tecnologies"));
                // An empty expected text marks a case that must be refused.
                if (!c.texto.isEmpty()) {
                    EXPECT_TRUE(f.ok()) << f.error.toStdString();
                    EXPECT_EQ(f.datos.value(0).value(0), c.texto);
                    continue;
                }
                // The cell starts at donde - en, so adding the case's falta gives the absolute
                // offset of the blamed byte.
                const qsizetype falta = donde - c.en + c.falta;
                // The line is one more than the newlines before the byte. The column counts from
                // the last newline before it, so a byte five past that newline is column 5.
                const QString lugar = QStringLiteral("no és un document XML vàlid (línia %1, columna %2)")
                                          .arg(xml.left(falta).count('\n') + 1)
                                          .arg(falta - xml.lastIndexOf('\n', falta - 1));
                // On failure both the actual error and the expected position are printed.
                EXPECT_TRUE(f.error.contains(lugar)) << f.error.toStdString() << "\n  not: " << lugar.toStdString();
            }
}
