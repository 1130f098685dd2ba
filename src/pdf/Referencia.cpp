/*
 * Keeps one cross-reference entry and the object it owns, and writes it in two forms: the object
 * body between "N G obj" and "endobj", and its fixed-width table line. EscribirObjeto stores the
 * output position as the entry's offset, so table lines printed after all objects are written
 * carry current offsets. Copies carry the four fields, never the object.
 */
#include "pdf/Referencia.h"

#include "pdf/SalidaPDF.h"
#include "pdf/UtilPDF.h"

#include <string>

TReferencia::TReferencia(std::int64_t desplazamiento, std::int64_t numero, std::int64_t generacion, char tipo)
    : desplazamiento_(desplazamiento), numero_(numero), generacion_(static_cast<std::int32_t>(generacion)), tipo_(tipo)
{
}

TReferencia::~TReferencia() = default;

void TReferencia::PonerObjeto(std::unique_ptr<TObjetoPDF> objeto)
{
    objeto_ = std::move(objeto);
}

std::unique_ptr<TObjetoPDF> TReferencia::QuitarObjeto()
{
    return std::move(objeto_);
}

void TReferencia::EscribirObjeto(SalidaPDF &salida)
{
    desplazamiento_ = salida.Posicion();
    salida.EscribirEntero(numero_);
    salida.Escribir(' ');
    salida.EscribirEntero(generacion_);
    salida.Escribir(" obj\n");
    if (objeto_)
        objeto_->Imprimir(salida);
    else
        salida.Escribir("null\n");  // an entry whose object was never read
    salida.Escribir("endobj\n");
}

void TReferencia::VolcarObjeto(SalidaPDF &salida) const
{
    salida.EscribirEntero(numero_);
    salida.Escribir(' ');
    salida.EscribirEntero(generacion_);
    // Unlike EscribirObjeto, this ends lines with CRLF, leaves the offset as it is and writes
    // nothing for a missing object.
    salida.Escribir(" obj\r\n");
    if (objeto_)
        objeto_->Volcar(salida);
    salida.Escribir("endobj\r\n");
}

void TReferencia::Imprimir(SalidaPDF &salida) const
{
    // 10 digits, space, 5 digits, space, type, space and newline: 20 bytes.
    salida.Escribir(RellenarCerosPDF(std::to_string(desplazamiento_), 10));
    salida.Escribir(' ');
    salida.Escribir(RellenarCerosPDF(std::to_string(generacion_), 5));
    salida.Escribir(' ');
    salida.Escribir(tipo_);
    salida.Escribir(" \n");
}

std::unique_ptr<TObjetoPDF> TReferencia::Copiar(TTablaRefCru &) const
{
    return CopiarEntrada();
}

std::unique_ptr<TReferencia> TReferencia::CopiarEntrada() const
{
    return std::make_unique<TReferencia>(desplazamiento_, numero_, generacion_, tipo_);
}
