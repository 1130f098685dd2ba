/*
 * Turns a channel's bytes into PDF tokens. Escanear skips blanks and dispatches on a token's first
 * byte. A helper that read one byte past its token leaves that byte in actual_ with retenido_ set,
 * and the next scan starts from it. In the usual mode tokens pass through anillo_ so that "N G R"
 * becomes one reference token; between Saltar and Volver they are scanned straight.
 * PonerLongitudStream must precede each "stream" keyword.
 */
#include "pdf/ALexPDF.h"

#include "pdf/EEof.h"
#include "pdf/UtilPDF.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

enum Clase : std::uint8_t { kOtro = 0, kBlanco = 1, kDelimitador = 2, kLetra = 4, kDigito = 8 };

// Bytes not listed here, such as '+', '-', '.' and every byte above 127, stay kOtro; byte 0 counts
// as blank.
constexpr std::array<std::uint8_t, 256> kClases = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c : {0, 9, 10, 12, 13, 32})
        t[static_cast<std::size_t>(c)] = kBlanco;
    for (char c : std::string_view("%()/<>[]{}"))
        t[static_cast<unsigned char>(c)] = kDelimitador;
    for (int c = 'A'; c <= 'Z'; ++c)
        t[static_cast<std::size_t>(c)] = kLetra;
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = kLetra;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = kDigito;
    return t;
}();

// The c >= 0 test keeps the end-of-input value -1 out of the table, so the end matches no class.
bool Es(int c, Clase clase)
{
    return c >= 0 && (kClases[static_cast<std::size_t>(c)] & clase) != 0;
}

struct PalabraClave {
    std::string_view texto;
    TipoToken tipo;
};
// Matched exactly and case-sensitively on the whole word; "n" and "f" both give tkTipoEntrada.
constexpr PalabraClave kPalabras[] = {
    {"true", tkTrue},       {"false", tkFalse},     {"endstream", tkEndstream}, {"stream", tkStream},
    {"null", tkNull},       {"obj", tkObj},         {"endobj", tkEndobj},       {"R", tkR},
    {"xref", tkXref},       {"trailer", tkTrailer}, {"startxref", tkStartxref}, {"n", tkTipoEntrada},
    {"f", tkTipoEntrada},
};

// Longer words are no keyword; only this much of them is kept for the message.
constexpr std::size_t kPalabraMaxima = 32;
// A double holds no integer part of more digits than this.
constexpr std::size_t kDigitosMaximos = 309;
// Fraction digits beyond these change nothing in a double.
constexpr std::size_t kDecimalesMaximos = 40;

} // namespace

TALexPDF::TALexPDF(std::unique_ptr<TCanal> canal) : canal_(std::move(canal)) {}

TALexPDF::~TALexPDF() = default;

void TALexPDF::Error(const std::string &mensaje) const
{
    ErrorEn(canal_->Posicion(), mensaje);
}

void TALexPDF::ErrorEn(std::int64_t desplazamiento, const std::string &mensaje) const
{
    throw ExcepcionPDF("Error en desplazamiento: " + std::to_string(desplazamiento) + ". " + mensaje,
                       canal_->Archivo(), desplazamiento);
}

void TALexPDF::Reiniciar(std::int64_t desplazamiento)
{
    // Held tokens, the held byte and any stream length are all dropped, so nothing from the old
    // offset leaks into the new one.
    canal_->Posicionar(desplazamiento);
    anillo_.Vaciar();
    retenido_ = false;
    modoComentario_ = false;
    modoDirecto_ = false;
    actual_ = ' ';
    longitudStream_ = -1;
}

void TALexPDF::Saltar(std::int64_t desplazamiento)
{
    // The held byte is saved with the position so Volver resumes exactly where scanning stopped.
    // Only one origin is kept. anillo_ is left untouched, and its tokens still come out after
    // Volver.
    const TEstadoAlexPDF estado{canal_->Posicion(), retenido_, actual_};
    canal_->Posicionar(desplazamiento);
    estado_ = estado;
    retenido_ = false;
    actual_ = ' ';
    modoDirecto_ = true;
}

void TALexPDF::Volver()
{
    canal_->Posicionar(estado_.desplazamiento);
    retenido_ = estado_.retenido;
    actual_ = estado_.actual;
    modoDirecto_ = false;
}

