/*
 * Helpers that move text between C++ strings and PDF syntax. Literal strings are written either
 * through a byte translation table or byte for byte with octal escapes, and are read back from
 * literal or hexadecimal tokens. Numbers become integer or plain decimal text, with no exponent.
 * The file also holds small bit and integer helpers, and a trace log whose file name and on/off
 * flag live in one function-local state shared by every TrazaPDF call. The lookup tables are built
 * at compile time and only read afterwards.
 */
#include "pdf/UtilPDF.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/SalidaPDF.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <malloc.h>

namespace {

// Windows-1252 bytes whose character sits elsewhere in PDFDocEncoding.
struct Traslado {
    unsigned char win;
    unsigned char pdf;
};
constexpr Traslado kWinAPdfDoc[] = {
    {0x80, 0xA0}, {0x82, 0x91}, {0x83, 0x86}, {0x84, 0x8C}, {0x85, 0x83}, {0x86, 0x81},
    {0x87, 0x82}, {0x88, 0x1A}, {0x89, 0x8B}, {0x8A, 0x97}, {0x8B, 0x88}, {0x8C, 0x96},
    {0x8E, 0x99}, {0x91, 0x8F}, {0x92, 0x90}, {0x93, 0x8D}, {0x94, 0x8E}, {0x95, 0x80},
    {0x96, 0x85}, {0x97, 0x84}, {0x98, 0x1F}, {0x99, 0x92}, {0x9A, 0x9D}, {0x9B, 0x89},
    {0x9F, 0x98}, {0xA0, 0x20}, {0xFF, '-'},
};

// Starts as the identity for all 256 bytes, then each pair overrides the entry of its win byte;
// bytes not listed pass unchanged.
constexpr std::array<unsigned char, 256> kTraduccion = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (const auto &par : kWinAPdfDoc)
        t[par.win] = par.pdf;
    return t;
}();

struct Escape {
    char byte;
    std::string_view escrito;
};
// EscaparCadenaPDF writes the text given here in place of the byte, without passing it through
// kTraduccion.
constexpr Escape kEscapes[] = {
    {'\b', "\\b"}, {'\t', "\\t"}, {'\n', ""},   {'\f', "\\f"},
    {'\r', "\\r"}, {'(', "\\("},  {')', "\\)"}, {'\\', "\\\\"},
};

// What a backslash followed by the byte gives inside a literal string; octal
// digits and line breaks are handled apart.
struct Secuencia {
    char byte;
    std::string_view significado;
};
constexpr Secuencia kSecuencias[] = {
    {'(', "("}, {')', ")"}, {'\\', "\\"}, {'b', "\b"}, {'f', "\f"},
    {'t', "\t"}, {'n', ""}, {'r', "\r\n"},
};

const Escape *BuscarEscape(char byte)
{
    for (const auto &e : kEscapes)
        if (e.byte == byte)
            return &e;
    return nullptr;
}

const Secuencia *BuscarSecuencia(char byte)
{
    for (const auto &s : kSecuencias)
        if (s.byte == byte)
            return &s;
    return nullptr;
}

// Decodes the inner bytes of a literal string. Plain bytes are copied, and a backslash before LF,
// CR or CR LF is dropped together with the break. Up to three octal digits give one byte, and
// other escapes come from kSecuencias; anything else after a backslash throws.
std::string Descodificar(std::string_view contenido)
{
    std::string texto;
    texto.reserve(contenido.size());
    for (std::size_t i = 0; i < contenido.size(); ++i) {
        const char c = contenido[i];
        if (c != '\\') {
            texto.push_back(c);
            continue;
        }
        // A backslash at the very end has nothing to escape, so it throws.
        if (++i == contenido.size())
            throw ExcepcionPDF("Codigo de cadena PDF no reconocido: " + std::string(contenido));
        const char siguiente = contenido[i];
        if (siguiente == '\n')
            continue;
        if (siguiente == '\r') {
            if (i + 1 < contenido.size() && contenido[i + 1] == '\n')
                ++i;
            continue;
        }
        if (EsDigitoOctal(siguiente)) {
            unsigned valor = static_cast<unsigned>(siguiente - '0');
            // Stops after three digits: \0123 reads 012 as the byte 10 and leaves 3 as a plain
            // byte.
            for (int extra = 0; extra < 2 && i + 1 < contenido.size() && EsDigitoOctal(contenido[i + 1]); ++extra)
                valor = valor * 8 + static_cast<unsigned>(contenido[++i] - '0');
            // Values above \377 keep their low byte, as PDF readers do.
            texto.push_back(static_cast<char>(valor & 0xFF));
            continue;
        }
        const Secuencia *s = BuscarSecuencia(siguiente);
        if (!s)
            throw ExcepcionPDF("Codigo de cadena PDF no reconocido: " + std::string(contenido));
        texto.append(s->significado);
    }
    return texto;
}

