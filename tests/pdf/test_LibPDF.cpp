#include "AyudaLectura.h"

#include "pdf/CamposPDF.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/FirmasPDF.h"
#include "pdf/ImagenesPDF.h"
#include "pdf/LibPDF.h"
#include "pdf/PDF.h"
#include "pdf/SalidaPDF.h"
#include "pdf/TablaRefCru.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace lectura;

namespace {

TEST(LibPDF, AbrirDeArchivoYDeMemoriaDaLoMismo)
{
    CarpetaTemporal carpeta;
    const fs::path origen = CarpetaFixtures() / "incremental.pdf";
    TLibPDF::Create(origen.string())->Guardar((carpeta / "de_archivo.pdf").string());
    const std::string datos = LeerBytes(origen);
    TLibPDF::CreateDesdeFlujo(datos)->Guardar((carpeta / "de_memoria.pdf").string());
    const std::string escrito = LeerBytes(carpeta / "de_archivo.pdf");
    EXPECT_EQ(escrito, LeerBytes(carpeta / "de_memoria.pdf"));
    EXPECT_EQ(escrito.rfind("%PDF-1.4\n", 0), 0u);
    // The objects are numbered from 1; the freed object is gone.
    EXPECT_NE(escrito.find("xref\n0 7\n"), std::string::npos);
    EXPECT_EQ(escrito.find("/Prev"), std::string::npos);
    EXPECT_EQ(datos, LeerBytes(origen));
}

// A file is read through a window of its bytes: strings and streams that
// cross its edges, stream bodies read straight from the file, and a long
// tail after the last "startxref" read the same as from memory.
TEST(LibPDF, UnArchivoGrandeSeLeeIgualQueDesdeMemoria)
{
    auto objetos = ObjetosBasicos();
    objetos[2].second = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Extra 5 0 R >>";
    std::string grande(1536 * 1024, 'x');
    for (std::size_t i = 0; i < grande.size(); i += 4099)
        grande[i] = static_cast<char>(i % 251);
    objetos.emplace_back(4, "<< /Length " + std::to_string(grande.size()) + " >>\nstream\n" + grande + "\nendstream");
    objetos.emplace_back(5, "(" + std::string(300 * 1024, 'a') + "\\)" + ")");
    std::string pdf = ConstruirPDF(objetos);
    pdf += std::string(300 * 1024, ' ');

    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "grande.pdf", pdf);
    TLibPDF::Create((carpeta / "grande.pdf").string())->Guardar((carpeta / "de_archivo.pdf").string());
    TLibPDF::CreateDesdeFlujo(pdf)->Guardar((carpeta / "de_memoria.pdf").string());
    const std::string escrito = LeerBytes(carpeta / "de_archivo.pdf");
    EXPECT_EQ(escrito, LeerBytes(carpeta / "de_memoria.pdf"));
    EXPECT_NE(escrito.find("stream\n" + grande + "\nendstream"), std::string::npos);
}

// A one-page document whose page shows an image of n bytes (object 4).
std::string ConImagen(std::size_t n, char relleno)
{
    auto objetos = ObjetosBasicos();
    objetos[2].second = "<< /Type /Page /Parent 2 0 R /Resources << /XObject << /Im 4 0 R >> >> >>";
    objetos.emplace_back(4, "<< /Type /XObject /Subtype /Image /Width 1 /Height " + std::to_string(n) +
                                " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " + std::to_string(n) +
                                " >>\nstream\n" + std::string(n, relleno) + "\nendstream");
    return ConstruirPDF(objetos);
}

std::string EnMemoria(TLibPDF &pdf)
{
    SalidaPDF salida;
    pdf.Documento().Imprimir(salida);
    return salida.Tomar();
}

