#include "export/TXMLPLECS.h"

#include "data/Cp1252.h"
#include "data/DIMime.h"
#include "data/Excepcion.h"
#include "data/UUtilB64.h"
#include "AyudaPruebas.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string s(const QString &texto)
{
    return texto.toStdString();
}

std::string b(const QByteArray &bytes)
{
    return bytes.toStdString();
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

const QByteArray kDecl = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>";

// The part of every package after its pages.
QByteArray colaSinAnexos()
{
    return "<procedure></procedure>\r\n"
           "<workflow>\r\n"
           "</workflow>\r\n"
           "<instance>\r\n"
           "</instance>\r\n"
           "<attachments>\r\n"
           "</attachments>\r\n"
           "<security>\r\n"
           " <signatures>\r\n"
           " </signatures>\r\n"
           "</security>\r\n"
           "</plecs>\r\n";
}

// Bytes that use every value, with the XML special characters among them.
QByteArray bytesInforme()
{
    QByteArray datos = "%PDF-1.4 <&> ";
    for (int i = 0; i < 256; ++i)
        datos.append(static_cast<char>(i));
    return datos;
}

const QString kPagina1 = QStringLiteral(
    "<plec><name>pag1</name><label>Sol·licitud — 1.000 € · ő</label>"
    "<content><p class=\"t\">Dades &amp; més: a&lt;b, l'empresa, ő i 😀</p></content></plec>");
const QString kPagina2 = QStringLiteral(
    "<plec><name>pag2</name><body>Línia 1\r\nLínia 2 · €</body></plec>");
const QString kNombreInforme = QStringLiteral("Memòria tècnica d'empresa (v2)·€.pdf");
const QString kNombreRaro = QStringLiteral("a<b>&c ő.txt");

// A package as the print and the submission build it: pages with Catalan
// text, characters inside and outside Windows-1252, and attachments of both
// readable encodings.
std::unique_ptr<TXMLPLECS> paqueteCompleto()
{
    auto p = TXMLPLECS::Create();
    p->AnadirDocumento(kPagina1);
    p->AnadirDocumento(QString::fromLatin1(kDecl) + kPagina2);
    p->AnadirAnexo(kNombreInforme, ComprimirBase64(bytesInforme()), codZlibB64);
    p->AnadirAnexo(QStringLiteral("xmlmerix.xml"),
                   ComprimirBase64(QStringLiteral("<dades>Sol·licitant €</dades>").toUtf8()), codZlibB64);
    p->AnadirAnexo(kNombreRaro, CadenaABase64("<&> dades"), codB64);
    return p;
}

QByteArray decodificar(const QByteArray &guardado, TCodificacionPLECS codificacion)
{
    switch (codificacion) {
    case codTextoPlano: return guardado;
    case codB64: return DecodificarBase64(QString::fromLatin1(guardado));
    case codZlib: return detalle::descomprimirZlib(guardado, kLimiteDescompresion);
    case codZlibB64: return DescomprimirBase64(QString::fromLatin1(guardado));
    }
    return {};
}

TEST(TXMLPLECS, NuevoPaqueteEsLaDeclaracionYLasSeccionesVacias)
{
    const auto p = TXMLPLECS::Create();
    EXPECT_EQ(p->NumDocumentos(), 0);
    EXPECT_EQ(p->NumAnexos(), 0);
    EXPECT_EQ(p->Instancia(), nullptr);
    EXPECT_EQ(b(p->GenerarXML()), b(kDecl + "\r\n<plecs>\r\n" + colaSinAnexos()));
}

TEST(TXMLPLECS, PaginasYAnexosSeEscribenLineaALinea)
{
    const auto p = TXMLPLECS::Create();
    p->AnadirDocumento(QString::fromLatin1(kDecl) + QStringLiteral("<plec><name>A</name></plec>"));
    p->AnadirDocumento(QStringLiteral("<plec/>"));
    p->AnadirAnexo(QStringLiteral("a.pdf"), QStringLiteral("QUJD"), codB64);
    p->AnadirAnexo(QStringLiteral("b.bin"), QStringLiteral("xyz"), codZlib);
    p->AnadirAnexo(QStringLiteral("c.xml"), QStringLiteral("eJwDAAAAAAE="), codZlibB64);

    const QByteArray esperado = kDecl + "\r\n"
        "<plecs>\r\n"
        "\r\n<plec><name>A</name></plec>\r\n"
        "\r\n<plec/>\r\n"
        "<procedure></procedure>\r\n"
        "<workflow>\r\n"
        "</workflow>\r\n"
        "<instance>\r\n"
        "</instance>\r\n"
        "<attachments>\r\n"
        "\t<attachment>\r\n"
        "\t\t<name>a.pdf</name>\r\n"
        "\t\t<format>B64</format>\r\n"
        "\t\t<data>QUJD</data>\r\n"
        "\t</attachment>\r\n"
        "\t<attachment>\r\n"
        "\t\t<name>b.bin</name>\r\n"
        "\t\t<data>xyz</data>\r\n"
        "\t</attachment>\r\n"
        "\t<attachment>\r\n"
        "\t\t<name>c.xml</name>\r\n"
        "\t\t<format>ZLIB_B64</format>\r\n"
        "\t\t<data>eJwDAAAAAAE=</data>\r\n"
        "\t</attachment>\r\n"
        "</attachments>\r\n"
        "<security>\r\n"
        " <signatures>\r\n"
        " </signatures>\r\n"
        "</security>\r\n"
        "</plecs>\r\n";
    EXPECT_EQ(b(p->GenerarXML()), b(esperado));
    EXPECT_EQ(b(p->TextoDocumento(0)), "\r\n<plec><name>A</name></plec>\r\n");
    EXPECT_EQ(s(p->Documento(0).Nombre()), "A");
    EXPECT_EQ(s(p->Documento(1).Nombre()), "");
}

TEST(TXMLPLECS, ElTextoEsWindows1252ConReferenciasParaLoQueNoCabe)
{
    const QByteArray xml = paqueteCompleto()->GenerarXML();
    EXPECT_TRUE(xml.startsWith(kDecl + "\r\n<plecs>\r\n"));
    // "€" is byte 80, "·" B7, "—" 97; "ő" and the emoji become references.
    EXPECT_TRUE(xml.contains("<label>Sol\xB7licitud \x97 1.000 \x80 \xB7 &#337;</label>"));
    EXPECT_TRUE(xml.contains("&#337; i &#128512;</p>"));
    EXPECT_TRUE(xml.contains("<body>L\xEDnia 1\r\nL\xEDnia 2 \xB7 \x80</body>"));
    // A usual file name is written exactly as it is; the special characters
    // of another are escaped.
    EXPECT_TRUE(xml.contains("\t\t<name>" + cp1252::codificar(kNombreInforme) + "</name>\r\n"));
    EXPECT_TRUE(xml.contains("\t\t<name>a&lt;b&gt;&amp;c &#337;.txt</name>\r\n"));
    EXPECT_EQ(xml.count(kDecl), 1) << "the page's own declaration is dropped";
}

TEST(TXMLPLECS, CadaModoDeGuardadoVuelveAlMismoPaquete)
{
    const auto original = paqueteCompleto();
    const QByteArray xml = original->GenerarXML();
    QTemporaryDir dir;
    for (const TCodificacionPLECS modo : {codTextoPlano, codB64, codZlib, codZlibB64}) {
        SCOPED_TRACE(static_cast<int>(modo));
        const QString ruta = dir.filePath(QStringLiteral("paquet%1.xml").arg(static_cast<int>(modo)));
        original->Guardar(ruta, modo);
        const QByteArray guardado = leer(ruta);
        EXPECT_EQ(b(guardado), b(original->TextoCodificado(modo)));
        ASSERT_EQ(b(decodificar(guardado, modo)), b(xml));

        auto leido = TXMLPLECS::Create();
        leido->LeerXML(decodificar(guardado, modo));
        EXPECT_EQ(b(leido->GenerarXML()), b(xml));
        ASSERT_EQ(leido->NumDocumentos(), 2);
        EXPECT_EQ(s(leido->Documento(0).Nombre()), "pag1");
        EXPECT_EQ(s(leido->Documento(0).Etiqueta()), s(QStringLiteral("Sol·licitud — 1.000 € · ő")));
        ASSERT_EQ(leido->NumAnexos(), 3);
        EXPECT_EQ(s(leido->Anexo(0).Nombre()), s(kNombreInforme));
        EXPECT_EQ(s(leido->Anexo(2).Nombre()), s(kNombreRaro));
        EXPECT_EQ(leido->Anexo(0).Codificacion(), codZlibB64);
        EXPECT_EQ(leido->Anexo(2).Codificacion(), codB64);
        EXPECT_EQ(leido->DatosAnexo(0).value_or("(none)"), bytesInforme());
        EXPECT_EQ(s(QString::fromUtf8(leido->DatosAnexo(1).value_or("(none)"))),
                  s(QStringLiteral("<dades>Sol·licitant €</dades>")));
        EXPECT_EQ(b(leido->DatosAnexo(2).value_or("(none)")), "<&> dades");
    }
}

// Another reader than ours: Python's zlib, base64 and XML parser take the
// saved file apart.
TEST(TXMLPLECS, PythonDescomprimeYLeeElPaquete)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const auto p = paqueteCompleto();
    QTemporaryDir dir;
    const QString comprimido = dir.filePath(QStringLiteral("zb64.xml"));
    const QString crudo = dir.filePath(QStringLiteral("z.xml"));
    p->Guardar(comprimido, codZlibB64);
    p->Guardar(crudo, codZlib);

    const QString programa = QStringLiteral(R"(
import base64, json, sys, zlib
import xml.etree.ElementTree as ET
a = zlib.decompress(base64.b64decode(open(sys.argv[1], 'rb').read()))
b = zlib.decompress(open(sys.argv[2], 'rb').read())
arrel = ET.fromstring(a)
json.dump({
    'xml': base64.b64encode(a).decode(),
    'igual': a == b,
    'etiquetes': [p.findtext('label') for p in arrel.findall('plec')],
    'noms': [x.findtext('name') for x in arrel.iter('attachment')],
    'formats': [x.findtext('format') for x in arrel.iter('attachment')],
    'informe': base64.b64encode(zlib.decompress(base64.b64decode(
        arrel.find('attachments/attachment/data').text))).decode(),
}, sys.stdout)
)");
    QProcess proceso;
    proceso.start(python, {QStringLiteral("-c"), programa, comprimido, crudo});
    ASSERT_TRUE(proceso.waitForFinished(30000));
    ASSERT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    const QJsonObject r = QJsonDocument::fromJson(proceso.readAllStandardOutput()).object();

    EXPECT_EQ(b(QByteArray::fromBase64(r.value("xml").toString().toLatin1())), b(p->GenerarXML()));
    EXPECT_TRUE(r.value("igual").toBool());
    EXPECT_EQ(r.value("etiquetes").toArray(),
              QJsonArray({QStringLiteral("Sol·licitud — 1.000 € · ő"), QJsonValue()}));
    EXPECT_EQ(r.value("noms").toArray(),
              QJsonArray({kNombreInforme, QStringLiteral("xmlmerix.xml"), kNombreRaro}));
    EXPECT_EQ(r.value("formats").toArray(),
              QJsonArray({QStringLiteral("ZLIB_B64"), QStringLiteral("ZLIB_B64"), QStringLiteral("B64")}));
    EXPECT_EQ(QByteArray::fromBase64(r.value("informe").toString().toLatin1()), bytesInforme());
}

