// The two submission steps against the fake agency server, which checks
// every request it receives: what each step returns, what it leaves in the
// stored file, in the form and in the failure text.
#include "AgenciaFalsa.h"
#include "AjustesServidorFalso.h"
#include "CertificadosPrueba.h"
#include "ProxyReal.h"
#include "PruebaRed.h"
#include "ServidorFalso.h"
#include "SolicitudDoble.h"

#include "data/AlmacenSolicitudes.h"
#include "net/EnvioDatos.h"
#include "net/RelojRed.h"
#include "net/tfConexion.h"
#include "netui/TFSocket.h"

#include "CarpetaTemporal.h"
#include "TextoLegible.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

const QString kNombre = QStringLiteral("Sol·licitud Envio");
const QString kPresentada = QStringLiteral("Presentada");
// Transport failures use this text. The test expects it to end in "(0)".
const QString kTransferencia = QStringLiteral(
    "Error transferint dades amb el servidor. Comprovi que la seva connexió a internet està habilitada.  (0)");
// Other failures of step 1 start with this text, then a space and the reason when there is one.
const QString kOtroPaso1 = QStringLiteral("S'ha produït el següent error:.");
// Failures of step 2 put the reply or reason straight after this text, which ends in a space.
const QString kOtroPaso2 = QStringLiteral("Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: ");
const QString kAcceso = QStringLiteral(
    "Vostè no està autoritzat per a usar aquest servei. Vostè ha de posar-se en contacte amb l'administrador, "
    "perquè li doni permís d'accés");
const QString kEnviada = QStringLiteral("Sol·licitud enviada amb èxit, ara pot imprimir la sol·licitud.");

// The two steps expect different web pages in this text, so the page is a parameter.
QString versionAntigua(const QString &web)
{
    return QStringLiteral("Vostè té instal·lada la versió 1.0 és necessari que es descarregui la darrera versió en ")
           + web;
}

const QString kHashroin = QStringLiteral(
    "Error al comprovar les dades amb el servidor, hi ha hagut una fallada quan s'estaven enviant les dades, per "
    "favor, torni a internar-lo més tard.");
// Fourteen digits: a code the form accepts and can print.
const QString kCodigo = QStringLiteral("20190709000123");
const QString kCodigoNoValido = QStringLiteral("El codi que ha enviat el servidor no és vàlid.");
const QString kCancelada = QStringLiteral("L'usuari ha cancel·lat la connexió.");

// Every file under a folder, as paths relative to it.
QStringList ficheros(const QString &raiz)
{
    QStringList lista;
    // Hidden and system files are listed too, so no leftover escapes. The list is sorted so two
    // listings of the same folder compare equal.
    QDirIterator it(raiz, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        lista.append(QDir(raiz).relativeFilePath(it.next()));
    lista.sort();
    return lista;
}

// Whether a document's stored hash is the one its content gives.
bool hashValido(const QDomDocument &documento)
{
    // CalcularHashSolicitud writes the hash into the document it gets, so it works on a deep copy.
    // The caller's document stays as read.
    QDomDocument copia = documento.cloneNode(true).toDocument();
    const QString hash = Getsolicitud(copia).cabecera().hash();
    // A stored hash must be 64 characters long, so an empty or missing hash never passes.
    return hash.size() == 64 && CalcularHashSolicitud(Getsolicitud(copia)) == hash;
}

} // namespace

