/*
 * Tests single PDF values and the containers that hold them. Each value type is turned into exact
 * bytes through Escrito, and the list, dictionary and array operations are checked by their effect
 * on those bytes. References are tested against entries of a TTablaRefCru: a reference is written
 * with the number its entry holds at write time, and a deep copy binds references to the table it
 * is given. Unbound references are refused with an ExcepcionPDF. Volcado is checked to report only
 * strings and their decoded form.
 */
#include "AyudaPDF.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/ListaObj.h"
#include "pdf/RefNoEn.h"
#include "pdf/Referencia.h"
#include "pdf/TablaRefCru.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace ayuda;

namespace {

// One writing case: a label for SCOPED_TRACE, a factory that receives the shared table so
// reference cases can bind to its entries, and the exact expected bytes.
struct CasoEscrito {
    const char *que;
    std::function<std::unique_ptr<TObjetoPDF>(TTablaRefCru &)> valor;
    std::string bytes;
};

} // namespace

TEST(ObjetoPDF, CadaValorSeEscribeByteABYte)
{
    // The explicit length of 6 keeps the embedded NUL, and the bytes include \xFF and \r\n, so the
    // stream case shows that data is copied raw, with no line-ending or text conversion.
    const std::string datosBinarios("a\0\xFF\r\nz", 6);
    // Numbers are printed with at most 15 significant digits and no exponent. For int64 max, the
    // double rounds to 2^63 = 9223372036854775808, and 15 digits give 922337203685478 followed by
    // four zeros. 0.1 + 0.2 = 0.30000000000000004 rounds to 0.3. -0.0 prints as 0. Strings are
    // written exactly as they were read.
    const CasoEscrito casos[] = {
        {"name", [](auto &) { return Nom("Type"); }, "/Type\n"},
        {"name with # escape kept", [](auto &) { return Nom("A#20B"); }, "/A#20B\n"},
        {"integer", [](auto &) { return Num(3); }, "3\n"},
        {"half", [](auto &) { return Num(0.5); }, "0.5\n"},
        {"negative fraction", [](auto &) { return Num(-1.25); }, "-1.25\n"},
        {"negative zero", [](auto &) { return Num(-0.0); }, "0\n"},
        {"tiny", [](auto &) { return Num(1e-10); }, "0.0000000001\n"},
        {"huge", [](auto &) { return Num(1e20); }, "100000000000000000000\n"},
        {"15 significant digits", [](auto &) { return Num(1.0 / 3); }, "0.333333333333333\n"},
        {"binary noise rounded", [](auto &) { return Num(0.1 + 0.2); }, "0.3\n"},
        {"int64 max", [](auto &) { return Num(static_cast<double>(std::numeric_limits<std::int64_t>::max())); },
         "9223372036854780000\n"},
        {"int64 min", [](auto &) { return Num(static_cast<double>(std::numeric_limits<std::int64_t>::min())); },
         "-9223372036854780000\n"},
        {"literal string as read", [](auto &) { return Cad("(a\\)b)"); }, "(a\\)b)\n"},
        {"hex string as read", [](auto &) { return Cad("<41 42 43>"); }, "<41 42 43>\n"},
        {"true", [](auto &) { return std::make_unique<TBooleano>(true); }, "true\n"},
        {"false", [](auto &) { return std::make_unique<TBooleano>(false); }, "false\n"},
        {"null", [](auto &) { return std::make_unique<TNull>(); }, "null\n"},
        {"empty array", [](auto &) { return Vec(); }, "[\n]\n"},
        {"array", [](auto &) { return Vec(Num(1), Nom("A"), Cad("(x)"), Vec(Num(2))); },
         "[\n1\n/A\n(x)\n[\n2\n]\n]\n"},
        {"empty dictionary", [](auto &) { return Dic(); }, "<<\n>>\n"},
        {"dictionary with reference",
         [](TTablaRefCru &t) {
             // Buscar(2, 0) finds the entry added to the table before the loop, so the reference
             // writes that entry's number and generation.
             return Dic(Par{"Type", Nom("Catalog")}, Par{"Pages", Ref(*t.Buscar(2, 0))});
         },
         "<<\n/Type\n/Catalog\n/Pages\n2 0 R\n>>\n"},
        {"reference with generation", [](TTablaRefCru &t) { return Ref(*t.Buscar(12, 3)); }, "12 3 R\n"},
        {"stream bytes untouched",
         [&](auto &) -> std::unique_ptr<TObjetoPDF> {
             return std::make_unique<TFlujo>(std::move(*Dic(Par{"Length", Num(6)})), datosBinarios);
         },
         "<<\n/Length\n6\n>>\nstream\n" + datosBinarios + "\nendstream\n"},
        {"empty stream",
         [](auto &) -> std::unique_ptr<TObjetoPDF> { return std::make_unique<TFlujo>(TDiccionario(), std::string()); },
         "<<\n>>\nstream\n\nendstream\n"},
        {"cross-reference entry", [](auto &) { return std::make_unique<TReferencia>(17, 5, 0, 'n'); },
         "0000000017 00000 n \n"},
        {"free cross-reference entry", [](auto &) { return std::make_unique<TReferencia>(0, 0, 65535, 'f'); },
         "0000000000 65535 f \n"},
    };
    // Entries 2/0 and 12/3 must exist before the loop, because the reference cases look them up
    // when their factory runs.
    TTablaRefCru tabla;
    tabla.Anadir(std::make_unique<TReferencia>(0, 2, 0, 'n'));
    tabla.Anadir(std::make_unique<TReferencia>(0, 12, 3, 'n'));
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.que);
        EXPECT_EQ(Escrito(*caso.valor(tabla)), caso.bytes);
    }
}