TEST(TXMLPLECS, DeclaracionesDeLasPaginas)
{
    struct Caso {
        const char *nombre;
        QString texto;
        QString guardado;
    };
    const QString plec = QStringLiteral("<plec><name>n</name><label>l</label></plec>");
    const QString paquete = QString::fromLatin1(kDecl)
        + QStringLiteral("\r\n<plecs>\r\n<plec><name>p1</name><label>e1</label></plec>\r\n<plec><name>p2</name></plec></plecs>");
    const Caso casos[] = {
        {"without declaration", plec, plec},
        {"windows-1252 declaration", QString::fromLatin1(kDecl) + QStringLiteral("\r\n") + plec, QStringLiteral("\r\n") + plec},
        // Another declaration would sit in the middle of the package and
        // make it unreadable: it is dropped as well.
        {"UTF-8 declaration", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + plec, plec},
        {"whole package", paquete, QStringLiteral("<plec><name>p1</name><label>e1</label></plec>")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto p = TXMLPLECS::Create();
        p->AnadirDocumento(c.texto);
        EXPECT_EQ(s(p->Documento(0).TextoXML()), s(c.guardado));
        EXPECT_EQ(p->GenerarXML().count(kDecl), 1);
        auto leido = TXMLPLECS::Create();
        leido->LeerXML(p->GenerarXML());
        EXPECT_EQ(leido->NumDocumentos(), 1);
    }
    const TDocumento d = TDocumento::Create(paquete);
    EXPECT_EQ(s(d.Nombre()), "p1");
    EXPECT_EQ(s(d.Etiqueta()), "e1");
}

TEST(TXMLPLECS, LecturaDeUnPaqueteAjeno)
{
    const QByteArray texto = kDecl + "\r\n<plecs>\r\n"
        "<plec><name>u</name></plec>\r\n"
        "<workflow><step>x</step></workflow>\r\n"
        "<instance><camp>\x80</camp></instance>\r\n"
        "<attachments>\r\n"
        "<attachment><name>a</name><format>b64</format><data>QUJD</data></attachment>\r\n"
        "<attachment><name>b</name><format>ZLIB</format><data>x</data></attachment>\r\n"
        "<attachment><name>c</name><data>x</data></attachment>\r\n"
        "<attachment><name>d</name><format>B64</format><data></data></attachment>\r\n"
        "</attachments></plecs>";
    auto p = TXMLPLECS::Create();
    p->LeerXML(texto);
    EXPECT_EQ(b(p->TextoFuente()), b(texto));
    EXPECT_EQ(p->NumDocumentos(), 1);
    ASSERT_NE(p->Instancia(), nullptr);
    EXPECT_EQ(s(p->Instancia()->XML()), s(QStringLiteral("<instance><camp>€</camp></instance>")));
    ASSERT_EQ(p->NumAnexos(), 4);
    EXPECT_EQ(p->Anexo(0).Codificacion(), codB64);
    EXPECT_EQ(p->Anexo(1).Codificacion(), codZlibB64);
    EXPECT_EQ(p->Anexo(2).Codificacion(), codZlibB64);
    EXPECT_EQ(b(p->DatosAnexo(0).value_or("(none)")), "ABC");
    EXPECT_FALSE(p->DatosAnexo(3).has_value()) << "empty data";
    // Instance, workflow and procedure are written empty again.
    EXPECT_TRUE(p->GenerarXML().contains("<workflow>\r\n</workflow>\r\n<instance>\r\n</instance>\r\n"));
}

TEST(TXMLPLECS, IndicesFueraDeRangoYCodificacionesSinDatos)
{
    const auto p = TXMLPLECS::Create();
    p->AnadirDocumento(QStringLiteral("<plec/>"));
    p->AnadirAnexo(QStringLiteral("t.txt"), QStringLiteral("text"), codTextoPlano);
    for (const int i : {-1, 1}) {
        EXPECT_EQ(b(p->TextoDocumento(i)), "");
        EXPECT_FALSE(p->DatosAnexo(i).has_value());
    }
    EXPECT_EQ(b(p->DatosAnexo(0).value_or("(none)")), "");

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("set.xml"));
    p->Guardar(ruta, static_cast<TCodificacionPLECS>(7));
    EXPECT_EQ(b(leer(ruta)), "");
}

