#include "pdf/LibPDF.h"

#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/PDF.h"
#include "pdf/SemPDF.h"
#include "pdf/Trailer.h"

std::unique_ptr<TLibPDF> TLibPDF::Create(const std::string &archivo)
{
    TSemPDF lector;
    return std::make_unique<TLibPDF>(lector.LeerArchivo(archivo, TSemPDF::kModoRenumerar));
}

std::unique_ptr<TLibPDF> TLibPDF::CreateDesdeFlujo(std::string_view datos)
{
    TSemPDF lector;
    return std::make_unique<TLibPDF>(lector.LeerFlujo(datos, TSemPDF::kModoRenumerar));
}

bool TLibPDF::PDFLegible(const std::string &archivo)
{
    try {
        Create(archivo);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TLibPDF::Legibilidad TLibPDF::ComprobarLegibilidad(const std::string &archivo)
{
    try {
        // Read whole, and still what it holds may be enciphered: whoever
        // opens it may need its password.
        return Create(archivo)->Documento().Trailer().Diccionario().Existe("Encrypt") ? Legibilidad::Protegido
                                                                                     : Legibilidad::Legible;
    } catch (const ExcepcionFormatoCifradoPDF &) {
        return Legibilidad::Protegido;
    } catch (const ExcepcionFormatoPDF &) {
        return Legibilidad::FormatoNoAdmitido;
    } catch (const std::exception &) {
        return Legibilidad::Ilegible;
    }
}

TLibPDF::TLibPDF(std::unique_ptr<TPDF> documento) : documento_(std::move(documento)) {}

TLibPDF::~TLibPDF() = default;

void TLibPDF::Adjuntar(const TLibPDF &otro, int copias, bool alPrincipio)
{
    documento_->Adjuntar(*otro.documento_, copias, alPrincipio, {});
}

void TLibPDF::Guardar(const std::string &archivo)
{
    // Numbers are written with "." whatever the locale, so no process-wide
    // setting needs switching here.
    try {
        documento_->Guardar(archivo);
    } catch (const ExcepcionPDF &e) {
        throw e.Anteponer("Error generando PDF: ");
    }
}
