/*
 * Turns a CheckConfig request into an ordered list of checks for the configuration checker, each a
 * title and a deferred lambda that runs only when the caller calls it. The constructor reads the
 * language, then adds the Java, PDF viewer, proxy and per-address connection steps in that order,
 * each of the first three only when the request asks for it. Texto picks the Catalan or Spanish
 * wording for both titles and results. The lambdas capture this, so a step must not run after its
 * Comprobador is gone. Cancelar sets a flag that makes any later connection step skip its request,
 * and it disconnects the one in progress through enCurso_.
 */
#include "Comprobador.h"

#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/XmlPlano.h"
#include "net/Direcciones.h"
#include "net/TextosErrorConexion.h"
#include "net/ThttpRTC.h"
#include "net/checkxml.h"
#include "net/tfConexion.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace checkxml;

namespace {

// Splits at every run of non-digits and keeps the numbers: "1.8.0_292" gives 1, 8, 0, 292, and a
// text with no digits gives an empty list.
QList<int> numeros(const QString &version)
{
    static const QRegularExpression separador(QStringLiteral("\\D+"));
    QList<int> lista;
    for (const QString &parte : version.split(separador, Qt::SkipEmptyParts))
        lista << parte.toInt();
    return lista;
}

// The address as the user knows it: "https://host:port/path".
QString direccion(const TXMLUrlType &url)
{
    tfConexion c;
    c.servidor = url.servidor();
    c.puerto = url.port();
    c.PrepararServidor();
    QString ruta = url.ruta();
    if (!ruta.startsWith(QLatin1Char('/')))
        ruta.prepend(QLatin1Char('/'));
    return (url.ssl() == kSi ? QStringLiteral("https://") : QStringLiteral("http://")) + c.servidor
           + QLatin1Char(':') + c.puerto + ruta;
}

} // namespace

Comprobador::Comprobador(QDomDocument peticion) : peticion_(std::move(peticion))
{
    const TXMLCheckConfigType raiz = GetCheckConfig(peticion_);
    // castellano_ must be set before the Anadir calls, because they build their titles with Texto.
    castellano_ = raiz.idioma() == QLatin1String("es");
    AnadirJava();
    AnadirVisor();
    AnadirProxy();
    AnadirConexiones();
}

std::unique_ptr<Comprobador> Comprobador::DeFichero(const QString &ruta)
{
    // Any Excepcion raised while reading or parsing the file reaches the caller without being
    // caught.
    return std::make_unique<Comprobador>(XmlPlano::parsear(leerFichero(ruta, 0, checkxml::kFormato.bytes), checkxml::kFormato));
}

QString Comprobador::Texto(const char16_t *catalan, const char16_t *castellano) const
{
    return QString::fromUtf16(castellano_ ? castellano : catalan);
}

int Comprobador::CompararVersiones(const QString &a, const QString &b)
{
    const QList<int> x = numeros(a);
    const QList<int> y = numeros(b);
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int p = i < x.size() ? x[i] : 0;
        const int q = i < y.size() ? y[i] : 0;
        if (p != q)
            return p < q ? -1 : 1;
    }
    return 0;
}