TEST(TXMLPLECS, FallosConMensajeClaro)
{
    const QByteArray bueno = paqueteCompleto()->GenerarXML();
    QByteArray zlibDanado = bueno;
    // Cut the compressed data of the first attachment short.
    const qsizetype datos = zlibDanado.indexOf("<data>") + 6;
    zlibDanado.remove(datos + 10, zlibDanado.indexOf("</data>", datos) - datos - 10);
    QTemporaryDir dir;

    // A fixed message is compared whole; a prefix must be followed by the
    // reason of the layer below.
    struct Caso {
        const char *nombre;
        std::function<void()> accion;
        QString mensaje;
        bool fijo;
    };
    const QString abrir = QStringLiteral("Error al abrir el XML del proceso: ");
    const Caso casos[] = {
        {"cut package", [&] { TXMLPLECS::Create()->LeerXML(bueno.left(bueno.size() / 2)); }, abrir, false},
        {"not XML", [&] { TXMLPLECS::Create()->LeerXML("x\x9c\x01\x02"); }, abrir, false},
        {"other root", [&] { TXMLPLECS::Create()->LeerXML(kDecl + "<plec/>"); },
         QStringLiteral("El XML no se corresponde con un XML PLECS."), true},
        {"bad page", [&] { TXMLPLECS::Create()->AnadirDocumento(QStringLiteral("<plec><a></plec>")); }, abrir, false},
        {"bad attachment", [&] { TXMLPLECS::Create()->AnadirAnexoXML(QStringLiteral("<attachment>")); }, abrir, false},
        {"damaged zlib", [&] {
             auto p = TXMLPLECS::Create();
             p->LeerXML(zlibDanado);
             p->DatosAnexo(0);
         }, QStringLiteral("Error al descomprimir cadena ZLIB:"), false},
        {"empty path", [&] { TXMLPLECS::Create()->Guardar(QString(), codZlibB64); },
         QStringLiteral("guardar:debe indicar una ruta"), true},
        {"missing folder", [&] { TXMLPLECS::Create()->Guardar(dir.filePath(QStringLiteral("no/p.xml")), codTextoPlano); },
         QString(), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString mensaje = textoExcepcion(c.accion);
        EXPECT_NE(s(mensaje), "(no exception)");
        if (c.fijo) {
            EXPECT_EQ(s(mensaje), s(c.mensaje));
        } else {
            EXPECT_TRUE(mensaje.startsWith(c.mensaje)) << s(mensaje);
            EXPECT_GT(mensaje.size(), c.mensaje.size()) << s(mensaje);
        }
    }
}

TEST(TXMLPLECS, UnFalloNoTocaLoQueYaHabia)
{
    const auto p = paqueteCompleto();
    const QByteArray antes = p->GenerarXML();
    EXPECT_THROW(p->AnadirDocumento(QStringLiteral("<plec>")), Excepcion);
    EXPECT_THROW(p->LeerXML(kDecl + "<plecs><plec><x></plec></plecs>"), Excepcion);
    EXPECT_EQ(b(p->GenerarXML()), b(antes));
}

} // namespace
