#include "pdf/PDF.h"

#include "pdf/ArchivoAtomico.h"
#include "pdf/Booleano.h"
#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/Numero.h"
#include "pdf/Ref.h"
#include "pdf/SalidaPDF.h"
#include "pdf/TablaRefCru.h"
#include "pdf/Trailer.h"

namespace {

// The dictionary a value refers to, when it is a reference to one.
TDiccionario *DiccionarioReferido(const TObjetoPDF *valor)
{
    const auto *ref = dynamic_cast<const TRef *>(valor);
    return ref ? dynamic_cast<TDiccionario *>(ref->Objeto()) : nullptr;
}

// Binary bytes in a comment right after the header, so that transfer tools
// treat the file as binary.
constexpr char kMarcaBinaria[] = "%\xE2\xE3\xCF\xD3\n";

} // namespace

TPDF::TPDF(std::unique_ptr<TTablaRefCru> tabla, std::unique_ptr<TTrailer> trailer)
    : tabla_(std::move(tabla)), trailer_(std::move(trailer))
{
    LeerCatalogo();
}

TPDF::~TPDF() = default;

void TPDF::LeerCatalogo()
{
    const TObjetoPDF *raiz = trailer_->Diccionario().Valor("Root");
    if (!dynamic_cast<const TRef *>(raiz))
        throw ExcepcionPDF("No se encuentra el objeto \"Root\".");
    catalogo_ = DiccionarioReferido(raiz);
    if (!catalogo_)
        throw ExcepcionPDF("El objeto \"Root\" no es un diccionario.");

    formulario_ = DiccionarioReferido(catalogo_->Valor("AcroForm"));
    if (formulario_)
        formulario_->Poner("NeedAppearances", std::make_unique<TBooleano>(true));

    paginas_ = DiccionarioReferido(catalogo_->Valor("Pages"));
    if (!paginas_)
        throw ExcepcionPDF("Error: No hay paginas en el documento.");
}

void TPDF::Imprimir(SalidaPDF &salida)
{
    // Renumbering and dropping /ID would make an encrypted file unreadable:
    // its keys derive from both.
    if (trailer_->Diccionario().Existe("Encrypt"))
        throw ExcepcionPDF("No se puede escribir un documento cifrado.");
    // One section "0 count" is only true of a table numbered 1, 2, 3...
    if (!tabla_->NumeracionContinua())
        tabla_->Renumerar(1);

    salida.Escribir(version_);
    salida.Escribir('\n');
    salida.Escribir(std::string_view(kMarcaBinaria, sizeof kMarcaBinaria - 1));
    tabla_->EscribirObjetos(salida);
    trailer_->PonerStartxref(salida.Posicion());
    TDiccionario &diccionario = trailer_->Diccionario();
    diccionario.Poner("Size", std::make_unique<TNumero>(static_cast<double>(tabla_->Cuenta())));
    diccionario.Borrar("Prev");
    diccionario.Borrar("ID");
    tabla_->Imprimir(salida);
    trailer_->Imprimir(salida);
}

void TPDF::Volcar(SalidaPDF &salida) const
{
    tabla_->VolcarObjetos(salida);
    tabla_->Volcar(salida);
    trailer_->Volcar(salida);
}

void TPDF::Guardar(const std::string &ruta)
{
    ArchivoAtomico archivo(ruta);
    Imprimir(archivo.Salida());
    archivo.Confirmar();
}
