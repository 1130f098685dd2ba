// pdf-roundtrip IN OUT: reads IN with the PDF library and writes it to OUT.
// Exit status 0 on success, 1 when reading or writing fails, 2 on bad usage.

#include "pdf/ExcepcionPDF.h"
#include "pdf/LibPDF.h"

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Uso: pdf-roundtrip ENTRADA SALIDA\n");
        return 2;
    }
    try {
        TLibPDF::Create(argv[1])->Guardar(argv[2]);
    } catch (const ExcepcionPDF &e) {
        if (e.Desplazamiento() >= 0)
            std::fprintf(stderr, "%s: %s (desplazamiento %lld)\n", argv[1], e.what(),
                         static_cast<long long>(e.Desplazamiento()));
        else
            std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
