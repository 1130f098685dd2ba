#include "AyudaLectura.h"
#include "AyudaPDF.h"

#include "pdf/CamposPDF.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/FirmasPDF.h"
#include "pdf/ImagenesPDF.h"
#include "pdf/LibPDF.h"
#include "pdf/PDF.h"
#include "pdf/Referencia.h"
#include "pdf/TablaRefCru.h"
#include "pdf/UtilPDF.h"

#include <gtest/gtest.h>

using namespace lectura;

namespace {

// A one-page document (font 3, content 4, page 5) with the objects in otros
// from 6 on and a form whose /Fields is fields.
std::string ConFormulario(const std::string &fields, const std::vector<std::string> &otros = {})
{
    ConstructorPDF pdf;
    pdf.Pagina("Formulari");
    for (const std::string &objeto : otros)
        pdf.Objeto(objeto);
    const int formulario = pdf.Objeto("<< /Fields " + fields + " >>");
    pdf.Catalogo(" /AcroForm " + std::to_string(formulario) + " 0 R");
    return pdf.Pdf();
}

// The same with one object per field dictionary after otros, all listed in /Fields.
std::string ConCampos(const std::vector<std::string> &campos, std::vector<std::string> otros = {})
{
    std::string fields = "[";
    for (const std::string &campo : campos) {
        otros.push_back(campo);
        fields += " " + std::to_string(otros.size() + 5) + " 0 R";
    }
    return ConFormulario(fields + " ]", otros);
}

std::unique_ptr<TLibPDF> Abrir(const std::string &pdf)
{
    return TLibPDF::CreateDesdeFlujo(pdf);
}

TEST(CamposPDF, ClaseNombreYRectanguloDeCadaCampo)
{
    const std::vector<std::string> otros{
        "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 0 >>\nstream\n\nendstream",    // 6
        "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /Length 0 >>\nstream\n\nendstream",  // 7
    };
    const struct {
        std::string campo;
        std::string nombre;
        std::string tipo;
        std::string clase;
        std::array<double, 4> rect;
    } casos[] = {
        {"/FT /Tx /Ff 4096", "nom", "Tx", "Memo", {-1, -1, -1, -1}},
        {"/FT /Tx /Ff 0", "nom", "Tx", "Texto", {-1, -1, -1, -1}},
        {"/FT /Tx", "nom", "Tx", "Texto", {-1, -1, -1, -1}},
        {"/FT /Tx /Ff 4097.9", "nom", "Tx", "Memo", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 0", "nom", "Btn", "Check", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 32768", "nom", "Btn", "Radio", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 65536", "nom", "Btn", "Boton", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 98304", "nom", "Btn", "Boton", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 65536 /MK << /I 6 0 R >>", "nom", "Btn", "BotonSoloIcono", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 65536 /MK << /I 7 0 R >>", "nom", "Btn", "Boton", {-1, -1, -1, -1}},
        {"/FT /Btn /Ff 0 /MK << /I 6 0 R >>", "nom", "Btn", "Check", {-1, -1, -1, -1}},
        {"/FT /Ch /Ff 131072", "nom", "Ch", "Combo", {-1, -1, -1, -1}},
        {"/FT /Ch", "nom", "Ch", "Lista", {-1, -1, -1, -1}},
        {"/FT /Sig", "nom", "Sig", "Firma", {-1, -1, -1, -1}},
        {"/FT /Xx /Ff 4096", "nom", "Xx", "", {-1, -1, -1, -1}},
        {"/FT /Tx /Rect [10 20 110.5 40]", "nom", "Tx", "Texto", {10, 20, 110.5, 40}},
        {"/FT /Tx /Rect [10 20 110]", "nom", "Tx", "Texto", {-1, -1, -1, -1}},
        {"/FT /Tx /Rect [10 20 110 40 50]", "nom", "Tx", "Texto", {-1, -1, -1, -1}},
        {"/FT /Tx /Rect [10 20 110 /X]", "nom", "Tx", "Texto", {-1, -1, -1, -1}},
    };
    std::vector<std::string> campos;
    for (const auto &caso : casos)
        campos.push_back("<< /T (nom) " + caso.campo + " >>");
    auto pdf = Abrir(ConCampos(campos, otros));
    TCamposPDF &lista = pdf->Documento().Campos();
    ASSERT_EQ(lista.Cuenta(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].campo);
        const TInfoCampoPDF &campo = *lista.Elemento(i);
        EXPECT_EQ(campo.Nombre(), casos[i].nombre);
        EXPECT_EQ(campo.TipoPDF(), casos[i].tipo);
        EXPECT_EQ(campo.Clase(), casos[i].clase);
        EXPECT_EQ(campo.Rect(), casos[i].rect);
    }
}

