/*
 * Tests how TFJava finds and accepts the Java executable. BuscarRutaJava is fed first an in-memory
 * RegistroMapa built per case, then the real RegistroLinux view, and is expected to answer the
 * bin/java path under the JavaHome of one registered version. AceptarRuta runs in a temporary
 * program folder holding a fake jre/bin/java, with a scripted message service installed for the
 * length of each test. It is judged by the Java value read back from the settings file and by the
 * messages it leaves.
 */
#include "data/Configuracion.h"
#include "platform/RegistroVista.h"
#include "platformui/ServicioMensajes.h"
#include "print/TFJava.h"

#include "CarpetaTemporal.h"

#include <QFileInfo>
#include <QStandardPaths>

using namespace platform;

namespace {

// Registry family keys for versions. The runtime family is expected to win over the kit whenever
// it has versions, even against a higher kit version.
const QString kRuntime = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment");
const QString kKit = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Development Kit");

struct Version {
    QString familia;
    QString nombre;
    QString home; // empty: the version has no JavaHome
};

// One registry layout: whether the JavaSoft key exists, the version keys to add, and the path
// expected back, which is empty when nothing should be found.
struct Caso {
    const char *descripcion;
    bool conJavaSoft;
    QList<Version> versiones;
    QString esperado;
};

} // namespace

TEST(BuscarRutaJavaTest, PathOfTheNewestRegisteredRuntime)
{
    // Versions are ordered as case-insensitive text. "1.6.0_07" beats "1.6" as the longer string
    // with the same prefix, "1.9" beats "1.10" since '9' sorts after '1', and "1.8B" beats "1.8a"
    // once case is ignored. When the last version lacks JavaHome the answer is empty, with no
    // fallback to an older one.
    const QList<Caso> casos{
        {"no JavaSoft key", false, {}, {}},
        {"JavaSoft without families", true, {}, {}},
        {"runtime versions in text order",
         true,
         {{kRuntime, QStringLiteral("1.4.2"), QStringLiteral("/opt/j142")},
          {kRuntime, QStringLiteral("1.6.0_07"), QStringLiteral("/opt/j16007")},
          {kRuntime, QStringLiteral("1.6"), QStringLiteral("/opt/j16")}},
         QStringLiteral("/opt/j16007/bin/java")},
        {"text order, not version order",
         true,
         {{kRuntime, QStringLiteral("1.10"), QStringLiteral("/opt/j110")},
          {kRuntime, QStringLiteral("1.9"), QStringLiteral("/opt/j19")}},
         QStringLiteral("/opt/j19/bin/java")},
        {"development kit alone",
         true,
         {{kKit, QStringLiteral("1.5.0"), QStringLiteral("/opt/jdk150")}},
         QStringLiteral("/opt/jdk150/bin/java")},
        {"runtime family before the kit",
         true,
         {{kKit, QStringLiteral("9.0"), QStringLiteral("/opt/jdk9")},
          {kRuntime, QStringLiteral("1.8"), QStringLiteral("/opt/jre8")}},
         QStringLiteral("/opt/jre8/bin/java")},
        {"letter case does not order",
         true,
         {{kRuntime, QStringLiteral("1.8B"), QStringLiteral("/opt/b")},
          {kRuntime, QStringLiteral("1.8a"), QStringLiteral("/opt/a")}},
         QStringLiteral("/opt/b/bin/java")},
        {"newest version without its home", true,
         {{kRuntime, QStringLiteral("1.4"), QStringLiteral("/opt/j14")}, {kRuntime, QStringLiteral("1.7"), QString()}},
         {}},
    };
    for (const Caso &c : casos) {
        RegistroMapa registro;
        if (c.conJavaSoft)
            registro.AnadirClave(QStringLiteral("\\SOFTWARE\\JavaSoft"));
        for (const Version &v : c.versiones) {
            // Written with another case and a trailing "\", as the system does.
            const QString clave = v.familia.toUpper() + QLatin1Char('\\') + v.nombre + QLatin1Char('\\');
            // A version without a home is added as a bare key, so the lookup sees the version but
            // no JavaHome value.
            if (v.home.isEmpty())
                registro.AnadirClave(clave);
            else
                registro.PonerValor(clave, QStringLiteral("JavaHome"), v.home);
        }
        EXPECT_EQ(TFJava::BuscarRutaJava(registro), c.esperado) << c.descripcion;
    }
}

