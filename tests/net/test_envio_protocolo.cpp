// The rules of the submission's requests and replies, one by one: the
// request fields from the settings, the parameters, the package bytes and
// the reading of a reply.
#include "AgenciaFalsa.h"
#include "TextoLegible.h"

#include "data/Configuracion.h"
#include "data/FicheroDatos.h"
#include "export/TXMLPLECS.h"
#include "net/ProtocoloEnvio.h"
#include "net/tfConexion.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace envio;

namespace {

TXMLIniType ajustes(QDomDocument &documento)
{
    documento = QDomDocument();
    return Getini(documento);
}

} // namespace

TEST(ProtocoloEnvio, ServerAndSchemeFromTheSettings)
{
    struct Caso {
        const char *modo;
        bool ssl;
    };
    for (const Caso caso : {Caso{"True", false}, Caso{"true", false}, Caso{"", false}, Caso{"false", false},
                            Caso{"False", true}}) {
        SCOPED_TRACE(caso.modo);
        QDomDocument documento;
        const TXMLIniType ini = ajustes(documento);
        ini.servlet().setServidor(QStringLiteral("https://agencia.example"));
        ini.servlet().setPuerto(QStringLiteral("8443"));
        ini.servlet().setObtener(QStringLiteral("/kolibra/Obtener"));
        ini.servlet().setProcesar(QStringLiteral("/kolibra/Procesar"));
        ini.servlet().setModo(QString::fromLatin1(caso.modo));

        tfConexion obtener;
        PrepararServidor(obtener, ini, Paso::ObtenerCodigo);
        tfConexion enviar;
        PrepararServidor(enviar, ini, Paso::EnviarDatos);
        EXPECT_EQ(obtener.ssl, caso.ssl);
        EXPECT_EQ(enviar.ssl, caso.ssl);
        EXPECT_EQ(obtener.ruta, QStringLiteral("/kolibra/Obtener"));
        EXPECT_EQ(enviar.ruta, QStringLiteral("/kolibra/Procesar"));
        // The scheme typed into the host is the runner's to drop.
        EXPECT_EQ(obtener.servidor, QStringLiteral("https://agencia.example"));
        EXPECT_EQ(obtener.puerto, QStringLiteral("8443"));
    }
}

TEST(ProtocoloEnvio, ProxyOnlyWhenActiveAndCredentialsOnlyWithAUser)
{
    struct Caso {
        const char *nombre;
        const char *activo;
        const char *autentificacion;
        const char *user;
        tfProxy esperado;
    };
    const QList<Caso> casos{
        {"inactive", "no", "si", "pep", {}},
        {"active word in capitals", "SI", "no", "", {}},
        {"active without a user", "si", "si", "", {"proxy.local", "3128", "", ""}},
        {"active with a user", "si", "no", "pep", {"proxy.local", "3128", "pep", "s3cret"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QDomDocument documento;
        const TXMLProxyType proxy = ajustes(documento).proxy();
        proxy.setActivo(QString::fromLatin1(caso.activo));
        proxy.setServer(QStringLiteral("proxy.local"));
        proxy.setPport(QStringLiteral("3128"));
        proxy.setAutentificacion(QString::fromLatin1(caso.autentificacion));
        proxy.setUser(QString::fromLatin1(caso.user));
        proxy.setPwd(QStringLiteral("s3cret"));
        tfConexion conexion;
        conexion.proxy = {QStringLiteral("viejo"), QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("p")};
        PrepararProxy(conexion, proxy);
        EXPECT_EQ(conexion.proxy.servidor, caso.esperado.servidor);
        EXPECT_EQ(conexion.proxy.puerto, caso.esperado.puerto);
        EXPECT_EQ(conexion.proxy.usuario, caso.esperado.usuario);
        EXPECT_EQ(conexion.proxy.password, caso.esperado.password);
    }
}

TEST(ProtocoloEnvio, CodeRequestParameters)
{
    EXPECT_EQ(ParametrosObtener(QStringLiteral("B1234567")),
              QStringList({"proyecto=MERIX_2010", "aplicacion=KLB19", "version=1.0", "origen=0B1234567"}));
    EXPECT_EQ(ParametrosObtener(QStringLiteral("B12345678")).last(), QStringLiteral("origen=B12345678"));
    EXPECT_EQ(ParametrosObtener(QString()).last(), QStringLiteral("origen="));
}

TEST(ProtocoloEnvio, PackageBytesAreZlibInTheSecondAlphabetWithTheirChecksum)
{
    std::unique_ptr<TXMLPLECS> paquete = TXMLPLECS::Create();
    paquete->AnadirDocumento(QStringLiteral("<plec><name>p</name><content>Pàgina</content></plec>"));
    paquete->AnadirAnexo(QStringLiteral("xmlmerix.xml"), QStringLiteral("eJwrSS0uAQAEXQHB"), codZlibB64);

    const PaqueteEnvio envio = Empaquetar(*paquete);

    const QByteArray zlib = paquete->TextoCodificado(codZlib);
    QByteArray estandar = zlib.toBase64();
    estandar.replace('+', '-').replace('/', '*').replace('=', '.');
    EXPECT_EQ(envio.xml, QString::fromLatin1(estandar));
    EXPECT_EQ(agencia::Inflar(zlib), paquete->GenerarXML());
    QByteArray md5 = QCryptographicHash::hash(zlib, QCryptographicHash::Md5).toHex().toUpper();
    while (md5.startsWith('0'))
        md5.remove(0, 1);
    EXPECT_EQ(envio.comprobacion, QString::fromLatin1(md5));

    EXPECT_EQ(ParametrosEnviar(QStringLiteral("123"), envio),
              QStringList({"proyecto=MERIX_2010", "aplicacion=KLB19", "version=1.0", "codMERIX=123",
                           QStringLiteral("xml=") + envio.xml, QStringLiteral("comprobacion=") + envio.comprobacion}));
}

TEST(ProtocoloEnvio, ReplyIsTrimmedAndItsTokenIsTheFirstLine)
{
    struct Caso {
        QByteArray cuerpo;
        QString texto;
        QString token;
        QString resto;
    };
    const QList<Caso> casos{
        {"OK\r\n1234", "OK\r\n1234", "OK", "1234"},
        {"OK", "OK", "OK", ""},
        {QByteArrayLiteral("\x01\t OK\r\nABC\r\nDEF\r\n\x00 "), "OK\r\nABC\r\nDEF", "OK", "ABC\r\nDEF"},
        // A bare line feed is no line break of the protocol.
        {"OK\n1234", "OK\n1234", "OK\n1234", ""},
        {"", "", "", ""},
        {"Error: caf\xe9", QStringLiteral("Error: café"), QStringLiteral("Error: café"), ""},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cuerpo.toStdString());
        const Respuesta r = LeerRespuesta(caso.cuerpo);
        EXPECT_EQ(r.texto, caso.texto);
        EXPECT_EQ(r.token, caso.token);
        EXPECT_EQ(r.resto(), caso.resto);
    }
}
