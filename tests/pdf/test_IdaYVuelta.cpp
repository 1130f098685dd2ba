// Round trips through the library, judged by independent tools: qpdf checks
// the output and lays both files out in its QDF form, where pages and their
// decoded content streams can be compared whatever the object numbers;
// pdftotext compares the text. The inputs come from our fixtures and from
// independent writers (Ghostscript, pdftocairo, qpdf) run here on our own
// PDFs: the fixtures and the draft of the print templates that the build
// makes with the Java tools. A missing tool skips its part.

#include "AyudaLectura.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/LibPDF.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lectura;

namespace {

// What must survive a round trip, as qpdf sees it.
struct Resumen {
    int paginas = 0;
    int objetosPagina = 0;
    int objetos = 0;
    // The decoded content streams, page by page.
    std::vector<std::string> contenidos;
};

int ContarLineas(const std::string &texto, const std::string &inicio, bool exacta)
{
    int cuenta = 0;
    for (std::size_t p = 0; (p = texto.find(inicio, p)) != std::string::npos; p += inicio.size()) {
        const bool principio = p == 0 || texto[p - 1] == '\n';
        const std::size_t fin = p + inicio.size();
        if (principio && (!exacta || fin == texto.size() || texto[fin] == '\n'))
            ++cuenta;
    }
    return cuenta;
}

Resumen ResumenQdf(const std::string &qpdf, const fs::path &pdf, const fs::path &qdf)
{
    Resumen resumen;
    const Resultado r = Ejecutar({qpdf, "--qdf", "--static-id", "--object-streams=disable", pdf.string(),
                                  qdf.string()});
    EXPECT_EQ(r.codigo, 0) << "qpdf --qdf " << pdf;
    const std::string texto = LeerBytes(qdf);
    resumen.paginas = ContarLineas(texto, "%% Page ", false);
    resumen.objetosPagina = ContarLineas(texto, "  /Type /Page", true);
    resumen.objetos = ContarLineas(texto, "%% Original object ID: ", false);
    const std::string marca = "\n%% Contents for page ";
    for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 1)) {
        const std::size_t inicio = texto.find("\nstream\n", p);
        const std::size_t fin = texto.find("\nendstream", inicio);
        if (inicio == std::string::npos || fin == std::string::npos)
            break;
        resumen.contenidos.push_back(texto.substr(inicio + 8, fin - inicio - 8));
    }
    return resumen;
}

class IdaYVuelta : public ::testing::Test {
protected:
    void SetUp() override
    {
        qpdf_ = BuscarPrograma("qpdf");
        if (qpdf_.empty())
            GTEST_SKIP() << "qpdf no esta instalado";
        pdftotext_ = BuscarPrograma("pdftotext");
    }

    // Reads and writes entrada with the library and compares both files.
    void Comprobar(const fs::path &entrada)
    {
        SCOPED_TRACE(entrada.string());
        const std::string base = entrada.stem().string() + "-" + std::to_string(contador_++);
        const fs::path salida = carpeta_ / (base + ".salida.pdf");
        try {
            TLibPDF::Create(entrada.string())->Guardar(salida.string());
        } catch (const ExcepcionPDF &e) {
            ADD_FAILURE() << e.what();
            return;
        }
        EXPECT_EQ(Ejecutar({qpdf_, "--check", salida.string()}).codigo, 0) << "qpdf --check";

        const Resumen antes = ResumenQdf(qpdf_, entrada, carpeta_ / (base + ".entrada.qdf"));
        const Resumen despues = ResumenQdf(qpdf_, salida, carpeta_ / (base + ".salida.qdf"));
        EXPECT_GT(antes.paginas, 0);
        EXPECT_EQ(antes.paginas, despues.paginas);
        EXPECT_EQ(antes.objetosPagina, despues.objetosPagina);
        EXPECT_EQ(antes.objetos, despues.objetos);
        EXPECT_EQ(antes.contenidos.size(), despues.contenidos.size());
        EXPECT_TRUE(antes.contenidos == despues.contenidos) << "los contenidos de las paginas difieren";

        if (!pdftotext_.empty()) {
            const Resultado texto = Ejecutar({pdftotext_, "-q", entrada.string(), "-"});
            EXPECT_EQ(texto.codigo, 0);
            EXPECT_EQ(texto.salida, Ejecutar({pdftotext_, "-q", salida.string(), "-"}).salida);
        }
        ++comprobados_;
    }

    // The PDFs a writer is run on: our readable fixtures and the program's
    // own draft, whatever else the machine holds.
    static std::vector<fs::path> Fuentes()
    {
        const fs::path borrador = KOLIBRA_PDF_BORRADOR;
        EXPECT_TRUE(fs::is_regular_file(borrador)) << "the build makes " << borrador;
        return {CarpetaFixtures() / "minimo.pdf", CarpetaFixtures() / "incremental.pdf", borrador};
    }