TEST(CamposPDF, NombresDescodificadosEHijos)
{
    auto pdf = Abrir(ConCampos(
        {
            "<< /T (Sol\\267licitud \\(1\\)) /FT /Tx >>",
            "<< /T <6E6F6D> /FT /Tx >>",
            "<< /T (pare) /FT /Btn /Ff 32768 /Kids [6 0 R 7 0 R] >>",
        },
        {"<< /Parent 8 0 R /AS /Off >>", "<< /Parent 8 0 R /AS /Si >>"}));
    TCamposPDF &campos = pdf->Documento().Campos();
    ASSERT_EQ(campos.Cuenta(), 3u);
    EXPECT_EQ(campos.Elemento(0)->Nombre(), "Sol\xB7licitud (1)");
    EXPECT_EQ(campos.Elemento(1)->Nombre(), "nom");
    const TInfoCampoPDF *pare = campos.Buscar("pare");
    ASSERT_NE(pare, nullptr);
    ASSERT_EQ(pare->Hijos().size(), 2u);
    EXPECT_TRUE(pare->Hijos()[1]->EsNombre("AS", "Si"));
    EXPECT_EQ(pare->Clase(), "Radio");
    EXPECT_EQ(campos.Buscar("nom"), campos.Elemento(1));
    EXPECT_EQ(campos.Buscar("altre"), nullptr);
}

// A document whose form fields or signature slots are malformed cannot be
// opened at all, and says why.
TEST(CamposPDF, CamposYFirmasMalFormadosImpidenAbrir)
{
    const struct {
        std::string que;
        std::string pdf;
        std::string mensaje;
    } casos[] = {
        {"field not a reference", ConFormulario("[5]"), "El campo no es una referencia."},
        {"field not a dictionary", ConFormulario("[6 0 R]", {"42"}),
         "Error en referencia: 6 0No es una referencia a diccionario de campo."},
        {"field to a missing object", ConFormulario("[60 0 R]"),
         "Error en referencia: 0 65535No es una referencia a diccionario de campo."},
        {"no /T", ConCampos({"<< /FT /Tx >>"}), "El campo no tiene nombre \"T\""},
        {"/T a name", ConCampos({"<< /T /nom /FT /Tx >>"}), "El campo no tiene nombre \"T\""},
        {"no /FT", ConCampos({"<< /T (nom) >>"}), "El campo no tiene tipo \"FT\""},
        {"/FT a string", ConCampos({"<< /T (nom) /FT (Tx) >>"}), "El campo no tiene tipo \"FT\""},
        {"kid not a reference", ConCampos({"<< /T (nom) /FT /Tx /Kids [5] >>"}),
         "El hijo del campo no es una referencia."},
        {"kid not a dictionary", ConCampos({"<< /T (nom) /FT /Tx /Kids [6 0 R] >>"}, {"42"}),
         "El hijo del campo no es una referencia a diccionario."},
        {"undecodable /T", ConCampos({"<< /T (x\\qy) /FT /Tx >>"}),
         "Error decodificando cadena PDF. Codigo de cadena PDF no reconocido: x\\qy"},
        {"slot without name", ConFormulario("[]", {"<< /Firma /Libre >>"}),
         "Error en nombre de la firma. El nombre es vacio."},
        {"slot with empty name", ConFormulario("[]", {"<< /Firma /Libre /Nombre () >>"}),
         "Error en nombre de la firma. El nombre es vacio."},
        {"slot named by a name", ConFormulario("[]", {"<< /Firma /Libre /Nombre /F1 >>"}),
         "Error en nombre de firma."},
        {"two slots of one name",
         ConFormulario("[]", {"<< /Firma /Libre /Nombre (F1) >>", "<< /Firma /Libre /Nombre <4631> >>"}),
         "El nombre de firma ya existe."},
    };
    CarpetaTemporal carpeta;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.que);
        EXPECT_EQ(MensajeDe([&] { Abrir(caso.pdf); }), caso.mensaje);
        EscribirBytes(carpeta / "campos.pdf", caso.pdf);
        EXPECT_FALSE(TLibPDF::PDFLegible((carpeta / "campos.pdf").string()));
    }
}

