/*
 * Checks how the network configuration check is built and run: reading the HTTP proxy out of a
 * system proxy list, turning the stored ini settings into the request the external checker reads,
 * and launching that checker. For the run, the checker is a shell script written into the
 * temporary program folder. It records its working folder, its arguments, the request it read and
 * which program files hold the proxy password, all into a separate output folder named by an
 * environment variable. Each fixture test changes the settings or the folder, calls
 * comprobacion::Comprobar and then reads those records back.
 */
#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "data/Configuracion.h"
#include "data/Excepcion.h"
#include "data/XmlPlano.h"
#include "net/ComprobacionConfiguracion.h"
#include "net/UConfProxy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------------------
// The HTTP proxy of a system proxy list.

TEST(ExtraerProxyTest, TheHttpEntryOfTheListGivesHostAndPort)
{
    // The cases expect the "http=" entry to be found wherever it sits in the semicolon-separated
    // list, and a bare "host:port" to count as the HTTP proxy. Without an HTTP entry that has a
    // colon, the host is empty and the port 0. The last case shows that a bracketed IPv6 host
    // keeps its brackets and inner colons: "[::1]:3128" gives "[::1]" and 3128.
    const struct {
        const char *lista;
        const char *host;
        int puerto;
    } casos[] = {
        {"", "", 0},
        {"http=H1:8080;https=H2:8443", "H1", 8080},
        {"https=H2:8443;http=H1:8080", "H1", 8080},
        {"H1:3128", "H1", 3128},
        {"H1", "", 0},      // no colon: no host, a direct connection is proposed
        {"H1:abc", "H1", 0}, // an unreadable port is 0
        {"http=H1", "", 0},
        // Proxies for other protocols only: none for HTTP (the whole list
        // must not be taken for a host).
        {"https=H2:8443", "", 0},
        {"https=H2:8443;socks=S:1080", "", 0},
        {"http=[::1]:3128", "[::1]", 3128},
    };
    for (const auto &c : casos) {
        // Both outputs start with non-empty values, so each case proves that ExtraerProxy
        // overwrites them, even with "" and 0, instead of leaving them as they were.
        QString host = QStringLiteral("antic");
        int puerto = 99;
        ExtraerProxy(QString::fromLatin1(c.lista), QStringLiteral("http"), host, puerto);
        EXPECT_EQ(host, QString::fromLatin1(c.host)) << c.lista;
        EXPECT_EQ(puerto, c.puerto) << c.lista;
    }
}

// ---------------------------------------------------------------------------
// The request "check.xml".

QDomDocument ajustes(const char *proxy, const char *modo)
{
    // The server, port, paths and Java value are fixed here, so peticion can repeat the same
    // server and paths byte for byte. Only the proxy element's content and the servlet mode vary
    // between cases.
    return XmlPlano::parsear(QByteArray("<ini><proxy>") + proxy
                             + "</proxy><servlet><servidor>tramits.palto.cat</servidor><puerto>443</puerto>"
                               "<obtener>/k/Obtener</obtener><procesar>/k/Procesar</procesar><registrar>/r</registrar>"
                               "<modo>"
                             + modo + "</modo></servlet><java><valor>/usr/bin/java</valor></java></ini>",
                             Configuracion::kFormato);
}

// Builds the exact bytes GenerarPeticion must produce: the fixed header, the given conf_internet
// content and two url entries that share one ssl flag. Element order counts, because the test
// compares whole documents.
QByteArray peticion(const char *internet, const char *ssl)
{
    // Both url entries differ only in description and path; the ssl flag comes from the case's
    // mode.
    const auto url = [ssl](const char *descripcion, const char *ruta) {
        return QByteArray("<url><servidor>tramits.palto.cat</servidor><descripcion>") + descripcion
               + "</descripcion><port>443</port><ssl>" + ssl + "</ssl><ruta>" + ruta + "</ruta><metodo>GET</metodo></url>";
    };
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CheckConfig><idioma>cat</idioma>"
                      "<Acrobat><check>S</check><version>5.0</version></Acrobat>"
                      "<Java><check>S</check><version>1.4</version></Java><conf_internet>")
           + internet + "</conf_internet><urls>" + url("Obtenir codi PALTO", "/k/Obtener")
           + url("Presentar Sol·licitud", "/k/Procesar") + "</urls></CheckConfig>";
}

