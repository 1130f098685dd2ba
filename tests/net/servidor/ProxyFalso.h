#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

class HiloServicio;

// A fake HTTP proxy on 127.0.0.1: it forwards plain requests (absolute form)
// and opens CONNECT tunnels, to loopback targets only. With a user it asks for
// Basic credentials and answers 407, closing the connection, to a request
// without them or with others.
class ProxyFalso {
public:
    struct Peticion {
        QByteArray linea;        // the request line as the client sent it
        QByteArray autorizacion; // its Proxy-Authorization header
        bool aceptada = false;
    };

    explicit ProxyFalso(const QByteArray &usuario = {}, const QByteArray &clave = {});
    ~ProxyFalso();
    ProxyFalso(const ProxyFalso &) = delete;
    ProxyFalso &operator=(const ProxyFalso &) = delete;

    quint16 puerto() const;
    QList<Peticion> peticiones() const;

    struct Estado;

private:
    std::shared_ptr<Estado> estado_;
    std::unique_ptr<HiloServicio> hilo_;
};