TEST(BuscarRutaJavaTest, TheLinuxViewAnswersTheInstalledRuntime)
{
    // The test is skipped only when neither the PATH lookup nor CarpetaJavaInstalada finds
    // anything. The answer must equal EjecutableJava of that folder, not whatever PATH names.
    if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty() && RegistroLinux::CarpetaJavaInstalada().isEmpty())
        GTEST_SKIP() << "no Java runtime on this machine";
    const RegistroLinux registro;
    const QString ruta = TFJava::BuscarRutaJava(registro);
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_TRUE(QFileInfo(ruta).isExecutable());
    EXPECT_EQ(ruta, EjecutableJava(RegistroLinux::CarpetaJavaInstalada()));
}

class AceptarRutaJavaTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // guion_ stays a raw pointer for the assertions while ownership passes to the message
        // service. The service it replaces is kept in anterior_ and put back in TearDown, so later
        // tests see the original one.
        guion_ = new ServicioMensajesGuion;
        anterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion_));
        escribirTodo(ruta(QStringLiteral("jre/bin/java")), "#!/bin/sh\n");
    }
    void TearDown() override
    {
        ServicioMensajes::instalar(std::move(anterior_));
        CarpetaProgramaTemporal::TearDown();
    }
    void crearConfiguracion()
    {
        QDomDocument documento;
        documento.appendChild(documento.createElement(QStringLiteral("ini")));
        // "antiga" marks the value before the call, so a refused path shows up as that value left
        // unchanged.
        Getini(documento).java().setValor(QStringLiteral("antiga"));
        Configuracion::Escribir(documento);
    }
    QString javaGuardado()
    {
        QDomDocument documento = Configuracion::Leer();
        return Getini(documento).java().valor();
    }

    ServicioMensajesGuion *guion_ = nullptr;

private:
    std::unique_ptr<ServicioMensajes> anterior_;
};

TEST_F(AceptarRutaJavaTest, StoresAnExistingPathInTheSettings)
{
    QFile::remove(Configuracion::RutaFichero());
    crearConfiguracion();
    // With a null parent, an existing path is written to the settings file and no message is
    // shown.
    EXPECT_TRUE(TFJava::AceptarRuta(nullptr, ruta(QStringLiteral("jre/bin/java"))));
    EXPECT_EQ(javaGuardado(), ruta(QStringLiteral("jre/bin/java")));
    EXPECT_TRUE(guion_->mensajes().isEmpty());
    // "java.exe" as it stands is taken too.
    EXPECT_TRUE(TFJava::AceptarRuta(nullptr, QStringLiteral("java.exe")));
    EXPECT_EQ(javaGuardado(), QStringLiteral("java.exe"));
}

TEST_F(AceptarRutaJavaTest, RefusesAPathThatNamesNoFile)
{
    QFile::remove(Configuracion::RutaFichero());
    crearConfiguracion();
    EXPECT_FALSE(TFJava::AceptarRuta(nullptr, QStringLiteral("/no/such/bin/java")));
    // A refusal shows exactly one message and leaves the stored value at "antiga".
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("Introduce una ruta completa correcta.")}));
    EXPECT_EQ(javaGuardado(), QStringLiteral("antiga"));
}

TEST_F(AceptarRutaJavaTest, WithoutSettingsFileNothingIsStored)
{
    QFile::remove(Configuracion::RutaFichero());
    // With no settings file, the call fails without a message and creates no file.
    EXPECT_FALSE(TFJava::AceptarRuta(nullptr, ruta(QStringLiteral("jre/bin/java"))));
    EXPECT_FALSE(QFileInfo::exists(Configuracion::RutaFichero()));
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}
