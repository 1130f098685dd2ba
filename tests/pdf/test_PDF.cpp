/*
 * Tests whole-document writing with TPDF. Byte-exact output is checked: objects, the xref table
 * and the trailer with startxref. The tests also check that a table with gaps is renumbered before
 * writing, that ID and Prev are dropped, and that the trailer Size is rewritten. Crear is checked
 * to reject documents without a catalog or page tree, and writing to reject encrypted ones.
 * TTablaRefCru is tested for entries, keys, renumbering and 20-byte lines. Saving through Guardar
 * is run in a temporary folder: the result is checked by qpdf when installed, file permissions are
 * kept, and the earlier file stays intact when writing or creating fails.
 */
#include "AyudaPDF.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/PDF.h"
#include "pdf/RefNoEn.h"
#include "pdf/Referencia.h"
#include "pdf/TablaRefCru.h"
#include "pdf/Trailer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ayuda;
namespace fs = std::filesystem;

extern char **environ;

namespace {

// Runs the action and returns the ExcepcionPDF message, or "(no exception)" when nothing is
// thrown. Other exception types are not caught and reach the test.
std::string Mensaje(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const ExcepcionPDF &e) {
        return e.what();
    }
    return "(no exception)";
}

// Writes the whole document, header through %%EOF, into memory and returns those bytes.
std::string Escrito(TPDF &pdf)
{
    SalidaPDF salida;
    pdf.Imprimir(salida);
    return salida.Tomar();
}

