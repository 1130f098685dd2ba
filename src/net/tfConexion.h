#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class ThttpRTC;

// An explicit proxy; unused while `servidor` is empty.
struct tfProxy {
    QString servidor;
    QString puerto; // empty means "80"
    QString usuario;
    QString password;
};

// One HTTP request as the submission steps describe it, and its outcome as
// the connection window leaves it. The creator owns it.
class tfConexion {
public:
    QString servidor;    // host; a run removes "http://" and "https://" and writes it back
    QString puerto;      // an empty port becomes "80" and is written back
    QString ruta;        // request path
    bool ssl = false;    // HTTPS; a scheme typed in `servidor` does not choose it
    QString metodo;      // "POST" or "GET"; anything else runs no request
    tfProxy proxy;
    QStringList parametros; // lines "name=value", sent in this order
    std::optional<QByteArray> respuesta; // body of a successful request only
    QString codigoError;    // HTTP status of a failure ("0": aborted before any response)
    QString textoError;     // message for codigoError, or why a failure without status happened
    int tiempoRecepcion = 0; // receive time-out in seconds; 0 keeps the runner's default

    // Removes the schemes from the host and fills in the default port, as a
    // run does before it sends.
    void PrepararServidor();

    bool HayProxy() const { return !proxy.servidor.isEmpty(); }
    // Reduces the proxy host to "http://" and the bare host whatever scheme or
    // case was typed, fills in port "80" when empty (both written back) and
    // answers the proxy address "http://host:port".
    QString PrepararProxy();

    // "POST" and "GET" are the methods a run sends.
    bool MetodoAdmitido() const;
    // Gives `cliente` this request's proxy (prepared as above) when there is
    // one, its SSL switch and its receive time-out. Answers the proxy address,
    // empty for a direct connection.
    QString PrepararCliente(ThttpRTC &cliente);
    // Prepares the server and runs the request on `cliente` by its method:
    // true when the runner recorded no error. False, with nothing sent and
    // nothing written back, for a method other than "POST" and "GET".
    bool Enviar(ThttpRTC &cliente);
};
