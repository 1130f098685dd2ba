// Stored files under hostile or extreme input: documents nested too deep,
// files too large to be real, and writes that the file system refuses.
#include "data/AlmacenSolicitudes.h"
#include "data/Configuracion.h"
#include "data/DocumentoCifrado.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "LimiteEscritura.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

// `profundidad` elements, each inside the one before.
QByteArray anidado(const QByteArray &raiz, int profundidad)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + raiz + '>';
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

// ---- nesting -------------------------------------------------------------

TEST(XmlPlanoLimites, NestingIsBoundedWithoutRecursion)
{
    struct Caso {
        int profundidad;
        bool valido;
    };
    const Caso casos[] = {
        {XmlPlano::kProfundidadMaxima, true},
        {XmlPlano::kProfundidadMaxima + 1, false},
        // Deep enough to overflow the stack of a reader that recurses.
        {200000, false},
    };
    for (const Caso &c : casos) {
        const QString mensaje = textoExcepcion([&] { XmlPlano::parsear(anidado("solicitud", c.profundidad)); });
        if (c.valido)
            EXPECT_EQ(mensaje, QStringLiteral("(no exception)")) << c.profundidad;
        else
            EXPECT_TRUE(mensaje.contains(QStringLiteral("elements niats a més de 64 nivells"))) << mensaje.toStdString();
    }
    // What a document of the maximum depth holds is read whole.
    const QDomDocument d = XmlPlano::parsear(anidado("solicitud", XmlPlano::kProfundidadMaxima));
    QDomElement e = d.documentElement();
    int niveles = 1;
    while (!e.firstChildElement().isNull()) {
        e = e.firstChildElement();
        ++niveles;
    }
    EXPECT_EQ(niveles, XmlPlano::kProfundidadMaxima);
    EXPECT_EQ(e.text(), QStringLiteral("x"));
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
    const QByteArray cifradaAjustes = crypto.EncriptarStream(anidado("ini", 60000));
    escribirTodo(Configuracion::RutaFichero(), cifradaAjustes);

    const QString mensajeAplicacion = textoExcepcion([&] { AlmacenSolicitudes::Leer(aplicacion); });
    EXPECT_TRUE(mensajeAplicacion.contains(QStringLiteral("elements niats a més de 64 nivells"))) << mensajeAplicacion.toStdString();
    const QString mensajeAjustes = textoExcepcion([] { Configuracion::Leer(); });
    EXPECT_TRUE(mensajeAjustes.contains(QStringLiteral("elements niats a més de 64 nivells"))) << mensajeAjustes.toStdString();
    EXPECT_EQ(leerTodo(aplicacion), cifradaAplicacion);
    EXPECT_EQ(leerTodo(Configuracion::RutaFichero()), cifradaAjustes);
}

// ---- size ----------------------------------------------------------------

TEST_F(DocumentosLimitesTest, FilesLargerThanTheLimitAreRefusedBeforeTheyAreRead)
{
    const QString aplicacion = AlmacenSolicitudes::RutaFichero(QStringLiteral("enorme"));
    struct Caso {
        QString ruta;
        qint64 tamano;
        bool demasiado;
    };
    const Caso casos[] = {
        // At the limit the file is read (and found not to be XML).
        {aplicacion, DocumentoCifrado::kTamanoMaximo, false},
        {aplicacion, DocumentoCifrado::kTamanoMaximo + 1, true},
        // Sparse: no room on disk, and never read.
        {aplicacion, qint64(256) << 20, true},
        {Configuracion::RutaFichero(), qint64(256) << 20, true},
    };
    for (const Caso &c : casos) {
        ficheroDisperso(c.ruta, c.tamano);
        const QString mensaje = textoExcepcion([&] { DocumentoCifrado::Leer(c.ruta); });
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
