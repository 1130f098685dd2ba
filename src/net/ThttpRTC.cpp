#include "net/ThttpRTC.h"

#include "data/Cp1252.h"
#include "net/Direcciones.h"
#include "net/RelojRed.h"

#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <utility>

namespace {

// The system's proxy settings for every request (the environment on Linux),
// until an explicit proxy replaces them.
class ProxySistema : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &consulta) override
    {
        return systemProxyForQuery(consulta);
    }
};

QMutex cerrojoAutoridades;
QList<QSslCertificate> autoridadesPrueba;

QSslConfiguration configuracionSsl()
{
    QSslConfiguration configuracion = QSslConfiguration::defaultConfiguration();
    configuracion.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QMutexLocker cerrojo(&cerrojoAutoridades);
    // Adding authorities stops the system's store from being consulted on
    // demand, so it is listed whole next to them.
    if (!autoridadesPrueba.isEmpty())
        configuracion.setCaCertificates(QSslConfiguration::systemCaCertificates() + autoridadesPrueba);
    return configuracion;
}

// Bytes of a value that pass unchanged; a blank becomes "+", the rest "%XX".
bool sinCodificar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
           || QByteArrayView("$()*,-./:@_").contains(c);
}

QByteArray codificarValor(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray texto;
    texto.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (sinCodificar(c)) {
            texto += c;
        } else if (c == ' ') {
            texto += '+';
        } else {
            const auto b = static_cast<unsigned char>(c);
            texto += '%';
            texto += hex[b >> 4];
            texto += hex[b & 0x0F];
        }
    }
    return texto;
}

// The client tells when a request has gone out only when it has a body to
// send or none at all; an empty POST therefore goes without a body device,
// its length given by hand.
QNetworkReply *enviar(QNetworkAccessManager &cliente, QNetworkRequest &peticion, const QByteArray &metodo,
                      const QByteArray &cuerpo)
{
    if (metodo != "POST")
        return cliente.get(peticion);
    if (!cuerpo.isEmpty())
        return cliente.post(peticion, cuerpo);
    peticion.setHeader(QNetworkRequest::ContentLengthHeader, 0);
    return cliente.sendCustomRequest(peticion, metodo);
}

bool errorDeRed(QNetworkReply::NetworkError e)
{
    return (e >= QNetworkReply::ConnectionRefusedError && e <= QNetworkReply::UnknownNetworkError)
           || (e >= QNetworkReply::ProxyConnectionRefusedError && e <= QNetworkReply::ProxyTimeoutError)
           || e == QNetworkReply::UnknownProxyError;
}

// The first fault that explains a refused certificate: an unknown issuer
// makes the others moot.
MotivoFallo motivoCertificado(const QList<QSslError> &errores)
{
    const auto hay = [&errores](std::initializer_list<QSslError::SslError> tipos) {
        for (const QSslError &e : errores) {
            if (std::find(tipos.begin(), tipos.end(), e.error()) != tipos.end())
                return true;
        }
        return false;
    };
    if (errores.isEmpty())
        return MotivoFallo::ConexionSegura;
    if (hay({QSslError::UnableToGetIssuerCertificate, QSslError::UnableToGetLocalIssuerCertificate,
             QSslError::UnableToVerifyFirstCertificate, QSslError::SelfSignedCertificate,
             QSslError::SelfSignedCertificateInChain, QSslError::CertificateUntrusted,
             QSslError::CertificateRejected}))
        return MotivoFallo::CertificadoNoConfiable;
    if (hay({QSslError::CertificateExpired}))
        return MotivoFallo::CertificadoCaducado;
    if (hay({QSslError::CertificateNotYetValid}))
        return MotivoFallo::CertificadoNoVigente;
    if (hay({QSslError::HostNameMismatch}))
        return MotivoFallo::CertificadoOtroNombre;
    return MotivoFallo::CertificadoNoValido;
}

} // namespace

ThttpRTC::ThttpRTC()
    : cliente_(new QNetworkAccessManager(this))
{
    cliente_->setProxyFactory(new ProxySistema);
    vigilante_.setSingleShot(true);
    pausa_.setSingleShot(true);
    connect(&vigilante_, &QTimer::timeout, this, &ThttpRTC::TiempoAgotado);
    connect(&pausa_, &QTimer::timeout, this, &ThttpRTC::Lanzar);
}

