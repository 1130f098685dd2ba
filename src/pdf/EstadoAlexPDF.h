#pragma once

#include <cstdint>

// Where the lexer was before a jump (TALexPDF::Saltar), to come back to it.
struct TEstadoAlexPDF {
    std::int64_t desplazamiento = 0;
    bool retenido = false;
    int actual = ' ';
};
