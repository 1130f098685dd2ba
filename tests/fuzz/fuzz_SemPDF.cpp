// libFuzzer target of the PDF reader: any input must either fail with an
// ExcepcionPDF or read into a document; a document that reads must write,
// and what it writes must read again.

#include "pdf/ExcepcionPDF.h"
#include "pdf/LibPDF.h"
#include "pdf/PDF.h"
#include "pdf/SalidaPDF.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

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
    try {
        pdf->Documento().Imprimir(salida);
    } catch (const ExcepcionPDF &e) {
        if (std::strcmp(e.what(), "No se puede escribir un documento cifrado.") == 0)
            return 0;
        std::fprintf(stderr, "Un documento leido no se puede escribir: %s\n", e.what());
        std::abort();
    }
    try {
        TLibPDF::CreateDesdeFlujo(salida.Contenido());
    } catch (const ExcepcionPDF &e) {
        std::fprintf(stderr, "Lo escrito no se puede volver a leer: %s\n", e.what());
        std::abort();
    }
    return 0;
}
