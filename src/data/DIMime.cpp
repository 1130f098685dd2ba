/*
 * Encodes bytes as base64, either with the standard alphabet and "=" padding or with one ending in
 * "-" and "*" and "." padding, and decodes the standard form. Both encoders share one routine that
 * turns each 3 bytes into 4 characters and pads a short tail. Decoding accumulates 6-bit values
 * from a table built at compile time.
 */
#include "data/DIMime.h"

#include <array>

namespace {

constexpr char kEstandar[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kAlternativo[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-*";
constexpr signed char kSaltar = -1;

// Every entry starts as kSaltar, and only the 64 standard characters get values, so decoding
// ignores "=", ".", line breaks and any other character.
constexpr std::array<signed char, 256> tablaDecodificacion()
{
    std::array<signed char, 256> tabla{};
    tabla.fill(kSaltar);
    for (int i = 0; i < 64; ++i)
        tabla[static_cast<unsigned char>(kEstandar[i])] = static_cast<signed char>(i);
    return tabla;
}

constexpr auto kDecodificacion = tablaDecodificacion();

QString codificar(const QByteArray &datos, const char *alfabeto, char relleno)
{
    const qsizetype n = datos.size();
    // Four characters are written per started group of 3 bytes; 5 bytes give 4*((5+2)/3)=8.
    QString salida(4 * ((n + 2) / 3), Qt::Uninitialized);
    QChar *out = salida.data();
    const auto byte = [&datos](qsizetype i) { return static_cast<unsigned char>(datos[i]); };
    qsizetype i = 0;
    for (; i + 2 < n; i += 3) {
        const unsigned b0 = byte(i), b1 = byte(i + 1), b2 = byte(i + 2);
        *out++ = QLatin1Char(alfabeto[b0 >> 2]);
        *out++ = QLatin1Char(alfabeto[((b0 & 3) << 4) + (b1 >> 4)]);
        *out++ = QLatin1Char(alfabeto[((b1 & 15) << 2) + (b2 >> 6)]);
        *out++ = QLatin1Char(alfabeto[b2 & 63]);
    }
    // For "Ma" (77, 97) the loop does nothing, and this tail yields indices 19, 22 and 4 ("TWE")
    // plus one pad, giving "TWE=". A single leftover byte gives two characters and two pads.
    if (i < n) {
        const unsigned b0 = byte(i), b1 = i + 1 < n ? byte(i + 1) : 0;
        *out++ = QLatin1Char(alfabeto[b0 >> 2]);
        *out++ = QLatin1Char(alfabeto[((b0 & 3) << 4) + (b1 >> 4)]);
        *out++ = i + 1 < n ? QLatin1Char(alfabeto[(b1 & 15) << 2]) : QLatin1Char(relleno);
        *out++ = QLatin1Char(relleno);
    }
    return salida;
}

} // namespace

QString CodificarBase64(const QByteArray &datos)
{
    return codificar(datos, kEstandar, '=');
}

QString CodificarBase64Alt(const QByteArray &datos)
{
    return codificar(datos, kAlternativo, '.');
}

QByteArray DecodificarBase64(const QString &texto)
{
    // Each 4 kept characters yield 3 bytes, so this size bounds the output; it is cut to what was
    // written at the end.
    QByteArray salida(3 * ((texto.size() + 3) / 4), Qt::Uninitialized);
    char *out = salida.data();
    quint32 acumulador = 0;
    int pendientes = 0;
    for (const QChar c : texto) {
        // A character above 255 cannot index the table and is skipped like an unknown one.
        const int valor = c.unicode() < 256 ? kDecodificacion[c.unicode()] : kSaltar;
        if (valor == kSaltar)
            continue;
        acumulador = (acumulador << 6) | static_cast<quint32>(valor);
        if (++pendientes == 4) {
            *out++ = static_cast<char>(acumulador >> 16);
            *out++ = static_cast<char>(acumulador >> 8);
            *out++ = static_cast<char>(acumulador);
            acumulador = 0;
            pendientes = 0;
        }
    }
    // In a short final group, 3 values hold 18 bits, which is two bytes and 2 spare bits, and 2
    // values hold 12 bits, which is one byte and 4 spare bits. A single leftover value gives no
    // byte.
    if (pendientes == 3) {
        *out++ = static_cast<char>(acumulador >> 10);
        *out++ = static_cast<char>(acumulador >> 2);
    } else if (pendientes == 2) {
        *out++ = static_cast<char>(acumulador >> 4);
    }
    salida.truncate(out - salida.data());
    return salida;
}