void TALexPDF::Siguiente(TToken &token)
{
    if (modoDirecto_)
        SiguienteDirecto(token);
    else
        SiguienteConReferencia(token);
}

void TALexPDF::SiguienteDirecto(TToken &token)
{
    Escanear(token);
}

bool TALexPDF::AnilloPideMas()
{
    // True while the held tokens could still start "N G R": one number, or two numbers. For "12 0
    // R" it asks for more after 12 and after 0, and stops at three; for "12 /A" it stops at two.
    const int cuenta = anillo_.Cuenta();
    if (cuenta == 0 || cuenta > 2 || anillo_.Antiguo(0).tipo != tkNumero)
        return false;
    return cuenta == 1 || anillo_.Antiguo(1).tipo == tkNumero;
}

void TALexPDF::SiguienteConReferencia(TToken &token)
{
    if (anillo_.Vacia()) {
        Escanear(anillo_.Libre());
        anillo_.Reservar();
    }
    try {
        while (AnilloPideMas()) {
            Escanear(anillo_.Libre());
            anillo_.Reservar();
        }
    } catch (const TEEof &) {
        // The input ends here: the tokens already held are all there is.
    }
    // A third token is only scanned after two numbers, so a third R completes the reference: "12 0
    // R" gives valor2 12 and valor 0, at the offset of 12. Otherwise one held token comes out and
    // the rest wait for later calls.
    if (anillo_.Cuenta() == 3 && anillo_.Antiguo(2).tipo == tkR) {
        token.Limpiar();
        token.tipo = tkReferencia;
        token.valor2 = anillo_.Antiguo(0).valor;
        token.valor = anillo_.Antiguo(1).valor;
        token.desplazamiento = anillo_.Antiguo(0).desplazamiento;
        anillo_.Vaciar();
        return;
    }
    anillo_.Sacar(token);
}

int TALexPDF::Leer()
{
    try {
        actual_ = canal_->LeerCaracter();
    } catch (const TEEof &) {
        // The end is marked in actual_ before rethrowing, so a held byte or SigueStream sees it
        // later.
        actual_ = -1;
        throw;
    }
    return actual_;
}

int TALexPDF::LeerOFin()
{
    actual_ = canal_->Fin() ? -1 : canal_->LeerCaracter();
    return actual_;
}

void TALexPDF::Escanear(TToken &token)
{
    token.Limpiar();
    int c;
    if (retenido_) {
        retenido_ = false;
        // The channel is already past the held byte, so Posicion() - 1 below is still that byte's
        // offset.
        c = actual_;
        if (c < 0)
            throw TEEof("Fin de fichero alcanzado.", canal_->Archivo(), canal_->Posicion());
    } else {
        c = Leer();
    }
    for (;;) {
        if (Es(c, kBlanco)) {
            c = Leer();
            continue;
        }
        token.desplazamiento = canal_->Posicion() - 1;
        switch (c) {
        // With comment mode off no token results: the held CR or LF is taken up and skipped as
        // blank, and a comment that ran to the end throws.
        case '%':
            EscanearComentario(token);
            if (token.tipo != tkNinguno)
                return;
            retenido_ = false;
            c = actual_;
            if (c < 0)
                throw TEEof("Fin de fichero alcanzado.", canal_->Archivo(), canal_->Posicion());
            continue;
        case '(':
            token.tipo = tkCadena;
            try {
                token.texto = "(" + canal_->LeerCadena();
            } catch (const TEEof &) {
                actual_ = -1;
                throw TEEof("Fin de fichero alcanzado leyendo cadena PDF.", canal_->Archivo(),
                            canal_->Posicion());
            }
            return;
        case '<':
            // Any byte but a second '<' is the first byte inside a hex string, so "<>" gives an
            // empty one.
            if (Leer() == '<')
                token.tipo = tkAbreDiccionario;
            else
                EscanearHexadecimal(token);
            return;
        case '>':
            if (Leer() != '>')
                Error("Fin de diccionario erróneo.");
            token.tipo = tkCierraDiccionario;
            return;
        case '[':
            token.tipo = tkAbreVector;
            return;
        case ']':
            token.tipo = tkCierraVector;
            return;
        case '/':
            EscanearNombre(token);
            return;
        case '+':
        case '-':
        case '.':
            EscanearNumero(token);
            return;
        default:
            if (Es(c, kDigito))
                EscanearNumero(token);
            else if (Es(c, kLetra))
                EscanearPalabra(token);
            else
                Error("Caracter no válido.");
            return;
        }
    }
}

