#include "ProxyFalso.h"

#include "HiloServicio.h"

#include <QHostAddress>
#include <QMutex>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

struct ProxyFalso::Estado {
    mutable QMutex cerrojo;
    QByteArray credenciales; // "Basic " + base64(user:password), or empty
    QList<ProxyFalso::Peticion> peticiones;
};

namespace {

constexpr qsizetype maxCabecera = 64 * 1024;

QByteArray respuesta(int estado, const QByteArray &motivo, const QByteArray &extra = {})
{
    const QByteArray cuerpo = motivo + "\n";
    return "HTTP/1.1 " + QByteArray::number(estado) + ' ' + motivo + "\r\n" + extra
           + "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
}

// Joins two sockets until either side closes.
void unir(QTcpSocket *a, QTcpSocket *b)
{
    const auto pasar = [](QTcpSocket *de, QPointer<QTcpSocket> a) {
        return [de, a] {
            const QByteArray datos = de->readAll();
            if (a)
                a->write(datos);
        };
    };
    QObject::connect(a, &QTcpSocket::readyRead, b, pasar(a, b));
    QObject::connect(b, &QTcpSocket::readyRead, a, pasar(b, a));
    QObject::connect(a, &QTcpSocket::disconnected, b, &QTcpSocket::disconnectFromHost);
    QObject::connect(b, &QTcpSocket::disconnected, a, &QTcpSocket::disconnectFromHost);
}

class TrabajadorProxy : public QObject {
public:
    explicit TrabajadorProxy(std::shared_ptr<ProxyFalso::Estado> estado)
        : estado_(std::move(estado))
    {
    }

    quint16 iniciar()
    {
        servidor_ = new QTcpServer(this);
        connect(servidor_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = servidor_->nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { leer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        return servidor_->listen(QHostAddress::LocalHost) ? servidor_->serverPort() : 0;
    }

private:
    void leer(QTcpSocket *cliente)
    {
        const QByteArray datos = cliente->property("datos").toByteArray() + cliente->readAll();
        const qsizetype fin = datos.indexOf("\r\n\r\n");
        if (fin < 0) {
            cliente->setProperty("datos", datos);
            if (datos.size() > maxCabecera)
                cliente->abort();
            return;
        }
        // From here the client's bytes belong to the target.
        cliente->disconnect(this);
        const QList<QByteArray> lineas = datos.left(fin).split('\n');
        const QByteArray linea = lineas.value(0).trimmed();
        QByteArray autorizacion;
        QByteArray cabeceras;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const QByteArray l = lineas[i].trimmed();
            if (l.toLower().startsWith("proxy-authorization:"))
                autorizacion = l.mid(l.indexOf(':') + 1).trimmed();
            else if (!l.toLower().startsWith("proxy-"))
                cabeceras += l + "\r\n";
        }
        const bool aceptada = estado_->credenciales.isEmpty() || autorizacion == estado_->credenciales;
        {
            QMutexLocker c(&estado_->cerrojo);
            estado_->peticiones.append({linea, autorizacion, aceptada});
        }
        if (!aceptada) {
            cliente->write(respuesta(407, "Proxy Authentication Required",
                                     "Proxy-Authenticate: Basic realm=\"proves\"\r\n"));
            cliente->disconnectFromHost();
            return;
        }

        const QList<QByteArray> partes = linea.split(' ');
        const bool tunel = partes.value(0) == "CONNECT";
        const QUrl url = QUrl::fromEncoded(tunel ? "//" + partes.value(1) : partes.value(1));
        if (partes.size() != 3 || (url.host() != QLatin1String("127.0.0.1") && url.host() != QLatin1String("localhost"))) {
            cliente->write(respuesta(502, "Bad Gateway"));
            cliente->disconnectFromHost();
            return;
        }
        auto *destino = new QTcpSocket(cliente);
        QByteArray primero;
        if (!tunel) {
            const QByteArray ruta = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
            primero = partes[0] + ' ' + (ruta.isEmpty() ? QByteArray("/") : ruta) + ' ' + partes[2] + "\r\n"
                      + cabeceras + "\r\n" + datos.mid(fin + 4);
        }
        QPointer<QTcpSocket> c(cliente);
        connect(destino, &QTcpSocket::connected, cliente, [c, destino, tunel, primero] {
            if (!c)
                return;
            if (tunel)
                c->write("HTTP/1.1 200 Connection established\r\n\r\n");
            else
                destino->write(primero);
            unir(c, destino);
        });
        connect(destino, &QTcpSocket::errorOccurred, cliente, [c, destino](QAbstractSocket::SocketError) {
            if (c && destino->state() != QAbstractSocket::ConnectedState) {
                c->write(respuesta(502, "Bad Gateway"));
                c->disconnectFromHost();
            }
        });
        destino->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(url.port(80)));
    }

    std::shared_ptr<ProxyFalso::Estado> estado_;
    QTcpServer *servidor_ = nullptr;
};

} // namespace

ProxyFalso::ProxyFalso(const QByteArray &usuario, const QByteArray &clave)
    : estado_(std::make_shared<Estado>())
{
    if (!usuario.isEmpty())
        estado_->credenciales = "Basic " + (usuario + ':' + clave).toBase64();
    auto *trabajador = new TrabajadorProxy(estado_);
    hilo_ = std::make_unique<HiloServicio>(trabajador, [trabajador] { return trabajador->iniciar(); });
}

ProxyFalso::~ProxyFalso() = default;

quint16 ProxyFalso::puerto() const
{
    return hilo_->puerto();
}

QList<ProxyFalso::Peticion> ProxyFalso::peticiones() const
{
    QMutexLocker c(&estado_->cerrojo);
    return estado_->peticiones;
}