// Stream bodies stay in the source file until the document is written, small
// ones read through a window and large ones copied from file to file: what
// is written is the same as from a document read from memory, into a file or
// into memory, also over the source file itself and after the source
// document of an append is gone.
TEST(LibPDF, LosCuerposSeCopianDelArchivoDeOrigen)
{
    CarpetaTemporal carpeta;
    for (const std::size_t n : {std::size_t{100}, std::size_t{3} << 20}) {
        SCOPED_TRACE(n);
        const std::string pdf = ConImagen(n, 'q');
        const std::string origen = (carpeta / "origen.pdf").string();
        EscribirBytes(origen, pdf);
        const std::string esperado = EnMemoria(*TLibPDF::CreateDesdeFlujo(pdf));

        auto deArchivo = TLibPDF::Create(origen);
        EXPECT_EQ(EnMemoria(*deArchivo), esperado);
        deArchivo->Guardar((carpeta / "copia.pdf").string());
        EXPECT_EQ(LeerBytes(carpeta / "copia.pdf"), esperado);
        deArchivo->Guardar(origen);
        EXPECT_EQ(LeerBytes(origen), esperado);

        auto anfitrion = TLibPDF::CreateDesdeFlujo(LeerBytes(CarpetaFixtures() / "minimo.pdf"));
        anfitrion->Adjuntar(*TLibPDF::Create(origen), 1, false);
        fs::remove(origen);
        anfitrion->Guardar((carpeta / "adjuntado.pdf").string());
        EXPECT_NE(LeerBytes(carpeta / "adjuntado.pdf").find("stream\n" + std::string(n, 'q') + "\nendstream"),
                  std::string::npos);
    }
}

// A source file changed in place after reading would mix two versions: the
// save fails and the target stays as it was.
TEST(LibPDF, UnOrigenCambiadoNoSeMezclaAlGuardar)
{
    CarpetaTemporal carpeta;
    const std::string destino = (carpeta / "destino.pdf").string();
    EscribirBytes(destino, "anterior");
    for (const std::size_t n : {std::size_t{100}, std::size_t{3} << 20}) {
        for (const bool recortar : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (recortar ? " cut short" : " rewritten"));
            const std::string origen = (carpeta / "origen.pdf").string();
            EscribirBytes(origen, ConImagen(n, 'q'));
            auto pdf = TLibPDF::Create(origen);
            {
                // The same file (not a new one renamed over it), a moment later.
                std::fstream archivo(origen, std::ios::in | std::ios::out | std::ios::binary);
                const std::string nuevo = ConImagen(n, 'z');
                archivo.write(nuevo.data(), static_cast<std::streamsize>(recortar ? nuevo.size() / 2 : nuevo.size()));
            }
            if (recortar)
                fs::resize_file(origen, fs::file_size(origen) / 2);
            fs::last_write_time(origen, fs::last_write_time(origen) + std::chrono::seconds(2));
            EXPECT_EQ(MensajeDe([&] { pdf->Guardar(destino); }),
                      "Error generando PDF: El archivo " + origen + " ha cambiado mientras se leia.");
            EXPECT_EQ(LeerBytes(destino), "anterior");
        }
    }
    std::vector<std::string> nombres;
    for (const auto &entrada : fs::directory_iterator(carpeta.Ruta()))
        nombres.push_back(entrada.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    EXPECT_EQ(nombres, (std::vector<std::string>{"destino.pdf", "origen.pdf"}));
}

TEST(LibPDF, GuardarDosVecesYReleerDaLosMismosBytes)
{
    CarpetaTemporal carpeta;
    auto pdf = TLibPDF::Create((CarpetaFixtures() / "cadena_barra.pdf").string());
    pdf->Guardar((carpeta / "a.pdf").string());
    pdf->Guardar((carpeta / "b.pdf").string());
    EXPECT_EQ(LeerBytes(carpeta / "a.pdf"), LeerBytes(carpeta / "b.pdf"));
    TLibPDF::Create((carpeta / "a.pdf").string())->Guardar((carpeta / "c.pdf").string());
    EXPECT_EQ(LeerBytes(carpeta / "a.pdf"), LeerBytes(carpeta / "c.pdf"));
}

TEST(LibPDF, LosFallosDeGuardarLlevanElPrefijoYNoEstropeanElArchivo)
{
    CarpetaTemporal carpeta;
    const fs::path destino = carpeta / "anterior.pdf";
    EscribirBytes(destino, "contenido anterior");

    // Reading an encrypted document is allowed; writing it is not.
    auto cifrado = TLibPDF::Create((CarpetaFixtures() / "cifrado.pdf").string());
    EXPECT_EQ(MensajeDe([&] { cifrado->Guardar(destino.string()); }),
              "Error generando PDF: No se puede escribir un documento cifrado.");
    EXPECT_EQ(LeerBytes(destino), "contenido anterior");

    auto minimo = TLibPDF::Create((CarpetaFixtures() / "minimo.pdf").string());
    EXPECT_EQ(MensajeDe([&] { minimo->Guardar((carpeta / "no" / "existe.pdf").string()); })
                  .rfind("Error generando PDF: ", 0),
              0u);
    minimo->Guardar(destino.string());
    EXPECT_EQ(LeerBytes(destino).rfind("%PDF-1.4", 0), 0u);
}