ThttpRTC::~ThttpRTC()
{
    Desconectar();
}

void ThttpRTC::AsignarGrafico(IhttpGrafico *grafico)
{
    grafico_ = grafico;
}

void ThttpRTC::AsignarProxy(const QString &direccion, const QString &usuario, const QString &password)
{
    const QString hostPuerto = direcciones::host(direccion);
    const qsizetype dosPuntos = hostPuerto.lastIndexOf(QLatin1Char(':'));
    bool puertoValido = false;
    const int puerto = dosPuntos >= 0 ? hostPuerto.mid(dosPuntos + 1).toInt(&puertoValido) : 0;
    cliente_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, dosPuntos >= 0 ? hostPuerto.left(dosPuntos) : hostPuerto,
                                     static_cast<quint16>(puertoValido ? puerto : 80), usuario, password));
}

void ThttpRTC::AsignarTiempoRecepcion(int segundos)
{
    if (segundos > 0)
        tiempoRecepcion_ = segundos;
}

void ThttpRTC::AsignarSSL(bool ssl)
{
    ssl_ = ssl;
}

void ThttpRTC::AsignarUnSoloIntento(bool unSolo)
{
    unSoloIntento_ = unSolo;
}

bool ThttpRTC::PeticionPost(const QString &servidor, const QString &puerto, const QByteArray *&respuesta,
                            const QStringList &parametros, const QString &ruta)
{
    const bool bien = Ejecutar("POST", direcciones::quitarHttp(servidor), puerto, ruta, ParametrosAUrl(parametros), {});
    respuesta = this->respuesta();
    return bien;
}

bool ThttpRTC::PeticionGet(const QString &servidor, const QString &puerto, const QByteArray *&respuesta,
                           const QStringList &parametros, const QString &ruta)
{
    const bool bien = Ejecutar("GET", servidor, puerto, ruta, {}, ParametrosAUrl(parametros));
    respuesta = this->respuesta();
    return bien;
}

QByteArray ThttpRTC::ParametrosAUrl(const QStringList &parametros)
{
    QByteArray texto;
    for (qsizetype i = 0; i < parametros.size(); ++i) {
        const QString &linea = parametros[i];
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        texto += cp1252::codificar(igual >= 0 ? linea.left(igual) : linea);
        texto += '=';
        if (igual >= 0)
            texto += codificarValor(cp1252::codificar(linea.mid(igual + 1)));
        if (i + 1 < parametros.size())
            texto += '&';
    }
    return texto;
}

void ThttpRTC::Desconectar()
{
    if (!enCurso_ || terminado_)
        return;
    if (QNetworkReply *abandonado = SoltarIntento())
        abandonado->abort();
    // An abandoned run shows no more progress.
    envioPorAvisar_ = 0;
    recepcionPorAvisar_ = false;
    Fallo(MotivoFallo::Cancelada);
}

void ThttpRTC::ConfiarTambienEn(const QList<QSslCertificate> &autoridades)
{
    QMutexLocker cerrojo(&cerrojoAutoridades);
    autoridadesPrueba = autoridades;
}