// Digits and exponent of valor rounded to 15 significant digits.
std::string DecimalPlano(double magnitud)
{
    // Example: 1234.5 prints as 1.23450000000000e+03, giving the digits 12345 and exponent 3, so
    // the point goes after four digits: 1234.5. Likewise 0.00125 gives the digits 125 and exponent
    // -3, written as 0.00125.
    char cientifico[40];
    const auto fin = std::to_chars(cientifico, cientifico + sizeof cientifico, magnitud,
                                   std::chars_format::scientific, 14).ptr;
    const std::string_view sci(cientifico, static_cast<std::size_t>(fin - cientifico));
    const std::size_t posE = sci.find('e');
    std::string digitos;
    for (char c : sci.substr(0, posE))
        if (c != '.')
            digitos.push_back(c);
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();
    int exponente = 0;
    const auto expTexto = sci.substr(posE + 1);
    // from_chars does not accept a leading plus sign, so the sign is skipped.
    std::from_chars(expTexto.data() + (expTexto[0] == '+' ? 1 : 0), expTexto.data() + expTexto.size(), exponente);

    const int n = static_cast<int>(digitos.size());
    // For a whole number, zeros pad out the exponent: 1e20 gives 1 followed by twenty zeros.
    if (exponente >= n - 1)
        return digitos + std::string(static_cast<std::size_t>(exponente - (n - 1)), '0');
    if (exponente >= 0)
        return digitos.substr(0, static_cast<std::size_t>(exponente + 1)) + "." +
               digitos.substr(static_cast<std::size_t>(exponente + 1));
    return "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + digitos;
}

struct EstadoTraza {
    std::string archivo;
    bool activa = false;
};

// Built on first use and shared by every TrazaPDF call.
EstadoTraza &Traza()
{
    static EstadoTraza estado;
    return estado;
}

std::string FechaHoraTraza()
{
    const auto ahora = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(ahora);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ahora.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r is the POSIX reentrant form; the line reads day/month/year hour:minute:second
    // milliseconds, with the milliseconds taken from the same instant.
    localtime_r(&t, &local);
    char texto[80];
    std::snprintf(texto, sizeof texto, "%02d/%02d/%04d %02d:%02d:%02d %03d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms));
    return texto;
}

} // namespace

std::string RellenarCerosPDF(std::string_view texto, std::size_t ancho)
{
    if (texto.size() > ancho)
        throw ExcepcionPDF("La cadena es mas ancha de lo permitido.");
    // Example: 42 at width 5 gives 00042, and text exactly as wide as ancho comes back unchanged.
    std::string relleno(ancho - texto.size(), '0');
    relleno.append(texto);
    return relleno;
}

void EscribirTextoPDF(std::string_view texto, SalidaPDF &salida)
{
    salida.Escribir(texto);
}

void CopiarFlujoPDF(std::string_view datos, SalidaPDF &salida)
{
    salida.Escribir(datos);
}

std::string EscaparCadenaPDF(std::string_view texto)
{
    std::string cadena;
    cadena.reserve(texto.size() + 2);
    cadena.push_back('(');
    // Escapes take priority, and other bytes go through kTraduccion, so the result need not match
    // the input byte for byte.
    for (char c : texto) {
        if (const Escape *e = BuscarEscape(c))
            cadena.append(e->escrito);
        else
            cadena.push_back(static_cast<char>(kTraduccion[static_cast<unsigned char>(c)]));
    }
    cadena.push_back(')');
    return cadena;
}

std::string DescodificarCadenaPDF(std::string_view token)
{
    // A token not wrapped in parentheses is returned as it is, and decoding errors are rethrown
    // with a prefix.
    if (token.size() < 2 || token.front() != '(' || token.back() != ')')
        return std::string(token);
    try {
        return Descodificar(token.substr(1, token.size() - 2));
    } catch (const ExcepcionPDF &e) {
        throw e.Anteponer("Error decodificando cadena PDF. ");
    }
}

std::string CadenaLiteralPDF(std::string_view bytes)
{
    std::string cadena;
    cadena.reserve(bytes.size() + 2);
    cadena.push_back('(');
    // Bytes are written unchanged, with no kTraduccion; only parentheses, the backslash, control
    // bytes and 0x7F are escaped, e.g. byte 10 as \012 and 0x7F as \177.
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            cadena.push_back('\\');
            cadena.push_back(c);
        } else if (b < 0x20 || b == 0x7F) {
            // Octal, because "\r" and "\n" do not read back as one byte here.
            const char octal[] = {'\\', static_cast<char>('0' + (b >> 6)), static_cast<char>('0' + ((b >> 3) & 7)),
                                  static_cast<char>('0' + (b & 7))};
            cadena.append(octal, sizeof octal);
        } else {
            cadena.push_back(c);
        }
    }
    cadena.push_back(')');
    return cadena;
}

