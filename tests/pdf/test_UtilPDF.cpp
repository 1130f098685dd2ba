#include "pdf/ExcepcionPDF.h"
#include "pdf/UtilPDF.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Mensaje(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const ExcepcionPDF &e) {
        return e.what();
    }
    return "(no exception)";
}

// "-"? then digits without leading zeros, then an optional fraction that
// does not end in "0": the plain decimal form of PDF numbers.
bool EsDecimalPlano(const std::string &texto)
{
    std::size_t i = texto.rfind('-', 0) == 0 ? 1 : 0;
    const std::size_t punto = texto.find('.');
    const std::string entera = texto.substr(i, punto == std::string::npos ? std::string::npos : punto - i);
    const auto soloDigitos = [](const std::string &t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!soloDigitos(entera) || (entera.size() > 1 && entera[0] == '0'))
        return false;
    if (punto == std::string::npos)
        return true;
    const std::string fraccion = texto.substr(punto + 1);
    return soloDigitos(fraccion) && fraccion.back() != '0';
}

// The message of a trace line after its date, time and memory fields
// ("dd/mm/yyyy hh:nn:ss zzz bytes message"), or "(bad line)".
std::string MensajeDeTraza(const std::string &linea)
{
    const std::string forma = "00/00/0000 00:00:00 000 ";
    if (linea.size() < forma.size())
        return "(bad line)";
    for (std::size_t i = 0; i < forma.size(); ++i)
        if ((forma[i] == '0') != (std::isdigit(static_cast<unsigned char>(linea[i])) != 0) ||
            (forma[i] != '0' && forma[i] != linea[i]))
            return "(bad line)";
    std::size_t p = forma.size();
    const std::size_t inicioMemoria = p;
    while (p < linea.size() && std::isdigit(static_cast<unsigned char>(linea[p])))
        ++p;
    if (p == inicioMemoria || p == linea.size() || linea[p] != ' ')
        return "(bad line)";
    return linea.substr(p + 1);
}

std::string Byte(int b)
{
    return std::string(1, static_cast<char>(b));
}

} // namespace

TEST(UtilPDF, RellenarCeros)
{
    EXPECT_EQ(RellenarCerosPDF("17", 10), "0000000017");
    EXPECT_EQ(RellenarCerosPDF("12345", 5), "12345");
    EXPECT_EQ(RellenarCerosPDF("", 3), "000");
    EXPECT_EQ(Mensaje([] { RellenarCerosPDF("123456", 5); }), "La cadena es mas ancha de lo permitido.");
}

TEST(UtilPDF, EscaparCadena)
{
    const struct {
        std::string texto;
        std::string cadena;
    } casos[] = {
        {"a(b)c", "(a\\(b\\)c)"},
        {"", "()"},
        {"c:\\dir", "(c:\\\\dir)"},
        {"\b\t\f", "(\\b\\t\\f)"},
        {"linea1\r\nlinea2\n", "(linea1\\rlinea2)"},
        {std::string("nul\0!", 5), std::string("(nul\0!)", 7)},
        // Windows-1252 characters moved to their PDFDocEncoding codes.
        {"\x80 5", "(\xA0 5)"},                         // euro
        {"\x95\x96\x97", "(\x80\x85\x84)"},             // bullet, dashes
        {"\x91\x92\x93\x94", "(\x8F\x90\x8D\x8E)"},     // quotes
        {"\x82\x84\x8B\x9B", "(\x91\x8C\x88\x89)"},     // low quotes, guillemets
        {"\x83\x85\x86\x87\x89\x99", "(\x86\x83\x81\x82\x8B\x92)"},
        {"\x88\x98", "(\x1A\x1F)"},                     // modifier circumflex and tilde
        {"\x8A\x9A", "(\x97\x9D)"},                     // S and s with caron
        {"\x8C\x9C", "(\x96\x9C)"},                     // OE and oe
        {"\x8E\x9E", "(\x99\x9E)"},                     // Z and z with caron
        {"\x9F\xFF", "(\x98-)"},                        // Y with diaeresis; y with diaeresis becomes "-"
        {"a\xA0" "b", "(a b)"},                         // no-break space
        {"\x81\x8D\x8F\x90\x9D", "(\x81\x8D\x8F\x90\x9D)"},  // undefined in Windows-1252
        {"\xE0\xE7\xF1\xB7", "(\xE0\xE7\xF1\xB7)"},     // Latin-1 letters stay
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(EscaparCadenaPDF(caso.texto), caso.cadena);
    }
}

