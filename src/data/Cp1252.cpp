/*
 * Converts between Windows-1252 bytes and Unicode text. Bytes outside 80 to 9F equal their code
 * point, and the 32 bytes in that range go through one table that is read both ways. The two
 * public encoders share one loop and differ only in what they append for a character that has no
 * byte.
 */
#include "data/Cp1252.h"

#include <array>

namespace cp1252 {

namespace {

// Bytes 80 to 9F; 00-7F and A0-FF are the Latin-1 characters of equal value.
constexpr std::array<char16_t, 32> kAlto80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

template <typename Fallo>
QByteArray codificarCon(const QString &texto, Fallo fallo)
{
    QByteArray salida;
    salida.reserve(texto.size());
    for (auto it = texto.cbegin(); it != texto.cend(); ++it) {
        char32_t c = it->unicode();
        // A valid surrogate pair is joined into one code point, so a character beyond U+FFFF gives
        // a single "?" or a single reference (U+1F600 gives "&#128512;", not two); a lone
        // surrogate passes as itself and has no byte.
        if (it->isHighSurrogate() && it + 1 != texto.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        const int b = aByte(c);
        if (b >= 0)
            salida.append(static_cast<char>(b));
        else
            fallo(salida, c);
    }
    return salida;
}

} // namespace

char16_t aUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kAlto80[byte - 0x80];
    return byte;
}

int aByte(char32_t caracter)
{
    // The table is searched linearly only outside these ranges, so an undefined byte such as 81,
    // stored as itself, maps back to 81.
    if (caracter < 0x80 || (caracter >= 0xA0 && caracter <= 0xFF))
        return static_cast<int>(caracter);
    for (int i = 0; i < static_cast<int>(kAlto80.size()); ++i)
        if (kAlto80[i] == caracter)
            return 0x80 + i;
    return -1;
}

QByteArray codificar(const QString &texto)
{
    return codificarCon(texto, [](QByteArray &salida, char32_t) { salida.append('?'); });
}

QByteArray codificarConReferencias(const QString &texto)
{
    return codificarCon(texto, [](QByteArray &salida, char32_t c) {
        salida.append("&#").append(QByteArray::number(static_cast<uint>(c))).append(';');
    });
}

QString decodificar(const QByteArray &bytes)
{
    QString texto;
    // One character per byte: the text's length equals the byte count, and no byte fails.
    texto.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        texto[i] = QChar(aUnicode(static_cast<unsigned char>(bytes[i])));
    return texto;
}

} // namespace cp1252