// Only a form reached through a reference from the catalog, with an array
// of fields, is read; only /Firma /Libre marks a slot.
TEST(CamposPDF, LoQueNoEsCampoNiFirmaNoSeMira)
{
    ConstructorPDF directo;
    directo.Pagina("Formulari");
    directo.Catalogo(" /AcroForm << /Fields [5] >>");
    const std::string casos[] = {
        directo.Pdf(),
        ConFormulario("5"),
        ConFormulario("[]", {"<< /Firma /Ocupada >>", "<< /Firma (Libre) /Nombre 3 >>"}),
    };
    for (const std::string &caso : casos) {
        auto pdf = Abrir(caso);
        EXPECT_EQ(pdf->Documento().Campos().Cuenta(), 0u);
        EXPECT_EQ(pdf->Documento().Firmas().Cuenta(), 0u);
    }
}

TEST(FirmasPDF, RanurasYSuContenido)
{
    auto pdf = Abrir(ConFormulario("[]", {
                                             "<< /Firma /Libre /Nombre (Presidencia) >>",
                                             "<< /Firma /Libre /Nombre (Secretaria) /Contenido (MIIB) >>",
                                             "<< /Firma /Libre /Nombre <54657374> /Contenido <> >>",
                                             "<< /Firma /Libre /Nombre (Rota) /Contenido 5 >>",
                                         }));
    TFirmasPDF &firmas = pdf->Documento().Firmas();
    ASSERT_EQ(firmas.Cuenta(), 4u);
    EXPECT_EQ(firmas.Buscar("Presidencia")->Contenido(), "");
    EXPECT_EQ(firmas.Buscar("Secretaria")->Contenido(), "MIIB");
    EXPECT_EQ(firmas.Buscar("Test")->Contenido(), "");
    EXPECT_EQ(MensajeDe([&] { firmas.Buscar("Rota")->Contenido(); }), "Error en contenido de firma.");
    EXPECT_EQ(firmas.Buscar("Vicepresidencia"), nullptr);
    EXPECT_EQ(firmas.Buscar("Presidencia")->Entrada().Numero(), 6);
}

TEST(ImagenesPDF, NombresYTamanos)
{
    auto pdf = Abrir(ConFormulario("[]", {
                                             "<< /Type /XObject /Subtype /Image /Width 16 /Height 8.7 /Length 3 >>"
                                             "\nstream\nabc\nendstream",
                                             "<< /Type /XObject /Subtype /Form /Length 0 >>\nstream\n\nendstream",
                                             "<< /Subtype /Image /Type /XObject /Height 4 /Length 0 >>"
                                             "\nstream\n\nendstream",
                                             "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 >>",
                                         }));
    TImagenesPDF &imagenes = pdf->Documento().Imagenes();
    ASSERT_EQ(imagenes.Cuenta(), 2u);
    const TInfoImagenPDF &primera = *imagenes.Buscar("im0");
    EXPECT_EQ(primera.Ancho(), 16);
    EXPECT_EQ(primera.Alto(), 8);
    EXPECT_EQ(primera.Entrada().Numero(), 6);
    EXPECT_EQ(&primera.Flujo(), primera.Entrada().Objeto());
    const TInfoImagenPDF &segunda = *imagenes.Buscar("im1");
    EXPECT_EQ(segunda.Ancho(), -1);
    EXPECT_EQ(segunda.Alto(), 4);
    EXPECT_EQ(imagenes.Buscar("im2"), nullptr);
}