TEST(UtilPDF, DescodificarCadena)
{
    const struct {
        std::string token;
        std::string texto;
    } casos[] = {
        {"(a\\101b)", "aAb"},
        {"(a\\(b\\)c\\\\)", "a(b)c\\"},
        {"(\\b\\f\\t)", "\b\f\t"},
        {"(x\\ny)", "xy"},
        {"(x\\ry)", "x\r\ny"},
        {"(a\\\nb)", "ab"},
        {"(a\\\r\nb)", "ab"},
        {"(a\\\rb)", "ab"},
        {"(a\nb)", "a\nb"},
        {"(\\7)", Byte(7)},
        {"(\\0053)", Byte(5) + "3"},
        {"(\\1012)", "A2"},
        {"(\\777)", Byte(0xFF)},
        {"(\\0)", std::string(1, '\0')},
        {"()", ""},
        {"<414243>", "<414243>"},
        {"nombre", "nombre"},
        {"(", "("},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.token);
        EXPECT_EQ(DescodificarCadenaPDF(caso.token), caso.texto);
    }
}

TEST(UtilPDF, DescodificarDeshaceElEscapeSalvoSaltosYCaracteresMovidos)
{
    const std::string texto = "a(b)c\\d\te\r\nf";
    EXPECT_EQ(DescodificarCadenaPDF(EscaparCadenaPDF(texto)), texto);
}

TEST(UtilPDF, DescodificarFallaConCodigosDesconocidos)
{
    EXPECT_EQ(Mensaje([] { DescodificarCadenaPDF("(x\\qy)"); }),
              "Error decodificando cadena PDF. Codigo de cadena PDF no reconocido: x\\qy");
    EXPECT_EQ(Mensaje([] { DescodificarCadenaPDF("(ab\\)"); }),
              "Error decodificando cadena PDF. Codigo de cadena PDF no reconocido: ab\\");
}