void TALexPDF::EscanearComentario(TToken &token)
{
    // With comment mode off the comment is skipped; the caller goes on scanning.
    std::string &texto = token.texto;
    texto.clear();
    int c = actual_;
    // In comment mode the text includes the '%' and stops at exactly "%%EOF": "%%EOFx" gives the
    // token "%%EOF", and the held 'x' starts the next token.
    while (c != '\r' && c != '\n' && c >= 0) {
        if (modoComentario_) {
            texto.push_back(static_cast<char>(c));
            if (texto == "%%EOF") {
                c = LeerOFin();
                break;
            }
        }
        c = LeerOFin();
    }
    retenido_ = true;
    if (modoComentario_)
        token.tipo = tkComentario;
}

void TALexPDF::EscanearHexadecimal(TToken &token)
{
    token.tipo = tkCadena;
    std::string &texto = token.texto;
    texto.push_back('<');
    // Bytes are kept as written up to the first '>', which is consumed, not held.
    for (int c = actual_; c != '>'; c = Leer())
        texto.push_back(static_cast<char>(c));
    texto.push_back('>');
}

void TALexPDF::EscanearNombre(TToken &token)
{
    token.tipo = tkNombre;
    int c = LeerOFin();
    // The text leaves out the '/' and the held byte ends it, so "/Type/Page" gives two names.
    while (c >= 0 && !Es(c, static_cast<Clase>(kBlanco | kDelimitador))) {
        token.texto.push_back(static_cast<char>(c));
        c = LeerOFin();
    }
    retenido_ = true;
}

void TALexPDF::EscanearPalabra(TToken &token)
{
    std::string &palabra = token.texto;
    bool larga = false;
    int c = actual_;
    // Digits end a word, so "obj1" scans as obj and then 1. Past 32 letters the rest is dropped,
    // and larga makes the word fail even if its start is a keyword.
    while (Es(c, kLetra)) {
        if (palabra.size() < kPalabraMaxima)
            palabra.push_back(static_cast<char>(c));
        else
            larga = true;
        c = LeerOFin();
    }
    retenido_ = true;
    for (const PalabraClave &clave : kPalabras) {
        if (!larga && palabra == clave.texto) {
            token.tipo = clave.tipo;
            if (token.tipo == tkStream)
                LeerCuerpoStream(token);
            return;
        }
    }
    Error("Palabra no reconocida: " + palabra + (larga ? "..." : ""));
}

void TALexPDF::LeerCuerpoStream(TToken &token)
{
    retenido_ = false;
    int c = actual_;
    // The held byte after "stream" is consumed here. The body must follow CR LF or a lone LF, so
    // "stream " fails.
    if (c == '\r')
        c = Leer();
    if (c != '\n')
        Error("Error en comienzo de stream.");
    const std::int64_t longitud = longitudStream_;
    // A length serves one stream only, never a later one.
    longitudStream_ = -1;
    if (longitud < 0)
        Error("El stream no tiene una longitud (/Length) propia.");
    try {
        token.flujo = canal_->LeerCuerpo(longitud);
    } catch (const ExcepcionPDF &e) {
        Error(e.what());
    }
}