std::string LeerArchivo(const fs::path &ruta)
{
    std::ifstream entrada(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << entrada.rdbuf();
    return texto.str();
}

void EscribirArchivo(const fs::path &ruta, const std::string &datos)
{
    std::ofstream salida(ruta, std::ios::binary);
    salida << datos;
}

// Moves the dictionary's contents into a new stream with the given raw data.
std::unique_ptr<TObjetoPDF> Flujo(std::unique_ptr<TDiccionario> diccionario, std::string datos)
{
    return std::make_unique<TFlujo>(std::move(*diccionario), std::move(datos));
}

// A one-page document whose objects carry the numbers of a file that was
// edited many times: catalog 3, page tree 7, page 12, contents 20, info 25.
struct Documento {
    // Crear moves both the table and the trailer into the TPDF, so Crear can run once per
    // Documento. Any change to the table or trailer must happen before that call.
    std::unique_ptr<TTablaRefCru> tabla = std::make_unique<TTablaRefCru>();
    std::unique_ptr<TDiccionario> trailer;

    // A non-empty image adds object 30 as an RGB XObject, referenced as Im0 from the page
    // resources. Each row is 1024 pixels × 3 bytes = 3072 bytes, so 3 MB of data gives 3145728 /
    // 3072 = 1024 rows.
    explicit Documento(std::string imagen = {})
    {
        // Each entry is in use, with generation 0 and offset 0. Real offsets are filled in during
        // writing.
        auto entrada = [this](std::int64_t n) -> TReferencia & {
            return *tabla->Anadir(std::make_unique<TReferencia>(0, n, 0, 'n'));
        };
        TReferencia &catalogo = entrada(3);
        TReferencia &paginas = entrada(7);
        TReferencia &pagina = entrada(12);
        TReferencia &contenido = entrada(20);
        TReferencia &info = entrada(25);
        catalogo.PonerObjeto(Dic(Par{"Type", Nom("Catalog")}, Par{"Pages", Ref(paginas)}));
        paginas.PonerObjeto(Dic(Par{"Type", Nom("Pages")}, Par{"Kids", Vec(Ref(pagina))}, Par{"Count", Num(1)}));
        auto recursos = Dic();
        if (!imagen.empty()) {
            TReferencia &im = entrada(30);
            const auto bytes = static_cast<double>(imagen.size());
            auto diccionario = Dic(Par{"Type", Nom("XObject")}, Par{"Subtype", Nom("Image")}, Par{"Width", Num(1024)},
                                   Par{"Height", Num(bytes / 3072)}, Par{"ColorSpace", Nom("DeviceRGB")},
                                   Par{"BitsPerComponent", Num(8)}, Par{"Length", Num(bytes)});
            im.PonerObjeto(Flujo(std::move(diccionario), std::move(imagen)));
            recursos->Poner("XObject", Dic(Par{"Im0", Ref(im)}));
        }
        pagina.PonerObjeto(Dic(Par{"Type", Nom("Page")}, Par{"Parent", Ref(paginas)},
                               Par{"MediaBox", Vec(Num(0), Num(0), Num(595.28), Num(841.89))},
                               Par{"Resources", std::move(recursos)}, Par{"Contents", Ref(contenido)}));
        const std::string dibujo = "0.5 w 10 10 m 200 200 l S";
        contenido.PonerObjeto(Flujo(Dic(Par{"Length", Num(static_cast<double>(dibujo.size()))}), dibujo));
        info.PonerObjeto(Dic(Par{"Title", Cad("(Sol\\267licitud \\(prova\\))")}));
        // Size 26, ID and Prev describe the edited file the numbers come from. The tests expect
        // the writer to replace Size and drop ID and Prev.
        trailer = Dic(Par{"Size", Num(26)}, Par{"Root", Ref(catalogo)}, Par{"Info", Ref(info)},
                      Par{"ID", Vec(Cad("<0123>"), Cad("<4567>"))}, Par{"Prev", Num(1234)});
    }

    std::unique_ptr<TPDF> Crear()
    {
        // The TTrailer takes the trailer dictionary's pairs by move. Crear is also where missing
        // Root or Pages throws.
        auto pdf = std::make_unique<TPDF>(std::move(tabla), std::make_unique<TTrailer>(std::move(*trailer)));
        pdf->PonerVersion("%PDF-1.4");
        return pdf;
    }
};

// Follows startxref to the table and checks that every in-use entry's offset
// is where "i 0 obj" starts; returns the number of entries.
std::size_t ComprobarTablaRef(const std::string &pdf)
{
    // The last startxref in the file is used. Adding 10 skips "startxref\n", and stoull stops at
    // the newline after the offset.
    const auto marca = pdf.rfind("startxref\n");
    EXPECT_NE(marca, std::string::npos);
    const std::size_t inicio = std::stoull(pdf.substr(marca + 10));
    // After the offset line, only "%%EOF\n" may follow.
    EXPECT_EQ(pdf.substr(pdf.find('\n', marca + 10)), "\n%%EOF\n");
    // The table must be a single subsection starting at 0. The 7 bytes "xref\n0 " are skipped to
    // read its entry count.
    EXPECT_EQ(pdf.compare(inicio, 7, "xref\n0 "), 0);
    std::size_t p = inicio + 7;
    const std::size_t cuenta = std::stoull(pdf.substr(p));
    p = pdf.find('\n', p) + 1;
    // Each entry line is exactly 20 bytes, so p steps by 20. Entry i must point at "i 0 obj",
    // which holds only when objects were numbered from 1 with generation 0.
    for (std::size_t i = 0; i < cuenta; ++i, p += 20) {
        const std::string linea = pdf.substr(p, 20);
        SCOPED_TRACE(linea);
        if (i == 0) {
            EXPECT_EQ(linea, "0000000000 65535 f \n");
            continue;
        }
        EXPECT_EQ(linea.substr(10), " 00000 n \n");
        const std::size_t desplazamiento = std::stoull(linea.substr(0, 10));
        const std::string cabecera = std::to_string(i) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(desplazamiento, cabecera.size(), cabecera), 0);
    }
    // The trailer keyword must follow the last entry directly.
    EXPECT_EQ(pdf.compare(p, 8, "trailer\n"), 0);
    return cuenta;
}

// Searches each directory of PATH, split on ':', for an executable with that name. It returns an
// empty string when PATH is unset or nothing is found.
std::string BuscarPrograma(const std::string &nombre)
{
    const char *camino = std::getenv("PATH");
    std::istringstream carpetas(camino ? camino : "");
    for (std::string carpeta; std::getline(carpetas, carpeta, ':');) {
        const std::string ruta = carpeta + "/" + nombre;
        if (::access(ruta.c_str(), X_OK) == 0)
            return ruta;
    }
    return {};
}

