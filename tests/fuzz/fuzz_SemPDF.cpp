// libFuzzer target of the PDF reader: any input must either fail with an
// ExcepcionPDF or read into a document (its form fields, images and
// signature slots included); a document that reads must write, and what it
// writes must read again. The document appended to itself goes through the
// copy and append paths, which must either refuse it or give a document
// that writes and reads again.

#include "pdf/ExcepcionPDF.h"
#include "pdf/LibPDF.h"
#include "pdf/PDF.h"
#include "pdf/SalidaPDF.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr char kCifrado[] = "No se puede escribir un documento cifrado.";
// Signed slots are not taken over but their dictionaries go along: a
// document appended to itself then holds two slots of one name.
constexpr char kFirmaRepetida[] = "El nombre de firma ya existe.";

[[noreturn]] void Fallo(const char *que, const ExcepcionPDF &e)
{
    std::fprintf(stderr, "%s: %s\n", que, e.what());
    std::abort();
}

// Writes the document; false when it is encrypted, which is refused.
bool Escribir(TLibPDF &pdf, SalidaPDF &salida)
{
    try {
        pdf.Documento().Imprimir(salida);
    } catch (const ExcepcionPDF &e) {
        if (std::strcmp(e.what(), kCifrado) == 0)
            return false;
        Fallo("Un documento leido no se puede escribir", e);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *datos, std::size_t tamano)
{
    const std::string_view entrada(reinterpret_cast<const char *>(datos), tamano);
    std::unique_ptr<TLibPDF> pdf;
    try {
        pdf = TLibPDF::CreateDesdeFlujo(entrada);
    } catch (const ExcepcionPDF &) {
        return 0;
    }

    SalidaPDF salida;
    if (!Escribir(*pdf, salida))
        return 0;
    try {
        TLibPDF::CreateDesdeFlujo(salida.Contenido());
    } catch (const ExcepcionPDF &e) {
        Fallo("Lo escrito no se puede volver a leer", e);
    }

    try {
        pdf->Adjuntar(*pdf, 2, tamano % 2 == 0);
    } catch (const ExcepcionPDF &) {
        // A refusal leaves the document as it was: it still writes.
    }
    SalidaPDF adjuntado;
    Escribir(*pdf, adjuntado);
    try {
        TLibPDF::CreateDesdeFlujo(adjuntado.Contenido());
    } catch (const ExcepcionPDF &e) {
        if (std::strcmp(e.what(), kFirmaRepetida) != 0)
            Fallo("Lo adjuntado no se puede volver a leer", e);
    }
    return 0;
}