bool ThttpRTC::Ejecutar(const QByteArray &metodo, const QString &servidor, const QString &puerto,
                        const QString &ruta, const QByteArray &cuerpo, const QByteArray &consulta)
{
    if (enCurso_)
        return false;
    hayError_ = false;
    motivo_ = MotivoFallo::Ninguno;
    detalle_.clear();
    reenviada_ = false;
    intentos_ = 0;
    terminado_ = false;
    completa_ = false;
    metodo_ = metodo;
    cuerpo_ = cuerpo;

    bool puertoValido = false;
    const int numeroPuerto = (puerto.isEmpty() ? QStringLiteral("80") : puerto).toInt(&puertoValido);
    // The path may carry a query of its own; a GET adds the parameters to it.
    const qsizetype interrogante = ruta.indexOf(QLatin1Char('?'));
    QString camino = interrogante >= 0 ? ruta.left(interrogante) : ruta;
    if (!camino.startsWith(QLatin1Char('/')))
        camino.prepend(QLatin1Char('/'));
    QByteArray query = interrogante >= 0 ? ruta.mid(interrogante + 1).toUtf8() : QByteArray();
    if (!consulta.isEmpty())
        query += (query.isEmpty() ? "" : "&") + consulta;

    url_ = QUrl();
    url_.setScheme(ssl_ ? QStringLiteral("https") : QStringLiteral("http"));
    url_.setHost(servidor, QUrl::StrictMode);
    url_.setPort(numeroPuerto);
    url_.setPath(camino, QUrl::TolerantMode);
    if (!query.isEmpty())
        url_.setQuery(QString::fromLatin1(query), QUrl::TolerantMode);
    if (!puertoValido || numeroPuerto < 1 || numeroPuerto > 65535 || url_.host().isEmpty() || !url_.isValid()) {
        hayError_ = true;
        motivo_ = MotivoFallo::DireccionNoValida;
        return false;
    }

    enCurso_ = true;
    Lanzar();
    QEventLoop espera;
    espera_ = &espera;
    if (!terminado_)
        espera.exec();
    espera_ = nullptr;
    // What the sink has not heard yet, and the end, it hears here: the client
    // has no signal under way.
    Avisar();
    if (completa_ && grafico_)
        grafico_->recibirDatos(respuesta_->size(), totalRespuesta_, true);
    enCurso_ = false;
    return !hayError_;
}

// One attempt: a new reply on the same request.
void ThttpRTC::Lanzar()
{
    QNetworkRequest peticion(url_);
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: the resend rules are those of one request on one connection.
    peticion.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    peticion.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    if (metodo_ == "POST")
        peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (ssl_)
        peticion.setSslConfiguration(configuracionSsl());

    // A new attempt needs a new connection: an abandoned one may still be
    // held for the host.
    if (++intentos_ > 1)
        cliente_->clearConnectionCache();
    enviados_ = 0;
    recibidos_ = 0;
    erroresSsl_.clear();
    QNetworkReply *reply = enviar(*cliente_, peticion, metodo_, cuerpo_);
    intento_ = reply;
    EntrarFase(Fase::Conexion);

    connect(reply, &QNetworkReply::encrypted, this, [this] {
        if (fase_ == Fase::Conexion)
            EntrarFase(Fase::Envio);
    });
    // Progress is counted here and told to the sink later (AvisarMasTarde).
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 enviados, qint64) {
        if (enviados <= enviados_)
            return;
        envioPorAvisar_ += enviados - enviados_;
        enviados_ = enviados;
        if (fase_ != Fase::Recepcion)
            EntrarFase(Fase::Envio);
        AvisarMasTarde();
    });
    connect(reply, &QNetworkReply::requestSent, this, [this] { EntrarFase(Fase::Recepcion); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { EntrarFase(Fase::Recepcion); });
    // Every piece of the body counts: the client reports download progress
    // only every so often.
    connect(reply, &QNetworkReply::readyRead, this, [this] { EntrarFase(Fase::Recepcion); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 recibidos, qint64 total) {
        if (recibidos <= recibidos_)
            return;
        recibidos_ = recibidos;
        recepcionPorAvisar_ = true;
        recibidosPorAvisar_ = recibidos;
        totalPorAvisar_ = std::max<qint64>(total, 0);
        EntrarFase(Fase::Recepcion);
        AvisarMasTarde();
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errores) { erroresSsl_ = errores; });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { Terminado(reply); });
}

// Each phase has its own time-out, counted again from every sign of progress.
void ThttpRTC::EntrarFase(Fase fase)
{
    fase_ = fase;
    const int segundos = fase == Fase::Conexion ? TiempoConexion
                         : fase == Fase::Envio  ? TiempoEnvio
                                                : tiempoRecepcion_;
    vigilante_.start(reloj_red::ms(segundos));
}