void Comprobador::AnadirJava()
{
    const TXMLJavaType java = GetCheckConfig(peticion_).Java();
    if (java.check() != kSi)
        return;
    // The minimum version and the path are copied into the lambda, so the step uses the request's
    // values from construction time.
    const QString minima = java.version();
    const QString indicada = java.ruta();
    pasos_.append({Texto(u"Màquina virtual Java", u"Máquina virtual Java"), [this, minima, indicada] {
                       QString programa = indicada;
                       QString carpeta;
                       // With no path given, the installed runtime's folder is looked up and the
                       // executable is derived from it.
                       if (programa.isEmpty()) {
                           carpeta = platform::RegistroLinux::CarpetaJavaInstalada();
                           if (carpeta.isEmpty())
                               return Resultado{false, Texto(u"No s'ha trobat cap màquina virtual Java.",
                                                             u"No se ha encontrado ninguna máquina virtual Java.")};
                           programa = platform::EjecutableJava(carpeta);
                       } else {
                           // The runtime's home lies two levels above bin/java.
                           carpeta = QDir::cleanPath(QFileInfo(programa).absolutePath() + QStringLiteral("/.."));
                       }
                       if (!QFileInfo(programa).isExecutable())
                           return Resultado{false, programa + Texto(u": no és un programa que es pugui executar.",
                                                                    u": no es un programa que se pueda ejecutar.")};
                       // The version is read from the runtime folder, not by running the program.
                       const QString version = platform::RegistroLinux::VersionJava(carpeta);
                       // An empty minimum skips the comparison. A version text with no digits
                       // counts as all zeros, so it fails against "1.4".
                       if (!minima.isEmpty() && CompararVersiones(version, minima) < 0)
                           return Resultado{false, Texto(u"La versió %1 (%2) és anterior a la mínima, %3.",
                                                         u"La versión %1 (%2) es anterior a la mínima, %3.")
                                                       .arg(version, programa, minima)};
                       return Resultado{true, Texto(u"Versió %1 (%2).", u"Versión %1 (%2).").arg(version, programa)};
                   }});
}

void Comprobador::AnadirVisor()
{
    const TXMLAcrobatType visor = GetCheckConfig(peticion_).Acrobat();
    if (visor.check() != kSi)
        return;
    const QString indicado = visor.ruta();
    // A path given in the request must be executable, and there is no fallback when it is not.
    // Otherwise an installed viewer is used, then the desktop's opener, which also counts as a
    // pass.
    pasos_.append({Texto(u"Visor de PDF", u"Visor de PDF"), [this, indicado] {
                       if (!indicado.isEmpty()) {
                           if (QFileInfo(indicado).isExecutable())
                               return Resultado{true, indicado};
                           return Resultado{false, indicado + Texto(u": no s'ha trobat.", u": no se ha encontrado.")};
                       }
                       const QString programa = platform::VisorPDFInstalado();
                       if (!programa.isEmpty())
                           return Resultado{true, programa};
                       const QString abridor = platform::AbridorEscritorio();
                       if (!abridor.isEmpty())
                           return Resultado{true, Texto(u"Els PDF s'obriran amb el programa que l'escriptori hi "
                                                        u"associa (%1).",
                                                        u"Los PDF se abrirán con el programa que el escritorio les "
                                                        u"asocia (%1).")
                                                      .arg(abridor)};
                       return Resultado{false, Texto(u"No s'ha trobat cap visor de PDF.",
                                                     u"No se ha encontrado ningún visor de PDF.")};
                   }});
}

void Comprobador::AnadirProxy()
{
    const TXMLConf_internetType internet = GetCheckConfig(peticion_).conf_internet();
    if (internet.proxy() != kSi)
        return;
    const QString servidor = internet.servidor();
    const QString puerto = internet.port();
    const QString usuario = internet.usuario();
    // Only the values are checked here and no connection is made. The password is never captured,
    // so it cannot appear in the detail.
    pasos_.append({Texto(u"Servidor proxy", u"Servidor proxy"), [this, servidor, puerto, usuario] {
                       bool numero = false;
                       const int valor = puerto.toInt(&numero);
                       // The port must parse whole as an integer from 1 to 65535: "8080" passes,
                       // while "0", "70000" and "80a" fail, as does a server that gives no host.
                       if (direcciones::host(servidor).isEmpty() || !numero || valor < 1 || valor > 65535)
                           return Resultado{false, Texto(u"El proxy no té un servidor i un port vàlids: \"%1\", \"%2\".",
                                                         u"El proxy no tiene un servidor y un puerto válidos: \"%1\", "
                                                         u"\"%2\".")
                                                       .arg(servidor, puerto)};
                       QString detalle = direcciones::host(servidor) + QLatin1Char(':') + puerto;
                       if (!usuario.isEmpty())
                           detalle += Texto(u", usuari %1", u", usuario %1").arg(usuario);
                       return Resultado{true, detalle};
                   }});
}

