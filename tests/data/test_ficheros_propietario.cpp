// What the program stores is its user's alone: every writer leaves 0600
// files (also while writing, and when it replaces a file others could
// read), new folders are 0700, no other local user can read them, and a
// program folder laid out by an older build is tightened at start-up.
// Readers open regular files only.
#include "data/AlmacenSolicitudes.h"
#include "data/ClaveCifrado.h"
#include "data/Configuracion.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/PermisosPrivados.h"
#include "data/TCrypto.h"
#include "platform/ArchivoSistema.h"

#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "OtroUsuario.h"
#include "RegistroAvisos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

unsigned modo(const QString &ruta)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(ruta).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

void fijarModo(const QString &ruta, unsigned m)
{
    ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), m), 0) << ruta.toStdString();
}

} // namespace

class FicherosPropietarioTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // Only the program's own modes may keep another user out: the
        // temporary folder above would on its own.
        fijarModo(raiz(), 0755);
    }
};

TEST_F(FicherosPropietarioTest, EveryWriterLeavesFilesOnlyTheirOwnerCanRead)
{
    const QString carpeta = ruta(QStringLiteral("Sol·licituds"));
    fijarModo(carpeta, 0755);
    TCrypto crypto;
    struct Caso {
        const char *que;
        QString fichero;
        std::function<void(const std::function<void()> &)> escribir;
    };
    const QString mrx = AlmacenSolicitudes::RutaFichero(QStringLiteral("A"));
    const QString plano = carpeta + QStringLiteral("/plana.xml");
    const Caso casos[] = {
        {"application", mrx, [&](const auto &) { AlmacenSolicitudes::Escribir(mrx, NuevaSolicitud()); }},
        {"atomic write", carpeta + QStringLiteral("/b.mrx"),
         [&](const auto &enMedio) { escribirFicheroAtomico(carpeta + QStringLiteral("/b.mrx"), "b", enMedio); }},
        {"settings", Configuracion::RutaFichero(),
         [&](const auto &) {
             Configuracion::Modificar([](const TXMLIniType &ini) { ini.java().setValor(ini.java().valor() + u'x'); });
         }},
        {"enciphered file", carpeta + QStringLiteral("/c.bd"),
         [&](const auto &) { crypto.EncriptarFichero(mrx, carpeta + QStringLiteral("/c.bd")); }},
        {"deciphered file", plano, [&](const auto &) { crypto.DesencriptarFichero(mrx, plano); }},
        {"copy", carpeta + QStringLiteral("/A/informe.pdf"), [&](const auto &) {
             if (!QFileInfo::exists(carpeta + QStringLiteral("/A")))
                 platform::CrearCarpetaPrivada(carpeta + QStringLiteral("/A"));
             copiarFichero(Configuracion::RutaFichero(), carpeta + QStringLiteral("/A/informe.pdf"));
         }},
    };
    for (const bool reemplaza : {false, true}) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.que) + (reemplaza ? ", replacing a file others can read" : ", new"));
            // The settings are changed, never made anew.
            if (reemplaza || c.fichero == Configuracion::RutaFichero())
                fijarModo(c.fichero, 0644);
            else
                QFile::remove(c.fichero);
            unsigned modoTemporal = 0;
            c.escribir([&] {
                const QStringList temporales = QDir(carpeta).entryList(QDir::Files | QDir::Hidden).filter(
                    QStringLiteral(".kolibra-escritura-"));
                ASSERT_EQ(temporales.size(), 1);
                EXPECT_TRUE(EsTemporalDeEscritura(temporales.first()));
                modoTemporal = modo(carpeta + u'/' + temporales.first());
            });
            EXPECT_EQ(modo(c.fichero), 0600u);
            if (modoTemporal != 0) {
                EXPECT_EQ(modoTemporal, 0600u);
            }
            if (const std::optional<bool> lee = OtroUsuarioPuedeLeer(c.fichero)) {
                EXPECT_FALSE(*lee);
            }
        }
    }
    EXPECT_EQ(modo(carpeta + QStringLiteral("/A")), 0700u);
    // No temporary file stays behind.
    EXPECT_TRUE(QDir(carpeta).entryList({QStringLiteral(".kolibra-escritura-*")}, QDir::Files | QDir::Hidden).isEmpty());
}

// The check that a reader as another user really is refused: a file that
// everybody may read is read.
TEST_F(FicherosPropietarioTest, AnotherUserReadsWhatEverybodyMayRead)
{
    const QString fichero = ruta(QStringLiteral("public.txt"));
    escribirTodo(fichero, "x");
    fijarModo(fichero, 0644);
    const std::optional<bool> lee = OtroUsuarioPuedeLeer(fichero);
    if (!lee)
        GTEST_SKIP() << "not run as root: no reader as another user";
    EXPECT_TRUE(*lee);
}