void TALexPDF::EscanearNumero(TToken &token)
{
    token.tipo = tkNumero;
    bool negativo = false;
    int c = actual_;
    // Trace of "-007.50": the sign sets negativo and the leading zeros are skipped. corto then
    // holds "7.50" (longitud 4), which from_chars turns into 7.5, so the result is -7.5. A sign
    // alone, or "0", gives 0.
    if (c == '-' || c == '+') {
        negativo = c == '-';
        c = LeerOFin();
    }
    // The digits as written, without sign and leading zeros.
    char corto[32];
    std::string largo;
    std::size_t longitud = 0;
    std::size_t enteros = 0;
    std::uint64_t entero = 0;
    auto anadir = [&](int digito) {
        if (longitud < sizeof corto) {
            corto[longitud] = static_cast<char>(digito);
        } else {
            if (largo.empty())
                largo.assign(corto, longitud);
            largo.push_back(static_cast<char>(digito));
        }
        ++longitud;
    };
    while (Es(c, kDigito)) {
        // Only significant digits are counted and kept. entero may wrap past 18 digits, but it is
        // only used up to 18.
        if (enteros > 0 || c != '0') {
            if (++enteros > kDigitosMaximos)
                Error("Numero fuera de rango.");
            anadir(c);
            entero = entero * 10 + static_cast<unsigned>(c - '0');
        }
        c = LeerOFin();
    }
    bool fraccion = false;
    if (c == '.') {
        fraccion = true;
        anadir('.');
        std::size_t decimales = 0;
        for (c = LeerOFin(); Es(c, kDigito); c = LeerOFin()) {
            if (++decimales <= kDecimalesMaximos)
                anadir(c);
        }
    }
    retenido_ = true;
    double valor = 0;
    // Integers of up to 18 digits are taken from entero. A fraction whose only kept character is
    // the point, as in "0." or ".", skips from_chars and stays 0.
    if (!fraccion && enteros <= 18) {
        valor = static_cast<double>(entero);
    } else if (longitud > 1 || !fraccion) {
        const char *inicio = largo.empty() ? corto : largo.data();
        const auto resultado = std::from_chars(inicio, inicio + longitud, valor);
        if (resultado.ec == std::errc::result_out_of_range)
            valor = enteros > 0 ? HUGE_VAL : 0;  // without an integer part it is only too small
        if (!std::isfinite(valor))
            Error("Numero fuera de rango.");
    }
    token.valor = negativo ? -valor : valor;
}

std::int64_t TALexPDF::LeerDesplazamientoFinal()
{
    const std::string mensaje = "Deberia estar el desplazamiento a la tabla de referencia final.";
    // Walks back past trailing non-digits such as "%%EOF", then past the offset's digits, then
    // past blanks; "startxref" must end right there. For "startxref\n1234\n%%EOF\n", i stops at
    // the LF before 1234 and j at the last 'f'.
    std::int64_t i = canal_->Tamano() - 1;
    while (i >= 0 && !Es(canal_->Mirar(i), kDigito))
        --i;
    if (i < 0)
        ErrorEn(canal_->Tamano(), mensaje);
    while (i >= 0 && Es(canal_->Mirar(i), kDigito))
        --i;
    // Only a number after the keyword counts: a file cut short must not be
    // read from whatever digits its cut left at the end.
    std::int64_t j = i;
    while (j >= 0 && Es(canal_->Mirar(j), kBlanco))
        --j;
    constexpr std::string_view kClave = "startxref";
    const auto largo = static_cast<std::int64_t>(kClave.size());
    for (std::int64_t k = 0; k < largo; ++k)
        if (canal_->Mirar(j - largo + 1 + k) != kClave[static_cast<std::size_t>(k)])
            ErrorEn(i + 1, mensaje);
    // Reiniciar drops any look-ahead, so the lexer ends just past the number with nothing held in
    // anillo_.
    Reiniciar(i + 1);
    TToken token;
    Escanear(token);
    if (token.tipo != tkNumero)
        Error(mensaje);
    if (token.valor >= static_cast<double>(canal_->Tamano()))
        ErrorEn(token.desplazamiento, "Desplazamiento fuera del archivo: " + NumeroATextoPDF(token.valor) + ".");
    return static_cast<std::int64_t>(token.valor);
}

bool TALexPDF::SigueStream() const
{
    // Only peeks with Mirar. A held byte lies one before the position, so the search starts there.
    // A comment reaching the end gives false, and so does "streams", because a letter follows.
    std::int64_t i = canal_->Posicion();
    if (retenido_) {
        if (actual_ < 0)
            return false;
        --i;
    }
    for (;;) {
        const int c = canal_->Mirar(i);
        if (Es(c, kBlanco)) {
            ++i;
        } else if (c == '%') {
            int d = c;
            while (d >= 0 && d != '\r' && d != '\n')
                d = canal_->Mirar(++i);
            if (d < 0)
                return false;
        } else {
            break;
        }
    }
    for (char letra : std::string_view("stream"))
        if (canal_->Mirar(i++) != letra)
            return false;
    return !Es(canal_->Mirar(i), kLetra);
}
