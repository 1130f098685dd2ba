#include "pdf/CamposPDF.h"

namespace {

// nombre followed by sufijo in nombre's own encoding: a name in UTF-16
// (it starts with the bytes FE FF) takes the suffix in UTF-16 too.
std::string NombreConSufijo(const std::string &nombre, const std::string &sufijo)
{
    if (nombre.size() < 2 || nombre.compare(0, 2, "\xFE\xFF") != 0)
        return nombre + sufijo;
    std::string resultado = nombre;
    for (char c : sufijo) {
        resultado.push_back('\0');
        resultado.push_back(c);
    }
    return resultado;
}

} // namespace

void TCamposPDF::Anadir(std::unique_ptr<TInfoCampoPDF> campo)
{
    campo->Clasificar();
    TInfoCampoPDF *guardado = campo.get();
    lista_.Anadir(std::move(campo));
    indice_.Poner(guardado->Nombre(), guardado);
}

void TCamposPDF::Fusionar(TCamposPDF &otro, const std::string &sufijo)
{
    for (std::size_t i = 0; i < otro.lista_.Cuenta(); ++i) {
        std::unique_ptr<TInfoCampoPDF> campo(static_cast<TInfoCampoPDF *>(otro.lista_.Poner(i, nullptr).release()));
        if (!campo)
            continue;
        campo->Renombrar(NombreConSufijo(campo->Nombre(), sufijo));
        Anadir(std::move(campo));
    }
    otro.lista_.Vaciar();
    otro.indice_.Vaciar();
}

TInfoCampoPDF *TCamposPDF::Buscar(std::string_view nombre)
{
    return static_cast<TInfoCampoPDF *>(indice_.Obtener(nombre));
}