// A program folder whose settings point at the fake server, an application
// file, and the open application's double. Steps run in the real
// connection window.
class PasosEnvioTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // The network environment is built after the base folder and before the server, and it is
        // torn down after the server.
        entorno_.emplace();
        reiniciar();
    }
    void TearDown() override
    {
        // The objects are dropped in reverse order of creation: double, server, environment,
        // folder.
        solicitud_.reset();
        servidor_.reset();
        entorno_.reset();
        CarpetaProgramaTemporal::TearDown();
    }

    // A saved application without a code, a fresh server with the settings
    // pointing at it, and the open application. The server checks every
    // request of step 1 against what the application holds.
    void reiniciar(const std::optional<ServidorFalso::Certificado> &tls = std::nullopt)
    {
        // The field "solnif" with "B1234567" is what step 1 must send. The server's check expects
        // the value "0B1234567" for it.
        QDomDocument documento = NuevaSolicitud();
        const TXMLCampoType campo = Getsolicitud(documento).datos().campos().Add();
        campo.setNombre(QStringLiteral("solnif"));
        campo.setValor(QStringLiteral("B1234567"));
        CalcularHashSolicitud(Getsolicitud(documento));
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNombre), documento);

        // The old double goes before the server and settings change, so the new double opens on
        // the fresh file.
        solicitud_.reset();
        servidor_ = tls ? std::make_unique<ServidorFalso>(*tls) : std::make_unique<ServidorFalso>();
        // With a certificate, modo is set to "False", the value that switches the request to
        // HTTPS.
        ApuntarAlServidorFalso(servidor_->puerto());
        if (tls)
            Configuracion::Modificar([](const TXMLIniType &ini) { ini.servlet().setModo(QStringLiteral("False")); });
        solicitud_ = std::make_unique<SolicitudDoble>(kNombre);
        // Every request to "/obtener" is checked. Any mismatch lands in fallos(), which each test
        // expects to be empty.
        servidor_->comprobar("/obtener", [](const PeticionRecibida &p) {
            return agencia::ComprobarObtener(p, "0B1234567");
        });
    }
    // Step 2 is checked against the stored code and the double's export
    // document.
    void comprobarEnvio(const QByteArray &codigo)
    {
        // The export document is copied now, so the check uses the double's content as it stands
        // when the step is set up.
        const QByteArray dades = solicitud_->dades;
        servidor_->comprobar("/procesar", [codigo, dades](const PeticionRecibida &p) {
            return agencia::ComprobarEnviar(p, codigo, dades);
        });
    }
    // Presses "Sortir" in the connection window after `ms`, as a user tired
    // of waiting would; it also bounds a step that would wait for ever.
    void sortirTras(int ms)
    {
        // The timer is single-shot and restarting it replaces any earlier time. When it fires, it
        // clicks BCancelar only if a TFSocket window is the active modal one, and otherwise does
        // nothing.
        sortir_.setSingleShot(true);
        sortir_.callOnTimeout([] {
            if (auto *ventana = qobject_cast<TFSocket *>(QApplication::activeModalWidget()))
                QTest::mouseClick(ventana->findChild<QPushButton *>(QStringLiteral("BCancelar")), Qt::LeftButton);
        });
        sortir_.start(ms);
    }
    envio::Conector conector()
    {
        // Each connection is noted in the double's call list with route, style, language and
        // receive time before the real window runs. Tests can then check, for example, "Conectar
        // /procesar 3 cat 1800".
        return [this](tfConexion &c, int estilo, const QString &idioma) {
            solicitud_->anotar(
                QStringLiteral("Conectar %1 %2 %3 %4").arg(c.ruta).arg(estilo).arg(idioma).arg(c.tiempoRecepcion));
            TFSocket::Conectar(c, estilo, idioma);
        };
    }
    QDomDocument guardado() const { return AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNombre)); }
    TXMLCabeceraType cabeceraGuardada() const
    {
        QDomDocument d = guardado();
        return Getsolicitud(d).cabecera();
    }
    // The stored file as step 1 leaves it after an accepted code and the
    // form's save that follows.
    void conCodigo(const QString &codigo)
    {
        // Mirrors what step 1 leaves after a code is accepted: code set, hash worked out again,
        // file written. The double is then reopened so it loads this file.
        QDomDocument d = guardado();
        Getsolicitud(d).cabecera().setCodigoMERIX(codigo);
        CalcularHashSolicitud(Getsolicitud(d));
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNombre), d);
        solicitud_ = std::make_unique<SolicitudDoble>(kNombre);
    }

    // std::optional lets SetUp and TearDown choose when the environment is built and destroyed.
    std::optional<EntornoRed> entorno_;
    QTimer sortir_;
    std::unique_ptr<ServidorFalso> servidor_;
    std::unique_ptr<SolicitudDoble> solicitud_;
};