// Runs a program with its arguments (no shell); its exit code and output.
std::pair<int, std::string> Ejecutar(const std::vector<std::string> &argumentos)
{
    // Stdout and stderr of the child both go to the pipe's write end, and the child closes its
    // copy of the read end.
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {-1, "pipe"};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 1);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], 2);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    std::vector<char *> argv;
    for (const auto &a : argumentos)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argumentos[0] must be a full path, such as the one
    // BuscarPrograma returns.
    const int error = posix_spawn(&pid, argumentos[0].c_str(), &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(tubo[1]);
    std::string salida;
    char bloque[4096];
    for (ssize_t n; (n = ::read(tubo[0], bloque, sizeof bloque)) > 0;)
        salida.append(bloque, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    // The spawn error is checked only after the pipe is drained and closed, so a failed spawn
    // still releases both descriptors.
    if (error != 0)
        return {-1, "spawn failed"};
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // The result is the exit code, or -1 when the child ended by a signal.
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, salida};
}

class CarpetaTemporal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so the string buffer itself becomes the unique
        // folder path.
        std::string plantilla = (fs::temp_directory_path() / "pdf_XXXXXX").string();
        ASSERT_NE(::mkdtemp(plantilla.data()), nullptr);
        carpeta_ = plantilla;
    }
    void TearDown() override
    {
        // One test makes the folder read-only. Owner permissions are restored first so that
        // remove_all can delete its files.
        fs::permissions(carpeta_, fs::perms::owner_all);
        fs::remove_all(carpeta_);
    }
    // The sorted file names let tests check that saving leaves no extra or temporary file beside
    // the target.
    std::vector<std::string> Archivos() const
    {
        std::vector<std::string> nombres;
        for (const auto &e : fs::directory_iterator(carpeta_))
            nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }

    fs::path carpeta_;
};

} // namespace

// Offsets follow from byte counts. The header is 9 + 6 = 15 bytes. Object 1 is 49 bytes, so object
// 2 starts at 64. Object 2 is 53 bytes, so object 3 starts at 117. Object 3 is 35 bytes, so xref
// starts at 152. The writer adds /Size 4 after /Root: three objects plus the free entry.
TEST(PDF, TresObjetosSeEscribenByteABYte)
{
    auto tabla = std::make_unique<TTablaRefCru>();
    TReferencia &catalogo = *tabla->Anadir(std::make_unique<TReferencia>(0, 1, 0, 'n'));
    TReferencia &paginas = *tabla->Anadir(std::make_unique<TReferencia>(0, 2, 0, 'n'));
    TReferencia &info = *tabla->Anadir(std::make_unique<TReferencia>(0, 3, 0, 'n'));
    catalogo.PonerObjeto(Dic(Par{"Type", Nom("Catalog")}, Par{"Pages", Ref(paginas)}));
    paginas.PonerObjeto(Dic(Par{"Type", Nom("Pages")}, Par{"Kids", Vec()}, Par{"Count", Num(0)}));
    info.PonerObjeto(Dic(Par{"Producer", Cad("(K)")}));
    tabla->Renumerar(1);
    TPDF pdf(std::move(tabla), std::make_unique<TTrailer>(std::move(*Dic(Par{"Root", Ref(catalogo)}))));
    pdf.PonerVersion("%PDF-1.4");

    const std::string esperado =
        "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
        "1 0 obj\n<<\n/Type\n/Catalog\n/Pages\n2 0 R\n>>\nendobj\n"           // at 15
        "2 0 obj\n<<\n/Type\n/Pages\n/Kids\n[\n]\n/Count\n0\n>>\nendobj\n"      // at 64
        "3 0 obj\n<<\n/Producer\n(K)\n>>\nendobj\n"                          // at 117
        "xref\n0 4\n"                                                         // at 152
        "0000000000 65535 f \n"
        "0000000015 00000 n \n"
        "0000000064 00000 n \n"
        "0000000117 00000 n \n"
        "trailer\n<<\n/Root\n1 0 R\n/Size\n4\n>>\nstartxref\n152\n%%EOF\n";
    EXPECT_EQ(Escrito(pdf), esperado);
    // Writing records startxref in the trailer and each entry's offset in the table.
    EXPECT_EQ(pdf.Trailer().Startxref(), 152);
    EXPECT_EQ(pdf.Tabla().Entrada(3)->Desplazamiento(), 117);
}

