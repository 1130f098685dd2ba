#include "net/LectorRespuestaHttp.h"

#include <QList>

#include <gtest/gtest.h>

#include <optional>
#include <random>

namespace {

using Estado = LectorRespuestaHttp::Estado;

const char *nombre(Estado e)
{
    switch (e) {
    case Estado::Leyendo: return "Leyendo";
    case Estado::Completa: return "Completa";
    case Estado::NoValida: return "NoValida";
    case Estado::DemasiadoGrande: return "DemasiadoGrande";
    case Estado::Incompleta: return "Incompleta";
    }
    return "?";
}

struct Caso {
    const char *descripcion;
    QByteArray datos;
    bool cerrar;           // the server closes the connection after the data
    Estado estado;
    int codigo;
    std::optional<QByteArray> cuerpo; // checked when given
};

// Bodies of at most 16 bytes.
constexpr qsizetype kMax = 16;

const Caso casos[] = {
    {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nOK\r\n1", false, Estado::Completa, 200, "OK\r\n1"},
    {"bytes after the body are not read", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOKxyz", false, Estado::Completa, 200,
     "OK"},
    {"no reason, bare LF", "HTTP/1.0 404\nContent-Length: 2\n\nno", false, Estado::Completa, 404, "no"},
    {"empty by length", "HTTP/1.1 500 Error\r\nContent-Length: 0\r\n\r\n", false, Estado::Completa, 500, ""},
    {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n4;x=y\r\ndefg\r\n0\r\nT: 1\r\n\r\n",
     false, Estado::Completa, 200, "abcdefg"},
    {"chunked wins over a length", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n",
     false, Estado::Completa, 200, "ab"},
    {"ended by the close", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nOK\r\n42", true, Estado::Completa, 200,
     "OK\r\n42"},
    {"awaits the close", "HTTP/1.0 200 OK\r\n\r\nOK", false, Estado::Leyendo, 200, std::nullopt},
    {"no body by status", "HTTP/1.1 204 No Content\r\n\r\n", false, Estado::Completa, 204, ""},
    {"an interim response is skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK",
     false, Estado::Completa, 200, "OK"},
    {"headers awaited", "HTTP/1.1 200 OK\r\nContent-Le", false, Estado::Leyendo, 200, std::nullopt},
    // Cut short.
    {"body cut short", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nOK", true, Estado::Incompleta, 200, std::nullopt},
    {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nab", true, Estado::Incompleta, 200,
     std::nullopt},
    {"headers cut short", "HTTP/1.1 503 Busy\r\nServer: x", true, Estado::Incompleta, 503, std::nullopt},
    // Not HTTP.
    {"garbage", "garbage and more garbage\r\n", false, Estado::NoValida, 0, std::nullopt},
    {"garbage without a line end", "<html>", false, Estado::NoValida, 0, std::nullopt},
    {"a status line cut short", "HTTP/1.1 20", true, Estado::NoValida, 0, std::nullopt},
    {"a status that is not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, Estado::NoValida, 0, std::nullopt},
    {"HTTP/2 text", "HTTP/2 200\r\n\r\n", false, Estado::NoValida, 0, std::nullopt},
    {"a header without a colon", "HTTP/1.1 200 OK\r\nnonsense\r\n\r\n", false, Estado::NoValida, 200, std::nullopt},
    {"a length that is not a number", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, Estado::NoValida, 200,
     std::nullopt},
    {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nabc", false,
     Estado::NoValida, 200, std::nullopt},
    {"a chunk size that is not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
     Estado::NoValida, 200, std::nullopt},
    {"a chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabcd\r\n", false,
     Estado::NoValida, 200, std::nullopt},
    // Beyond the bounds.
    {"an announced length beyond the bound", "HTTP/1.1 200 OK\r\nContent-Length: 17\r\n\r\n", false,
     Estado::DemasiadoGrande, 200, std::nullopt},
    {"a body beyond the bound without length", "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(17, 'x'), false,
     Estado::DemasiadoGrande, 200, std::nullopt},
    {"chunks beyond the bound", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\n123456789\r\n9\r\n", false,
     Estado::DemasiadoGrande, 200, std::nullopt},
    {"the bound itself", "HTTP/1.1 200 OK\r\nContent-Length: 16\r\n\r\n" + QByteArray(16, 'x'), false, Estado::Completa,
     200, QByteArray(16, 'x')},
    {"endless headers", "HTTP/1.1 200 OK\r\n" + QByteArray(LectorRespuestaHttp::MaxCabeceras, 'h'), false,
     Estado::DemasiadoGrande, 200, std::nullopt},
    {"headers of the bound itself",
     "HTTP/1.1 200 OK\r\nX: " + QByteArray(LectorRespuestaHttp::MaxCabeceras - 43, 'h') + "\r\nContent-Length: 2\r\n\r\nOK",
     false, Estado::Completa, 200, "OK"},
    {"headers a byte past the bound",
     "HTTP/1.1 200 OK\r\nX: " + QByteArray(LectorRespuestaHttp::MaxCabeceras - 42, 'h') + "\r\nContent-Length: 2\r\n\r\nOK",
     false, Estado::DemasiadoGrande, 200, std::nullopt},
    // Read whole it was taken, byte by byte refused.
    {"a chunk size line with a 1,100-byte extension",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;x=" + QByteArray(1100, 'e') + "\r\nab\r\n0\r\n\r\n", false,
     Estado::NoValida, 200, std::nullopt},
    {"a chunk size line of the bound itself",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;x=" + QByteArray(1019, 'e') + "\r\nab\r\n0\r\n\r\n", false,
     Estado::Completa, 200, "ab"},
    // An empty element of the list is no coding.
    {"chunked, then an empty element", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked,\r\n\r\n2\r\nab\r\n0\r\n\r\n",
     false, Estado::Completa, 200, "ab"},
    {"chunked among empty elements and blanks",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: , gzip ,, Chunked , \r\n\r\n2\r\nab\r\n0\r\n\r\n", false,
     Estado::Completa, 200, "ab"},
    {"a header of empty elements after chunked",
     "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: ,\r\n\r\n2\r\nab\r\n0\r\n\r\n", false,
     Estado::Completa, 200, "ab"},
    {"chunked before another coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n2\r\nab", true,
     Estado::Completa, 200, "2\r\nab"},
    // A folded line continues its header, joined with a blank.
    {"a folded length", "HTTP/1.1 200 OK\r\nContent-Length:\r\n 2\r\n\r\nOKxyz", false, Estado::Completa, 200, "OK"},
    {"a folded coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip,\r\n\tchunked\r\n\r\n2\r\nab\r\n0\r\n\r\n", false,
     Estado::Completa, 200, "ab"},
    {"a length folded into two numbers", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n 2\r\n\r\nabc", false,
     Estado::NoValida, 200, std::nullopt},
    {"a fold with nothing to continue", "HTTP/1.1 200 OK\r\n Content-Length: 2\r\n\r\nOK", false, Estado::NoValida,
     200, std::nullopt},
    // The server's interim answer was HTTP: the close cut the response short.
    {"100 Continue and the close", "HTTP/1.1 100 Continue\r\n\r\n", true, Estado::Incompleta, 0, std::nullopt},
    {"100 Continue and part of the next", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 2", true, Estado::Incompleta, 0,
     std::nullopt},
};

// The bytes as they might arrive: whole, byte by byte, and in pieces of
// random sizes (a fixed seed per case, so a failure repeats).
QList<QList<QByteArrayView>> maneras(const QByteArray &datos, std::size_t semilla)
{
    QList<QList<QByteArrayView>> todas{{QByteArrayView(datos)}, {}};
    for (qsizetype i = 0; i < datos.size(); ++i)
        todas[1].append(QByteArrayView(datos).sliced(i, 1));
    std::mt19937 azar(static_cast<std::mt19937::result_type>(semilla));
    for (int k = 0; k < 8; ++k) {
        QList<QByteArrayView> trozos;
        for (qsizetype i = 0; i < datos.size();) {
            const qsizetype n = std::min<qsizetype>(datos.size() - i, std::uniform_int_distribution<qsizetype>(1, 40)(azar));
            trozos.append(QByteArrayView(datos).sliced(i, n));
            i += n;
        }
        todas.append(trozos);
    }
    return todas;
}

TEST(LectorRespuestaHttpTest, ReadsAResponseWhateverItsFramingAndRefusesWhatIsNotOne)
{
    for (std::size_t n = 0; n < std::size(casos); ++n) {
        const Caso &c = casos[n];
        // The result may not depend on how the bytes arrive.
        const QList<QList<QByteArrayView>> todas = maneras(c.datos, n);
        for (qsizetype m = 0; m < todas.size(); ++m) {
            LectorRespuestaHttp lector(kMax);
            Estado e = Estado::Leyendo;
            for (qsizetype i = 0; i < todas[m].size() && e == Estado::Leyendo; ++i)
                e = lector.Anadir(todas[m][i]);
            if (c.cerrar)
                e = lector.Cerrar();
            const std::string donde = std::string(c.descripcion)
                                      + (m == 0 ? " (whole)" : m == 1 ? " (byte by byte)" : " (in pieces)");
            EXPECT_STREQ(nombre(e), nombre(c.estado)) << donde;
            EXPECT_EQ(lector.estado(), e) << donde;
            EXPECT_EQ(lector.codigo(), c.codigo) << donde;
            EXPECT_TRUE(lector.Empezada()) << donde;
            if (c.cuerpo) {
                EXPECT_EQ(lector.cuerpo(), *c.cuerpo) << donde;
            }
        }
    }
}

TEST(LectorRespuestaHttpTest, AProxysAnswerToConnectEndsWithItsHeaders)
{
    LectorRespuestaHttp lector(kMax, true);
    EXPECT_EQ(lector.Anadir("HTTP/1.0 407 Proxy Authentication Required\r\nContent-Length: 9000\r\n\r\n<html>"),
              Estado::Completa);
    EXPECT_EQ(lector.codigo(), 407);
    EXPECT_EQ(lector.cuerpo(), QByteArray());
}

TEST(LectorRespuestaHttpTest, NothingReceivedIsNotABeginning)
{
    LectorRespuestaHttp lector(kMax);
    EXPECT_EQ(lector.Anadir({}), Estado::Leyendo);
    EXPECT_FALSE(lector.Empezada());
}

} // namespace
