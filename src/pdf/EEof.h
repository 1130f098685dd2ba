#pragma once

#include "pdf/ExcepcionPDF.h"

// The input ended inside a token. The lexer's look-ahead catches it to give
// back the tokens it already holds; everywhere else it is a reading fault
// like any other.
class TEEof : public ExcepcionPDF {
public:
    using ExcepcionPDF::ExcepcionPDF;
};