// Catalog 3, pages 7, page 12, contents 20 and info 25 become 1 to 5. That gives 6 entries with
// the free one, so Size 26 is replaced by 6.
TEST(PDF, SeEscribeRenumeradoConUnaSeccionYSinIDNiPrev)
{
    Documento documento;
    documento.tabla->Renumerar(1);
    auto pdf = documento.Crear();
    const std::string escrito = Escrito(*pdf);

    EXPECT_EQ(ComprobarTablaRef(escrito), 6u);
    EXPECT_NE(escrito.find("trailer\n<<\n/Size\n6\n/Root\n1 0 R\n/Info\n5 0 R\n>>\n"), std::string::npos);
    EXPECT_EQ(escrito.find("/ID"), std::string::npos);
    EXPECT_EQ(escrito.find("/Prev"), std::string::npos);
    EXPECT_NE(escrito.find("3 0 obj\n<<\n/Type\n/Page\n/Parent\n2 0 R\n"), std::string::npos);
    EXPECT_NE(escrito.find("/Contents\n4 0 R\n"), std::string::npos);
    EXPECT_NE(escrito.find("/MediaBox\n[\n0\n0\n595.28\n841.89\n]\n"), std::string::npos);
    // Saving again gives the same bytes.
    EXPECT_EQ(Escrito(*pdf), escrito);
}

// A table still numbered as in the file (3, 7, 12...) would not match a
// single "0 n" section: the writer numbers it 1, 2, 3... first.
TEST(PDF, ElEscritorRenumeraUnaTablaConHuecos)
{
    Documento documento;
    auto pdf = documento.Crear();
    const std::string escrito = Escrito(*pdf);
    EXPECT_EQ(ComprobarTablaRef(escrito), 6u);
    EXPECT_NE(escrito.find("/Pages\n2 0 R\n"), std::string::npos);
}

// Volcar prints each object's frame but only its strings. The octal escape in the title becomes a
// single byte, and the escaped parentheses become plain ones. The xref section is empty in the
// dump.
TEST(PDF, LaTablaSeDescribeEnElVolcado)
{
    Documento documento;
    documento.tabla->Renumerar(1);
    auto pdf = documento.Crear();
    SalidaPDF salida;
    pdf->Volcar(salida);
    EXPECT_EQ(salida.Contenido(),
              "1 0 obj\r\nendobj\r\n2 0 obj\r\nendobj\r\n3 0 obj\r\nendobj\r\n4 0 obj\r\nendobj\r\n"
              "5 0 obj\r\nTCadena.cadena = (Sol\\267licitud \\(prova\\)) Descodificada = Sol\xB7licitud (prova)\r\n"
              "endobj\r\n\r\nxref\r\n\r\ntrailer\r\nTCadena.cadena = <0123> Descodificada = <0123>\r\n"
              "TCadena.cadena = <4567> Descodificada = <4567>\r\n");
}

// Each case changes a fresh Documento before Crear, which must throw. A direct /Root dictionary is
// refused like a missing one. A reference to object 99 resolves to the free entry and so is not a
// dictionary.
TEST(PDF, CatalogoYPaginasObligatorios)
{
    const struct {
        const char *que;
        std::function<void(Documento &)> cambio;
        std::string mensaje;
    } casos[] = {
        {"no /Root", [](Documento &d) { d.trailer->Borrar("Root"); }, "No se encuentra el objeto \"Root\"."},
        {"direct /Root", [](Documento &d) { d.trailer->Poner("Root", Dic(Par{"Type", Nom("Catalog")})); },
         "No se encuentra el objeto \"Root\"."},
        {"/Root to a number",
         [](Documento &d) {
             d.tabla->Buscar(3, 0)->PonerObjeto(Num(1));
         },
         "El objeto \"Root\" no es un diccionario."},
        {"/Root to a missing object", [](Documento &d) { d.trailer->Poner("Root", Ref(*d.tabla->Buscar(99, 0))); },
         "El objeto \"Root\" no es un diccionario."},
        {"no /Pages",
         [](Documento &d) { dynamic_cast<TDiccionario &>(*d.tabla->Buscar(3, 0)->Objeto()).Borrar("Pages"); },
         "Error: No hay paginas en el documento."},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.que);
        Documento documento;
        caso.cambio(documento);
        EXPECT_EQ(Mensaje([&] { documento.Crear(); }), caso.mensaje);
    }
}