TEST_F(PasosEnvioTest, CodeRequestRepliesAndTransportFailures)
{
    struct Caso {
        const char *nombre;
        QList<RespuestaGuion> respuestas;
        // Milliseconds per network second. At 20, the step's wait runs out long before the 5000 ms
        // reply arrives.
        int msPorSegundo;
        bool obtenido;
        QString codigo; // stored and in the application's header; estado follows
        QString error;
    };
    // The cases fix the reading of step 1. "OK" alone gives an empty code, and leading blanks and
    // blank lines are skipped. The lines after "OK" are kept, joined by CRLF and trimmed. A
    // lower-case "ok" is refused. Codes of up to 40 characters are kept, 41 is refused, and so is
    // a code with a character the barcode cannot carry. The 20 << 20 = 20,971,520-byte reply is
    // refused as too large.
    const QList<Caso> casos{
        {"OK with a code", {RespuestaGuion::texto("OK\r\n20190709000123\r\n")}, 100, true, "20190709000123", ""},
        {"OK without a line break", {RespuestaGuion::texto("OK")}, 100, true, "", ""},
        {"OK with several lines", {RespuestaGuion::texto("\r\n OK\r\nABC\r\nDEF \r\n")}, 100, true, "ABC\r\nDEF", ""},
        {"version", {RespuestaGuion::texto("version")}, 100, false, "", versionAntigua(QStringLiteral("http://palto.example/"))},
        {"acceso", {RespuestaGuion::texto("acceso\r\n")}, 100, false, "", kAcceso},
        {"a token of step 2", {RespuestaGuion::texto("DECATEGORIA")}, 100, false, "", kOtroPaso1 + "DECATEGORIA"},
        {"lower-case OK", {RespuestaGuion::texto("ok\r\n123")}, 100, false, "", kOtroPaso1 + "ok\r\n123"},
        {"an empty reply", {RespuestaGuion::texto(" \r\n")}, 100, false, "", kOtroPaso1},
        {"HTTP 500", {RespuestaGuion::conEstado(500, "OK\r\n999")}, 100, false, "", "Error intern al servidor (500)"},
        {"a dropped connection", {RespuestaGuion::cortarConexion()}, 100, false, "", kTransferencia},
        {"a time-out", {RespuestaGuion::lenta(5000, "OK\r\n999")}, 20, false, "", kTransferencia},
        // What the application could not keep or print leaves it as it was.
        {"the longest code", {RespuestaGuion::texto("OK\r\n" + QByteArray(40, '7'))}, 100, true, QString(40, u'7'), ""},
        {"a code too long", {RespuestaGuion::texto("OK\r\n" + QByteArray(41, '7'))}, 100, false, "",
         kOtroPaso1 + " " + kCodigoNoValido},
        {"a code the barcode cannot carry", {RespuestaGuion::texto("OK\r\nCODI\xB7" "1")}, 100, false, "",
         kOtroPaso1 + " " + kCodigoNoValido},
        {"a code with a control character", {RespuestaGuion::texto("OK\r\nA\x01" "B")}, 100, false, "",
         kOtroPaso1 + " " + kCodigoNoValido},
        {"OK and 20 MiB", {RespuestaGuion::texto("OK\r\n" + QByteArray(20 << 20, '7'))}, 100, false, "",
         kOtroPaso1 + " La resposta del servidor és més gran del que s'admet i no s'ha llegit."},
        // Every failure says why after the step's text.
        {"a body cut short", {RespuestaGuion::cuerpoCortado("OK\r\n20190709000123", 5)}, 100, false, "",
         kOtroPaso1 + " La resposta del servidor s'ha interromput abans d'acabar."},
        {"garbage", {RespuestaGuion::bruta("garbage\r\n")}, 100, false, "",
         kOtroPaso1 + " El servidor ha enviat una resposta que no és HTTP."},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Each case starts from a fresh file, server and double, so no state carries over.
        reiniciar();
        reloj_red::establecerMsPorSegundo(caso.msPorSegundo);
        servidor_->responder("/obtener", caso.respuestas);
        const QString hashAntes = solicitud_->datos.Hash();

        envio::ResultadoPaso paso = envio::ObtenerCodigo(*solicitud_, conector());
        EXPECT_EQ(paso.obtenido, caso.obtenido);

        EXPECT_EQ(servidor_->fallos(), QList<QByteArray>());
        EXPECT_EQ(paso.error, caso.error);
        // Only an obtained code stores the "Presentada" state. The double's EstadoGuardado follows
        // the file, while its form state field stays empty.
        const QString estado = caso.obtenido ? kPresentada : QString();
        const TXMLCabeceraType guardada = cabeceraGuardada();
        EXPECT_EQ(guardada.codigoMERIX(), caso.codigo);
        EXPECT_EQ(guardada.estado(), estado);
        EXPECT_TRUE(hashValido(guardado()));
        // The form's document follows the file; its state field does not.
        EXPECT_EQ(solicitud_->datos.Codigo(), caso.codigo);
        EXPECT_EQ(solicitud_->datos.EstadoGuardado(), estado);
        EXPECT_EQ(solicitud_->datos.Estado(), QString());
        // The double's hash follows the stored one when a code is kept, and otherwise keeps its
        // value from before the step.
        EXPECT_EQ(solicitud_->datos.Hash(), caso.obtenido ? guardada.hash() : hashAntes);
        // Exactly one connection per case, and step 1 asks for receive time 0.
        EXPECT_EQ(solicitud_->llamadas, QStringList({QStringLiteral("Conectar /obtener 3 cat 0")}));
    }
}

