/*
 * Tests the request document model, its hash rule, the encrypted request store, the flat XML
 * writer and the settings file, using only their public calls. Request tests build a document with
 * NuevaSolicitud, reach its elements through the Getsolicitud accessors and compare the flat
 * serialization with literal strings. Store and settings tests run in the temporary program folder
 * of CarpetaProgramaTemporal, write files and read them back. Each failing read must throw
 * Excepcion and leave the file's bytes as they were. The hash is checked against a digest made by
 * a separate python3 process.
 */
#include "data/AlmacenSolicitudes.h"
#include "data/Configuracion.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/NodoXML.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gmock/gmock.h>

namespace {

// SHA-256 of the Windows-1252 bytes of a text, computed outside the program.
QString sha256Cp1252Externo(const QString &texto)
{
    // The script decodes stdin as UTF-8 and encodes it as cp1252 with 'replace', so any unmappable
    // character becomes "?". It then prints the uppercase hex SHA-256. If python3 cannot run, the
    // output is empty, and the caller's 64-character assertion stops the test.
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"), QStringLiteral("import hashlib,sys;print(hashlib.sha256(sys.stdin.buffer.read()"
                                                  ".decode('utf-8').encode('cp1252','replace')).hexdigest().upper())")});
    p.write(texto.toUtf8());
    // Closing stdin gives the script's read() its end of input; without it the process would wait
    // and waitForFinished would block until its timeout.
    p.closeWriteChannel();
    p.waitForFinished();
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

// Only the root element is serialized, with no declaration, so the literal comparisons never
// include the XML header.
QString xml(const QDomDocument &d)
{
    return XmlPlano::serializar(d.documentElement());
}

} // namespace

