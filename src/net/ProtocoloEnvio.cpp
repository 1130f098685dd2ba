#include "net/ProtocoloEnvio.h"

#include "data/Cp1252.h"
#include "data/DIMime.h"
#include "data/ParametrosPrograma.h"
#include "data/TCrypto.h"
#include "data/UUtilidades.h"
#include "export/TXMLPLECS.h"
#include "net/Direcciones.h"
#include "net/tfConexion.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace envio {

namespace {

const QString kFinLinea = QStringLiteral("\r\n");

// Settings texts travel as the Windows code page has them.
QString ansi(const QString &texto)
{
    return cp1252::decodificar(cp1252::codificar(texto));
}

bool blanco(QChar c)
{
    return c.unicode() <= 0x20;
}

QString versionAntigua(const QString &web)
{
    return QStringLiteral("Vostè té instal·lada la versió ") + ParametrosPrograma::VersionPrograma()
           + QStringLiteral(" és necessari que es descarregui la darrera versió en ") + web;
}

const QString kAcceso = QStringLiteral(
    "Vostè no està autoritzat per a usar aquest servei. Vostè ha de posar-se en contacte amb l'administrador, "
    "perquè li doni permís d'accés");
const QString kHashroin = QStringLiteral(
    "Error al comprovar les dades amb el servidor, hi ha hagut una fallada quan s'estaven enviant les dades, per "
    "favor, torni a internar-lo més tard.");
const QString kOtroObtener = QStringLiteral("S'ha produït el següent error:.");
const QString kOtroEnviar = QStringLiteral("Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: ");
const QString kCodigoNoValido = QStringLiteral("El codi que ha enviat el servidor no és vàlid.");
// How much of a reply a failure text shows.
constexpr qsizetype kLineasExtracto = 5;
constexpr qsizetype kLetrasExtracto = 400;
const QString kPuntosSuspensivos = QStringLiteral("…");

// A text after a failure text that ends in a sentence: a blank between them.
QString seguido(const QString &texto, const QString &motivo)
{
    if (motivo.isEmpty() || texto.isEmpty() || texto.endsWith(QLatin1Char(' ')))
        return texto + motivo;
    return texto + QLatin1Char(' ') + motivo;
}

// What one reply token means in each step. An empty text means success;
// `conRespuesta` appends the whole reply to the failure text.
struct Efecto {
    QString error;
    bool conRespuesta = false;
    bool exito = false;
};

struct FilaToken {
    const char *token;
    Efecto obtener;
    Efecto enviar;
};

const Efecto kExito{{}, false, true};
const Efecto kOtroEnPaso1{kOtroObtener, true};
const Efecto kOtroEnPaso2{kOtroEnviar, true};

// Tokens are compared exactly; any other token, the empty one included,
// falls through to the last row.
const std::array<FilaToken, 5> &tablaTokens()
{
    static const std::array<FilaToken, 5> tabla{{
        {"version", {versionAntigua(WebAnterior())}, {versionAntigua(WebActual())}},
        {"acceso", {kAcceso}, {kAcceso}},
        {"OK", kExito, kOtroEnPaso2},
        {"HASHROIN", kOtroEnPaso1, {kHashroin}},
        {"DECATEGORIA", kOtroEnPaso1, kExito},
    }};
    return tabla;
}

} // namespace

QString WebAnterior()
{
    return QStringLiteral("http://palto.example/");
}

QString WebActual()
{
    return QStringLiteral("http://www.palto.example/");
}

void PrepararServidor(tfConexion &conexion, const TXMLIniType &ini, Paso paso)
{
    const TXMLServletType servlet = ini.servlet();
    conexion.servidor = ansi(servlet.servidor());
    conexion.puerto = ansi(servlet.puerto());
    conexion.ruta = ansi(paso == Paso::ObtenerCodigo ? servlet.obtener() : servlet.procesar());
    conexion.ssl = direcciones::modoSeguro(servlet.modo());
}

void PrepararProxy(tfConexion &conexion, const TXMLProxyType &proxy)
{
    conexion.proxy = tfProxy{};
    if (ansi(proxy.activo()) != QLatin1String("si"))
        return;
    conexion.proxy.servidor = ansi(proxy.server());
    conexion.proxy.puerto = ansi(proxy.pport());
    if (const QString usuario = ansi(proxy.user()); !usuario.isEmpty()) {
        conexion.proxy.usuario = usuario;
        conexion.proxy.password = ansi(proxy.pwd());
    }
}