void ThttpRTC::TiempoAgotado()
{
    QNetworkReply *agotado = SoltarIntento();
    if (!agotado)
        return;
    const QVariant estado = agotado->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    agotado->abort();
    // No connection within the time-out: try again. A server that stops
    // sending or answering ends the request: sending it again would only
    // double the wait (and, for a submission, the data).
    if (fase_ == Fase::Conexion && unSoloIntento_) {
        detalle_ = QStringLiteral("Connection timed out");
        Fallo(MotivoFallo::SinConexion);
    } else if (fase_ == Fase::Conexion) {
        Reintentar();
    } else {
        Abortada(estado.toInt());
    }
}

void ThttpRTC::Terminado(QNetworkReply *reply)
{
    if (reply != intento_)
        return;
    SoltarIntento();
    const QVariant estado = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = reply->error();
    if (estado.isValid() && !errorDeRed(error)) {
        Completa(reply, estado.toInt());
        return;
    }
    detalle_ = reply->errorString();
    if (error == QNetworkReply::SslHandshakeFailedError) {
        Fallo(motivoCertificado(erroresSsl_));
    } else if (errorDeRed(error) && error != QNetworkReply::RemoteHostClosedError && fase_ == Fase::Conexion) {
        if (unSoloIntento_)
            Fallo(MotivoFallo::SinConexion);
        else
            Reintentar();
    } else if (errorDeRed(error)) {
        // The connection broke: once more, then the request is aborted.
        if (!reenviada_) {
            reenviada_ = true;
            pausa_.start(0);
        } else {
            Abortada(estado.toInt());
        }
    } else {
        Fallo(MotivoFallo::Comunicacion);
    }
}

void ThttpRTC::Completa(QNetworkReply *reply, int estado)
{
    respuesta_ = reply->readAll();
    if (estado != 200) {
        codigoError_ = QString::number(estado);
        hayError_ = true;
    }
    totalRespuesta_ = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    completa_ = true;
    Terminar();
}

// Detaches the current attempt from this object; the caller decides whether
// to abort it. It is freed once control is back in the event loop: nothing
// here keeps the loop running inside the client's signals.
QNetworkReply *ThttpRTC::SoltarIntento()
{
    vigilante_.stop();
    pausa_.stop();
    QNetworkReply *reply = intento_;
    intento_ = nullptr;
    if (reply) {
        reply->disconnect(this);
        reply->deleteLater();
    }
    return reply;
}

// The next connection attempt comes after a pause, so that a server that
// refuses at once is not hammered.
void ThttpRTC::Reintentar()
{
    pausa_.start(reloj_red::ms(PausaReconexion));
}

// The sink hears the progress counted in the client's signals on the next
// pass of the event loop, where it may keep the loop running: inside those
// signals that would let the client deliver its next events re-entrantly
// (an upload stalled after its first 16 KiB) and free a reply that is still
// emitting.
void ThttpRTC::AvisarMasTarde()
{
    if (avisoPedido_)
        return;
    avisoPedido_ = true;
    QMetaObject::invokeMethod(this, &ThttpRTC::Avisar, Qt::QueuedConnection);
}

void ThttpRTC::Avisar()
{
    avisoPedido_ = false;
    // Asked for again while the sink runs the event loop: the call under way
    // tells the news once the sink returns.
    if (avisando_)
        return;
    avisando_ = true;
    while (grafico_ && (envioPorAvisar_ > 0 || recepcionPorAvisar_)) {
        if (envioPorAvisar_ > 0) {
            grafico_->enviarDatos(std::exchange(envioPorAvisar_, 0));
        } else {
            recepcionPorAvisar_ = false;
            grafico_->recibirDatos(recibidosPorAvisar_, totalPorAvisar_, false);
        }
    }
    envioPorAvisar_ = 0;
    recepcionPorAvisar_ = false;
    avisando_ = false;
}

void ThttpRTC::Abortada(int estado)
{
    codigoError_ = QString::number(estado);
    hayError_ = true;
    Terminar();
}

void ThttpRTC::Fallo(MotivoFallo motivo)
{
    motivo_ = motivo;
    hayError_ = true;
    Terminar();
}

void ThttpRTC::Terminar()
{
    vigilante_.stop();
    pausa_.stop();
    terminado_ = true;
    if (espera_)
        espera_->quit();
}