    // Runs a writer on every source; argumentos gets the input and output
    // paths appended and returns the full command.
    void ComprobarEscritor(const std::string &programa,
                           const std::function<std::vector<std::string>(const std::string &, const std::string &,
                                                                        const std::string &)> &orden)
    {
        const std::string ruta = BuscarPrograma(programa);
        if (ruta.empty())
            GTEST_SKIP() << programa << " no esta instalado";
        for (const fs::path &fuente : Fuentes()) {
            const fs::path copia = carpeta_ / (fuente.stem().string() + "." + programa + ".pdf");
            const Resultado r = Ejecutar(orden(ruta, fuente.string(), copia.string()));
            if (r.codigo != 0) {
                ADD_FAILURE() << programa << " no pudo reescribir " << fuente;
                continue;
            }
            Comprobar(copia);
        }
        EXPECT_GE(comprobados_, 2);
    }

    CarpetaTemporal carpeta_;
    std::string qpdf_;
    std::string pdftotext_;
    int contador_ = 0;
    int comprobados_ = 0;
};

TEST_F(IdaYVuelta, Fixtures)
{
    for (const char *nombre : {"minimo.pdf", "incremental.pdf", "cadena_barra.pdf", "numero_punto.pdf"})
        Comprobar(CarpetaFixtures() / nombre);
}

TEST_F(IdaYVuelta, Ghostscript)
{
    ComprobarEscritor("gs", [](const std::string &gs, const std::string &entrada, const std::string &salida) {
        return std::vector<std::string>{gs,          "-q",          "-dNOPAUSE",       "-dBATCH", "-dSAFER",
                                        "-sDEVICE=pdfwrite", "-o", salida, entrada};
    });
}

TEST_F(IdaYVuelta, Pdftocairo)
{
    ComprobarEscritor("pdftocairo",
                      [](const std::string &programa, const std::string &entrada, const std::string &salida) {
                          return std::vector<std::string>{programa, "-pdf", entrada, salida};
                      });
}

TEST_F(IdaYVuelta, Qpdf)
{
    ComprobarEscritor("qpdf", [](const std::string &qpdf, const std::string &entrada, const std::string &salida) {
        return std::vector<std::string>{qpdf, "--object-streams=disable", entrada, salida};
    });
}

// Files that keep their cross-reference in a stream, as most PDFs that
// Debian ships do, are refused with a clear message rather than misread.
TEST_F(IdaYVuelta, LasTablasEnFlujoSeRechazan)
{
    const fs::path copia = carpeta_ / "comprimido.pdf";
    ASSERT_EQ(Ejecutar({qpdf_, "--object-streams=generate", (CarpetaFixtures() / "minimo.pdf").string(),
                        copia.string()})
                  .codigo,
              0);
    EXPECT_NE(MensajeDe([&] { TLibPDF::Create(copia.string()); }).find("referencias cruzadas en un flujo"),
              std::string::npos);
}

// A document that qpdf really encrypted reads, and refuses to be written.
TEST_F(IdaYVuelta, CifradoPorQpdf)
{
    const fs::path cifrado = carpeta_ / "cifrado.pdf";
    ASSERT_EQ(Ejecutar({qpdf_, "--object-streams=disable", "--encrypt", "usuari", "propietari", "256", "--",
                        (CarpetaFixtures() / "minimo.pdf").string(), cifrado.string()})
                  .codigo,
              0);
    auto pdf = TLibPDF::Create(cifrado.string());
    EXPECT_EQ(MensajeDe([&] { pdf->Guardar((carpeta_ / "copia.pdf").string()); }),
              "Error generando PDF: No se puede escribir un documento cifrado.");
    EXPECT_FALSE(fs::exists(carpeta_ / "copia.pdf"));
}

// A file protected with a password is told apart whatever form its
// cross-references take: read, but protected, when they are a classic
// table; refused as protected, not only as a form we do not read, when they
// are streams.
TEST_F(IdaYVuelta, LaProteccionEsDistingeixAmbTaulesIAmbFlujos)
{
    using L = TLibPDF::Legibilidad;
    const struct {
        const char *nombre;
        std::vector<std::string> opciones;
        L esperada;
    } casos[] = {
        {"tabla_cifrada.pdf", {"--object-streams=disable", "--encrypt", "usuari", "propietari", "256", "--"},
         L::Protegido},
        {"flujo_cifrado.pdf", {"--object-streams=generate", "--encrypt", "usuari", "propietari", "256", "--"},
         L::Protegido},
        {"flujo_cifrado_aes128.pdf",
         {"--object-streams=generate", "--encrypt", "usuari", "propietari", "128", "--use-aes=y", "--"},
         L::Protegido},
        {"flujo_abierto.pdf", {"--object-streams=generate"}, L::FormatoNoAdmitido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const fs::path salida = carpeta_ / c.nombre;
        std::vector<std::string> orden = {qpdf_};
        orden.insert(orden.end(), c.opciones.begin(), c.opciones.end());
        orden.insert(orden.end(), {(CarpetaFixtures() / "minimo.pdf").string(), salida.string()});
        ASSERT_EQ(Ejecutar(orden).codigo, 0);
        EXPECT_EQ(TLibPDF::ComprobarLegibilidad(salida.string()), c.esperada);
    }
}

} // namespace
