#include "pdf/ALexPDF.h"
#include "pdf/CanalMemoria.h"
#include "pdf/EEof.h"
#include "pdf/ExcepcionPDF.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TALexPDF> Lexico(std::string_view texto)
{
    auto lexico = std::make_unique<TALexPDF>(std::make_unique<TCanalMemoria>(texto));
    lexico->Reiniciar(0);
    return lexico;
}

// Every token of texto, up to the end of the input.
std::vector<TToken> Tokens(std::string_view texto, std::int64_t longitudStream = -1)
{
    auto lexico = Lexico(texto);
    lexico->PonerLongitudStream(longitudStream);
    std::vector<TToken> tokens;
    for (;;) {
        TToken token;
        try {
            lexico->Siguiente(token);
        } catch (const TEEof &) {
            return tokens;
        }
        tokens.push_back(std::move(token));
    }
}

std::string Fallo(std::string_view texto, std::int64_t longitudStream = -1)
{
    try {
        Tokens(texto, longitudStream);
    } catch (const ExcepcionPDF &e) {
        return e.what();
    }
    return "(sin excepcion)";
}

struct CasoNumero {
    const char *texto;
    double valor;
};

TEST(ALexPDF, Numeros)
{
    const CasoNumero casos[] = {
        {"3", 3},       {"-1.25", -1.25}, {"+7", 7},  {".5", 0.5},   {"-.5", -0.5},
        {"5.", 5},      {"0.000", 0},     {"+", 0},   {"-", 0},      {"007", 7},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.1234567890123456789012345678901234567890123456789", 0.12345678901234568},
    };
    for (const CasoNumero &caso : casos) {
        SCOPED_TRACE(caso.texto);
        const auto tokens = Tokens(caso.texto);
        ASSERT_EQ(tokens.size(), 1u);
        EXPECT_EQ(tokens[0].tipo, tkNumero);
        EXPECT_DOUBLE_EQ(tokens[0].valor, caso.valor);
    }
}

TEST(ALexPDF, NumerosQueNoCabenEnUnDoubleFallan)
{
    EXPECT_NE(Fallo(std::string(400, '9')).find("Numero fuera de rango."), std::string::npos);
    EXPECT_NE(Fallo("1" + std::string(309, '0') + ".5").find("Numero fuera de rango."), std::string::npos);
    // Leading zeros and a long fraction are no reason to fail.
    const auto tokens = Tokens(std::string(500, '0') + "2." + std::string(500, '0') + "1");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_DOUBLE_EQ(tokens[0].valor, 2);
}

TEST(ALexPDF, CadenasLiterales)
{
    struct Caso {
        const char *entrada;
        const char *texto;
    };
    const Caso casos[] = {
        {"(a\\)b)", "(a\\)b)"},
        {"(a(b)c)", "(a(b)c)"},
        {"(a\\(b)", "(a\\(b)"},
        // An escaped backslash before ")" is one byte; the ")" ends the string.
        {"(C:\\\\) (x)", "(C:\\\\)"},
        {"(\\\\\\)) ", "(\\\\\\))"},
        {"()", "()"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.entrada);
        const auto tokens = Tokens(caso.entrada);
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0].tipo, tkCadena);
        EXPECT_EQ(tokens[0].texto, caso.texto);
    }
    EXPECT_EQ(Tokens("(C:\\\\) (x)").size(), 2u);
    TToken token;
    try {
        Lexico("(sin cerrar\\)")->Siguiente(token);
        ADD_FAILURE() << "sin excepcion";
    } catch (const TEEof &e) {
        EXPECT_STREQ(e.what(), "Fin de fichero alcanzado leyendo cadena PDF.");
    }
}

TEST(ALexPDF, TokensSimples)
{
    const auto tokens = Tokens("%comentario\n<41 42>/A#20B/C[]<<>> true false null obj endobj xref trailer "
                               "startxref n f endstream R");
    const std::vector<TipoToken> tipos = {tkCadena,     tkNombre,   tkNombre, tkAbreVector, tkCierraVector,
                                          tkAbreDiccionario, tkCierraDiccionario, tkTrue, tkFalse, tkNull,
                                          tkObj,        tkEndobj,   tkXref,   tkTrailer,    tkStartxref,
                                          tkTipoEntrada, tkTipoEntrada, tkEndstream, tkR};
    ASSERT_EQ(tokens.size(), tipos.size());
    for (std::size_t i = 0; i < tipos.size(); ++i)
        EXPECT_EQ(tokens[i].tipo, tipos[i]) << "token " << i;
    EXPECT_EQ(tokens[0].texto, "<41 42>");
    EXPECT_EQ(tokens[1].texto, "A#20B");
    EXPECT_EQ(tokens[2].texto, "C");
    EXPECT_EQ(tokens[15].texto, "n");
    EXPECT_EQ(tokens[16].texto, "f");
}

