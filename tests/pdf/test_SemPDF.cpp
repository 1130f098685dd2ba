#include "AyudaLectura.h"
#include "AyudaPDF.h"

#include "pdf/Cadena.h"
#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/Flujo.h"
#include "pdf/Numero.h"
#include "pdf/PDF.h"
#include "pdf/Ref.h"
#include "pdf/SalidaPDF.h"
#include "pdf/SemPDF.h"
#include "pdf/TablaRefCru.h"
#include "pdf/Trailer.h"
#include "pdf/Vector.h"

#include <gtest/gtest.h>

using namespace lectura;

namespace {

std::unique_ptr<TPDF> Leer(const std::string &datos, int modo = TSemPDF::kModoRenumerar)
{
    TSemPDF lector;
    return lector.LeerFlujo(datos, modo);
}

std::string Escrito(TPDF &pdf)
{
    SalidaPDF salida;
    pdf.Imprimir(salida);
    return salida.Tomar();
}

// The object that a value of the page (object 3) refers to.
TObjetoPDF *DeLaPagina(TPDF &pdf, const char *clave)
{
    auto *kids = dynamic_cast<TVector *>(pdf.Paginas().Valor("Kids"));
    auto *pagina = dynamic_cast<TDiccionario *>(dynamic_cast<TRef *>(kids->Elementos().Elemento(0))->Objeto());
    auto *ref = dynamic_cast<TRef *>(pagina->Valor(clave));
    return ref ? ref->Objeto() : pagina->Valor(clave);
}

TEST(SemPDF, VersionYModo)
{
    const std::string minimo = LeerBytes(CarpetaFixtures() / "minimo.pdf");
    EXPECT_EQ(Leer(minimo)->Version(), "%PDF-1.4");
    EXPECT_EQ(MensajeDe([&] { Leer(minimo.substr(minimo.find("1 0 obj"))); }),
              "No se encuentra la version del PDF.");
    EXPECT_EQ(MensajeDe([] { Leer(""); }), "No se encuentra la version del PDF.");
    EXPECT_EQ(MensajeDe([&] { Leer(minimo, 2); }), "Modo de obtencion de PDF no valido.");
}

TEST(SemPDF, ElModoCeroNumeraDesdeUnoYElUnoConservaLosNumeros)
{
    const std::string pdf = ConstruirPDF({
        {3, "<< /Type /Catalog /Pages 7 0 R >>"},
        {7, "<< /Type /Pages /Kids [12 0 R] /Count 1 >>"},
        {12, "<< /Type /Page /Parent 7 0 R >>"},
    }, "");
    const std::string conRaiz = std::string(pdf).replace(pdf.find("/Root 1 0 R"), 11, "/Root 3 0 R");

    auto conservado = Leer(conRaiz, TSemPDF::kModoConservar);
    ASSERT_EQ(conservado->Tabla().Cuenta(), 4u);
    EXPECT_EQ(conservado->Tabla().Entrada(1)->Numero(), 3);
    EXPECT_EQ(conservado->Tabla().Entrada(2)->Numero(), 7);
    EXPECT_EQ(conservado->Tabla().Entrada(3)->Numero(), 12);

    auto renumerado = Leer(conRaiz);
    for (std::int64_t i = 1; i <= 3; ++i)
        EXPECT_EQ(renumerado->Tabla().Entrada(static_cast<std::size_t>(i))->Numero(), i);
    const std::string escrito = Escrito(*renumerado);
    EXPECT_NE(escrito.find("/Kids\n[\n3 0 R\n]"), std::string::npos);
    EXPECT_NE(escrito.find("xref\n0 4\n"), std::string::npos);
}

TEST(SemPDF, LaSeccionMasNuevaDecideTambienSusEntradasLibres)
{
    auto pdf = Leer(LeerBytes(CarpetaFixtures() / "incremental.pdf"), TSemPDF::kModoConservar);
    auto *contenido = dynamic_cast<TFlujo *>(DeLaPagina(*pdf, "Contents"));
    ASSERT_NE(contenido, nullptr);
    EXPECT_NE(contenido->Datos().find("Versio nova"), std::string::npos);
    // Object 7 was freed by the update: its older entry must not come back.
    EXPECT_EQ(pdf->Tabla().Buscar(7, 0), pdf->Tabla().Entrada(0));
    EXPECT_EQ(Escrito(*pdf).find("objeto que se libera"), std::string::npos);
}

// An update that reuses number 5 with generation 1 adds an object: the
// older section's 5 0 stays, and each reference finds its own generation.
TEST(SemPDF, CadaGeneracionConservaSuEntradaMasNueva)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> d;
    const auto objeto = [&](const std::string &texto) {
        d.push_back(pdf.size());
        pdf += texto + "\nendobj\n";
    };
    const auto linea = [&](std::size_t desplazamiento, int generacion) {
        char texto[32];
        std::snprintf(texto, sizeof texto, "%010zu %05d n \n", desplazamiento, generacion);
        return std::string(texto);
    };
    objeto("1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>");
    objeto("2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    objeto("3 0 obj\n<< /Type /Page /Parent 2 0 R /Viejo 5 0 R /Nuevo 5 1 R >>");
    objeto("5 0 obj\n(viejo)");
    const std::size_t primera = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n" + linea(d[0], 0) + linea(d[1], 0) + linea(d[2], 0) + "5 1\n" +
           linea(d[3], 0) + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + std::to_string(primera) +
           "\n%%EOF\n";
    objeto("5 1 obj\n(nuevo)");
    const std::size_t segunda = pdf.size();
    pdf += "xref\n5 1\n" + linea(d[4], 1) + "trailer\n<< /Size 6 /Root 1 0 R /Prev " + std::to_string(primera) +
           " >>\nstartxref\n" + std::to_string(segunda) + "\n%%EOF\n";

    auto documento = Leer(pdf, TSemPDF::kModoConservar);
    EXPECT_EQ(documento->Tabla().Cuenta(), 6u);
    const auto texto = [&](const char *clave) {
        const TObjetoPDF *objeto = DeLaPagina(*documento, clave);
        return objeto ? ayuda::Escrito(*objeto) : "(nada)";
    };
    EXPECT_EQ(texto("Viejo"), "(viejo)\n");
    EXPECT_EQ(texto("Nuevo"), "(nuevo)\n");
}

TEST(SemPDF, UnaReferenciaAUnObjetoAusenteNoImpideLeer)
{
    auto objetos = ObjetosBasicos();
    objetos[2].second = "<< /Type /Page /Parent 2 0 R /Thumb 99 0 R >>";
    auto pdf = Leer(ConstruirPDF(objetos));
    auto *pagina = dynamic_cast<TDiccionario *>(
        dynamic_cast<TRef *>(dynamic_cast<TVector *>(pdf->Paginas().Valor("Kids"))->Elementos().Elemento(0))
            ->Objeto());
    auto *miniatura = dynamic_cast<TRef *>(pagina->Valor("Thumb"));
    ASSERT_NE(miniatura, nullptr);
    EXPECT_TRUE(miniatura->Entrada().EsLibre());
}

TEST(SemPDF, LongitudesDelStream)
{
    struct Caso {
        const char *nombre;
        std::string contenido;
        std::string datos;
    };
    const Caso casos[] = {
        {"cero", "<< /Length 0 >>\nstream\n\nendstream", ""},
        {"directa", "<< /Length 3 >>\nstream\nabc\nendstream", "abc"},
        {"por referencia", "<< /Length 9 0 R >>\nstream\nabcd\nendstream", "abcd"},
        // A /Length inside another dictionary of the stream is not its length.
        {"anidada", "<< /DecodeParms << /Length 99 >> /Length 2 >>\nstream\nab\nendstream", "ab"},
        {"con CR LF", "<< /Length 2 >>\nstream\r\nab\r\nendstream", "ab"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto objetos = ObjetosBasicos();
        objetos[2].second = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>";
        objetos.emplace_back(4, caso.contenido);
        objetos.emplace_back(9, "4");
        auto pdf = Leer(ConstruirPDF(objetos));
        auto *flujo = dynamic_cast<TFlujo *>(DeLaPagina(*pdf, "Contents"));
        ASSERT_NE(flujo, nullptr);
        EXPECT_EQ(flujo->Datos(), caso.datos);
    }
}

TEST(SemPDF, ElTrailerSeEnlazaTambienPorDentro)
{
    auto objetos = ObjetosBasicos();
    objetos.emplace_back(4, "<< /Title (t) >>");
    // Keys need not be names: a reference used as a key is linked too.
    auto pdf = Leer(ConstruirPDF(objetos, " /Info 4 0 R /Extra << /Pagina 3 0 R /Lista [2 0 R] >> 4 0 R 7"));
    const std::string escrito = Escrito(*pdf);
    EXPECT_NE(escrito.find("4 0 R\n7\n"), std::string::npos);
    EXPECT_NE(escrito.find("/Info\n4 0 R\n"), std::string::npos);
    EXPECT_NE(escrito.find("/Pagina\n3 0 R\n"), std::string::npos);
    EXPECT_NE(escrito.find("/Lista\n[\n2 0 R\n]"), std::string::npos);
}

TEST(SemPDF, CadenasYNumerosPocoHabituales)
{
    auto barra = Leer(LeerBytes(CarpetaFixtures() / "cadena_barra.pdf"));
    auto *info = dynamic_cast<TDiccionario *>(dynamic_cast<TRef *>(barra->Trailer().Diccionario().Valor("Info"))->Objeto());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(dynamic_cast<TCadena *>(info->Valor("Title"))->Texto(), "(C:\\\\)");
    EXPECT_EQ(dynamic_cast<TCadena *>(info->Valor("Subject"))->Texto(), "(a\\)b)");

    auto punto = Leer(LeerBytes(CarpetaFixtures() / "numero_punto.pdf"));
    auto *kids = dynamic_cast<TVector *>(punto->Paginas().Valor("Kids"));
    auto *pagina = dynamic_cast<TDiccionario *>(dynamic_cast<TRef *>(kids->Elementos().Elemento(0))->Objeto());
    EXPECT_EQ(dynamic_cast<TNumero *>(pagina->Valor("UserUnit"))->Valor(), 0.5);
}

// Each hostile fixture fails cleanly, with the message that names its fault.
TEST(SemPDF, EntradasHostiles)
{
    struct Caso {
        const char *archivo;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"prev_en_bucle.pdf", "La cadena /Prev de tablas de referencias forma un ciclo."},
        {"prev_negativo.pdf", "Desplazamiento fuera del archivo en /Prev: -50."},
        {"longitud_a_si_mismo.pdf",
         "Error obteniendo objeto de longitud de stream: Error en desplazamiento: 255. "
         "La longitud del stream no es un numero."},
        {"longitud_a_objeto_ausente.pdf", "La longitud del stream apunta a un objeto que no existe."},
        {"length_enorme.pdf", "Longitud de stream fuera del archivo: 99999999999."},
        {"stream_sin_length.pdf", "El stream no tiene una longitud (/Length) propia."},
        {"anidamiento_profundo.pdf", "Demasiados vectores o diccionarios anidados."},
        {"size_enorme.pdf", "El /Size del trailer esta fuera de rango"},
        {"desplazamiento_negativo.pdf", "Numero fuera de rango: -15."},
        {"desplazamiento_fuera.pdf", "El objeto 1 0 tiene un desplazamiento fuera del archivo: 999999999."},
        {"startxref_fuera.pdf", "Desplazamiento fuera del archivo: 123456789."},
        {"numero_enorme.pdf", "Numero fuera de rango."},
        {"referencia_enorme.pdf", "Referencia a objeto fuera de rango: 99999999999 0 R."},
        {"xref_stream.pdf", "referencias cruzadas en un flujo"},
        {"xref_hibrido.pdf", "referencias cruzadas en un flujo"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.archivo);
        const fs::path ruta = CarpetaFixtures() / caso.archivo;
        TSemPDF lector;
        try {
            lector.LeerArchivo(ruta.string(), TSemPDF::kModoRenumerar);
            ADD_FAILURE() << "sin excepcion";
        } catch (const ExcepcionPDF &e) {
            EXPECT_NE(std::string(e.what()).find(caso.mensaje), std::string::npos) << e.what();
            EXPECT_EQ(e.Archivo(), ruta.string());
        }
    }
}

// Whether the first n bytes of a file are a whole revision of it: they end
// with a complete "startxref" offset, or with part of the "%%EOF" line after one.
bool EsRevisionCompleta(const std::string &completo, std::size_t n)
{
    const std::string_view cola = "\n%%EOF\n";
    for (std::size_t clave = completo.find("startxref\n"); clave != std::string::npos;
         clave = completo.find("startxref\n", clave + 1)) {
        const std::size_t fin = completo.find_first_not_of("0123456789", clave + 10);
        if (fin <= n && n - fin <= cola.size() && completo.compare(fin, n - fin, cola.substr(0, n - fin)) == 0)
            return true;
    }
    return false;
}

// Every prefix of a file fails cleanly unless it is a whole revision of the
// document; none crashes or hangs.
TEST(SemPDF, ArchivosCortadosEnCadaDesplazamiento)
{
    for (const char *archivo : {"minimo.pdf", "incremental.pdf", "cifrado.pdf"}) {
        SCOPED_TRACE(archivo);
        const std::string completo = LeerBytes(CarpetaFixtures() / archivo);
        int revisiones = 0;
        for (std::size_t n = 0; n <= completo.size(); ++n) {
            const std::string cortado = completo.substr(0, n);
            bool leido = false;
            try {
                Leer(cortado);
                leido = true;
            } catch (const ExcepcionPDF &) {
            }
            EXPECT_EQ(leido, EsRevisionCompleta(completo, n)) << "cortado en " << n;
            revisiones += leido;
        }
        EXPECT_GE(revisiones, 1);
    }
}

TEST(SemPDF, ObjetosQueSeSolapanNoMultiplicanLaMemoria)
{
    // Each object's string holds the next object: reading them one by one
    // would copy the same bytes once per object.
    std::string anidado;
    constexpr int kObjetos = 2000;
    for (int i = kObjetos; i >= 4; --i)
        anidado = std::to_string(i) + " 0 obj\n(" + anidado + ")\nendobj\n";
    std::string pdf = "%PDF-1.4\n";
    std::string xref = "xref\n0 1\n0000000000 65535 f \n";
    auto anadir = [&](int numero, std::size_t desplazamiento) {
        char linea[32];
        std::snprintf(linea, sizeof linea, "%010zu 00000 n \n", desplazamiento);
        xref += std::to_string(numero) + " 1\n" + linea;
    };
    for (const auto &[numero, cuerpo] : ObjetosBasicos()) {
        anadir(numero, pdf.size());
        pdf += std::to_string(numero) + " 0 obj\n" + cuerpo + "\nendobj\n";
    }
    const std::size_t inicio = pdf.size();
    pdf += anidado;
    for (int i = 4, prefijo = 0; i <= kObjetos; ++i) {
        anadir(i, inicio + static_cast<std::size_t>(prefijo));
        prefijo += static_cast<int>(std::to_string(i).size()) + 8;
    }
    const std::size_t inicioXref = pdf.size();
    pdf += xref + "trailer\n<< /Size " + std::to_string(kObjetos + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(inicioXref) + "\n%%EOF\n";
    EXPECT_NE(MensajeDe([&] { Leer(pdf); }).find("Los objetos del PDF se solapan."), std::string::npos);
}

} // namespace