// Only an AcroForm reached through a reference becomes Formulario and has its NeedAppearances set
// to true by Crear. A direct AcroForm leaves Formulario null and adds nothing.
TEST(PDF, ElFormularioReferidoRecibeNeedAppearances)
{
    Documento documento;
    TReferencia &form = *documento.tabla->Anadir(std::make_unique<TReferencia>(0, 40, 0, 'n'));
    form.PonerObjeto(Dic(Par{"Fields", Vec()}, Par{"NeedAppearances", std::make_unique<TBooleano>(false)}));
    auto &catalogo = dynamic_cast<TDiccionario &>(*documento.tabla->Buscar(3, 0)->Objeto());
    catalogo.Poner("AcroForm", Ref(form));
    auto pdf = documento.Crear();
    ASSERT_EQ(pdf->Formulario(), form.Objeto());
    EXPECT_EQ(Escrito(*pdf->Formulario()), "<<\n/Fields\n[\n]\n/NeedAppearances\ntrue\n>>\n");
    EXPECT_EQ(&pdf->Catalogo(), &catalogo);
    EXPECT_TRUE(pdf->Paginas().EsNombre("Type", "Pages"));

    Documento directo;
    dynamic_cast<TDiccionario &>(*directo.tabla->Buscar(3, 0)->Objeto()).Poner("AcroForm", Dic(Par{"Fields", Vec()}));
    auto sinFormulario = directo.Crear();
    EXPECT_EQ(sinFormulario->Formulario(), nullptr);
    EXPECT_EQ(Escrito(*sinFormulario).find("NeedAppearances"), std::string::npos);
}

// Crear accepts an Encrypt entry, and the refusal comes only when writing.
TEST(PDF, UnDocumentoCifradoNoSeEscribe)
{
    Documento documento;
    TReferencia &cifrado = *documento.tabla->Anadir(std::make_unique<TReferencia>(0, 50, 0, 'n'));
    cifrado.PonerObjeto(Dic(Par{"Filter", Nom("Standard")}));
    documento.trailer->Poner("Encrypt", Ref(cifrado));
    auto pdf = documento.Crear();
    EXPECT_EQ(Mensaje([&] { Escrito(*pdf); }), "No se puede escribir un documento cifrado.");
}

// A new table holds only the free entry 0 with generation 65535. Anadir returns null for a
// repeated number and generation, keeping the first, and for a free entry. The same number with
// another generation is accepted. Number 6 is missing and -1 is invalid, so both resolve to entry
// 0.
TEST(TablaRefCru, EntradasIndiceYRenumeracion)
{
    TTablaRefCru tabla;
    ASSERT_EQ(tabla.Cuenta(), 1u);
    TReferencia &libre = *tabla.Entrada(0);
    EXPECT_TRUE(libre.EsLibre());
    EXPECT_EQ(libre.Generacion(), 65535);

    TReferencia *cinco = tabla.Anadir(std::make_unique<TReferencia>(100, 5, 0, 'n'));
    ASSERT_NE(cinco, nullptr);
    EXPECT_EQ(tabla.Anadir(std::make_unique<TReferencia>(999, 5, 0, 'n')), nullptr);  // the first one read stays
    EXPECT_EQ(tabla.Anadir(std::make_unique<TReferencia>(0, 6, 0, 'f')), nullptr);
    EXPECT_NE(tabla.Anadir(std::make_unique<TReferencia>(200, 5, 1, 'n')), nullptr);
    EXPECT_EQ(tabla.Cuenta(), 3u);
    EXPECT_EQ(tabla.Buscar(5, 0), cinco);
    EXPECT_EQ(tabla.Buscar(5, 0)->Desplazamiento(), 100);
    EXPECT_TRUE(tabla.Existe(*cinco));
    // A missing object resolves to the free entry 0 while it is indexed.
    EXPECT_EQ(tabla.Buscar(6, 0), &libre);
    EXPECT_EQ(tabla.Buscar(-1, 0), &libre);

    // Renumbering gives 5/0 number 1 and 5/1 number 2, resetting generation to 0. Old keys and
    // entry 0 leave the index, so those lookups return null.
    tabla.Renumerar(1);
    EXPECT_EQ(cinco->Numero(), 1);
    EXPECT_EQ(tabla.Entrada(2)->Numero(), 2);
    EXPECT_EQ(tabla.Entrada(2)->Generacion(), 0);
    EXPECT_EQ(tabla.Buscar(1, 0), cinco);
    EXPECT_EQ(tabla.Buscar(5, 0), nullptr);
    EXPECT_EQ(tabla.Buscar(0, 65535), nullptr);
    EXPECT_TRUE(tabla.NumeracionContinua());
}

