/*
 * Checks the message lookup DevuelveMensaje against the Catalan library placed in the temporary
 * program folder. Every code in kCodigos must resolve to a real Catalan text. Unknown codes and
 * unsupported languages get fixed answers, and a code containing a letter raises Excepcion. Once
 * the library file is gone, every code yields the library-missing text. The fixture
 * CarpetaProgramaTemporal supplies the folder and ruta(), which the tests use to find and then
 * remove libErrores_ca.so.
 */
#include "CarpetaTemporal.h"

#include "data/Excepcion.h"
#include "form/UMenErr.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class Mensajes : public CarpetaProgramaTemporal {};

// Every code that the validators, the date helpers and their callers produce.
const char *const kCodigos[] = {"1001", "1002", "2003", "2004", "2005", "2006", "2007", "2008", "2009",
                                "2010", "2011", "2013", "2016", "2017", "2018", "2019", "2020", "2022",
                                "2023", "2024"};

} // namespace

TEST_F(Mensajes, CadaCodiTeUnTextCatalaDeLaLlibreria)
{
    // Without the file, every lookup gives the library-missing text, which the contains check
    // below rejects, so the loop would report only that.
    ASSERT_TRUE(QFile::exists(ruta(QStringLiteral("libErrores_ca.so"))));
    for (const char *codigo : kCodigos) {
        const QString texto = DevuelveMensaje(QString::fromLatin1(codigo), QStringLiteral("cat"));
        SCOPED_TRACE(codigo);
        EXPECT_FALSE(texto.isEmpty());
        EXPECT_NE(texto, QStringLiteral("No Definido"));
        // The library-missing text contains this word, so this catches a lookup that fell back to
        // it instead of finding the code.
        EXPECT_FALSE(texto.contains(QStringLiteral("llibreria")));
    }
    // Windows-1252 letters arrive decoded.
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("2010")), QStringLiteral("El codi postal no és correcte. Ha de tenir 5 xifres."));
    // The callers replace these marks with the years.
    EXPECT_TRUE(DevuelveMensaje(QStringLiteral("2018")).endsWith(QStringLiteral("#año")));
    EXPECT_TRUE(DevuelveMensaje(QStringLiteral("2022")).contains(QStringLiteral("#añoa")));
    EXPECT_TRUE(DevuelveMensaje(QStringLiteral("2022")).contains(QStringLiteral("#añob")));
}

TEST_F(Mensajes, CodiDesconegutIIdiomes)
{
    // Without a language argument the answer is Catalan, as the 2010 text above shows; a code the
    // library lacks gets the fixed text No Definido.
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("9999")), QStringLiteral("No Definido"));
    // Spanish answers even a known code with its own library-missing text.
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("2003"), QStringLiteral("es")),
              QStringLiteral("No se encuentra la libreria Errores_sp.dll"));
    // An unsupported language is answered with a fixed text, not raised.
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("2003"), QStringLiteral("fr")), QStringLiteral("Idioma no definido."));
    // A code with a non-digit is raised as Excepcion instead of being answered with No Definido.
    EXPECT_THROW(DevuelveMensaje(QStringLiteral("20a3")), Excepcion);
}

TEST_F(Mensajes, SenseLlibreriaDonaElSeuMissatge)
{
    // Loaded once, then removed: the file of the program folder decides.
    EXPECT_NE(DevuelveMensaje(QStringLiteral("2003")), QStringLiteral("No es troba la llibreria Errores_ca.dll"));
    ASSERT_TRUE(QFile::remove(ruta(QStringLiteral("libErrores_ca.so"))));
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("2003")), QStringLiteral("No es troba la llibreria Errores_ca.dll"));
    // Even an unknown code gets the library-missing text, so a missing library takes precedence
    // over the code lookup.
    EXPECT_EQ(DevuelveMensaje(QStringLiteral("9999")), QStringLiteral("No es troba la llibreria Errores_ca.dll"));
}
