#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class SalidaPDF;

// Text helpers shared by every layer of the PDF library, and its trace.
// Texts are byte strings (Windows-1252 where they carry words).

// "0" put in front of texto up to ancho characters; a wider text fails.
std::string RellenarCerosPDF(std::string_view texto, std::size_t ancho);

void EscribirTextoPDF(std::string_view texto, SalidaPDF &salida);
void CopiarFlujoPDF(std::string_view datos, SalidaPDF &salida);

// texto as a literal string "(...)": delimiters and controls escaped, line
// feeds dropped, and Windows-1252 characters moved to their PDFDocEncoding codes.
std::string EscaparCadenaPDF(std::string_view texto);

// The bytes a literal string token "(...)" stands for; any other token is
// returned as it is.
std::string DescodificarCadenaPDF(std::string_view token);

// A literal string "(...)" that stands for exactly these bytes, whatever
// their encoding: only delimiters and control bytes are escaped.
std::string CadenaLiteralPDF(std::string_view bytes);
// The bytes a string token stands for, literal "(...)" or hexadecimal "<...>".
std::string BytesDeCadenaPDF(std::string_view token);

int OctalAEntero(std::string_view texto);
bool EsDigitoOctal(char caracter);

// Flag bits of PDF dictionaries, counted from 1: bit n has the value 2^(n-1).
std::int64_t MascaraBit(int n);
bool BitActivo(std::int64_t banderas, int n);

// The integer part of a number read from a file, held within what a 64-bit
// integer can take (a NaN gives 0).
std::int64_t ParteEnteraPDF(double valor);

// 15 significant digits with "." as decimal point, always in plain decimal
// form (PDF syntax has no exponents).
std::string NumeroATextoPDF(double valor);

// Bytes of heap memory the program holds.
std::int64_t MemoriaReservada();

// Trace: modo "s" turns it on, "n" off, "f" makes mensaje the trace file and
// empties it. While it is on, every call appends a line with the date, the
// memory in use and mensaje.
void TrazaPDF(std::string_view mensaje, std::string_view modo = {});