std::string BytesDeCadenaPDF(std::string_view token)
{
    // A token not in angle brackets goes to the literal decoder, which also returns it unchanged
    // when it is not in parentheses either.
    if (token.size() < 2 || token.front() != '<' || token.back() != '>')
        return DescodificarCadenaPDF(token);
    const std::string_view contenido = token.substr(1, token.size() - 2);
    std::string bytes;
    int alto = -1;
    // Whitespace between digits is skipped, and any other non-hex byte throws; for example, <4A 6>
    // gives the bytes 0x4A and 0x60.
    for (char c : contenido) {
        int valor;
        if (c >= '0' && c <= '9')
            valor = c - '0';
        else if (c >= 'A' && c <= 'F')
            valor = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            valor = c - 'a' + 10;
        else if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\0')
            continue;
        else
            throw ExcepcionPDF("Error decodificando cadena PDF. Cadena hexadecimal no valida: " +
                               std::string(contenido));
        if (alto < 0) {
            alto = valor;
        } else {
            bytes.push_back(static_cast<char>(alto * 16 + valor));
            alto = -1;
        }
    }
    // A last odd digit stands for its byte with a 0 after it.
    if (alto >= 0)
        bytes.push_back(static_cast<char>(alto * 16));
    return bytes;
}

int OctalAEntero(std::string_view texto)
{
    std::uint32_t valor = 0;
    // Empty text gives 0, and any non-octal character throws.
    for (char c : texto) {
        if (!EsDigitoOctal(c))
            throw ExcepcionPDF("Cadena octal no valida.");
        valor = valor * 8 + static_cast<std::uint32_t>(c - '0');
    }
    return static_cast<int>(valor);
}

bool EsDigitoOctal(char caracter)
{
    return caracter >= '0' && caracter <= '7';
}

std::int64_t MascaraBit(int n)
{
    // Bits are counted from 1: n = 1 gives 1 and n = 3 gives 4. Outside 1 to 63 the mask is 0, so
    // BitActivo answers false.
    if (n < 1 || n > 63)
        return 0;
    return std::int64_t{1} << (n - 1);
}

bool BitActivo(std::int64_t banderas, int n)
{
    return (banderas & MascaraBit(n)) != 0;
}

std::int64_t ParteEnteraPDF(double valor)
{
    // Truncates toward zero and clamps to ±9.2e18, just inside int64's range, so the cast cannot
    // overflow: -2.7 gives -2, infinity gives 9.2e18 and NaN gives 0.
    constexpr double kLimite = 9.2e18;
    if (std::isnan(valor))
        return 0;
    return static_cast<std::int64_t>(std::clamp(std::trunc(valor), -kLimite, kLimite));
}

std::string NumeroATextoPDF(double valor)
{
    if (!std::isfinite(valor))
        throw ExcepcionPDF("Numero no representable en PDF.");
    if (valor == 0)
        return "0";  // also for -0
    // Integers below 1e15 in magnitude go through int64, so 3.0 gives 3; other values, such as 0.5
    // or 1e16, go through DecimalPlano with the sign put back.
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) {
        char texto[24];
        const auto fin = std::to_chars(texto, texto + sizeof texto, static_cast<std::int64_t>(valor)).ptr;
        return std::string(texto, fin);
    }
    const std::string texto = DecimalPlano(std::fabs(valor));
    return valor < 0 ? "-" + texto : texto;
}

std::int64_t MemoriaReservada()
{
    // glibc's mallinfo2: bytes in use on the heap plus bytes in mmapped blocks.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

void TrazaPDF(std::string_view mensaje, std::string_view modo)
{
    EstadoTraza &traza = Traza();
    // Mode s switches tracing on and n switches it off; f makes mensaje the file name and
    // truncates that file. After any mode the message is appended when tracing is on and a file is
    // set, so an f call logs its own path if tracing is already on.
    if (modo == "s") {
        traza.activa = true;
    } else if (modo == "n") {
        traza.activa = false;
    } else if (modo == "f") {
        traza.archivo = std::string(mensaje);
        if (std::FILE *f = std::fopen(traza.archivo.c_str(), "wb"))
            std::fclose(f);
    }
    if (!traza.activa || traza.archivo.empty())
        return;
    // The file is opened and closed for each line, and a failed open skips the line without any
    // report.
    std::FILE *f = std::fopen(traza.archivo.c_str(), "ab");
    if (!f)
        return;
    std::fprintf(f, "%s %lld %.*s\n", FechaHoraTraza().c_str(), static_cast<long long>(MemoriaReservada()),
                 static_cast<int>(mensaje.size()), mensaje.data());
    std::fclose(f);
}