TEST(SolicitudTest, NewDocumentHoldsTheHeaderOnly)
{
    const QDomDocument d = NuevaSolicitud();
    EXPECT_EQ(xml(d), QStringLiteral("<solicitud><cabecera><versionform>KLB19</versionform>"
                                     "<versionproy>09/07/2019</versionproy><version>1.0</version>"
                                     "<hash/><estado/><codigoMERIX/></cabecera></solicitud>"));
    // The declaration comes straight before the root, with no line break between them.
    EXPECT_TRUE(XmlPlano::documentoUtf8(d).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><solicitud>"));
}

TEST(SolicitudTest, ElementsAppearInTheOrderOfFirstUse)
{
    QDomDocument d = NuevaSolicitud();
    TXMLSolicitudType s = Getsolicitud(d);
    // Reading a missing element creates it, empty, at the end of its parent.
    EXPECT_EQ(s.datos().campos().Count(), 0);
    // Called only for its side effect: tablas is created here, right after campos, so later Add
    // calls fill existing elements and do not change their order.
    s.datos().tablas();
    TXMLCampoType c = s.datos().campos().Add();
    c.setNombre(QStringLiteral("soldni"));
    c.setValor(QStringLiteral("12345678Z"));
    TXMLFilaType f = s.datos().tablas().Add().filas().Add();
    f.Add(QStringLiteral("a"));
    // An empty value still adds a column, written in the short form <columna/>, so Count is 2.
    f.Add(QString());
    EXPECT_TRUE(xml(d).endsWith(QStringLiteral(
        "</cabecera><datos><campos><campo><nombre>soldni</nombre><valor>12345678Z</valor></campo></campos>"
        "<tablas><tabla><filas><fila><columna>a</columna><columna/></fila></filas></tabla></tablas></datos></solicitud>")));
    EXPECT_EQ(f.Count(), 2);
    EXPECT_EQ(f.Get_Item(0), QStringLiteral("a"));
}

TEST(SolicitudTest, CollectionsInsertDeleteAndRefuseBadIndexes)
{
    QDomDocument d = NuevaSolicitud();
    TXMLCamposType campos = Getsolicitud(d).datos().campos();
    campos.Add().setNombre(QStringLiteral("b"));
    // Insert(0) places "a" before "b". After the next Add the list is a, b, c, and Delete(2)
    // removes "c".
    campos.Insert(0).setNombre(QStringLiteral("a"));
    campos.Add().setNombre(QStringLiteral("c"));
    campos.Delete(2);
    ASSERT_EQ(campos.Count(), 2);
    EXPECT_EQ(campos.Get_Item(0).nombre(), QStringLiteral("a"));
    EXPECT_EQ(campos.Get_Item(1).nombre(), QStringLiteral("b"));
    // An index equal to Count is refused like a negative one; Delete and Insert also throw on -1.
    EXPECT_THROW(campos.Get_Item(2), Excepcion);
    EXPECT_THROW(campos.Delete(-1), Excepcion);
    EXPECT_THROW(campos.Insert(-1), Excepcion);
    campos.Clear();
    EXPECT_EQ(campos.Count(), 0);
}

// One value, and a document far longer than the pieces its text is hashed
// in, with characters outside Windows-1252 (one of two halves among them)
// all along it.
TEST(SolicitudTest, HashRuleMatchesAnIndependentDigest)
{
    const QString valor = QStringLiteral("Cooperativa l'Àliga · 3 € <&> 漢");
    // Even indexes also carry an emoji, which is a surrogate pair in UTF-16, and a CR LF. With
    // 3000 fields these land throughout the long text.
    for (const int campos : {1, 3000}) {
        SCOPED_TRACE(campos);
        QDomDocument d = NuevaSolicitud();
        TXMLSolicitudType s = Getsolicitud(d);
        // A stale hash is stored first to show that the stored value does not enter the digest.
        s.cabecera().setHash(QStringLiteral("OLD"));
        for (int i = 0; i < campos; ++i) {
            TXMLCampoType c = s.datos().campos().Add();
            c.setNombre(QStringLiteral("nom"));
            c.setValor(i % 2 ? valor : valor + QStringLiteral(" 😀\r\n"));
        }

        const QString hash = CalcularHashSolicitud(s);

        // The external digest is taken with the hash emptied to <hash/>. A match therefore shows
        // that CalcularHashSolicitud hashes the document as if its hash were empty.
        s.cabecera().setHash(QString());
        const QString esperado = sha256Cp1252Externo(xml(d));
        ASSERT_EQ(esperado.size(), 64);
        EXPECT_EQ(hash, esperado);
        // Storing the hash and reading it back returns the same 64-character uppercase string.
        s.cabecera().setHash(hash);
        EXPECT_EQ(s.cabecera().hash(), esperado);
        // The character outside Windows-1252 is hashed as "?" but stored as it is.
        EXPECT_TRUE(xml(d).contains(QStringLiteral("漢")));
    }
}

class AlmacenTest : public CarpetaProgramaTemporal {};

TEST_F(AlmacenTest, ValuesSurviveAWriteAndReadByteForByte)
{
    // The values include surrounding spaces, CR LF, markup characters, tabs and non-Latin-1 text,
    // all of which must come back unchanged after the file round trip.
    const QStringList valores{QStringLiteral("  "), QStringLiteral("línia 1\r\nlínia 2"), QStringLiteral("a<b>&c\"d'e"),
                              QStringLiteral("\tx\n"), QStringLiteral("Sol·licitud €")};
    QDomDocument d = NuevaSolicitud();
    TXMLCamposType campos = Getsolicitud(d).datos().campos();
    for (const QString &v : valores)
        campos.Add().setValor(v);
    const QString hash = CalcularHashSolicitud(Getsolicitud(d));

    const QString ruta = AlmacenSolicitudes::RutaFichero(QStringLiteral("prova"));
    AlmacenSolicitudes::Escribir(ruta, d);
    QDomDocument leido = AlmacenSolicitudes::Leer(ruta);

    TXMLCamposType leidos = Getsolicitud(leido).datos().campos();
    ASSERT_EQ(leidos.Count(), valores.size());
    for (int i = 0; i < valores.size(); ++i)
        EXPECT_EQ(leidos.Get_Item(i).valor(), valores[i]) << i;
    EXPECT_EQ(xml(leido), xml(d));
    // Unchanged data hashes the same after a reload.
    EXPECT_EQ(CalcularHashSolicitud(Getsolicitud(leido)), hash);
    // Nothing in the clear is left beside the file.
    EXPECT_EQ(QDir(ruta.section(QLatin1Char('/'), 0, -2)).entryList(QDir::Files), QStringList{QStringLiteral("prova.mrx")});
}

// The measure of a document is what the writer writes: each element once,
// each byte of its text escaped and in UTF-8, empty elements short.
TEST(XmlPlanoTest, LaMesuraEsLaDeLEscriptura)
{
    struct Cas {
        const char *nom;
        QString text;
    };
    const Cas casos[] = {
        {"buit", {}},
        {"ascii", QStringLiteral("abc")},
        {"escapats", QStringLiteral("a&b<c>d\re\"f'g")},
        {"llatins i euro", QStringLiteral("Sol·licitud àç €")},
        {"fora del pla bàsic", QStringLiteral("\U0001D11E i \U0001F600")},
        {"marques", QStringLiteral("e\u0301\u0301\u200D")},
    };
    for (const Cas &c : casos) {
        SCOPED_TRACE(c.nom);
        QDomDocument d;
        QDomElement arrel = d.createElement(QStringLiteral("solicitud"));
        d.appendChild(arrel);
        QDomElement fill = d.createElement(QStringLiteral("valor"));
        arrel.appendChild(fill);
        setTextoElemento(fill, c.text);
        arrel.appendChild(d.createElement(QStringLiteral("buit")));
        const XmlPlano::Medida m = XmlPlano::medir(arrel);
        // The three elements are solicitud, valor and the empty buit.
        EXPECT_EQ(m.elementos, 3);
        // The measured bytes plus the fixed declaration size must equal the whole UTF-8 document,
        // so medir and documentoUtf8 cannot disagree.
        EXPECT_EQ(m.bytes + XmlPlano::kBytesDeclaracion, XmlPlano::documentoUtf8(d).size());
        // The expected size of valor is built from the piecewise helpers: the short form for empty
        // text, otherwise the open and close tags around the escaped byte count of the text.
        const qint64 valor = c.text.isEmpty() ? XmlPlano::bytesElementoVacio(u"valor")
                                              : XmlPlano::bytesElemento(u"valor", XmlPlano::bytesTexto(c.text));
        EXPECT_EQ(valor, XmlPlano::serializar(fill).toUtf8().size());
    }
}

TEST_F(AlmacenTest, IndentedFilesReadTheirLeavesAsWritten)
{
    TCrypto crypto;
    // Indentation and line breaks sit between elements, while the hash leaf holds a single space.
    // Leer must drop the first and keep the second.
    const QByteArray plano = "<?xml version=\"1.0\"?>\n<solicitud>\n  <cabecera>\n    <hash> </hash>\n  </cabecera>\n</solicitud>\n";
    const QString fichero = ruta(QStringLiteral("Sol·licituds/sangrada.mrx"));
    // The file is encrypted and written directly, without Escribir, so Leer receives the
    // indentation exactly as given.
    escribirTodo(fichero, crypto.EncriptarStream(plano));
    QDomDocument d = AlmacenSolicitudes::Leer(fichero);
    EXPECT_EQ(xml(d), QStringLiteral("<solicitud><cabecera><hash> </hash></cabecera></solicitud>"));
}

TEST_F(AlmacenTest, DamagedFilesGiveAClearErrorAndStayAsTheyAre)
{
    TCrypto crypto;
    const QByteArray bueno = crypto.EncriptarStream(XmlPlano::documentoUtf8(NuevaSolicitud()));
    // A second key gives a well-formed encryption that Leer cannot decode with its own key.
    TCrypto otra(QByteArrayLiteral("una altra clau de cinquanta caracters per a proves"));
    // The cases are an empty file, 10 bytes, the first half of a good file, the other key, and 300
    // copies of one byte.
    const struct {
        const char *nombre;
        QByteArray contenido;
    } casos[] = {
        {"buit", QByteArray()},
        {"curt", bueno.left(10)},
        {"tallat", bueno.left(bueno.size() / 2)},
        {"altra_clau", otra.EncriptarStream(XmlPlano::documentoUtf8(NuevaSolicitud()))},
        {"soroll", QByteArray(300, '\x5a')},
    };
    for (const auto &c : casos) {
        const QString fichero = ruta(QStringLiteral("Sol·licituds/%1.mrx").arg(QLatin1String(c.nombre)));
        escribirTodo(fichero, c.contenido);
        try {
            AlmacenSolicitudes::Leer(fichero);
            ADD_FAILURE() << c.nombre << " was read";
        } catch (const Excepcion &e) {
            EXPECT_FALSE(e.mensaje().isEmpty()) << c.nombre;
        }
        // Leer must not rewrite, delete or repair a file it refuses.
        EXPECT_EQ(leerTodo(fichero), c.contenido) << c.nombre;
    }
    // A file that does not exist is refused too.
    EXPECT_THROW(AlmacenSolicitudes::Leer(ruta(QStringLiteral("Sol·licituds/no_hi_es.mrx"))), Excepcion);
}

class ConfiguracionTest : public CarpetaProgramaTemporal {};

TEST_F(ConfiguracionTest, InstalledSettingsAreReadable)
{
    // The test relies on the fixture's program folder already holding a settings file.
    ASSERT_TRUE(Configuracion::Existe());
    QDomDocument d = Configuracion::Leer();
    const TXMLIniType ini = Getini(d);
    EXPECT_EQ(ini.proxy().activo(), QStringLiteral("no"));
    EXPECT_EQ(ini.servlet().modo(), QStringLiteral("False"));
    EXPECT_FALSE(ini.servlet().procesar().isEmpty());
}

TEST_F(ConfiguracionTest, ChangingOneLeafKeepsEveryOtherValue)
{
    QDomDocument antes = Configuracion::Leer();
    // The change is written through Escribir first, so the next step must keep a value it did not
    // set itself.
    Getini(antes).servlet().setRegistrar(QStringLiteral("/registre"));
    Configuracion::Escribir(antes);

    // Modificar reads the settings, hands the ini root to the callback and writes the result back.
    Configuracion::Modificar([](const TXMLIniType &ini) { ini.java().setValor(QStringLiteral("/usr/bin/java")); });

    QDomDocument despues = Configuracion::Leer();
    // The same java change is applied to the earlier copy. Equal serializations then show that
    // Modificar kept the registrar value and every other node.
    Getini(antes).java().setValor(QStringLiteral("/usr/bin/java"));
    EXPECT_EQ(xml(despues), xml(antes));
    // No plain copy of the settings is left in the program folder.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("conf.xml"))));
}

TEST_F(ConfiguracionTest, MissingSettingsFileRaises)
{
    // With the file removed, both Leer and Modificar must throw, and Modificar must not create the
    // file.
    QFile::remove(Configuracion::RutaFichero());
    EXPECT_FALSE(Configuracion::Existe());
    EXPECT_THROW(Configuracion::Leer(), Excepcion);
    EXPECT_THROW(Configuracion::Modificar([](const TXMLIniType &) {}), Excepcion);
    EXPECT_FALSE(QFile::exists(Configuracion::RutaFichero()));
}

TEST_F(ConfiguracionTest, ASettingsFileHoldingAnotherDocumentIsRefusedAndKept)
{
    // A valid document whose root is solicitud is written where the settings belong.
    QDomDocument otro;
    otro.appendChild(otro.createElement(QStringLiteral("solicitud")));
    Configuracion::Escribir(otro);
    const QByteArray antes = leerTodo(Configuracion::RutaFichero());

    // Leer checks the root and reports, in Catalan, that the file is not a settings file.
    EXPECT_THAT(mensajeDe([] { Configuracion::Leer(); }), ::testing::HasSubstr("no és un fitxer de configuració"));
    EXPECT_THROW(Configuracion::Modificar([](const TXMLIniType &ini) { ini.proxy().setActivo(QStringLiteral("si")); }),
                 Excepcion);
    // The refused Modificar never wrote the callback's change, so the file's bytes are unchanged.
    EXPECT_EQ(leerTodo(Configuracion::RutaFichero()), antes);
}
