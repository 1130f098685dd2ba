#pragma once

#include "pdf/CuerpoFlujo.h"

#include <cstdint>
#include <memory>
#include <string>

// Kinds of token; the values are those of TToken::tipo.
enum TipoToken : std::uint8_t {
    tkNinguno = 0,
    tkComentario = 1,
    tkTrue = 2,
    tkFalse = 3,
    tkNumero = 4,
    tkCadena = 5,
    tkNombre = 6,
    tkAbreVector = 7,
    tkCierraVector = 8,
    tkAbreDiccionario = 9,
    tkCierraDiccionario = 10,
    tkStream = 11,
    tkEndstream = 12,
    tkNull = 13,
    tkObj = 14,
    tkEndobj = 15,
    tkR = 16,
    tkXref = 17,
    tkTrailer = 18,
    tkStartxref = 19,
    tkReferencia = 20,
    tkTipoEntrada = 21,
};

// One token of the lexer.
class TToken {
public:
    TipoToken tipo = tkNinguno;
    // Comments, names (without "/"), strings as written, keywords "n"/"f".
    std::string texto;
    // A number's value; a reference's generation.
    double valor = 0;
    // A reference's object number.
    double valor2 = 0;
    // The body read with "stream".
    std::shared_ptr<const CuerpoFlujo> flujo;
    // Where the token starts in the input, for error messages.
    std::int64_t desplazamiento = 0;

    void Limpiar()
    {
        tipo = tkNinguno;
        texto.clear();
        valor = 0;
        valor2 = 0;
        flujo.reset();
    }
};