TEST(LibPDF, UnFalloAlLeerNoCreaNada)
{
    const fs::path ausente = CarpetaFixtures() / "no_existe.pdf";
    try {
        TLibPDF::Create(ausente.string());
        ADD_FAILURE() << "sin excepcion";
    } catch (const ExcepcionPDF &e) {
        EXPECT_NE(std::string(e.what()).find("No se puede abrir el archivo"), std::string::npos);
        EXPECT_EQ(e.Archivo(), ausente.string());
    }
    EXPECT_THROW(TLibPDF::CreateDesdeFlujo("no es un PDF"), ExcepcionPDF);
}

TEST(LibPDF, UnFormularioDeArchivoListaCamposImagenesYFirmas)
{
    auto pdf = TLibPDF::Create((CarpetaFixtures() / "formulario.pdf").string());
    TPDF &documento = pdf->Documento();
    TCamposPDF &campos = documento.Campos();
    ASSERT_EQ(campos.Cuenta(), 3u);
    const std::pair<std::string, std::string> esperados[] = {
        {"Mem\xF2ria", "Memo"}, {std::string("\xFE\xFF\0s\0i\0\xF3", 8), "Radio"}, {"boto", "BotonSoloIcono"}};
    for (std::size_t i = 0; i < campos.Cuenta(); ++i) {
        EXPECT_EQ(campos.Elemento(i)->Nombre(), esperados[i].first);
        EXPECT_EQ(campos.Elemento(i)->Clase(), esperados[i].second);
    }
    EXPECT_EQ(campos.Elemento(1)->Hijos().size(), 2u);
    ASSERT_EQ(documento.Imagenes().Cuenta(), 1u);
    EXPECT_EQ(documento.Imagenes().Elemento(0)->Ancho(), 2);
    EXPECT_NE(documento.Firmas().Buscar("Presidencia"), nullptr);
}

TEST(LibPDF, PDFLegible)
{
    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "texto.pdf", "Hola\n");
    EXPECT_TRUE(TLibPDF::PDFLegible((CarpetaFixtures() / "minimo.pdf").string()));
    EXPECT_TRUE(TLibPDF::PDFLegible((CarpetaFixtures() / "cifrado.pdf").string()));
    EXPECT_FALSE(TLibPDF::PDFLegible((carpeta / "texto.pdf").string()));
    EXPECT_FALSE(TLibPDF::PDFLegible((carpeta / "no_existe.pdf").string()));
    EXPECT_FALSE(TLibPDF::PDFLegible(carpeta.Ruta().string()));
    EXPECT_FALSE(TLibPDF::PDFLegible((CarpetaFixtures() / "xref_stream.pdf").string()));
    EXPECT_FALSE(TLibPDF::PDFLegible((CarpetaFixtures() / "anidamiento_profundo.pdf").string()));
}

TEST(LibPDF, LaLegibilidadDistingueElFormatoNoAdmitidoDeLoIlegible)
{
    // Cross-reference streams, alone or beside a classic table, are a form
    // we do not read; everything else that fails is not a readable PDF.
    CarpetaTemporal carpeta;
    EscribirBytes(carpeta / "texto.pdf", "Hola\n");
    const std::string corrupto = LeerBytes(CarpetaFixtures() / "xref_stream.pdf");
    EscribirBytes(carpeta / "flujo_cortado.pdf", corrupto.substr(0, corrupto.size() / 2));
    using L = TLibPDF::Legibilidad;
    const std::pair<std::filesystem::path, L> casos[] = {
        {CarpetaFixtures() / "minimo.pdf", L::Legible},
        // Read whole, but enciphered.
        {CarpetaFixtures() / "cifrado.pdf", L::Protegido},
        {CarpetaFixtures() / "xref_stream.pdf", L::FormatoNoAdmitido},
        {CarpetaFixtures() / "xref_hibrido.pdf", L::FormatoNoAdmitido},
        {carpeta / "texto.pdf", L::Ilegible},
        {carpeta / "flujo_cortado.pdf", L::Ilegible},
        {carpeta / "no_existe.pdf", L::Ilegible},
    };
    for (const auto &[ruta, esperada] : casos)
        EXPECT_EQ(TLibPDF::ComprobarLegibilidad(ruta.string()), esperada) << ruta;
}

