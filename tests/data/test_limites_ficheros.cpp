// Stored files under hostile or extreme input: documents that no format of
// the program holds, files too large to be real, and writes that the file
// system refuses.
#include "data/AlmacenSolicitudes.h"
#include "data/Configuracion.h"
#include "data/DocumentoCifrado.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/ServicioAlmacen.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "LimiteEscritura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// `profundidad` elements, each inside the one before.
QByteArray anidado(const QByteArray &raiz, int profundidad)
{
    QByteArray xml = kDeclaracion + '<' + raiz + '>';
    for (int i = 1; i < profundidad; ++i)
        xml += "<a>";
    xml += 'x';
    for (int i = 1; i < profundidad; ++i)
        xml += "</a>";
    return xml + "</" + raiz + '>';
}

// A file of that size that takes no room on disk.
void ficheroDisperso(const QString &ruta, qint64 tamano)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(tamano));
}

} // namespace

// ---- hostile documents ------------------------------------------------------

namespace {

// One generated document and what the reader of a format makes of it.
struct Hostil {
    const char *que;
    // The document, given the format (its root, its bounds).
    std::function<QByteArray(const FormatoXml &)> xml;
    // Part of the reason it is refused; empty when it is read.
    QString motivo;
};

QByteArray raiz(const FormatoXml &f, const QByteArray &dentro, const QByteArray &declaracion = kDeclaracion)
{
    return declaracion + '<' + f.raiz + '>' + dentro + "</" + f.raiz + '>';
}

// `n` empty elements, one after the other.
QByteArray vacios(qsizetype n)
{
    return QByteArray("<a/>").repeated(n);
}

// A document of the format with `cola` after its root, far enough after it
// that the parser gets it in another piece than the root's end where the
// format's size allows that.
QByteArray trasLaRaiz(const FormatoXml &f, const QByteArray &cola)
{
    return raiz(f, "<a>x</a>") + "\n" + QByteArray(std::min<qint64>(100000, f.bytes / 2), ' ') + cola;
}

// An XML declaration naming `codificacion` after 300 blanks.
QByteArray declaracionLarga(const QByteArray &codificacion)
{
    return "<?xml version=\"1.0\"" + QByteArray(300, ' ') + "encoding=\"" + codificacion + "\"?>";
}

const Hostil kHostiles[] = {
    // The parser's cost grows with the square of an element's attributes.
    {"an element with as many attributes as fit (20,000 at most)",
     [](const FormatoXml &f) {
         QByteArray xml = kDeclaracion + '<' + f.raiz;
         for (qint64 i = 0; i < std::min<qint64>(20000, f.bytes / 10); ++i)
             xml += " a" + QByteArray::number(i) + "=\"\"";
         return xml + "/>";
     },
     QStringLiteral("té atributs")},
    {"one attribute deep inside", [](const FormatoXml &f) { return raiz(f, "<a><b c='1'>x</b></a>"); },
     QStringLiteral("L'element \"b\" té atributs (línia 1, columna ")},
    // What comes first decides: garbage (a file deciphered with another
    // key) is reported as such, whatever "<" it holds further on.
    {"garbage, then an attribute", [](const FormatoXml &f) { return "\x9C\x03" + raiz(f, "<a b='1'/>", {}); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 1, columna 1)")},
    {"garbage with a byte that is no UTF-8 among its first",
     [](const FormatoXml &f) { return "Ax\xFF" + raiz(f, "<a>x</a>", {}); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 1, columna 1)")},
    {"garbage that begins as a tag", [](const FormatoXml &) { return QByteArray("<a\xFF\x10 b='1'/>"); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 1, columna")},
    {"garbage that begins as a tag with a blank", [](const FormatoXml &) { return QByteArray("<ab c\x93\x01 d='2'>"); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 1, columna")},
    {"an attribute, then a fault", [](const FormatoXml &f) { return raiz(f, "<a b='1'/><c>&mal;</c>"); },
     QStringLiteral("L'element \"a\" té atributs")},
    {"a DOCTYPE with entities",
     [](const FormatoXml &f) {
         return kDeclaracion + "<!DOCTYPE " + f.raiz + " [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]>"
                + raiz(f, QByteArray("<a>&e;</a>").repeated(100), {});
     },
     QStringLiteral("declaració de tipus (DOCTYPE)")},
    // Read, the broken character became U+FFFD, and was written back as "?".
    {"UTF-7 with a broken character",
     [](const FormatoXml &f) { return raiz(f, "<a>x+ZZZZ-y</a>", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>"); },
     QStringLiteral("declara la codificació \"utf-7\"; aquest format només fa servir UTF-8")},
    {"Latin-1",
     [](const FormatoXml &f) { return raiz(f, "<a>caf\xe9</a>", "<?xml version='1.0' encoding='ISO-8859-1'?>"); },
     QStringLiteral("declara la codificació \"iso-8859-1\"")},
    // However long the declaration, its encoding is the one checked.
    {"UTF-7 declared after 300 blanks",
     [](const FormatoXml &f) { return raiz(f, "<a>x+ZZZZ-y</a>", declaracionLarga("UTF-7")); },
     QStringLiteral("declara la codificació \"utf-7\"; aquest format només fa servir UTF-8")},
    {"UTF-16",
     [](const FormatoXml &f) {
         const QString text = QString::fromUtf8(raiz(f, "<a>x</a>", {}));
         return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
     },
     QStringLiteral("no està escrit en UTF-8")},
    {"broken UTF-8", [](const FormatoXml &f) { return raiz(f, "<a>x\xC3y\xFF</a>"); },
     QStringLiteral("El contingut no és un document XML vàlid")},
    {"one level deeper than the format",
     [](const FormatoXml &f) { return raiz(f, QByteArray("<a>").repeated(f.profundidad) + QByteArray("</a>").repeated(f.profundidad)); },
     QStringLiteral("elements niats a més de")},
    // Deep enough to overflow the stack of a reader that recurses.
    {"as many levels as fit (200,000 at most)",
     [](const FormatoXml &f) {
         const qsizetype n = std::min<qint64>(200000, f.bytes / 8);
         return raiz(f, QByteArray("<a>").repeated(n) + QByteArray("</a>").repeated(n));
     },
     QStringLiteral("elements niats a més de")},
    {"one element more than the bound", [](const FormatoXml &f) { return raiz(f, vacios(f.elementos)); },
     QStringLiteral("elements, molts més que cap document real")},
    {"another format's root", [](const FormatoXml &) { return kDeclaracion + "<form><cabecera/></form>"; },
     QStringLiteral("l'element arrel és \"form\"")},
    // A document is read to its last byte: after the root, as before it,
    // only blanks, comments and instructions.
    {"text after the root", [](const FormatoXml &f) { return trasLaRaiz(f, "x"); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 2, columna ")},
    {"another element after the root", [](const FormatoXml &f) { return trasLaRaiz(f, "<!-- -->\n<a>x</a>"); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 3, columna ")},
    {"a DOCTYPE after the root", [](const FormatoXml &f) { return trasLaRaiz(f, "<!DOCTYPE a>"); },
     QStringLiteral("declaració de tipus (DOCTYPE) a la línia 2, columna ")},
    {"an attribute after the root", [](const FormatoXml &f) { return trasLaRaiz(f, "<a b='1'/>"); },
     QStringLiteral("L'element \"a\" té atributs (línia 2, columna ")},
    {"a declaration after the root", [](const FormatoXml &f) { return trasLaRaiz(f, kDeclaracion); },
     QStringLiteral("El contingut no és un document XML vàlid (línia 2, columna ")},
    {"a comment left open after the root", [](const FormatoXml &f) { return trasLaRaiz(f, "<!-- x"); },
     QStringLiteral("El document s'acaba abans d'hora")},
    // Admitted: at the bounds, and markup that only looks like attributes.
    {"as deep as the format",
     [](const FormatoXml &f) {
         return raiz(f, QByteArray("<a>").repeated(f.profundidad - 1) + QByteArray("</a>").repeated(f.profundidad - 1));
     },
     {}},
    {"as many elements as the bound", [](const FormatoXml &f) { return raiz(f, vacios(f.elementos - 1)); }, {}},
    {"tags in comments, CDATA, instructions and text",
     [](const FormatoXml &f) {
         return kDeclaracion + "<!-- <a b=\"c\"> --><?pi <a b=\"c\"> ?>"
                + raiz(f, "<a><![CDATA[<x y=\"z\">]]>&lt;x y=\"z\"&gt; <!--<x y=''>--></a>", {});
     },
     {}},
    {"blanks inside tags, a byte order mark",
     [](const FormatoXml &f) { return "\xEF\xBB\xBF" + raiz(f, "<a\r\n\t/><b >x</b >"); }, {}},
    {"no declaration", [](const FormatoXml &f) { return raiz(f, "<a>x</a>", {}); }, {}},
    {"UTF-8 declared after 300 blanks", [](const FormatoXml &f) { return raiz(f, "<a>x</a>", declaracionLarga("UTF-8")); },
     {}},
    {"blanks, comments and instructions after the root",
     [](const FormatoXml &f) { return trasLaRaiz(f, "<!-- <a b='c'> -->\r\n<?pi x?>\t\n"); }, {}},
};

} // namespace

TEST(LectorXmlHostiles, EachFormatRefusesWhatItNeverHoldsAndReadsUpToItsBounds)
{
    for (const FormatoXml *formato : {&AlmacenSolicitudes::kFormato, &Configuracion::kFormato}) {
        for (const Hostil &h : kHostiles) {
            SCOPED_TRACE(std::string(formato->raiz) + ": " + h.que);
            const QByteArray xml = h.xml(*formato);
            ASSERT_LE(xml.size(), formato->bytes);
            const QString mensaje = textoExcepcion([&] { XmlPlano::parsear(xml, *formato); });
            if (h.motivo.isEmpty())
                EXPECT_EQ(mensaje, QStringLiteral("(no exception)"));
            else
                EXPECT_TRUE(mensaje.contains(h.motivo)) << mensaje.toStdString();
        }
    }
}

TEST(LectorXmlHostiles, WhatADocumentAtTheBoundsHoldsIsReadWhole)
{
    const FormatoXml &f = AlmacenSolicitudes::kFormato;
    const QDomDocument d = XmlPlano::parsear(anidado(f.raiz, f.profundidad), f);
    QDomElement e = d.documentElement();
    int niveles = 1;
    while (!e.firstChildElement().isNull()) {
        e = e.firstChildElement();
        ++niveles;
    }
    EXPECT_EQ(niveles, f.profundidad);
    EXPECT_EQ(e.text(), QStringLiteral("x"));
    // The parser gets a large document a piece at a time: characters of one
    // to four bytes that straddle the pieces come back whole.
    const QString valor = QStringLiteral("a\u00e9\u20ac\U0001D11E").repeated(40000);
    const QDomDocument gran = XmlPlano::parsear(raiz(f, "<a>" + valor.toUtf8() + "</a>"), f);
    EXPECT_EQ(gran.documentElement().firstChildElement().text(), valor);
    // Text split by comments and CDATA sections is one text, not a node for
    // each piece (a piece costs a node's memory, which no bound on the
    // elements would limit).
    const QDomDocument partido = XmlPlano::parsear(raiz(f, "<a>" + QByteArray("x<!---->y<![CDATA[z]]>").repeated(20000) + "</a>"), f);
    const QDomElement a = partido.documentElement().firstChildElement();
    EXPECT_EQ(a.childNodes().count(), 1);
    EXPECT_EQ(a.text(), QStringLiteral("xyz").repeated(20000));
    // Only the settings' root reads as settings, and the other way round.
    EXPECT_THROW(XmlPlano::parsear(raiz(f, {}), Configuracion::kFormato), ExcepcionOtroDocumento);
    EXPECT_THROW(XmlPlano::parsear(raiz(Configuracion::kFormato, {}), f), ExcepcionOtroDocumento);
}

class DocumentosLimitesTest : public CarpetaProgramaTemporal {};

// An application and the settings that nest deeper than any real one are
// refused with the reason, and the file stays as it is.
TEST_F(DocumentosLimitesTest, DeeplyNestedStoredDocumentsAreRefused)
{
    TCrypto crypto;
    const QString aplicacion = AlmacenSolicitudes::RutaFichero(QStringLiteral("profunda"));
    const QByteArray cifradaAplicacion = crypto.EncriptarStream(anidado("solicitud", 60000));
    escribirTodo(aplicacion, cifradaAplicacion);
    const QByteArray cifradaAjustes = crypto.EncriptarStream(anidado("ini", 5000));
    escribirTodo(Configuracion::RutaFichero(), cifradaAjustes);

    const QString mensajeAplicacion = textoExcepcion([&] { AlmacenSolicitudes::Leer(aplicacion); });
    EXPECT_TRUE(mensajeAplicacion.contains(QStringLiteral("elements niats a més de 10 nivells"))) << mensajeAplicacion.toStdString();
    const QString mensajeAjustes = textoExcepcion([] { Configuracion::Leer(); });
    EXPECT_TRUE(mensajeAjustes.contains(QStringLiteral("elements niats a més de 3 nivells"))) << mensajeAjustes.toStdString();
    EXPECT_EQ(leerTodo(aplicacion), cifradaAplicacion);
    EXPECT_EQ(leerTodo(Configuracion::RutaFichero()), cifradaAjustes);
}

// A stored document in an encoding its format does not use, however long
// its declaration, is refused: a character it could not carry would come
// back changed ("?") in the next write. So is one with anything but blanks,
// comments and instructions after its root. Duplicate and the settings'
// edit write nothing, and both files stay.
TEST_F(DocumentosLimitesTest, DocumentsInAnotherEncodingOrWithMoreAfterTheRootAreRefusedAndNeverWrittenBack)
{
    struct Caso {
        const char *que;
        QByteArray declaracion;
        // After the root (the settings get what their 64 KiB allow of it).
        QByteArray cola;
        QString motivo;
    };
    const QByteArray blancos(40000, ' ');
    const Caso casos[] = {
        {"UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>", {}, QStringLiteral("codificació \"utf-7\"")},
        {"UTF-7 after 300 blanks", declaracionLarga("UTF-7"), {}, QStringLiteral("codificació \"utf-7\"")},
        {"text after the root", kDeclaracion, blancos + blancos + "x", QStringLiteral("no és un document XML vàlid")},
        {"a DOCTYPE after the root", kDeclaracion, "\n<!DOCTYPE x>", QStringLiteral("declaració de tipus (DOCTYPE)")},
    };
    TCrypto crypto;
    const QString aplicacion = AlmacenSolicitudes::RutaFichero(QStringLiteral("utf7"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const QByteArray ajustes = crypto.EncriptarStream(
            c.declaracion + "<ini><proxy><server>proxy+ZZZZ-x</server></proxy></ini>" + c.cola.right(Configuracion::kFormato.bytes / 2));
        escribirTodo(Configuracion::RutaFichero(), ajustes);
        const QByteArray cifrada = crypto.EncriptarStream(
            c.declaracion
            + "<solicitud><cabecera><versionform>KLB19</versionform><versionproy>09/07/2019</versionproy>"
              "</cabecera><datos><campos><campo><nombre>solemp</nombre><valor>+ZZZZ-</valor></campo></campos>"
              "</datos></solicitud>"
            + c.cola);
        escribirTodo(aplicacion, cifrada);

        const QString mensajeAjustes = textoExcepcion(
            [] { Configuracion::Modificar([](const TXMLIniType &ini) { ini.java().setValor(QStringLiteral("/j")); }); });
        EXPECT_TRUE(mensajeAjustes.contains(c.motivo)) << mensajeAjustes.toStdString();
        const ServicioAlmacen::Resultado duplicada = ServicioAlmacen::Duplicar(QStringLiteral("utf7"));
        EXPECT_EQ(duplicada.estado, ServicioAlmacen::Estado::Fallo);
        EXPECT_TRUE(duplicada.causa.contains(c.motivo)) << duplicada.causa.toStdString();

        EXPECT_EQ(leerTodo(Configuracion::RutaFichero()), ajustes);
        EXPECT_EQ(leerTodo(aplicacion), cifrada);
        EXPECT_EQ(QDir(AlmacenSolicitudes::RutaCarpeta({})).entryList(QDir::Files), QStringList{QStringLiteral("utf7.mrx")});
    }
}

// ---- size ----------------------------------------------------------------

TEST_F(DocumentosLimitesTest, FilesLargerThanTheLimitAreRefusedBeforeTheyAreRead)
{
    const QString aplicacion = AlmacenSolicitudes::RutaFichero(QStringLiteral("enorme"));
    struct Caso {
        QString ruta;
        const FormatoXml &formato;
        qint64 tamano;
        bool demasiado;
    };
    const Caso casos[] = {
        // At the limit the file is read (and found not to be XML).
        {aplicacion, AlmacenSolicitudes::kFormato, AlmacenSolicitudes::kFormato.bytes, false},
        {aplicacion, AlmacenSolicitudes::kFormato, AlmacenSolicitudes::kFormato.bytes + 1, true},
        {Configuracion::RutaFichero(), Configuracion::kFormato, Configuracion::kFormato.bytes, false},
        {Configuracion::RutaFichero(), Configuracion::kFormato, Configuracion::kFormato.bytes + 1, true},
        // Sparse: no room on disk, and never read.
        {aplicacion, AlmacenSolicitudes::kFormato, qint64(256) << 20, true},
        {Configuracion::RutaFichero(), Configuracion::kFormato, qint64(256) << 20, true},
    };
    for (const Caso &c : casos) {
        ficheroDisperso(c.ruta, c.tamano);
        const QString mensaje = textoExcepcion([&] { DocumentoCifrado::Leer(c.ruta, c.formato); });
        EXPECT_EQ(mensaje.contains(QStringLiteral("és massa gran")), c.demasiado)
            << c.tamano << ": " << mensaje.toStdString();
        EXPECT_NE(mensaje, QStringLiteral("(no exception)"));
        EXPECT_EQ(QFileInfo(c.ruta).size(), c.tamano);
    }
    const QString mensaje = textoExcepcion([] { Configuracion::Leer(); });
    EXPECT_TRUE(mensaje.contains(QStringLiteral("és massa gran"))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.contains(Configuracion::RutaFichero())) << mensaje.toStdString();
}

// ---- writes the file system refuses ---------------------------------------

// A write that runs out of room part way (as on a full disk) says why, in
// plain Catalan, and leaves the previous file whole and nothing beside it.
TEST(FicheroSeguroLimites, AWriteThatRunsOutOfRoomGivesTheSystemsReason)
{
    struct Caso {
        qsizetype datos;
        rlim_t limite;
    };
    // Smaller and larger than the writer's buffer.
    const Caso casos[] = {{10000, 4096}, {200000, 65536}};
    const QString motivo = QStringLiteral(": el fitxer supera la mida màxima que admet el sistema.");
    for (const Caso &c : casos) {
        QTemporaryDir dir;
        const QString fichero = dir.filePath(QStringLiteral("a.mrx"));
        escribirTodo(fichero, "anterior");
        QString mensaje;
        {
            const LimiteEscritura limite(c.limite);
            mensaje = textoExcepcion([&] { escribirFicheroAtomico(fichero, QByteArray(c.datos, 'n')); });
        }
        // One language: no Spanish prefix, no English reason.
        EXPECT_EQ(mensaje, QStringLiteral("No s'ha pogut escriure el fitxer \"%1\"").arg(fichero) + motivo)
            << c.datos << ": " << mensaje.toStdString();
        EXPECT_EQ(leerTodo(fichero), "anterior");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.mrx")});
    }
}