// Names of form fields are bytes in the file's own encoding (PDFDocEncoding,
// or UTF-16 after FE FF): a literal string of them must stand for exactly
// those bytes, whatever they are, when read back by this library or another.
TEST(UtilPDF, CadenaLiteralGuardaCualquierByteTalCual)
{
    std::string todos;
    for (int b = 0; b < 256; ++b)
        todos.push_back(static_cast<char>(b));
    EXPECT_EQ(BytesDeCadenaPDF(CadenaLiteralPDF(todos)), todos);
    const struct {
        std::string bytes;
        std::string cadena;
    } casos[] = {
        {"a(b)c\\d", "(a\\(b\\)c\\\\d)"},
        {"l\r\nf", "(l\\015\\012f)"},
        {Byte(0xA0) + Byte(0x95) + Byte(0xFF), "(" + Byte(0xA0) + Byte(0x95) + Byte(0xFF) + ")"},
        {std::string("\xFE\xFF\0n", 4), "(\xFE\xFF\\000n)"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(CadenaLiteralPDF(caso.bytes), caso.cadena);
}

TEST(UtilPDF, BytesDeCadenasLiteralesYHexadecimales)
{
    const struct {
        std::string token;
        std::string bytes;
    } casos[] = {
        {"(a\\101b)", "aAb"},
        {"<414243>", "ABC"},
        {"<41 42\n43>", "ABC"},
        {"<4a4B>", "JK"},
        {"<41423>", "AB0"},
        {"<>", ""},
        {"<FEFF006E>", std::string("\xFE\xFF\0n", 4)},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(BytesDeCadenaPDF(caso.token), caso.bytes) << caso.token;
    EXPECT_EQ(Mensaje([] { BytesDeCadenaPDF("<4G>"); }),
              "Error decodificando cadena PDF. Cadena hexadecimal no valida: 4G");
}

TEST(UtilPDF, OctalYBits)
{
    EXPECT_EQ(OctalAEntero("17"), 15);
    EXPECT_EQ(OctalAEntero("377"), 255);
    EXPECT_EQ(OctalAEntero(""), 0);
    EXPECT_EQ(Mensaje([] { OctalAEntero("18"); }), "Cadena octal no valida.");
    EXPECT_TRUE(EsDigitoOctal('0'));
    EXPECT_TRUE(EsDigitoOctal('7'));
    EXPECT_FALSE(EsDigitoOctal('8'));

    EXPECT_TRUE(BitActivo(4096, 13));
    EXPECT_FALSE(BitActivo(4096, 12));
    EXPECT_TRUE(BitActivo(65536 | 1, 17));
    EXPECT_TRUE(BitActivo(1, 1));
    EXPECT_EQ(MascaraBit(1), 1);
    EXPECT_EQ(MascaraBit(32), std::int64_t{1} << 31);
    EXPECT_EQ(MascaraBit(0), 0);
    EXPECT_FALSE(BitActivo(-1, 0));
}

TEST(UtilPDF, NumerosEnFormaDecimal)
{
    const struct {
        double valor;
        std::string texto;
    } casos[] = {
        {0, "0"},
        {-0.0, "0"},
        {42, "42"},
        {-7, "-7"},
        {999999999999999, "999999999999999"},
        {1e15, "1000000000000000"},
        {1234567890123456789.0, "1234567890123460000"},
        {0.00001, "0.00001"},
        {-0.000001, "-0.000001"},
        {123456.7890123456, "123456.789012346"},
        {2.5e-7, "0.00000025"},
        {9.999999999999999e22, "100000000000000000000000"},
        {1e308, "1" + std::string(308, '0')},
        {5e-324, "0." + std::string(323, '0') + "494065645841247"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(NumeroATextoPDF(caso.valor), caso.texto);
    }
    for (double valor : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(Mensaje([&] { NumeroATextoPDF(valor); }), "Numero no representable en PDF.");
}

// Over the whole range of doubles: never an exponent, and the value read back
// is the value rounded to 15 significant digits.
TEST(UtilPDF, NumerosSinExponenteEnTodoElRango)
{
    for (int exponente = -320; exponente <= 308; ++exponente)
        for (double mantisa : {1.0, -1.5, 3.14159265358979, 9.99999999999999, 1.23456789012345678}) {
            const double valor = mantisa * std::pow(10.0, exponente);
            if (!std::isfinite(valor) || valor == 0)
                continue;
            const std::string texto = NumeroATextoPDF(valor);
            SCOPED_TRACE(texto);
            ASSERT_TRUE(EsDecimalPlano(texto));
            char redondeado[40];
            std::snprintf(redondeado, sizeof redondeado, "%.14e", valor);
            ASSERT_EQ(std::strtod(texto.c_str(), nullptr), std::strtod(redondeado, nullptr));
        }
}

TEST(UtilPDF, TrazaEscribeSoloMientrasEstaActiva)
{
    const auto archivo = std::filesystem::temp_directory_path() / ("traza_pdf_" + std::to_string(::getpid()) + ".log");
    {
        std::ofstream previo(archivo);
        previo << "resto de otra traza\n";
    }
    TrazaPDF("antes de activar");
    TrazaPDF(archivo.string(), "f");
    EXPECT_EQ(std::filesystem::file_size(archivo), 0u);
    TrazaPDF("Inicio lectura cabeza PDF...", "s");
    TrazaPDF("Primera tablaref...");
    TrazaPDF("apagada", "n");
    TrazaPDF("no escrita");

    std::ifstream entrada(archivo);
    std::vector<std::string> lineas;
    for (std::string linea; std::getline(entrada, linea);)
        lineas.push_back(linea);
    std::filesystem::remove(archivo);

    ASSERT_EQ(lineas.size(), 2u);
    EXPECT_EQ(MensajeDeTraza(lineas[0]), "Inicio lectura cabeza PDF...") << lineas[0];
    EXPECT_EQ(MensajeDeTraza(lineas[1]), "Primera tablaref...") << lineas[1];
}