TEST(CamposPDF, LasFichasNoSonValoresPDF)
{
    auto pdf = Abrir(ConCampos({"<< /T (nom) /FT /Tx >>"},
                               {"<< /Type /XObject /Subtype /Image /Length 0 >>\nstream\n\nendstream",
                                "<< /Firma /Libre /Nombre (F) >>"}));
    TPDF &documento = pdf->Documento();
    const TObjetoPDF *fichas[] = {documento.Campos().Elemento(0), documento.Imagenes().Elemento(0),
                                  documento.Firmas().Elemento(0)};
    const std::pair<std::string, std::string> mensajes[] = {
        {"Error: imprimiendo un infoCampoPDF.", "Error: copiar de TInfoCampoPDF prohibido."},
        {"Error: imprimiendo un infoImagenPDF.", "Error: copiar de TInfoImagenPDF prohibido."},
        {"Imprimir de TInfoFirma prohibido.", "Copiar de TInfoFirma prohibido."},
    };
    for (std::size_t i = 0; i < std::size(fichas); ++i) {
        ASSERT_NE(fichas[i], nullptr);
        EXPECT_EQ(MensajeDe([&] { ayuda::Escrito(*fichas[i]); }), mensajes[i].first);
        EXPECT_EQ(MensajeDe([&] { fichas[i]->Copiar(documento.Tabla()); }), mensajes[i].second);
        EXPECT_EQ(ayuda::Volcado(*fichas[i]), "");
    }
}

// A merged field gets the suffix after its name, in the name's own
// encoding, and its /T holds exactly the new name's bytes: the PDFDocEncoding
// bytes A0 (euro), 80 (bullet) and FF are not moved again as if they were
// Windows-1252, a line feed is kept, and a UTF-16 name stays UTF-16.
TEST(CamposPDF, FusionarRenombraSinRecodificar)
{
    auto pdf = Abrir(ConCampos({
        "<< /T (nom) /FT /Tx >>",
        "<< /T (a\\(b\\)) /FT /Tx >>",
        "<< /T (\240\200\377 \\012x) /FT /Tx >>",
        "<< /T <FEFF006E00F3006D> /FT /Tx >>",
    }));
    TCamposPDF destino;
    destino.Fusionar(pdf->Documento().Campos(), "_2");
    EXPECT_EQ(pdf->Documento().Campos().Cuenta(), 0u);
    EXPECT_EQ(pdf->Documento().Campos().Buscar("nom"), nullptr);
    ASSERT_EQ(destino.Cuenta(), 4u);

    const std::string utf16("\xFE\xFF\0n\0\xF3\0m\0_\0"
                            "2",
                            12);
    const struct {
        std::string nombre;
        std::string t;
    } esperados[] = {
        {"nom_2", "(nom_2)\n"},
        {"a(b)_2", "(a\\(b\\)_2)\n"},
        {"\240\200\377 \nx_2", "(\240\200\377 \\012x_2)\n"},
        {utf16, "(\xFE\xFF\\000n\\000\xF3\\000m\\000_\\0002)\n"},
    };
    for (std::size_t i = 0; i < std::size(esperados); ++i) {
        const TInfoCampoPDF &campo = *destino.Elemento(i);
        EXPECT_EQ(campo.Nombre(), esperados[i].nombre);
        EXPECT_EQ(ayuda::Escrito(*campo.Diccionario().Valor("T")), esperados[i].t);
        EXPECT_EQ(destino.Buscar(esperados[i].nombre), &campo);
    }

    // What is written reads back under the new names.
    SalidaPDF salida;
    pdf->Documento().Imprimir(salida);
    auto releido = Abrir(salida.Contenido());
    for (std::size_t i = 0; i < std::size(esperados); ++i)
        EXPECT_EQ(releido->Documento().Campos().Elemento(i)->Nombre(), esperados[i].nombre);
}

} // namespace