TEST_F(PasosEnvioTest, OverHttpsAProxyThatRefusesEndsTheCodeRequestAtOnceWithTheProxysText)
{
    const CertificadosPrueba &certificados = CertificadosPrueba::obtener();
    ASSERT_TRUE(certificados.error.isEmpty()) << certificados.error.toStdString();
    // The test authority is trusted as well, so the only fault left in these cases is the proxy's.
    ThttpRTC::ConfiarTambienEn({certificados.autoridad});
    const QString proxyRefusa = QStringLiteral(
        "No es pot accedir al servidor, comprovi que el seu usuari i contrasenya del Proxy son correctes.");
    const struct {
        const char *descripcion;
        ProxyReal::Opciones proxy;
        const char *usuario, *clave;
        // A refusal carries the proxy's status in parentheses: 403 when the tunnel is refused, 407
        // when the credentials are wrong or missing.
        QString error; // empty: the code is obtained
    } casos[] = {
        {"tunnel refused", {"usuari", "clau", true}, "usuari", "clau", proxyRefusa + " (403)"},
        {"wrong password", {"usuari", "clau"}, "usuari", "mala", proxyRefusa + " (407)"},
        {"no credentials", {"usuari", "clau"}, "", "", proxyRefusa + " (407)"},
        {"allowed", {"usuari", "clau"}, "usuari", "clau", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descripcion);
        ProxyReal proxy(c.proxy);
        ASSERT_TRUE(proxy.error.isEmpty()) << proxy.error.toStdString();
        reiniciar(certificados.bueno);
        servidor_->responder("/obtener", {RespuestaGuion::texto("OK\r\n" + kCodigo.toLatin1())});
        Configuracion::Modificar([&](const TXMLIniType &ini) {
            ini.proxy().setActivo(QStringLiteral("si"));
            ini.proxy().setServer(QStringLiteral("127.0.0.1"));
            ini.proxy().setPport(QString::number(proxy.puerto()));
            // Authentication is switched on only when a user name is given.
            ini.proxy().setAutentificacion(*c.usuario ? QStringLiteral("si") : QStringLiteral("no"));
            ini.proxy().setUser(QString::fromLatin1(c.usuario));
            ini.proxy().setPwd(QString::fromLatin1(c.clave));
        });
        // Bounds a step that would otherwise wait for ever if the proxy never answers.
        sortirTras(15000);

        envio::ResultadoPaso paso = envio::ObtenerCodigo(*solicitud_, conector());
        EXPECT_EQ(paso.obtenido, c.error.isEmpty());

        EXPECT_EQ(paso.error, c.error);
        // After a refusal, no request reaches the server.
        EXPECT_EQ(servidor_->intentos("/obtener"), c.error.isEmpty() ? 1 : 0);
        EXPECT_EQ(cabeceraGuardada().codigoMERIX(), c.error.isEmpty() ? kCodigo : QString());
    }
}

