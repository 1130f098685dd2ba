#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "CertificadosPrueba.h"
#include "Comprobador.h"
#include "HiloServicio.h"
#include "ProxyFalso.h"
#include "ProxyReal.h"
#include "PruebaRed.h"
#include "ServidorFalso.h"
#include "VentanaComprobacion.h"
#include "data/Configuracion.h"
#include "data/XmlPlano.h"
#include "net/ComprobacionConfiguracion.h"
#include "net/checkxml.h"
#include "ui/Iconos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTableWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

struct Url {
    Url(QString d, quint16 p, QString r, bool s = false, QString m = QStringLiteral("GET"), QStringList l = {})
        : descripcion(std::move(d)), puerto(p), ruta(std::move(r)), ssl(s), metodo(std::move(m)), parametros(std::move(l))
    {
    }
    QString descripcion;
    quint16 puerto;
    QString ruta;
    bool ssl;
    QString metodo;
    QStringList parametros; // "name=value"
};

struct Proxy {
    QString servidor, puerto, usuario, password;
};

struct Peticion {
    Peticion(QList<Url> u = {}, std::optional<Proxy> p = std::nullopt) : urls(std::move(u)), proxy(std::move(p)) {}
    QList<Url> urls;
    std::optional<Proxy> proxy;
    bool java = false;
    bool visor = false;
    QString idioma = QStringLiteral("cat");
};

QByteArray documento(const Peticion &p)
{
    QDomDocument d = checkxml::NuevoCheckConfig();
    const checkxml::TXMLCheckConfigType raiz = checkxml::GetCheckConfig(d);
    raiz.setIdioma(p.idioma);
    raiz.Acrobat().setCheck(p.visor ? QStringLiteral("S") : QStringLiteral("N"));
    raiz.Java().setCheck(p.java ? QStringLiteral("S") : QStringLiteral("N"));
    raiz.Java().setVersion(QStringLiteral("1.4"));
    raiz.conf_internet().setProxy(p.proxy ? QStringLiteral("S") : QStringLiteral("N"));
    if (p.proxy) {
        raiz.conf_internet().setServidor(p.proxy->servidor);
        raiz.conf_internet().setPort(p.proxy->puerto);
        raiz.conf_internet().setUsuario(p.proxy->usuario);
        raiz.conf_internet().setPassword(p.proxy->password);
    }
    for (const Url &u : p.urls) {
        const checkxml::TXMLUrlType url = raiz.urls().Add();
        url.setServidor(QStringLiteral("127.0.0.1"));
        url.setDescripcion(u.descripcion);
        url.setPort(QString::number(u.puerto));
        url.setSsl(u.ssl ? QStringLiteral("S") : QStringLiteral("N"));
        url.setRuta(u.ruta);
        url.setMetodo(u.metodo);
        for (const QString &linea : u.parametros) {
            const checkxml::TXMLParametroType parametro = url.parametros().Add();
            parametro.setNombre(linea.section(QLatin1Char('='), 0, 0));
            parametro.setValor(linea.section(QLatin1Char('='), 1));
        }
    }
    return XmlPlano::documentoUtf8(d);
}

struct Salida {
    int estado = -1;
    QStringList lineas;
};

