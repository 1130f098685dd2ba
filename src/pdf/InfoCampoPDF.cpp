#include "pdf/InfoCampoPDF.h"

#include "pdf/Cadena.h"
#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/Flujo.h"
#include "pdf/Nombre.h"
#include "pdf/Numero.h"
#include "pdf/Ref.h"
#include "pdf/UtilPDF.h"
#include "pdf/Vector.h"

namespace {

// Flag bits of /Ff, counted from 1.
constexpr int kBitMultilinea = 13;
constexpr int kBitRadio = 16;
constexpr int kBitPulsador = 17;
constexpr int kBitCombo = 18;

} // namespace

TInfoCampoPDF::TInfoCampoPDF(TDiccionario &diccionario) : diccionario_(&diccionario)
{
    const auto *nombre = Resuelto<TCadena>(diccionario.Valor("T"));
    if (!nombre)
        throw ExcepcionPDF("El campo no tiene nombre \"T\"");
    nombre_ = BytesDeCadenaPDF(nombre->Texto());
    const auto *tipo = Resuelto<TNombre>(diccionario.Valor("FT"));
    if (!tipo)
        throw ExcepcionPDF("El campo no tiene tipo \"FT\"");
    tipoPDF_ = tipo->Texto();

    if (const auto *kids = Resuelto<TVector>(diccionario.Valor("Kids"))) {
        const TListaObj &elementos = kids->Elementos();
        for (std::size_t i = 0; i < elementos.Cuenta(); ++i) {
            const auto *ref = dynamic_cast<const TRef *>(elementos.Elemento(i));
            if (!ref)
                throw ExcepcionPDF("El hijo del campo no es una referencia.");
            auto *hijo = dynamic_cast<TDiccionario *>(ref->Objeto());
            if (!hijo)
                throw ExcepcionPDF("El hijo del campo no es una referencia a diccionario.");
            hijos_.push_back(hijo);
        }
    }
}

void TInfoCampoPDF::Clasificar()
{
    const auto *ff = Resuelto<TNumero>(diccionario_->Valor("Ff"));
    const std::int64_t banderas = ff ? ParteEnteraPDF(ff->Valor()) : 0;
    if (tipoPDF_ == "Btn") {
        if (BitActivo(banderas, kBitPulsador))
            clase_ = TieneIcono() ? "BotonSoloIcono" : "Boton";
        else
            clase_ = BitActivo(banderas, kBitRadio) ? "Radio" : "Check";
    } else if (tipoPDF_ == "Ch") {
        clase_ = BitActivo(banderas, kBitCombo) ? "Combo" : "Lista";
    } else if (tipoPDF_ == "Tx") {
        clase_ = BitActivo(banderas, kBitMultilinea) ? "Memo" : "Texto";
    } else if (tipoPDF_ == "Sig") {
        clase_ = "Firma";
    } else {
        clase_.clear();
    }

    rect_ = {-1, -1, -1, -1};
    const auto *rect = Resuelto<TVector>(diccionario_->Valor("Rect"));
    if (!rect || rect->Elementos().Cuenta() != rect_.size())
        return;
    std::array<double, 4> valores{};
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const auto *numero = Resuelto<TNumero>(rect->Elementos().Elemento(i));
        if (!numero)
            return;
        valores[i] = numero->Valor();
    }
    rect_ = valores;
}

bool TInfoCampoPDF::TieneIcono() const
{
    const auto *mk = Resuelto<TDiccionario>(diccionario_->Valor("MK"));
    if (!mk)
        return false;
    const auto *icono = dynamic_cast<const TRef *>(mk->Valor("I"));
    const auto *flujo = icono ? dynamic_cast<const TFlujo *>(icono->Objeto()) : nullptr;
    return flujo && flujo->EsFormulario();
}

void TInfoCampoPDF::Renombrar(const std::string &texto)
{
    nombre_ = texto;
    // The name's bytes are already in the file's encoding: they are written
    // back as they are, not moved from Windows-1252 again.
    diccionario_->Poner("T", std::make_unique<TCadena>(CadenaLiteralPDF(texto)));
}

void TInfoCampoPDF::Imprimir(SalidaPDF &) const
{
    throw ExcepcionPDF("Error: imprimiendo un infoCampoPDF.");
}

std::unique_ptr<TObjetoPDF> TInfoCampoPDF::Copiar(TTablaRefCru &) const
{
    throw ExcepcionPDF("Error: copiar de TInfoCampoPDF prohibido.");
}