// A reference does not keep its own number. After Renumerar(1), entry 7/2 becomes 1 with
// generation 0, and the reference made before the renumbering prints "1 0 R".
TEST(ObjetoPDF, LaReferenciaSeEscribeConElNumeroActualDeSuEntrada)
{
    TTablaRefCru tabla;
    TReferencia &entrada = *tabla.Anadir(std::make_unique<TReferencia>(0, 7, 2, 'n'));
    const auto ref = Ref(entrada);
    tabla.Renumerar(1);
    EXPECT_EQ(Escrito(*ref), "1 0 R\n");
}

// An unbound TRefNoEn can sit inside a dictionary, but writing reaches it and throws. Whatever was
// written before it does not prevent the throw.
TEST(ObjetoPDF, UnaReferenciaNoEnlazadaNoSePuedeEscribir)
{
    const auto diccionario = Dic(Par{"Root", std::make_unique<TRefNoEn>(1, 0)});
    try {
        Escrito(*diccionario);
        FAIL() << "written";
    } catch (const ExcepcionPDF &e) {
        EXPECT_STREQ(e.what(), "Error: imprimiendo una referencia no enlazada.");
    }
}

// Lookups compare key names exactly and case-sensitively. With a duplicate key, the first pair
// wins, so "Type" is Page and not Segundo.
TEST(Diccionario, BuscaPorNombreExactoYElPrimeroCuenta)
{
    auto diccionario = Dic(Par{"Type", Nom("Page")}, Par{"type", Nom("otro")}, Par{"N", Num(4)},
                           Par{"Type", Nom("Segundo")});
    // A pair whose key is a string, not a name, is stored but never found by name.
    diccionario->Anadir(Cad("(Clave)"), Num(1));  // keys that are not names are skipped
    EXPECT_TRUE(diccionario->Existe("Type"));
    EXPECT_TRUE(diccionario->EsNombre("Type", "Page"));
    EXPECT_FALSE(diccionario->EsNombre("Type", "page"));
    // EsNombre is false when the value is a number, even if its text would match.
    EXPECT_FALSE(diccionario->EsNombre("N", "4"));
    EXPECT_FALSE(diccionario->Existe("Clave"));
    EXPECT_FALSE(diccionario->Existe("TYPE"));
    EXPECT_EQ(diccionario->Valor("Falta"), nullptr);
    EXPECT_EQ(diccionario->Numero("N"), 4);
}

TEST(Diccionario, NumeroFallaSinNumero)
{
    const auto diccionario = Dic(Par{"Nombre", Nom("X")});
    for (const char *clave : {"Nombre", "Falta"}) {
        try {
            diccionario->Numero(clave);
            FAIL() << clave;
        } catch (const ExcepcionPDF &e) {
            EXPECT_EQ(std::string(e.what()), std::string("No hay en el diccionario un numero con el nombre: ") + clave);
        }
    }
}

// Poner on an existing key replaces the value in its original position. A new key is appended
// after all existing pairs.
TEST(Diccionario, PonerMantieneLaPosicionOAnadeAlFinal)
{
    auto diccionario = Dic(Par{"A", Num(1)}, Par{"B", Num(2)});
    diccionario->Poner("A", Num(10));
    diccionario->Poner("C", Num(3));
    EXPECT_EQ(Escrito(*diccionario), "<<\n/A\n10\n/B\n2\n/C\n3\n>>\n");
}

