/*
 * Writes a string back exactly as read, delimiters and escapes included, followed by a newline;
 * Volcar writes the raw text beside its decoded form.
 */
#include "pdf/Cadena.h"

#include "pdf/SalidaPDF.h"
#include "pdf/UtilPDF.h"

TCadena::TCadena(std::string texto) : texto_(std::move(texto)) {}

void TCadena::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir(texto_);
    salida.Escribir('\n');
}

std::unique_ptr<TObjetoPDF> TCadena::Copiar(TTablaRefCru &) const
{
    return std::make_unique<TCadena>(texto_);
}

void TCadena::Volcar(SalidaPDF &salida) const
{
    salida.Escribir("TCadena.cadena = ");
    salida.Escribir(texto_);
    salida.Escribir(" Descodificada = ");
    salida.Escribir(DescodificarCadenaPDF(texto_));
    salida.Escribir("\r\n");
}