// A file that lost its first bytes has every offset wrong: its startxref
// lands anywhere, on a number of a classic table among other things. It is
// no readable PDF, never one of cross-reference streams, whose advice (save
// it again in another form) would not help.
TEST(LibPDF, UnPDFSinSusPrimerosBytesNoEsDeOtroFormato)
{
    CarpetaTemporal carpeta;
    const fs::path ruta = carpeta / "sin_principio.pdf";
    for (const char *nombre : {"minimo.pdf", "formulario.pdf", "incremental.pdf", "xref_stream.pdf"}) {
        const std::string entero = LeerBytes(CarpetaFixtures() / nombre);
        for (std::size_t perdidos = 1; perdidos < entero.size() / 2; ++perdidos) {
            EscribirBytes(ruta, entero.substr(perdidos));
            EXPECT_EQ(TLibPDF::ComprobarLegibilidad(ruta.string()), TLibPDF::Legibilidad::Ilegible)
                << nombre << " without its first " << perdidos << " bytes";
        }
    }
}

// Only a key of the trailer or of the cross-reference stream's dictionary
// counts: a name that is a value, or one inside an array or a dictionary,
// says nothing of the document. A stream with "/Filter /Encrypt" was taken
// for a protected document, a value "/Prev" of an older trailer for the
// offset of the next section, a value "/XRefStm" for a hybrid file.
TEST(LibPDF, SoloUnaClaveDiceSiElDocumentoEstaCifradoOQueTablasTiene)
{
    // A document whose cross-references are a stream with `diccionario`.
    const auto conFlujo = [](const std::string &diccionario) {
        std::string pdf = ConstruirPDF(ObjetosBasicos());
        pdf = pdf.substr(0, pdf.find("xref\n"));
        const std::size_t inicio = pdf.size();
        return pdf + "4 0 obj\n<< /Type /XRef /Size 5 /W [1 4 1] /Root 1 0 R" + diccionario +
               " /Length 0 >>\nstream\n\nendstream\nendobj\nstartxref\n" + std::to_string(inicio) + "\n%%EOF\n";
    };
    // A document with an empty update after it: its own trailer, with
    // `extra`, is then an older section's.
    const auto conAnterior = [](const std::string &extra) {
        const std::string pdf = ConstruirPDF(ObjetosBasicos(), extra);
        const std::size_t anterior = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
        return pdf + "xref\n0 1\n0000000000 65535 f \ntrailer\n<< /Size 4 /Root 1 0 R /Prev " + std::to_string(anterior) +
               " >>\nstartxref\n" + std::to_string(pdf.size()) + "\n%%EOF\n";
    };
    using L = TLibPDF::Legibilidad;
    const struct {
        const char *que;
        std::string pdf;
        L esperada;
    } casos[] = {
        {"stream: /Encrypt as key", conFlujo(" /Encrypt 9 0 R"), L::Protegido},
        {"stream: /Encrypt as key after a name value", conFlujo(" /Nota /Cap /Encrypt 9 0 R"), L::Protegido},
        {"stream: /Encrypt as a value", conFlujo(" /Filter /Encrypt"), L::FormatoNoAdmitido},
        {"stream: /Encrypt in an array and a dictionary",
         conFlujo(" /Nota [/Encrypt 1] /DecodeParms << /Encrypt 2 >>"), L::FormatoNoAdmitido},
        {"older trailer: /Prev and /XRefStm as values", conAnterior(" /Nota /Prev /Nota2 /XRefStm"), L::Legible},
        {"older trailer: /Prev in an array and a dictionary", conAnterior(" /Nota [/Prev 5] /Mes << /Prev 7 >>"),
         L::Legible},
        {"older trailer: /XRefStm as key", conAnterior(" /XRefStm 9"), L::FormatoNoAdmitido},
    };
    CarpetaTemporal carpeta;
    for (const auto &c : casos) {
        EscribirBytes(carpeta / "prova.pdf", c.pdf);
        EXPECT_EQ(TLibPDF::ComprobarLegibilidad((carpeta / "prova.pdf").string()), c.esperada) << c.que;
    }
}

} // namespace