// Object numbers whose keys wrap around 32 bits (21475 and above, and
// numbers 2^27 apart) stay distinct objects.
TEST(TablaRefCru, NumerosGrandesNoColisionan)
{
    // maximo is the largest n with n * 100000 + 100000 not above int64 max. The test expects
    // maximo + 1 and a generation of 100000 to be refused.
    const std::int64_t maximo = (std::numeric_limits<std::int64_t>::max() - 100000) / 100000;
    const std::vector<std::int64_t> numeros{1, 21474, 21475, 42950, 134217729, 268435457, 2147483648, maximo};
    TTablaRefCru tabla;
    tabla.Reservar(20);
    for (auto n : numeros)
        ASSERT_NE(tabla.Anadir(std::make_unique<TReferencia>(n, n, 0, 'n')), nullptr) << n;
    for (auto n : numeros) {
        ASSERT_NE(tabla.Buscar(n, 0), nullptr);
        EXPECT_EQ(tabla.Buscar(n, 0)->Numero(), n);
    }
    EXPECT_EQ(tabla.Anadir(std::make_unique<TReferencia>(0, maximo + 1, 0, 'n')), nullptr);
    EXPECT_EQ(tabla.Anadir(std::make_unique<TReferencia>(0, 7, 100000, 'n')), nullptr);
    // A refused number also resolves to entry 0, and the count stays at 8 objects plus the free
    // entry.
    EXPECT_EQ(tabla.Buscar(maximo + 1, 0), tabla.Entrada(0));
    EXPECT_EQ(tabla.Cuenta(), numeros.size() + 1);
}

// Each line holds a 10-digit offset and a 5-digit generation. 9999999999 fits, while 10000000000
// with 11 digits and 100000 with 6 digits throw.
TEST(TablaRefCru, LineasDeVeinteBytes)
{
    SalidaPDF salida;
    TReferencia(9999999999, 1, 65535, 'n').Imprimir(salida);
    EXPECT_EQ(salida.Contenido(), "9999999999 65535 n \n");
    EXPECT_EQ(Mensaje([] {
                  SalidaPDF s;
                  TReferencia(10000000000, 1, 0, 'n').Imprimir(s);
              }),
              "La cadena es mas ancha de lo permitido.");
    EXPECT_EQ(Mensaje([] {
                  SalidaPDF s;
                  TReferencia(0, 1, 100000, 'n').Imprimir(s);
              }),
              "La cadena es mas ancha de lo permitido.");
}

// Skipped without qpdf. The image makes the file larger than the writer's output buffer, and the
// non-ASCII file name tests path handling. The 7 entries are the free entry, five objects and the
// image. The folder must hold only the final file afterward.
TEST_F(CarpetaTemporal, QpdfAceptaElDocumentoGuardado)
{
    const std::string qpdf = BuscarPrograma("qpdf");
    if (qpdf.empty())
        GTEST_SKIP() << "qpdf is not installed";
    // A 3 MB image: its bytes go to the file past the output buffer.
    std::string imagen(1024 * 1024 * 3, '\0');
    for (std::size_t i = 0; i < imagen.size(); ++i)
        imagen[i] = static_cast<char>((i * 7919) >> 8);
    Documento documento(imagen);
    auto pdf = documento.Crear();
    const fs::path ruta = carpeta_ / "sol·licitud.pdf";
    pdf->Guardar(ruta.string());

    const std::string escrito = LeerArchivo(ruta);
    EXPECT_EQ(ComprobarTablaRef(escrito), 7u);
    EXPECT_NE(escrito.find("stream\n" + imagen + "\nendstream\n"), std::string::npos);
    const auto [codigo, salida] = Ejecutar({qpdf, "--check", ruta.string()});
    EXPECT_EQ(codigo, 0) << salida;
    EXPECT_EQ(Archivos(), std::vector<std::string>{"sol·licitud.pdf"});
}