namespace {

QStringList parametrosComunes()
{
    return {QStringLiteral("proyecto=") + ParametrosPrograma::IdProyecto(),
            QStringLiteral("aplicacion=") + ParametrosPrograma::IdAplicacion(),
            QStringLiteral("version=") + ParametrosPrograma::VersionPrograma()};
}

} // namespace

QStringList ParametrosObtener(const QString &nif)
{
    QString origen;
    RellenarCeros(nif, 9, origen);
    return parametrosComunes() << QStringLiteral("origen=") + origen;
}

PaqueteEnvio Empaquetar(const TXMLPLECS &paquete)
{
    const QByteArray bytes = paquete.TextoCodificado(codZlib);
    return {CodificarBase64Alt(bytes), TCrypto::HashMD5(bytes)};
}

QStringList ParametrosEnviar(const QString &codigo, const PaqueteEnvio &paquete)
{
    return parametrosComunes() << QStringLiteral("codMERIX=") + codigo << QStringLiteral("xml=") + paquete.xml
                               << QStringLiteral("comprobacion=") + paquete.comprobacion;
}

QString Respuesta::resto() const
{
    const qsizetype fin = texto.indexOf(kFinLinea);
    return fin < 0 ? QString() : texto.mid(fin + kFinLinea.size());
}

Respuesta LeerRespuesta(const QByteArray &cuerpo)
{
    const QString texto = cp1252::decodificar(cuerpo);
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && blanco(texto[inicio]))
        ++inicio;
    while (fin > inicio && blanco(texto[fin - 1]))
        --fin;
    Respuesta r;
    r.texto = texto.mid(inicio, fin - inicio);
    const qsizetype linea = r.texto.indexOf(kFinLinea);
    r.token = linea < 0 ? r.texto : r.texto.left(linea);
    return r;
}

bool CodigoAdmisible(const QString &codigo)
{
    if (codigo.size() > MaxCodigo)
        return false;
    return std::all_of(codigo.begin(), codigo.end(), [](QChar c) {
        return (c >= QLatin1Char(' ') && c <= QLatin1Char('~')) || c == QLatin1Char('\t') || c == QLatin1Char('\r')
               || c == QLatin1Char('\n');
    });
}

QString Extracto(const QString &texto)
{
    // The end of the last line shown; -1 when the text has no more lines.
    // Servers end their lines with CR LF, LF or CR alike.
    static const QRegularExpression kFinCualquiera(QStringLiteral("\\r\\n|\\n|\\r"));
    qsizetype fin = -1;
    for (qsizetype linea = 0, desde = 0; linea < kLineasExtracto; ++linea) {
        const QRegularExpressionMatch m = kFinCualquiera.match(texto, desde);
        if (!m.hasMatch()) {
            fin = -1;
            break;
        }
        fin = m.capturedStart();
        desde = m.capturedEnd();
    }
    const qsizetype largo = std::min(fin < 0 ? texto.size() : fin, kLetrasExtracto);
    return largo < texto.size() ? texto.left(largo) + kPuntosSuspensivos : texto;
}

Desenlace Interpretar(Paso paso, const Respuesta &respuesta)
{
    Efecto efecto = paso == Paso::ObtenerCodigo ? kOtroEnPaso1 : kOtroEnPaso2;
    for (const FilaToken &fila : tablaTokens()) {
        if (respuesta.token == QLatin1String(fila.token)) {
            efecto = paso == Paso::ObtenerCodigo ? fila.obtener : fila.enviar;
            break;
        }
    }
    // A code the application could not keep or print is a bad reply, and
    // the application stays as it was.
    if (efecto.exito && paso == Paso::ObtenerCodigo && !CodigoAdmisible(respuesta.resto()))
        return {false, seguido(kOtroObtener, kCodigoNoValido)};
    if (efecto.exito)
        return {true, {}};
    return {false, efecto.conRespuesta ? efecto.error + Extracto(respuesta.texto) : efecto.error};
}

QString FalloSinRespuesta(Paso paso, const QString &motivo)
{
    return seguido(Interpretar(paso, Respuesta{}).error, motivo);
}

} // namespace envio