void Comprobador::AnadirConexiones()
{
    const TXMLUrlsType urls = GetCheckConfig(peticion_).urls();
    for (int i = 0; i < urls.Count(); ++i) {
        const TXMLUrlType url = urls.Get_Item(i);
        const QString titulo = Texto(u"Connexió: %1", u"Conexión: %1").arg(url.descripcion());
        // The title is built now, but the step captures only the index, so Conectar reads the
        // request again when it runs.
        pasos_.append({titulo, [this, i] { return Conectar(i); }});
    }
}

Comprobador::Resultado Comprobador::Conectar(int indice)
{
    const TXMLCheckConfigType raiz = GetCheckConfig(peticion_);
    const TXMLUrlType url = raiz.urls().Get_Item(indice);
    const TXMLConf_internetType internet = raiz.conf_internet();
    const QString donde = direccion(url);
    // After Cancelar, every connection step that has not started reports "not checked" without
    // touching the network.
    if (cancelado_)
        return {false, donde + QStringLiteral(": ") + Texto(u"no comprovada.", u"no comprobada.")};

    tfConexion conexion;
    conexion.servidor = url.servidor();
    conexion.puerto = url.port();
    conexion.ruta = url.ruta();
    conexion.ssl = url.ssl() == kSi;
    conexion.metodo = url.metodo();
    // The proxy settings apply only when the request turns the proxy on.
    if (internet.proxy() == kSi) {
        conexion.proxy.servidor = internet.servidor();
        conexion.proxy.puerto = internet.port();
        conexion.proxy.usuario = internet.usuario();
        conexion.proxy.password = internet.password();
    }
    const TXMLParametrosType parametros = url.parametros();
    for (int i = 0; i < parametros.Count(); ++i)
        conexion.parametros << parametros.Get_Item(i).nombre() + QLatin1Char('=') + parametros.Get_Item(i).valor();

    ThttpRTC cliente;
    cliente.AsignarUnSoloIntento(true);
    // A non-empty return names the proxy in use, and only then is the "through the proxy" note
    // added.
    const QString proxy = conexion.PrepararCliente(cliente);
    QString via;
    if (!proxy.isEmpty())
        via = Texto(u" (a través del proxy %1)", u" (a través del proxy %1)").arg(direcciones::host(proxy));
    // An unsupported method fails before any network activity.
    if (!conexion.MetodoAdmitido())
        return {false, donde + QStringLiteral(": ")
                           + Texto(u"mètode \"%1\" no admès.", u"método \"%1\" no admitido.").arg(conexion.metodo)};
    // enCurso_ points to this local client only while Enviar runs, so Cancelar can reach it. It is
    // cleared before the client goes out of scope.
    enCurso_ = &cliente;
    const bool bien = conexion.Enviar(cliente);
    enCurso_ = nullptr;

    const QString idioma = castellano_ ? QStringLiteral("es") : QStringLiteral("cat");
    if (bien)
        return {true, donde + via + QStringLiteral(": HTTP 200.")};
    QString motivo;
    // An HTTP code gives "HTTP <code>", followed by its translation when TraducirErrorConexion has
    // one.
    if (!cliente.codigoError().isEmpty()) {
        motivo = QStringLiteral("HTTP ") + cliente.codigoError();
        const QString texto = TraducirErrorConexion(cliente.codigoError(), idioma);
        if (!texto.isEmpty())
            motivo += QStringLiteral(". ") + texto;
    } else if (cliente.motivo() == MotivoFallo::Cancelada) {
        motivo = Texto(u"comprovació interrompuda.", u"comprobación interrumpida.");
    } else {
        motivo = TextoMotivoFallo(cliente.motivo(), idioma, cliente.causaRed());
        // The socket's own words are English: for the log, not the window.
        if (!cliente.detalleError().isEmpty())
            qWarning().noquote() << donde << cliente.detalleError();
    }
    return {false, donde + via + QStringLiteral(": ") + motivo};
}

void Comprobador::Cancelar()
{
    // The flag is set before the disconnect, so steps that start after this call skip as well.
    cancelado_ = true;
    if (enCurso_)
        enCurso_->Desconectar();
}
