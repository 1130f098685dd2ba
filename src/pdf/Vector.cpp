#include "pdf/Vector.h"

#include "pdf/Diccionario.h"
#include "pdf/Ref.h"
#include "pdf/SalidaPDF.h"

#include <iterator>

TVector::TVector() = default;

TVector::TVector(TListaObj elementos) : elementos_(std::move(elementos)) {}

void TVector::AnadirAlFinal(TVector &otro)
{
    auto &propios = elementos_.elementos_;
    auto &ajenos = otro.elementos_.elementos_;
    propios.insert(propios.end(), std::make_move_iterator(ajenos.begin()), std::make_move_iterator(ajenos.end()));
    ajenos.clear();
}

void TVector::AnadirAlPrincipio(TVector &otro)
{
    auto &propios = elementos_.elementos_;
    auto &ajenos = otro.elementos_.elementos_;
    propios.insert(propios.begin(), std::make_move_iterator(ajenos.begin()), std::make_move_iterator(ajenos.end()));
    ajenos.clear();
}

void TVector::PonerEnDiccionarios(std::string_view nombre, const TObjetoPDF &valor, TTablaRefCru &tabla)
{
    for (std::size_t i = elementos_.Primero(); !elementos_.EsFin(i); i = elementos_.Siguiente(i)) {
        const auto *ref = dynamic_cast<const TRef *>(elementos_.Elemento(i));
        if (!ref)
            continue;
        if (auto *diccionario = dynamic_cast<TDiccionario *>(ref->Objeto()))
            diccionario->Poner(nombre, valor.Copiar(tabla));
    }
}

void TVector::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir("[\n");
    for (std::size_t i = 0; i < elementos_.Cuenta(); ++i)
        if (const TObjetoPDF *elemento = elementos_.Elemento(i))
            elemento->Imprimir(salida);
    salida.Escribir("]\n");
}

std::unique_ptr<TObjetoPDF> TVector::Copiar(TTablaRefCru &tabla) const
{
    return std::make_unique<TVector>(elementos_.Copiar(tabla));
}

void TVector::Volcar(SalidaPDF &salida) const
{
    for (std::size_t i = 0; i < elementos_.Cuenta(); ++i)
        if (const TObjetoPDF *elemento = elementos_.Elemento(i))
            elemento->Volcar(salida);
}
