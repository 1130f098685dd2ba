/*
 * Moves bytes between QBuffer streams, Base64 text and zlib compression, with the Base64 coding
 * done by CodificarBase64 and DecodificarBase64. Compression is a single compress2 call into a
 * bound-sized buffer. Decompression streams through inflate into an output that doubles up to a
 * limit, so a damaged or hostile input fails with Excepcion instead of exhausting memory.
 */
#include "data/UUtilB64.h"

#include "data/DIMime.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

const QString kErrorZlib = QStringLiteral("Error al descomprimir cadena ZLIB:");

void abrir(QBuffer &stream)
{
    if (!stream.isOpen())
        stream.open(QIODevice::ReadWrite);
}

[[noreturn]] void falloZlib(const QString &motivo)
{
    throw Excepcion(kErrorZlib + motivo);
}

QString motivoZlib(const z_stream &z, int codigo)
{
    // z.msg is the more specific reason when zlib set one, and zError gives the generic text for
    // the code otherwise.
    return QString::fromLatin1(z.msg ? z.msg : zError(codigo));
}

// zlib counts in 32-bit units; longer buffers are fed in slices.
uInt trozo(qint64 restante)
{
    // For example, 5 GiB left gives 0xFFFFFFFF bytes this round, and the rest follows in later
    // rounds.
    return static_cast<uInt>(std::min<qint64>(restante, std::numeric_limits<uInt>::max()));
}

} // namespace

QByteArray StreamACadena(QBuffer &stream)
{
    abrir(stream);
    stream.seek(0);
    const QByteArray contenido = stream.data();
    // data() ignores the position, and the rewind afterwards leaves the stream ready to be read
    // from its start.
    stream.seek(0);
    return contenido;
}

void CadenaAStream(QBuffer &stream, const QByteArray &cadena)
{
    abrir(stream);
    // This replaces the whole array behind the buffer, so no tail of a longer previous content
    // remains.
    stream.buffer() = cadena;
    stream.seek(0);
}

QString StreamABase64(QBuffer &stream)
{
    return CodificarBase64(StreamACadena(stream));
}

QString StreamABase64Alt(QBuffer &stream)
{
    return CodificarBase64Alt(StreamACadena(stream));
}

void Base64AStream(const QString &texto, QBuffer &stream)
{
    CadenaAStream(stream, DecodificarBase64(texto));
}

QString CadenaABase64(const QByteArray &cadena)
{
    return CodificarBase64(cadena);
}

QByteArray ComprimirCadena(const QByteArray &cadena)
{
    // compressBound is the worst-case size, so compress2 never runs out of room. It then sets
    // longitud to the real size, which the truncate below uses.
    uLongf longitud = compressBound(static_cast<uLong>(cadena.size()));
    QByteArray salida(static_cast<qsizetype>(longitud), Qt::Uninitialized);
    const int r = compress2(reinterpret_cast<Bytef *>(salida.data()), &longitud,
                            reinterpret_cast<const Bytef *>(cadena.constData()),
                            static_cast<uLong>(cadena.size()), Z_DEFAULT_COMPRESSION);
    if (r != Z_OK) // only Z_MEM_ERROR can happen with a bound-sized output
        throw Excepcion(QStringLiteral("Error al comprimir cadena ZLIB:") + QString::fromLatin1(zError(r)));
    salida.truncate(static_cast<qsizetype>(longitud));
    return salida;
}

QString ComprimirBase64(const QByteArray &cadena)
{
    return CodificarBase64(ComprimirCadena(cadena));
}

QString ComprimirStreamBase64(QBuffer &stream)
{
    abrir(stream);
    QBuffer comprimido;
    CadenaAStream(comprimido, ComprimirCadena(stream.readAll()));
    return StreamABase64(comprimido);
}

QString ComprimirFicheroBase64(const QString &ruta)
{
    QByteArray datos;
    try {
        // The caught exception's text is replaced by one that names the path. RegistrarCausa
        // receives that message before it is raised as a new Excepcion.
        datos = leerFichero(ruta);
    } catch (const Excepcion &) {
        const QString mensaje = QStringLiteral("Error leyendo archivo: ") + ruta;
        RegistrarCausa(mensaje);
        throw Excepcion(mensaje);
    }
    QBuffer stream;
    CadenaAStream(stream, datos);
    return ComprimirStreamBase64(stream);
}

QByteArray DescomprimirBase64(const QString &texto)
{
    return detalle::descomprimirZlib(DecodificarBase64(texto), kLimiteDescompresion);
}

namespace detalle {

// The stored sizes are not trusted: the output grows as inflate asks for
// room, up to the limit, so a small bomb cannot take all the memory.
QByteArray descomprimirZlib(const QByteArray &datos, qint64 limite)
{
    z_stream z{};
    if (const int r = inflateInit(&z); r != Z_OK)
        falloZlib(motivoZlib(z, r));
    // The guard calls inflateEnd on every exit, including the throws raised from inside the loop.
    struct Fin { z_stream &z; ~Fin() { inflateEnd(&z); } } fin{z};

    QByteArray salida;
    qint64 producidos = 0;
    qint64 leidos = 0;
    // The starting capacity is four times the input, at least 64 KiB, and never above limite + 1:
    // a 10 KB input with the default limit starts at 64 KiB.
    qint64 capacidad = std::min<qint64>(std::max<qint64>(datos.size() * 4, 64 * 1024), limite + 1);
    for (;;) {
        // The next slice is fed only after zlib has consumed the previous one.
        if (z.avail_in == 0 && leidos < datos.size()) {
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datos.constData() + leidos));
            z.avail_in = trozo(datos.size() - leidos);
            leidos += z.avail_in;
        }
        // Capacity capped at limite + 1 lets inflate produce one byte beyond the limit, which is
        // how an overflow is noticed. When that capacity is full, the data is refused.
        if (producidos == capacidad) {
            if (capacidad > limite)
                falloZlib(QStringLiteral("los datos descomprimidos superan el límite de %1 bytes").arg(limite));
            capacidad = std::min(capacidad * 2, limite + 1);
        }
        salida.resize(static_cast<qsizetype>(capacidad));
        z.next_out = reinterpret_cast<Bytef *>(salida.data() + producidos);
        z.avail_out = trozo(capacidad - producidos);
        const uInt libres = z.avail_out;
        const int r = inflate(&z, Z_NO_FLUSH);
        // Output is counted by how much avail_out shrank in this round.
        producidos += libres - z.avail_out;
        if (r == Z_STREAM_END)
            break;
        const bool sinEntrada = z.avail_in == 0 && leidos == datos.size();
        // Z_BUF_ERROR with all input used and room still free means the stream stopped before its
        // end. With avail_out at 0, it only needs more room and the loop continues.
        if (r == Z_BUF_ERROR && sinEntrada && z.avail_out > 0)
            falloZlib(QStringLiteral("datos incompletos"));
        if (r != Z_OK && r != Z_BUF_ERROR)
            falloZlib(motivoZlib(z, r));
    }
    // The stream may end exactly after producing limite + 1 bytes, so the count is checked once
    // more here.
    if (producidos > limite)
        falloZlib(QStringLiteral("los datos descomprimidos superan el límite de %1 bytes").arg(limite));
    salida.truncate(static_cast<qsizetype>(producidos));
    return salida;
}

} // namespace detalle