TEST_F(PasosEnvioTest, ACertificateFaultOrACancelIsNamedAfterTheStepsText)
{
    // The test authority is not trusted here.
    const CertificadosPrueba &certificados = CertificadosPrueba::obtener();
    ASSERT_TRUE(certificados.error.isEmpty()) << certificados.error.toStdString();
    reiniciar(certificados.bueno);
    servidor_->responder("/obtener", {RespuestaGuion::texto("OK\r\n1")});
    sortirTras(15000);
    envio::ResultadoPaso paso = envio::ObtenerCodigo(*solicitud_, conector());
    EXPECT_FALSE(paso.obtenido);
    // The reason comes after the step's text and a space, and no request reaches the server.
    EXPECT_EQ(paso.error,
              kOtroPaso1 + " No s'ha pogut establir una connexió segura amb el servidor: el seu certificat no l'ha "
                           "emès cap autoritat de confiança.");
    EXPECT_EQ(servidor_->intentos("/obtener"), 0);

    reiniciar();
    servidor_->responder("/obtener", {RespuestaGuion::lenta(10000, "OK\r\n1")});
    // The reply takes 10 s while Sortir is pressed after 300 ms, so the user's cancel ends the
    // step.
    sortirTras(300);
    paso = envio::ObtenerCodigo(*solicitud_, conector());
    EXPECT_FALSE(paso.obtenido);
    EXPECT_EQ(paso.error, kOtroPaso1 + " " + kCancelada);
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), QString());

    conCodigo(kCodigo);
    servidor_->responder("/procesar", {RespuestaGuion::lenta(10000, "DECATEGORIA")});
    sortirTras(300);
    paso = envio::EnviarDatos(*solicitud_, conector());
    // The step-2 text already ends in a space, so the reason follows it directly.
    EXPECT_EQ(paso.error, kOtroPaso2 + kCancelada);
    EXPECT_EQ(solicitud_->datos.Estado(), QString());
}