// A FIFO, a folder or a device where a stored file should be is refused at
// once by every reader, with a clear reason.
TEST_F(FicherosPropietarioTest, ReadersRefuseWhatIsNotARegularFileAtOnce)
{
    const QString fifo = ruta(QStringLiteral("Sol·licituds/T.mrx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QFile::remove(Configuracion::RutaFichero());
    ASSERT_EQ(::mkfifo(QFile::encodeName(Configuracion::RutaFichero()).constData(), 0600), 0);
    const QString carpeta = ruta(QStringLiteral("PDF"));
    struct Caso {
        const char *que;
        QString ruta;
        std::function<void()> leer;
    };
    TCrypto crypto;
    const Caso casos[] = {
        {"application", fifo, [&] { AlmacenSolicitudes::Leer(fifo); }},
        {"settings", Configuracion::RutaFichero(), [] { Configuracion::Leer(); }},
        {"whole file", fifo, [&] { leerFichero(fifo); }},
        {"deciphered file", fifo, [&] { crypto.DesencriptarFichero(fifo, ruta(QStringLiteral("x.xml"))); }},
        {"digest", fifo, [&] { TCrypto::HashSHA256Fichero(fifo); }},
        {"copy", fifo, [&] { copiarFichero(fifo, ruta(QStringLiteral("copia"))); }},
        {"folder", carpeta, [&] { leerFichero(carpeta); }},
        {"device", QStringLiteral("/dev/zero"), [] { leerFichero(QStringLiteral("/dev/zero")); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        const RescateFifo rescate(c.ruta);
        QElapsedTimer reloj;
        reloj.start();
        const QString mensaje = textoExcepcion(c.leer);
        EXPECT_LT(reloj.elapsed(), 2000);
        EXPECT_EQ(mensaje, QStringLiteral("No s'ha pogut obrir el fitxer \"%1\": no és un fitxer sinó una carpeta, una "
                                          "canonada o un dispositiu.")
                               .arg(c.ruta))
            << mensaje.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("x.xml"))));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
}

// A program folder laid out by an older build: the user's data become the
// user's alone at start-up; the program's own files and what a link leads
// to stay as they are.
TEST_F(FicherosPropietarioTest, StartUpTightensAFolderAnOlderBuildLaidOut)
{
    const QString fuera = ruta(QStringLiteral("fora.txt"));
    escribirTodo(fuera, "fora");
    escribirTodo(ruta(QStringLiteral("Sol·licituds/A.mrx")), "a");
    escribirTodo(ruta(QStringLiteral("Sol·licituds/A/informe.pdf")), "pdf");
    escribirTodo(ruta(QStringLiteral("Sol·licituds/Arxiu/B/b.pdf")), "b");
    escribirTodo(ruta(QStringLiteral("PDF/Esborrany_A.pdf")), "pdf");
    escribirTodo(ruta(QStringLiteral("java/temporals/impresion-x/temp00.xml")), "xml");
    ASSERT_TRUE(QFile::link(fuera, ruta(QStringLiteral("Sol·licituds/enllac"))));
    const QStringList privados = {
        "clau.key", "conf.bd", "Sol·licituds/", "Sol·licituds/A.mrx", "Sol·licituds/A/",
        "Sol·licituds/A/informe.pdf", "Sol·licituds/Arxiu/", "Sol·licituds/Arxiu/B/", "Sol·licituds/Arxiu/B/b.pdf",
        "PDF/", "PDF/Esborrany_A.pdf", "java/temporals/", "java/temporals/impresion-x/",
        "java/temporals/impresion-x/temp00.xml",
    };
    for (const QString &r : privados)
        fijarModo(ruta(r), r.endsWith(u'/') ? 0755 : 0644);
    fijarModo(fuera, 0644);
    const unsigned modoListas = modo(ruta(QStringLiteral("Llistats")));
    const unsigned modoPrograma = modo(ruta(QStringLiteral("kolibra")));

    RegistroAvisos registro;
    permisos::RestringirCarpetaPrograma();

    for (const QString &r : privados) {
        EXPECT_EQ(modo(ruta(r)), r.endsWith(u'/') ? 0700u : 0600u) << r.toStdString();
        if (const std::optional<bool> lee = OtroUsuarioPuedeLeer(ruta(r)); lee && !r.endsWith(u'/')) {
            EXPECT_FALSE(*lee) << r.toStdString();
        }
    }
    EXPECT_EQ(modo(fuera), 0644u);
    EXPECT_EQ(modo(ruta(QStringLiteral("Llistats"))), modoListas);
    EXPECT_EQ(modo(ruta(QStringLiteral("kolibra"))), modoPrograma);
    EXPECT_TRUE(registro.lineas.isEmpty()) << registro.lineas.join(u'\n').toStdString();
}

// A data folder that is a link (kept on another disk, say) is tightened as
// the applications folder always was: what it leads to, and all in it; a
// link inside it is still left alone.
TEST_F(FicherosPropietarioTest, StartUpTightensADataFolderThatIsALink)
{
    const QString fuera = ruta(QStringLiteral("fora.txt"));
    escribirTodo(fuera, "fora");
    fijarModo(fuera, 0644);
    const QStringList carpetas = {"Sol·licituds", "PDF", "java/temporals"};
    QStringList privados;
    for (const QString &carpeta : carpetas) {
        const QString destino = ruta(QStringLiteral("altre-disc/") + QString(carpeta).replace(u'/', u'-'));
        ASSERT_TRUE(QDir(ruta(carpeta)).removeRecursively());
        escribirTodo(destino + QStringLiteral("/sub/dada.pdf"), "dada");
        ASSERT_TRUE(QFile::link(destino, ruta(carpeta)));
        ASSERT_TRUE(QFile::link(fuera, destino + QStringLiteral("/enllac")));
        for (const QString &r : {destino, destino + QStringLiteral("/sub")})
            fijarModo(r, 0777);
        fijarModo(destino + QStringLiteral("/sub/dada.pdf"), 0666);
        privados << destino + u'/' << destino + QStringLiteral("/sub/") << destino + QStringLiteral("/sub/dada.pdf");
    }

    RegistroAvisos registro;
    permisos::RestringirCarpetaPrograma();

    for (const QString &r : privados)
        EXPECT_EQ(modo(r), r.endsWith(u'/') ? 0700u : 0600u) << r.toStdString();
    for (const QString &carpeta : carpetas)
        EXPECT_TRUE(QFileInfo(ruta(carpeta)).isSymLink()) << carpeta.toStdString();
    EXPECT_EQ(modo(fuera), 0644u);
    EXPECT_TRUE(registro.lineas.isEmpty()) << registro.lineas.join(u'\n').toStdString();
}