// Borrar frees the value, while Quitar hands it back to the caller. Both do nothing on a missing
// key, and Quitar then returns null.
TEST(Diccionario, BorrarYQuitarEliminanElPar)
{
    auto diccionario = Dic(Par{"A", Num(1)}, Par{"B", Vec(Num(2))}, Par{"C", Num(3)});
    diccionario->Borrar("A");
    std::unique_ptr<TObjetoPDF> quitado = diccionario->Quitar("B");
    diccionario->Borrar("Falta");
    EXPECT_EQ(diccionario->Quitar("Falta"), nullptr);
    ASSERT_NE(quitado, nullptr);
    EXPECT_EQ(Escrito(*quitado), "[\n2\n]\n");
    EXPECT_EQ(Escrito(*diccionario), "<<\n/C\n3\n>>\n");
    EXPECT_EQ(diccionario->Cuenta(), 1u);
}

// Slot 1 holds a null element, which is a different case from an index past the end. Out-of-range
// Sustituir, Borrar, Quitar and Poner change nothing and return null. The Primero/EsFin/Siguiente
// walk still visits the null slot, so it counts 3.
TEST(ListaObj, LosIndicesFueraDeLaListaNoHacenNada)
{
    TListaObj lista;
    lista.Anadir(Num(1));
    lista.Anadir(nullptr);
    lista.Anadir(Num(3));
    EXPECT_EQ(lista.Elemento(3), nullptr);
    EXPECT_EQ(lista.Elemento(1), nullptr);
    lista.Sustituir(5, Num(9));
    lista.Borrar(5);
    EXPECT_EQ(lista.Quitar(5), nullptr);
    EXPECT_EQ(lista.Poner(5, Num(9)), nullptr);
    EXPECT_EQ(lista.Cuenta(), 3u);

    std::size_t vistos = 0;
    for (std::size_t i = lista.Primero(); !lista.EsFin(i); i = lista.Siguiente(i))
        ++vistos;
    EXPECT_EQ(vistos, 3u);
}

// Poner returns the old element, here /A, and leaves null in its slot. Quitar returns the element
// and shrinks the list from 2 to 1.
TEST(ListaObj, PonerYQuitarDevuelvenElElementoSinLiberarlo)
{
    TListaObj lista;
    lista.Anadir(Nom("A"));
    lista.Anadir(Nom("B"));
    std::unique_ptr<TObjetoPDF> anterior = lista.Poner(0, nullptr);
    ASSERT_NE(anterior, nullptr);
    EXPECT_EQ(Escrito(*anterior), "/A\n");
    EXPECT_EQ(lista.Elemento(0), nullptr);

    std::unique_ptr<TObjetoPDF> quitado = lista.Quitar(1);
    EXPECT_EQ(Escrito(*quitado), "/B\n");
    EXPECT_EQ(lista.Cuenta(), 1u);
    lista.Sustituir(0, Nom("C"));
    lista.Borrar(0);
    EXPECT_EQ(lista.Cuenta(), 0u);
}

// AnadirAlPrincipio keeps the source order, so -1, 0 come before 1. Both merges move the elements
// out and leave the source vectors empty.
TEST(Vector, AnadirMueveLosElementosEnOrden)
{
    auto vector = Vec(Num(1), Num(2));
    auto delante = Vec(Num(-1), Num(0));
    auto detras = Vec(Num(3));
    vector->AnadirAlPrincipio(*delante);
    vector->AnadirAlFinal(*detras);
    EXPECT_EQ(Escrito(*vector), "[\n-1\n0\n1\n2\n3\n]\n");
    EXPECT_EQ(delante->Elementos().Cuenta(), 0u);
    EXPECT_EQ(detras->Elementos().Cuenta(), 0u);
}

// Only elements that are references to dictionaries get the key. The referenced number 5 and the
// direct empty dictionary stay untouched, and the array itself still writes its references
// unchanged.
TEST(Vector, PonerEnDiccionariosSoloTocaDiccionariosReferidos)
{
    TTablaRefCru tabla;
    TReferencia &pagina = *tabla.Anadir(std::make_unique<TReferencia>(0, 1, 0, 'n'));
    TReferencia &numero = *tabla.Anadir(std::make_unique<TReferencia>(0, 2, 0, 'n'));
    TReferencia &padre = *tabla.Anadir(std::make_unique<TReferencia>(0, 3, 0, 'n'));
    pagina.PonerObjeto(Dic(Par{"Type", Nom("Page")}));
    numero.PonerObjeto(Num(5));
    auto kids = Vec(Ref(pagina), Ref(numero), Dic());
    kids->PonerEnDiccionarios("Parent", TRef(padre), tabla);
    EXPECT_EQ(Escrito(*pagina.Objeto()), "<<\n/Type\n/Page\n/Parent\n3 0 R\n>>\n");
    EXPECT_EQ(Escrito(*numero.Objeto()), "5\n");
    EXPECT_EQ(Escrito(*kids), "[\n1 0 R\n2 0 R\n<<\n>>\n]\n");
}

