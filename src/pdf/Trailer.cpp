/*
 * Writes a trailer in two forms: Imprimir emits the keyword, the dictionary, the startxref offset
 * and the end-of-file marker, while Volcar emits only the CRLF-framed keyword and the dictionary.
 * Copiar copies the dictionary against the target table and keeps the offset.
 */
#include "pdf/Trailer.h"

#include "pdf/SalidaPDF.h"

TTrailer::TTrailer(TDiccionario diccionario, std::int64_t startxref)
    : diccionario_(std::move(diccionario)), startxref_(startxref)
{
}

void TTrailer::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir("trailer\n");
    diccionario_.Imprimir(salida);
    salida.Escribir("startxref\n");
    salida.EscribirEntero(startxref_);
    salida.Escribir("\n%%EOF\n");
}

std::unique_ptr<TObjetoPDF> TTrailer::Copiar(TTablaRefCru &tabla) const
{
    auto diccionario = diccionario_.Copiar(tabla);
    return std::make_unique<TTrailer>(std::move(static_cast<TDiccionario &>(*diccionario)), startxref_);
}

void TTrailer::Volcar(SalidaPDF &salida) const
{
    salida.Escribir("\r\ntrailer\r\n");
    diccionario_.Volcar(salida);
}
