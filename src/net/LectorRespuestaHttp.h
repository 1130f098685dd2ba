#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// Reads one HTTP/1.x response from the bytes of a connection as they come:
// the status line, the headers and the body, whether it is delimited by its
// length, sent in chunks or ended by the server closing the connection.
// Interim responses (1xx) are skipped. The headers and the body are bounded:
// a response beyond them is refused, not buffered. The verdict depends only
// on the bytes, never on how they were split as they came.
class LectorRespuestaHttp {
public:
    enum class Estado {
        Leyendo,
        Completa,
        NoValida,        // not an HTTP response, or one whose framing cannot be read
        DemasiadoGrande, // a body (or headers) beyond the bounds
        Incompleta,      // the connection closed before the end of the body
    };

    // Far above the headers of any real response.
    static constexpr qsizetype MaxCabeceras = 64 * 1024;

    // `soloCabeceras`: the response ends with its headers (a proxy's answer
    // to CONNECT, after which the tunnel begins).
    explicit LectorRespuestaHttp(qsizetype maxCuerpo, bool soloCabeceras = false);

    // Takes the next bytes of the connection. Bytes after the end of the
    // response are ignored.
    Estado Anadir(QByteArrayView datos);
    // The server closed the connection: that ends a body that announced no
    // length.
    Estado Cerrar();

    Estado estado() const { return estado_; }
    // Any byte of a response has arrived.
    bool Empezada() const { return empezada_; }
    // The status, 0 until the status line is read.
    int codigo() const { return codigo_; }
    // The announced body length, -1 when none was announced.
    qint64 longitud() const { return longitud_; }
    const QByteArray &cuerpo() const { return cuerpo_; }

private:
    enum class Fase { Estado, Cabeceras, Cuerpo, TamanoTrozo, DatosTrozo, FinTrozo, Trailer, Fin };

    enum class Linea { Completa, Falta, Larga };

    Linea LeerLinea(QByteArray &linea, qsizetype maximo, qsizetype *bytes = nullptr);
    bool LeerEstado(const QByteArray &linea);
    bool LeerLineaCabecera(const QByteArray &linea);
    bool TerminarCabecera();
    bool LeerCabecera(const QByteArray &linea);
    void EmpezarCuerpo();
    bool TomarCuerpo(qsizetype cuantos);
    Estado Paso();
    Estado Terminar(Estado estado);

    qsizetype maxCuerpo_;
    bool soloCabeceras_;
    Estado estado_ = Estado::Leyendo;
    Fase fase_ = Fase::Estado;
    bool empezada_ = false;
    bool estadoLeido_ = false; // a status line, interim or not, has come
    QByteArray pendiente_;
    QByteArray cabecera_; // the header line being read, with its folded lines
    qsizetype cabeceras_ = 0;
    int codigo_ = 0;
    qint64 longitud_ = -1;
    bool codificada_ = false; // a Transfer-Encoding was announced
    bool troceada_ = false;
    qint64 restante_ = 0;
    QByteArray cuerpo_;
};