// The copy resolves each reference by number and generation in destino. The reference to 99, which
// resolved to free entry 0 in origen, becomes TNull because destino no longer indexes entry 0. The
// stream is a new object with the same data, and the TRefNoEn keeps its generation 1.
TEST(ObjetoPDF, CopiarEsProfundoYEnlazaConLaTablaQueRecibe)
{
    TTablaRefCru origen;
    TReferencia &entradaOrigen = *origen.Anadir(std::make_unique<TReferencia>(0, 4, 0, 'n'));
    TTablaRefCru destino;
    TReferencia &entradaDestino = *destino.Anadir(std::make_unique<TReferencia>(0, 4, 0, 'n'));
    destino.Renumerar(4);  // entry 0 leaves the index: a missing object has no entry at all

    auto flujo = std::make_unique<TFlujo>(std::move(*Dic(Par{"Length", Num(3)})), std::string("abc"));
    const TFlujo &flujoOriginal = *flujo;
    auto original = Dic(Par{"Ref", Ref(entradaOrigen)}, Par{"Falta", Ref(*origen.Buscar(99, 0))},
                        Par{"Lista", Vec(Cad("(x)"), std::make_unique<TBooleano>(true), std::make_unique<TNull>())},
                        Par{"Flujo", std::move(flujo)}, Par{"NoEn", std::make_unique<TRefNoEn>(8, 1)});
    auto copia = original->Copiar(destino);
    auto &dic = dynamic_cast<TDiccionario &>(*copia);

    EXPECT_EQ(&dynamic_cast<TRef &>(*dic.Valor("Ref")).Entrada(), &entradaDestino);
    EXPECT_NE(dynamic_cast<TNull *>(dic.Valor("Falta")), nullptr);
    const auto &flujoCopia = dynamic_cast<TFlujo &>(*dic.Valor("Flujo"));
    EXPECT_NE(&flujoCopia, &flujoOriginal);
    EXPECT_EQ(flujoCopia.Datos(), "abc");

    // Replacing "Lista" in the original frees the original array. The copy still writes its own
    // array, which shows no value is shared.
    original->Poner("Lista", Num(0));  // the copy does not share the original's values
    EXPECT_EQ(Escrito(*dic.Valor("Lista")), "[\n(x)\ntrue\nnull\n]\n");
    EXPECT_EQ(dynamic_cast<TRefNoEn &>(*dic.Valor("NoEn")).Generacion(), 1);
}

// Only strings produce output. The walk goes into the nested array but prints nothing for the
// number or the name. In a literal string, the octal escape and the escaped parenthesis are
// resolved, while the hex string is shown unchanged. Each line ends in \r\n.
TEST(ObjetoPDF, VolcarSoloEscribeLasCadenasDescodificadas)
{
    const auto diccionario = Dic(Par{"T", Cad("(a\\101\\(b)")}, Par{"N", Num(1)},
                                 Par{"V", Vec(Cad("<41>"), Nom("X"))});
    EXPECT_EQ(Volcado(*diccionario), "TCadena.cadena = (a\\101\\(b) Descodificada = aA(b\r\n"
                                     "TCadena.cadena = <41> Descodificada = <41>\r\n");
}

// The Type and Subtype checks need name values, in any key order. A Type given as the string
// "(XObject)" is not an image even with Subtype Image.
TEST(Flujo, ImagenYFormularioPorSusNombres)
{
    const TFlujo imagen(std::move(*Dic(Par{"Type", Nom("XObject")}, Par{"Subtype", Nom("Image")})), "");
    const TFlujo formulario(std::move(*Dic(Par{"Subtype", Nom("Form")}, Par{"Type", Nom("XObject")})), "");
    const TFlujo cadenas(std::move(*Dic(Par{"Type", Cad("(XObject)")}, Par{"Subtype", Nom("Image")})), "");
    EXPECT_TRUE(imagen.EsImagen());
    EXPECT_FALSE(imagen.EsFormulario());
    EXPECT_TRUE(formulario.EsFormulario());
    EXPECT_FALSE(formulario.EsImagen());
    EXPECT_FALSE(cadenas.EsImagen());
}