TEST(ALexPDF, CaracteresYPalabrasNoValidos)
{
    EXPECT_NE(Fallo("{").find("Caracter no válido."), std::string::npos);
    EXPECT_NE(Fallo(")").find("Caracter no válido."), std::string::npos);
    EXPECT_NE(Fallo("\xE9").find("Caracter no válido."), std::string::npos);
    EXPECT_NE(Fallo("> ").find("Fin de diccionario erróneo."), std::string::npos);
    EXPECT_NE(Fallo("endobjx ").find("Palabra no reconocida: endobjx"), std::string::npos);
    // The message names the place of the fault.
    EXPECT_EQ(Fallo("1 2 {").rfind("Error en desplazamiento: 5. ", 0), 0u);
}

TEST(ALexPDF, ReferenciasSeUnenEnUnToken)
{
    auto tokens = Tokens("[1 2 R]");
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[1].tipo, tkReferencia);
    EXPECT_EQ(tokens[1].valor2, 1);
    EXPECT_EQ(tokens[1].valor, 2);

    tokens = Tokens("[1 2 3]");
    ASSERT_EQ(tokens.size(), 5u);
    EXPECT_EQ(tokens[3].tipo, tkNumero);

    // The look-ahead that ends at the end of the input gives back what it holds.
    tokens = Tokens("7 8");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].valor, 8);
}

TEST(ALexPDF, ComienzoYLongitudDelStream)
{
    auto tokens = Tokens("stream\r\nabc\nendstream", 3);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].flujo->Bytes(), "abc");
    tokens = Tokens("stream\nabc\nendstream", 3);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].flujo->Bytes(), "abc");
    tokens = Tokens("stream\n\nendstream", 0);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].flujo->Bytes(), "");

    EXPECT_NE(Fallo("stream\rabc\nendstream", 3).find("Error en comienzo de stream."), std::string::npos);
    EXPECT_NE(Fallo("stream abc\nendstream", 3).find("Error en comienzo de stream."), std::string::npos);
    EXPECT_NE(Fallo("stream\nabc", 10).find("No se han podido leer 10 bytes del Stream."), std::string::npos);
    EXPECT_NE(Fallo("stream\nabc\nendstream").find("El stream no tiene una longitud (/Length) propia."),
              std::string::npos);
}

TEST(ALexPDF, LaLongitudSirveAUnSoloStream)
{
    auto lexico = Lexico("stream\nabc\nendstream stream\nabc\nendstream");
    lexico->PonerLongitudStream(3);
    TToken token;
    lexico->Siguiente(token);
    EXPECT_EQ(token.flujo->Bytes(), "abc");
    lexico->Siguiente(token);
    EXPECT_EQ(token.tipo, tkEndstream);
    EXPECT_THROW(lexico->Siguiente(token), ExcepcionPDF);
}

TEST(ALexPDF, ModoComentarioYVersion)
{
    auto lexico = Lexico("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj");
    lexico->PonerModoComentario(true);
    TToken token;
    lexico->Siguiente(token);
    EXPECT_EQ(token.tipo, tkComentario);
    EXPECT_EQ(token.texto, "%PDF-1.4");
    lexico->PonerModoComentario(false);
    lexico->Siguiente(token);
    EXPECT_EQ(token.tipo, tkNumero);
}

TEST(ALexPDF, DesplazamientoFinal)
{
    EXPECT_EQ(Lexico("%PDF-1.4\nxref\nstartxref\n9\n%%EOF\n")->LeerDesplazamientoFinal(), 9);
    EXPECT_EQ(Lexico("%PDF-1.4\n.........startxref 12")->LeerDesplazamientoFinal(), 12);
    // Digits that a cut left at the end are no offset.
    EXPECT_THROW(Lexico("%PDF-1.4\n1 0 obj\n<< /Size 6")->LeerDesplazamientoFinal(), ExcepcionPDF);
    EXPECT_THROW(Lexico("%PDF-\nstartxref\n%%EOF")->LeerDesplazamientoFinal(), ExcepcionPDF);
    EXPECT_THROW(Lexico("%PDF-\nstartxref\n99\n%%EOF")->LeerDesplazamientoFinal(), ExcepcionPDF);
    EXPECT_THROW(Lexico("")->LeerDesplazamientoFinal(), ExcepcionPDF);
}

TEST(ALexPDF, SaltarYVolver)
{
    auto lexico = Lexico("1 2 3 4");
    TToken token;
    lexico->Siguiente(token);
    EXPECT_EQ(token.valor, 1);
    lexico->Saltar(6);
    lexico->Siguiente(token);
    EXPECT_EQ(token.valor, 4);
    lexico->Volver();
    lexico->Siguiente(token);
    EXPECT_EQ(token.valor, 2);
}

TEST(ALexPDF, PosicionFueraDeLaEntrada)
{
    auto lexico = Lexico("abc");
    EXPECT_THROW(lexico->Reiniciar(4), ExcepcionPDF);
    EXPECT_THROW(lexico->Reiniciar(-1), ExcepcionPDF);
    EXPECT_NO_THROW(lexico->Reiniciar(3));
}

} // namespace