TEST_F(PasosEnvioTest, DataSubmissionRepliesOnACheckedPackage)
{
    struct Caso {
        const char *nombre;
        QByteArray respuesta;
        bool aceptada;
        QString error;
    };
    // "DECATEGORIA" is accepted after its blanks, tab and CRLF are trimmed, and only in upper
    // case. Longer replies keep their first five lines, whatever the line breaks, then "…". A
    // single 300000-character line is cut to 400 characters and "…".
    const QList<Caso> casos{
        {"DECATEGORIA with blanks", "  \t DECATEGORIA \r\n", true, ""},
        {"DECATEGORIA in lower case", "decategoria", false, kOtroPaso2 + "decategoria"},
        {"OK", "OK", false, kOtroPaso2 + "OK"},
        {"HASHROIN", "HASHROIN\r\n", false, kHashroin},
        {"version", "version", false, versionAntigua(QStringLiteral("http://www.palto.example/"))},
        {"acceso", "acceso", false, kAcceso},
        // A long reply shows its first lines only.
        {"a long reply", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7", false, kOtroPaso2 + "1\r\n2\r\n3\r\n4\r\n5…"},
        // Whatever its lines end with.
        {"a long reply in LF lines", "1\n2\n3\n4\n5\n6\n7", false, kOtroPaso2 + "1\n2\n3\n4\n5…"},
        {"a long reply in CR lines", "1\r2\r3\r4\r5\r6\r7", false, kOtroPaso2 + "1\r2\r3\r4\r5…"},
        {"a long reply in mixed lines", "1\r\n2\n3\r4\r\n5\n6\r7", false, kOtroPaso2 + "1\r\n2\n3\r4\r\n5…"},
        {"a long line", QByteArray(300000, 'x'), false, kOtroPaso2 + QString(400, u'x') + "…"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        reiniciar();
        conCodigo(kCodigo);
        comprobarEnvio(kCodigo.toLatin1());
        servidor_->responder("/procesar", {RespuestaGuion::texto(caso.respuesta)});
        // The file listing is taken after the setup writes, so the comparison covers the step
        // alone.
        const QStringList antes = ficheros(raiz());

        envio::ResultadoPaso paso = envio::EnviarDatos(*solicitud_, conector());

        EXPECT_EQ(servidor_->fallos(), QList<QByteArray>());
        EXPECT_EQ(servidor_->intentos("/procesar"), 1);
        EXPECT_EQ(paso.error, caso.error);
        // The package is built behind the wait bar and sent with receive time 1800. Only an
        // accepted reply adds the barcode, lock, save and notice, in that order.
        QStringList esperadas{
            QStringLiteral("MostrarBarraEspera Processant abans de l'enviament"),
            QStringLiteral("GenerarPLECS ") + kCodigo,
            QStringLiteral("GenerarXMLDades ") + kCodigo,
            QStringLiteral("OcultarBarraEspera"),
            QStringLiteral("Conectar /procesar 3 cat 1800"),
        };
        if (caso.aceptada)
            esperadas << QStringLiteral("MostrarCodigoBarras ") + kCodigo << QStringLiteral("BloquearFormulario")
                      << QStringLiteral("GuardarSolicitud") << QStringLiteral("Informar ") + kEnviada;
        EXPECT_EQ(solicitud_->llamadas, esperadas);
        const QString estado = caso.aceptada ? kPresentada : QString();
        EXPECT_EQ(solicitud_->datos.Estado(), estado);
        EXPECT_EQ(cabeceraGuardada().estado(), estado);
        EXPECT_EQ(cabeceraGuardada().codigoMERIX(), kCodigo);
        // The package was built in memory: no work file and no plain copy
        // of the application or of the settings stays behind.
        EXPECT_EQ(ficheros(raiz()), antes);
    }
}

TEST_F(PasosEnvioTest, AnEmptyCodeIsSentEmptyAndAPackageWithAReportTravelsWhole)
{
    conCodigo(QString());
    // The report is 100000 bytes with the same byte repeated and "%%EOF" after them, so any cut or
    // change in transit shows.
    const QByteArray informe = QByteArray(100000, '\xB7') + "%%EOF";
    solicitud_->dades = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<dades>Aigües · \xe2\x82\xac</dades>\r\n";
    const QByteArray dades = solicitud_->dades;
    // The usual step-2 checks run first with an empty code. Then the package is unpacked and its
    // "memoria.pdf" must equal the report byte for byte.
    servidor_->comprobar("/procesar", [dades, informe](const PeticionRecibida &p) -> QByteArray {
        if (QByteArray fallo = agencia::ComprobarEnviar(p, "", dades); !fallo.isEmpty())
            return fallo;
        QByteArray fallo;
        const auto paquete = agencia::Desempaquetar(p, "", fallo);
        const agencia::Anexo *anexo = paquete->anexo("memoria.pdf");
        return anexo && anexo->datos == informe ? QByteArray() : QByteArray("the report differs");
    });
    servidor_->responder("/procesar", {RespuestaGuion::texto("DECATEGORIA")});
    // The form's package carries the attached report besides its pages.
    struct ConInforme : SolicitudDoble {
        using SolicitudDoble::SolicitudDoble;
        QByteArray informe;
        std::shared_ptr<TXMLPLECS> GenerarPLECS(const QString &codigo) override
        {
            std::shared_ptr<TXMLPLECS> paquete = SolicitudDoble::GenerarPLECS(codigo);
            // qCompress puts a 4-byte length in front of the zlib data. mid(4) drops it before the
            // Base64 encoding, to match the codZlibB64 encoding named for the attachment.
            paquete->AnadirAnexo(QStringLiteral("memoria.pdf"), QString::fromLatin1(qCompress(informe).mid(4).toBase64()),
                                 codZlibB64);
            return paquete;
        }
    };
    auto conInforme = std::make_unique<ConInforme>(kNombre);
    conInforme->informe = informe;
    conInforme->dades = dades;
    solicitud_ = std::move(conInforme);

    envio::ResultadoPaso paso = envio::EnviarDatos(*solicitud_, conector());

    EXPECT_EQ(servidor_->fallos(), QList<QByteArray>());
    EXPECT_EQ(paso.error, QString());
    EXPECT_EQ(solicitud_->datos.Estado(), kPresentada);
    ASSERT_EQ(servidor_->peticiones().size(), 1);
    // The empty code is sent as an empty field, and the field that follows comes straight after
    // it.
    EXPECT_TRUE(servidor_->peticiones()[0].cuerpo.contains("&codMERIX=&xml="));
}

TEST_F(PasosEnvioTest, EachStepReportsOnlyItsOwnFailure)
{
    // Two replies are queued. The first fails this step and the second is left for the later
    // ObtenerCodigo.
    servidor_->responder("/obtener", {RespuestaGuion::texto("acceso"), RespuestaGuion::texto("OK\r\n77")});
    envio::ResultadoPaso paso = envio::ObtenerCodigo(*solicitud_, conector());
    EXPECT_FALSE(paso.obtenido);
    EXPECT_EQ(paso.error, kAcceso);

    // A package that cannot be built: its reason, not the step before's;
    // the wait window is closed again and nothing is sent.
    solicitud_->llamadas.clear();
    // The package cannot be built. The error is the package's own text and not the previous
    // step's. The wait bar is opened and closed again. GenerarPLECS gets an empty code, since none
    // is stored.
    solicitud_->fallarPaquete = QStringLiteral("No se puede abrir el fichero \"memoria.pdf\".");
    paso = envio::EnviarDatos(*solicitud_, conector());
    EXPECT_EQ(paso.error, solicitud_->fallarPaquete);
    EXPECT_EQ(solicitud_->llamadas, QStringList({QStringLiteral("MostrarBarraEspera Processant abans de l'enviament"),
                                                 QStringLiteral("GenerarPLECS "), QStringLiteral("OcultarBarraEspera")}));
    EXPECT_FALSE(solicitud_->esperaAbierta);
    EXPECT_EQ(servidor_->intentos("/procesar"), 0);
    EXPECT_EQ(solicitud_->datos.Estado(), QString());

    // A step that succeeds leaves no text.
    paso = envio::ObtenerCodigo(*solicitud_, conector());
    EXPECT_TRUE(paso.obtenido);
    EXPECT_EQ(paso.error, QString());
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), QStringLiteral("77"));
}