// The replaced file keeps owner read/write plus group read rather than getting default
// permissions. No temporary file remains.
TEST_F(CarpetaTemporal, GuardarReemplazaConservandoLosPermisos)
{
    const fs::path ruta = carpeta_ / "a.pdf";
    EscribirArchivo(ruta, "anterior");
    fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Documento documento;
    auto pdf = documento.Crear();
    pdf->Guardar(ruta.string());
    EXPECT_EQ(LeerArchivo(ruta), Escrito(*pdf));
    EXPECT_EQ(fs::status(ruta).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Archivos(), std::vector<std::string>{"a.pdf"});
}

// The unbound reference in object 60 fails after the 3 MB image is already written. The earlier
// contents must stay, with no leftover file. The encrypted case below is refused the same way,
// here through a direct Encrypt dictionary.
TEST_F(CarpetaTemporal, UnFalloAlEscribirDejaElArchivoAnterior)
{
    const fs::path ruta = carpeta_ / "a.pdf";
    EscribirArchivo(ruta, "anterior");
    Documento documento(std::string(1024 * 1024 * 3, 'x'));
    // An object that cannot be written, after megabytes already on disk.
    TReferencia &roto = *documento.tabla->Anadir(std::make_unique<TReferencia>(0, 60, 0, 'n'));
    roto.PonerObjeto(Dic(Par{"Roto", std::make_unique<TRefNoEn>(1, 0)}));
    auto pdf = documento.Crear();
    EXPECT_EQ(Mensaje([&] { pdf->Guardar(ruta.string()); }), "Error: imprimiendo una referencia no enlazada.");
    EXPECT_EQ(LeerArchivo(ruta), "anterior");
    EXPECT_EQ(Archivos(), std::vector<std::string>{"a.pdf"});

    // A refused write of an encrypted document, too.
    Documento cifrado;
    cifrado.trailer->Poner("Encrypt", Dic());
    auto pdfCifrado = cifrado.Crear();
    EXPECT_EQ(Mensaje([&] { pdfCifrado->Guardar(ruta.string()); }), "No se puede escribir un documento cifrado.");
    EXPECT_EQ(LeerArchivo(ruta), "anterior");
    EXPECT_EQ(Archivos(), std::vector<std::string>{"a.pdf"});
}

TEST_F(CarpetaTemporal, EnUnaCarpetaDeSoloLecturaElArchivoQuedaEntero)
{
    const fs::path ruta = carpeta_ / "a.pdf";
    EscribirArchivo(ruta, "anterior");
    fs::permissions(carpeta_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    Documento documento;
    auto pdf = documento.Crear();
    // Returns 1 when the message starts with the expected prefix and Archivo() names the path, 2
    // for any other ExcepcionPDF, and 0 when the save succeeds.
    auto guardar = [&] {
        try {
            pdf->Guardar(ruta.string());
        } catch (const ExcepcionPDF &e) {
            return std::string(e.what()).rfind("No se puede crear el archivo " + ruta.string() + ": ", 0) == 0 &&
                           e.Archivo() == ruta.string()
                       ? 1
                       : 2;
        }
        return 0;
    };
    int resultado = 0;
    if (::geteuid() != 0) {
        resultado = guardar();
    } else {
        // Root writes anywhere: the save runs in a child without privileges.
        fs::permissions(carpeta_.parent_path(), fs::perms::others_exec, fs::perm_options::add);
        const pid_t hijo = ::fork();
        ASSERT_GE(hijo, 0);
        if (hijo == 0) {
            // The group is dropped before the user, since after setuid the process can no longer
            // change its group. Exit code 3 marks a failure to drop privileges.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            ::_exit(guardar());
        }
        int estado = 0;
        ::waitpid(hijo, &estado, 0);
        ASSERT_TRUE(WIFEXITED(estado));
        resultado = WEXITSTATUS(estado);
    }
    EXPECT_EQ(resultado, 1);
    EXPECT_EQ(LeerArchivo(ruta), "anterior");
    EXPECT_EQ(Archivos(), std::vector<std::string>{"a.pdf"});
}