TEST(GenerarPeticionTest, TheRequestListsItsElementsInTheOrderTheCheckerReadsThem)
{
    // The cases fix the mapping. proxy is "S" only when activo is exactly lower-case "si", and
    // then server, pport, user and pwd are all copied, even when autentificacion is "no". ssl is
    // "S" only for modo "False": "True", "" and "false" all give "N". Empty fields come out as
    // self-closing elements, and "&amp;" in a password stays escaped.
    const struct {
        const char *descripcion;
        const char *proxy;
        const char *modo;
        QByteArray esperada;
    } casos[] = {
        {"proxy off: its values stay out",
         "<activo>no</activo><server>p</server><pport>1</pport><autentificacion>si</autentificacion>"
         "<user>u</user><pwd>clau</pwd>",
         "False", peticion("<proxy>N</proxy>", "S")},
        {"anything but \"si\" is off", "<activo>SI</activo><server>p</server><pport>1</pport>", "True",
         peticion("<proxy>N</proxy>", "N")},
        {"proxy on with empty fields and no authentication",
         "<activo>si</activo><server></server><pport></pport><autentificacion>no</autentificacion><user></user>"
         "<pwd></pwd>",
         "True",
         peticion("<proxy>S</proxy><servidor/><port/><usuario/><password/>", "N")},
        {"the user and password go whatever autentificacion holds",
         "<activo>si</activo><server>proxy.local</server><pport>3128</pport><autentificacion>no</autentificacion>"
         "<user>jo</user><pwd>s3cr&amp;t</pwd>",
         "", peticion("<proxy>S</proxy><servidor>proxy.local</servidor><port>3128</port><usuario>jo</usuario>"
                      "<password>s3cr&amp;t</password>",
                      "N")},
        {"only \"False\" is HTTPS", "<activo>no</activo>", "false", peticion("<proxy>N</proxy>", "N")},
    };
    for (const auto &c : casos) {
        QDomDocument ini = ajustes(c.proxy, c.modo);
        // documentoUtf8 includes the XML declaration, so the comparison covers every byte of the
        // request.
        EXPECT_EQ(XmlPlano::documentoUtf8(comprobacion::GenerarPeticion(Getini(ini))), c.esperada) << c.descripcion;
    }
}

// ---------------------------------------------------------------------------
// The run of the checker, played by a script that keeps what it saw.

class ComprobacionTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        // The base class must create the program folder before the script can be written into it.
        CarpetaProgramaTemporal::SetUp();
        ASSERT_TRUE(salida_.isValid());
        // The variable tells the script where to write its records. It is held in a pointer so
        // TearDown can restore the environment before the base class removes the folders.
        anotaciones_ = std::make_unique<VariableEntorno>("KOLIBRA_PRUEBA_SALIDA", QFile::encodeName(salida_.path()));
        // The script records the working folder, the arguments joined by "|", a copy of what it
        // read from its first argument, and the password that sed pulls out of it. It also lists
        // the program folder and every file in it that holds the password. grep only runs for a
        // non-empty password, since an empty pattern would match every file.
        escribirTodo(ruta(QStringLiteral("CheckConfig")),
                     "#!/bin/sh\n"
                     "d=\"$KOLIBRA_PRUEBA_SALIDA\"\n"
                     "pwd > \"$d/carpeta\"\n"
                     "printf '%s|' \"$@\" > \"$d/argumentos\"\n"
                     "cat \"$1\" > \"$d/check.xml\"\n"
                     // Every file of the program folder that holds the password.
                     "p=$(sed -n 's:.*<password>\\(.*\\)</password>.*:\\1:p' \"$1\")\n"
                     "printf '%s' \"$p\" > \"$d/clave\"\n"
                     "[ -z \"$p\" ] || grep -rl -F \"$p\" \"$KOLIBRA_HOME\" > \"$d/en_disco\"\n"
                     "ls -A \"$KOLIBRA_HOME\" > \"$d/programa\"\n");
        // setPermissions replaces every bit, so the script ends up readable and executable by its
        // owner only.
        QFile::setPermissions(ruta(QStringLiteral("CheckConfig")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        // The environment is restored first, while the folders it points at still exist.
        anotaciones_.reset();
        CarpetaProgramaTemporal::TearDown();
    }
    QString visto(const char *nombre) const
    {
        // trimmed() drops the newline that pwd and ls append, so the records compare with plain
        // strings.
        return QString::fromUtf8(leerTodo(salida_.filePath(QLatin1String(nombre)))).trimmed();
    }
    // Whatever plain copy of the settings or request lies in the program folder.
    QStringList copiasPlanas() const
    {
        QStringList copias;
        // Hidden entries and subfolders are walked too, so a leftover work folder such as
        // "comprovacio-…" or a dotted file cannot escape the check.
        QDirIterator it(raiz(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString nombre = QFileInfo(f).fileName();
            if (nombre == QLatin1String("check.xml") || nombre == QLatin1String("conf.xml")
                || nombre.startsWith(QLatin1String("comprovacio-")))
                copias << f;
        }
        return copias;
    }

    QTemporaryDir salida_;

private:
    std::unique_ptr<VariableEntorno> anotaciones_;
};

// The request holds the proxy password: while the checker runs, nothing of
// it is on a disk, so no end of the program, however abrupt, leaves it there.
TEST_F(ComprobacionTest, TheCheckerReadsTheRequestFromMemoryAndNothingOfItIsEverOnDisk)
{
    // The password has a space in it, so the sed extraction and the grep search both handle a
    // value of more than one word.
    Configuracion::Modificar([](const TXMLIniType &ini) {
        ini.proxy().setActivo(QStringLiteral("si"));
        ini.proxy().setServer(QStringLiteral("proxy.local"));
        ini.proxy().setPport(QStringLiteral("3128"));
        ini.proxy().setUser(QStringLiteral("jo"));
        ini.proxy().setPwd(QStringLiteral("clau secreta"));
    });
    QDomDocument configuracion = Configuracion::Leer();
    // The expected request is built from the settings as read back from the store, which is the
    // same source Comprobar uses.
    const QByteArray esperada = XmlPlano::documentoUtf8(comprobacion::GenerarPeticion(Getini(configuracion)));
    int avisos = 0;

    // The callback must run exactly once and before the checker starts. If the script's argument
    // record already exists when the callback is told, the notice came after the run.
    comprobacion::Comprobar(nullptr, [&] {
        ++avisos;
        EXPECT_FALSE(QFile::exists(salida_.filePath(QStringLiteral("argumentos")))) << "told after the run";
    });

    EXPECT_EQ(avisos, 1);
    // The only argument is a /proc/self/fd path, followed by the "|" the script adds. The request
    // therefore reaches the checker through an open descriptor, not a file path.
    EXPECT_THAT(visto("argumentos").toStdString(), ::testing::MatchesRegex("/proc/self/fd/[0-9]+\\|"));
    // raiz() ends with a slash and pwd's output does not, hence the added "/".
    EXPECT_EQ(visto("carpeta") + QLatin1Char('/'), raiz());
    EXPECT_EQ(leerTodo(salida_.filePath(QStringLiteral("check.xml"))), esperada);
    EXPECT_THAT(esperada.toStdString(), ::testing::HasSubstr("<password>clau secreta</password>"));
    EXPECT_EQ(visto("clave"), QStringLiteral("clau secreta"));
    // An empty record means grep found the password in no file under the program folder while the
    // checker ran.
    EXPECT_EQ(visto("en_disco"), QString());
    // While the checker ran, the program folder held no plain settings.
    const QStringList programa = visto("programa").split(QLatin1Char('\n'));
    EXPECT_FALSE(programa.contains(QStringLiteral("conf.xml")));
    EXPECT_FALSE(programa.contains(QStringLiteral("check.xml")));
    EXPECT_EQ(copiasPlanas(), QStringList());
}

TEST_F(ComprobacionTest, AFailedCheckSaysWhyAndLeavesNothingBehind)
{
    // The cases run in order on the same folder, so the checker removed in the first case stays
    // missing later. Both later cases still fail on the settings, which shows the settings are
    // read and validated before the checker is looked for.
    const QString comprobador = ruta(QStringLiteral("CheckConfig"));
    const struct {
        const char *descripcion;
        std::function<void()> preparar;
        const char *mensaje;
        bool ejecutado;
    } casos[] = {
        {"no checker", [&] { QFile::remove(comprobador); },
         "Error ejecutando comando.", false},
        {"no settings", [] { QFile::remove(Configuracion::RutaFichero()); }, "conf.bd", false},
        {"settings that are no ini document",
         [] {
             QDomDocument otro;
             otro.appendChild(otro.createElement(QStringLiteral("CheckConfig")));
             Configuracion::Escribir(otro);
         },
         "no és un fitxer de configuració", false},
    };
    for (const auto &c : casos) {
        c.preparar();
        // textoExcepcion returns the text of the exception that Comprobar throws; the test expects
        // every case to throw.
        const QString mensaje = textoExcepcion([] { comprobacion::Comprobar(nullptr); });
        EXPECT_THAT(mensaje.toStdString(), ::testing::HasSubstr(c.mensaje)) << c.descripcion;
        EXPECT_EQ(QFile::exists(salida_.filePath(QStringLiteral("argumentos"))), c.ejecutado) << c.descripcion;
        EXPECT_EQ(copiasPlanas(), QStringList()) << c.descripcion;
    }
}

TEST_F(ComprobacionTest, ARequestLeftByACheckThatDiedIsClearedByTheNextOne)
{
    // A request left in a work folder shaped like a dead check's, holding a fragment of a
    // password. After one normal run, copiasPlanas must find nothing, so Comprobar clears such
    // leftovers.
    escribirTodo(ruta(QStringLiteral("comprovacio-Xy12Ab/check.xml")), "<CheckConfig><conf_internet><password>vella");

    comprobacion::Comprobar(nullptr);

    EXPECT_TRUE(visto("argumentos").startsWith(QStringLiteral("/proc/self/fd/")));
    EXPECT_EQ(copiasPlanas(), QStringList());
}

} // namespace