// Runs the built checker on a request, as a test asks: no window, the
// report on standard output.
Salida comprobar(const QByteArray &peticion, const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment(),
                 const QStringList &argumentos = {QStringLiteral("--informe"), QStringLiteral("check.xml")})
{
    QTemporaryDir carpeta;
    if (!peticion.isNull())
        escribirTodo(carpeta.filePath(QStringLiteral("check.xml")), peticion);
    QProcess proceso;
    proceso.setWorkingDirectory(carpeta.path());
    proceso.setProcessEnvironment(entorno);
    proceso.start(carpetaDist() + QStringLiteral("/CheckConfig"), argumentos);
    EXPECT_TRUE(proceso.waitForFinished(60000));
    Salida s;
    s.estado = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    s.lineas = QString::fromUtf8(proceso.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return s;
}

std::vector<std::string> lineas(const Salida &s)
{
    std::vector<std::string> v;
    for (const QString &l : s.lineas)
        v.push_back(l.toStdString());
    return v;
}

std::string direccion(quint16 puerto, const char *ruta, bool ssl = false)
{
    return (ssl ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(puerto) + ruta;
}

class CheckConfigTest : public PruebaRed {};

TEST_F(CheckConfigTest, EachAddressIsTriedAndItsOutcomeShown)
{
    ServidorFalso servidor;
    servidor.responder("/obtener", {RespuestaGuion::texto("OK")});
    servidor.responder("/procesar", {RespuestaGuion::conEstado(404, "no")});
    const quint16 p = servidor.puerto();
    const PuertoCerrado sinServidor;
    const quint16 cerrado = sinServidor.puerto();
    struct Caso {
        const char *nombre;
        QList<Url> urls;
        int estado;
        std::vector<std::string> esperado; // the beginning of each line
    };
    const Caso casos[] = {
        {"every address answers",
         {{QStringLiteral("Obtenir codi PALTO"), p, QStringLiteral("/obtener")}},
         0,
         {"[correcte] Connexió: Obtenir codi PALTO: " + direccion(p, "/obtener") + ": HTTP 200."}},
        {"a status other than 200, a closed port and an unknown method",
         {{QStringLiteral("Obtenir codi PALTO"), p, QStringLiteral("/obtener")},
          {QStringLiteral("Presentar Sol·licitud"), p, QStringLiteral("/procesar")},
          {QStringLiteral("Tancat"), cerrado, QStringLiteral("/x")},
          {QStringLiteral("Mètode"), p, QStringLiteral("/obtener"), false, QStringLiteral("PUT")}},
         1,
         {"[correcte] Connexió: Obtenir codi PALTO: " + direccion(p, "/obtener") + ": HTTP 200.",
          "[error] Connexió: Presentar Sol·licitud: " + direccion(p, "/procesar")
              + ": HTTP 404. No s'ha tobat la direcció indicada",
          "[error] Connexió: Tancat: " + direccion(cerrado, "/x") + ": No s'ha pogut connectar amb el servidor. Ha rebutjat la connexió.",
          "[error] Connexió: Mètode: " + direccion(p, "/obtener") + ": mètode \"PUT\" no admès."}},
    };
    for (const Caso &c : casos) {
        const Salida s = comprobar(documento({c.urls}));
        EXPECT_EQ(s.estado, c.estado) << c.nombre;
        ASSERT_EQ(s.lineas.size(), qsizetype(c.esperado.size())) << c.nombre << "\n" << s.lineas.join('\n').toStdString();
        for (size_t i = 0; i < c.esperado.size(); ++i)
            EXPECT_THAT(s.lineas[qsizetype(i)].toStdString(), StartsWith(c.esperado[i])) << c.nombre;
        // The socket's own English words are not for the user.
        for (const QString &l : s.lineas)
            EXPECT_THAT(l.toStdString(), Not(HasSubstr("Connection refused"))) << c.nombre;
    }
    const QList<PeticionRecibida> vistas = servidor.peticiones();
    ASSERT_FALSE(vistas.isEmpty());
    for (const PeticionRecibida &v : vistas)
        EXPECT_EQ(v.metodo, "GET");
}

TEST_F(CheckConfigTest, TheParametersOfAnAddressGoWithItsRequest)
{
    ServidorFalso servidor;
    servidor.responder("/obtener", {RespuestaGuion::texto("OK")});
    Url get{QStringLiteral("GET"), servidor.puerto(), QStringLiteral("/obtener"), false, QStringLiteral("GET"),
            {QStringLiteral("nif=B1234567"), QStringLiteral("nom=a b")}};
    Url post = get;
    post.metodo = QStringLiteral("POST");

    EXPECT_EQ(comprobar(documento({{get, post}})).estado, 0);

    const QList<PeticionRecibida> vistas = servidor.peticiones();
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_EQ(vistas[0].consulta, "nif=B1234567&nom=a+b");
    EXPECT_EQ(vistas[1].metodo, "POST");
    EXPECT_EQ(vistas[1].cuerpo, "nif=B1234567&nom=a+b");
}

TEST_F(CheckConfigTest, ConnectionsGoThroughTheConfiguredProxy)
{
    ServidorFalso servidor;
    servidor.responder("/obtener", {RespuestaGuion::texto("OK")});
    ProxyFalso proxy("usuari", "clau secreta");
    const QString puertoProxy = QString::number(proxy.puerto());
    const quint16 p = servidor.puerto();
    const std::string via = " (a través del proxy 127.0.0.1:" + puertoProxy.toStdString() + ")";
    struct Caso {
        const char *nombre;
        Proxy proxy;
        int estado;
        std::vector<std::string> esperado;
        bool pasaPorElProxy;
    };
    const Caso casos[] = {
        {"the right credentials",
         {QStringLiteral("127.0.0.1"), puertoProxy, QStringLiteral("usuari"), QStringLiteral("clau secreta")},
         0,
         {"[correcte] Servidor proxy: 127.0.0.1:" + puertoProxy.toStdString() + ", usuari usuari",
          "[correcte] Connexió: Obtenir codi PALTO: " + direccion(p, "/obtener") + via + ": HTTP 200."},
         true},
        {"refused credentials",
         {QStringLiteral("http://127.0.0.1"), puertoProxy, QStringLiteral("usuari"), QStringLiteral("una altra")},
         1,
         {"[correcte] Servidor proxy: 127.0.0.1:" + puertoProxy.toStdString(),
          "[error] Connexió: Obtenir codi PALTO: " + direccion(p, "/obtener") + via
              + ": HTTP 407. No es pot accedir al servidor, comprovi que el seu usuari i contrasenya del Proxy son "
                "correctes."},
         true},
        {"a proxy without host or port is reported, and the connection goes without it",
         {QString(), QString(), QString(), QString()},
         1,
         {"[error] Servidor proxy: El proxy no té un servidor i un port vàlids",
          "[correcte] Connexió: Obtenir codi PALTO: " + direccion(p, "/obtener") + ": HTTP 200."},
         false},
    };
    for (const Caso &c : casos) {
        const int antes = proxy.peticiones().size();
        Peticion peticion{{{QStringLiteral("Obtenir codi PALTO"), p, QStringLiteral("/obtener")}}, c.proxy};
        const Salida s = comprobar(documento(peticion));
        EXPECT_EQ(s.estado, c.estado) << c.nombre;
        ASSERT_EQ(s.lineas.size(), qsizetype(c.esperado.size())) << c.nombre << "\n" << s.lineas.join('\n').toStdString();
        for (size_t i = 0; i < c.esperado.size(); ++i)
            EXPECT_THAT(s.lineas[qsizetype(i)].toStdString(), StartsWith(c.esperado[i])) << c.nombre;
        EXPECT_EQ(proxy.peticiones().size() > antes, c.pasaPorElProxy) << c.nombre;
    }
}

TEST_F(CheckConfigTest, HttpsIsVerifiedAgainstTheSystemsAuthoritiesAlsoThroughTheProxy)
{
    const CertificadosPrueba &certificados = CertificadosPrueba::obtener();
    ASSERT_TRUE(certificados.error.isEmpty()) << certificados.error.toStdString();
    // The checker trusts the system's authorities only: the test one is not
    // among them.
    ServidorFalso servidor(certificados.bueno);
    servidor.responder("/procesar", {RespuestaGuion::texto("OK")});
    ProxyFalso proxy;
    const quint16 p = servidor.puerto();
    const Url url{QStringLiteral("Presentar Sol·licitud"), p, QStringLiteral("/procesar"), true};
    const std::string refusado = "[error] Connexió: Presentar Sol·licitud: ";
    const std::string motivo = "No s'ha pogut establir una connexió segura amb el servidor: el seu certificat no l'ha "
                               "emès cap autoritat de confiança.";

    const Salida directa = comprobar(documento({{url}}));
    EXPECT_EQ(directa.estado, 1);
    EXPECT_THAT(lineas(directa), ElementsAre(StartsWith(refusado + direccion(p, "/procesar", true) + ": " + motivo)));

    const Salida porProxy = comprobar(
        documento({{url}, Proxy{QStringLiteral("127.0.0.1"), QString::number(proxy.puerto()), {}, {}}}));
    EXPECT_EQ(porProxy.estado, 1);
    ASSERT_EQ(porProxy.lineas.size(), 2);
    EXPECT_THAT(porProxy.lineas[1].toStdString(), HasSubstr(motivo));
    for (const QString &l : directa.lineas + porProxy.lineas)
        EXPECT_THAT(l.toStdString(), Not(HasSubstr("SSL"))) << "the socket's English words reach the user";
    ASSERT_FALSE(proxy.peticiones().isEmpty());
    EXPECT_EQ(proxy.peticiones().last().linea, "CONNECT 127.0.0.1:" + QByteArray::number(p) + " HTTP/1.1");
    EXPECT_TRUE(servidor.peticiones().isEmpty());
}

TEST_F(CheckConfigTest, ARealProxyThatRefusesTheTunnelOrThePasswordIsNamedInPlainWords)
{
    const CertificadosPrueba &certificados = CertificadosPrueba::obtener();
    ASSERT_TRUE(certificados.error.isEmpty()) << certificados.error.toStdString();
    ServidorFalso servidor(certificados.bueno);
    servidor.responder("/procesar", {RespuestaGuion::texto("OK")});
    const std::string noAccede =
        "No es pot accedir al servidor, comprovi que el seu usuari i contrasenya del Proxy son correctes.";
    const struct {
        const char *descripcion;
        ProxyReal::Opciones opciones;
        const char *clave;
        std::string motivo;
    } casos[] = {
        {"tunnel refused", {"usuari", "clau", true}, "clau", ": HTTP 403. " + noAccede},
        {"wrong password", {"usuari", "clau"}, "una-altra", ": HTTP 407. " + noAccede},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descripcion);
        ProxyReal proxy(c.opciones);
        ASSERT_TRUE(proxy.error.isEmpty()) << proxy.error.toStdString();
        const QString puertoProxy = QString::number(proxy.puerto());
        const Peticion peticion{{{QStringLiteral("Presentar Sol·licitud"), servidor.puerto(), QStringLiteral("/procesar"), true}},
                                Proxy{QStringLiteral("127.0.0.1"), puertoProxy, QStringLiteral("usuari"),
                                      QString::fromLatin1(c.clave)}};

        const Salida s = comprobar(documento(peticion));

        EXPECT_EQ(s.estado, 1);
        ASSERT_EQ(s.lineas.size(), 2) << s.lineas.join('\n').toStdString();
        EXPECT_EQ(s.lineas[1].toStdString(), "[error] Connexió: Presentar Sol·licitud: "
                                                 + direccion(servidor.puerto(), "/procesar", true)
                                                 + " (a través del proxy 127.0.0.1:" + puertoProxy.toStdString() + ")"
                                                 + c.motivo);
        EXPECT_TRUE(servidor.peticiones().isEmpty());
    }
}

TEST_F(CheckConfigTest, TheJavaRuntimeAndThePdfViewerFoundOnThisSystem)
{
    // A folder of programs the checker finds on its PATH: a Java runtime of a
    // given version and, maybe, a PDF viewer.
    struct Caso {
        const char *nombre;
        const char *version;
        bool visor;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {"new enough", "17.0.9", true, {"[correcte] Màquina virtual Java: Versió 17.0.9 (", "[correcte] Visor de PDF: "}},
        {"the least version", "1.4", true, {"[correcte] Màquina virtual Java: Versió 1.4 (", "[correcte] Visor de PDF: "}},
        {"too old, no viewer", "1.3.1", false,
         {"[error] Màquina virtual Java: La versió 1.3.1 (", "[error] Visor de PDF: No s'ha trobat cap visor de PDF."}},
    };
    for (const Caso &c : casos) {
        QTemporaryDir sistema;
        const QString java = sistema.filePath(QStringLiteral("jre/bin/java"));
        escribirTodo(java, "#!/bin/sh\n");
        QFile::setPermissions(java, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        escribirTodo(sistema.filePath(QStringLiteral("jre/release")),
                     QByteArray("JAVA_VERSION=\"") + c.version + "\"\n");
        if (c.visor) {
            escribirTodo(sistema.filePath(QStringLiteral("jre/bin/mupdf")), "#!/bin/sh\n");
            QFile::setPermissions(sistema.filePath(QStringLiteral("jre/bin/mupdf")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("PATH"), sistema.filePath(QStringLiteral("jre/bin")));
        Peticion peticion;
        peticion.java = true;
        peticion.visor = true;

        const Salida s = comprobar(documento(peticion), entorno);

        EXPECT_EQ(s.estado, c.visor ? 0 : 1) << c.nombre;
        ASSERT_EQ(s.lineas.size(), 2) << c.nombre << "\n" << s.lineas.join('\n').toStdString();
        for (size_t i = 0; i < 2; ++i)
            EXPECT_THAT(s.lineas[qsizetype(i)].toStdString(), StartsWith(c.esperado[i])) << c.nombre;
        EXPECT_THAT(s.lineas[0].toStdString(), HasSubstr(java.toStdString()));
    }
}

TEST_F(CheckConfigTest, SpanishTextsWhenTheRequestAsksForThem)
{
    ServidorFalso servidor;
    servidor.responder("/obtener", {RespuestaGuion::conEstado(503)});
    Peticion peticion{{{QStringLiteral("Obtener"), servidor.puerto(), QStringLiteral("/obtener")}}};
    peticion.idioma = QStringLiteral("es");
    EXPECT_THAT(lineas(comprobar(documento(peticion))),
                ElementsAre("[error] Conexión: Obtener: " + direccion(servidor.puerto(), "/obtener")
                            + ": HTTP 503. Servicio no disponible"));
}

TEST_F(CheckConfigTest, ARequestThatCannotBeReadEndsWithStatusTwo)
{
    const struct {
        const char *nombre;
        QByteArray peticion; // null: no file
        QStringList argumentos;
    } casos[] = {
        {"no file", QByteArray(), {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"not XML", "<CheckConfig><idioma>", {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"another document", "<ini/>", {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"UTF-7 declared after 300 blanks",
         "<?xml version=\"1.0\"" + QByteArray(300, ' ') + "encoding=\"UTF-7\"?><CheckConfig/>",
         {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"text after the request, past 100,000 blanks", "<CheckConfig/>" + QByteArray(100000, ' ') + "x",
         {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"a DOCTYPE after the request", "<CheckConfig/><!DOCTYPE CheckConfig>",
         {QStringLiteral("--informe"), QStringLiteral("check.xml")}},
        {"no request named", "<CheckConfig/>", {QStringLiteral("--informe")}},
    };
    for (const auto &c : casos) {
        const Salida s = comprobar(c.peticion, QProcessEnvironment::systemEnvironment(), c.argumentos);
        EXPECT_EQ(s.estado, 2) << c.nombre;
        EXPECT_TRUE(s.lineas.isEmpty()) << c.nombre;
    }
}

TEST_F(CheckConfigTest, TheProgramsOwnRequestIsCheckedThroughItsProxy)
{
    ServidorFalso servidor;
    servidor.responder("/k/Obtener", {RespuestaGuion::texto("OK")});
    servidor.responder("/k/Procesar", {RespuestaGuion::texto("OK")});
    ProxyFalso proxy("jo", "clau");
    QDomDocument ajustes = XmlPlano::parsear(
        "<ini><proxy><activo>si</activo><server>127.0.0.1</server><pport>" + QByteArray::number(proxy.puerto())
        + "</pport><autentificacion>si</autentificacion><user>jo</user><pwd>clau</pwd></proxy><servlet>"
          "<servidor>http://127.0.0.1</servidor><puerto>"
        + QByteArray::number(servidor.puerto())
        + "</puerto><obtener>/k/Obtener</obtener><procesar>/k/Procesar</procesar><modo>True</modo></servlet></ini>",
        Configuracion::kFormato);
    QDomDocument peticion = comprobacion::GenerarPeticion(Getini(ajustes));
    // Java and the viewer are this machine's business, not this test's.
    checkxml::GetCheckConfig(peticion).Java().setCheck(QStringLiteral("N"));
    checkxml::GetCheckConfig(peticion).Acrobat().setCheck(QStringLiteral("N"));

    const Salida s = comprobar(XmlPlano::documentoUtf8(peticion));

    EXPECT_EQ(s.estado, 0) << s.lineas.join('\n').toStdString();
    EXPECT_EQ(s.lineas.size(), 3);
    EXPECT_EQ(servidor.peticiones().size(), 2);
    int aceptadas = 0;
    for (const ProxyFalso::Peticion &vista : proxy.peticiones())
        aceptadas += vista.aceptada ? 1 : 0;
    EXPECT_EQ(aceptadas, 2);
}

// ---------------------------------------------------------------------------
// The window the user sees.

TEST_F(CheckConfigTest, TheWindowListsEachCheckAndSumsThemUp)
{
    ServidorFalso servidor;
    servidor.responder("/obtener", {RespuestaGuion::texto("OK")});
    const PuertoCerrado tancat;
    QDomDocument d = XmlPlano::parsear(documento({{{QStringLiteral("Obtenir codi PALTO"), servidor.puerto(),
                                                    QStringLiteral("/obtener")},
                                                   {QStringLiteral("Tancat"), tancat.puerto(), QStringLiteral("/")}}}),
                                       checkxml::kFormato);
    Comprobador comprobador(d);
    VentanaComprobacion ventana(comprobador);
    ventana.show();
    EXPECT_EQ(ventana.windowTitle(), QStringLiteral("Comprovació de la configuració"));
    // A window of the program: its icon in the title bar.
    EXPECT_EQ(ventana.windowIcon().pixmap(32).toImage(), Iconos::Programa().pixmap(32).toImage());

    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.Terminada(); }, 20000));

    ASSERT_EQ(ventana.lista->rowCount(), 2);
    EXPECT_EQ(ventana.lista->item(0, 0)->text(), QStringLiteral("Connexió: Obtenir codi PALTO"));
    EXPECT_THAT(ventana.lista->item(0, 1)->text().toStdString(), HasSubstr("HTTP 200"));
    EXPECT_THAT(ventana.lista->item(1, 1)->text().toStdString(),
                HasSubstr("No s'ha pogut connectar amb el servidor."));
    EXPECT_FALSE(ventana.Correcta());
    EXPECT_EQ(ventana.resumen->text(), QStringLiteral("La configuració té errors: vegeu les línies marcades."));
    QTest::mouseClick(ventana.BAceptar, Qt::LeftButton);
    EXPECT_FALSE(ventana.isVisible());
}

TEST_F(CheckConfigTest, ClosingOrAcceptingTheWindowAbandonsTheConnectionInProgress)
{
    reloj_red::establecerMsPorSegundo(1000);
    const struct {
        const char *descripcion;
        std::function<void(VentanaComprobacion &)> salir;
    } casos[] = {
        {"Escape", [](VentanaComprobacion &v) { QTest::keyClick(&v, Qt::Key_Escape); }},
        {"Accepta", [](VentanaComprobacion &v) { QTest::mouseClick(v.BAceptar, Qt::LeftButton); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descripcion);
        ServidorFalso servidor;
        servidor.responder("/lenta", {RespuestaGuion::lenta(15000, "OK")});
        QDomDocument d = XmlPlano::parsear(documento(
            {{{QStringLiteral("Lenta"), servidor.puerto(), QStringLiteral("/lenta")},
              {QStringLiteral("Següent"), servidor.puerto(), QStringLiteral("/lenta")}}}),
            checkxml::kFormato);
        Comprobador comprobador(d);
        VentanaComprobacion ventana(comprobador);
        QElapsedTimer reloj;
        reloj.start();
        QTimer::singleShot(300, &ventana, [&] { c.salir(ventana); });

        ventana.exec();

        ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.Terminada(); }, 5000));
        EXPECT_LT(reloj.elapsed(), 5000);
        EXPECT_FALSE(ventana.isVisible());
        ASSERT_EQ(ventana.lista->rowCount(), 2);
        EXPECT_THAT(ventana.lista->item(0, 1)->text().toStdString(), HasSubstr("comprovació interrompuda"));
        EXPECT_THAT(ventana.lista->item(1, 1)->text().toStdString(), HasSubstr("no comprovada"));
        EXPECT_EQ(servidor.intentos("/lenta"), 1);
    }
}

} // namespace