TEST_F(PasosEnvioTest, AnAcceptedSubmissionThatCannotBeSavedSaysSo)
{
    conCodigo(kCodigo);
    comprobarEnvio(kCodigo.toLatin1());
    servidor_->responder("/procesar", {RespuestaGuion::texto("DECATEGORIA")});
    solicitud_->fallarGuardado = QStringLiteral("No s'ha pogut desar.");

    envio::ResultadoPaso paso = envio::EnviarDatos(*solicitud_, conector());

    EXPECT_EQ(paso.error, solicitud_->fallarGuardado);
    // The first five calls are the package and connection steps. After acceptance, the failed save
    // is reported through MostrarError.
    EXPECT_EQ(solicitud_->llamadas.mid(5),
              QStringList({QStringLiteral("MostrarCodigoBarras ") + kCodigo, QStringLiteral("BloquearFormulario"),
                           QStringLiteral("GuardarSolicitud"), QStringLiteral("MostrarError No s'ha pogut desar.")}));
    // The server has the data: the form stays presented.
    EXPECT_EQ(solicitud_->datos.Estado(), kPresentada);
}

TEST_F(PasosEnvioTest, AStoredFileThatCannotBeReadEndsTheStepWithItsReason)
{
    // Without the stored file, both steps end with a reason before contacting the server. The wait
    // window is not left open.
    QFile::remove(AlmacenSolicitudes::RutaFichero(kNombre));
    servidor_->responder("/obtener", {RespuestaGuion::texto("OK\r\n1")});
    envio::ResultadoPaso paso = envio::ObtenerCodigo(*solicitud_, conector());
    EXPECT_FALSE(paso.obtenido);
    EXPECT_FALSE(paso.error.isEmpty());
    EXPECT_EQ(servidor_->intentos("/obtener"), 0);

    paso = envio::EnviarDatos(*solicitud_, conector());
    EXPECT_FALSE(paso.error.isEmpty());
    EXPECT_FALSE(solicitud_->esperaAbierta);
    EXPECT_EQ(servidor_->intentos("/procesar"), 0);
}
