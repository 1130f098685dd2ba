#include "pdf/Diccionario.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/Nombre.h"
#include "pdf/Numero.h"
#include "pdf/SalidaPDF.h"

#include <string>

TDiccionario::TDiccionario() = default;

TDiccionario::TDiccionario(TListaObj pares) : pares_(std::move(pares)) {}

TDiccionario::TDiccionario(TDiccionario &&) noexcept = default;
TDiccionario &TDiccionario::operator=(TDiccionario &&) noexcept = default;

void TDiccionario::Anadir(std::unique_ptr<TObjetoPDF> clave, std::unique_ptr<TObjetoPDF> valor)
{
    pares_.Anadir(std::move(clave));
    pares_.Anadir(std::move(valor));
}

std::size_t TDiccionario::Indice(std::string_view nombre) const
{
    for (std::size_t i = 0; i < Cuenta(); ++i) {
        const auto *clave = dynamic_cast<const TNombre *>(pares_.Elemento(2 * i));
        if (clave && clave->Texto() == nombre)
            return i;
    }
    return kNinguno;
}

bool TDiccionario::Existe(std::string_view nombre) const
{
    return Indice(nombre) != kNinguno;
}

TObjetoPDF *TDiccionario::Valor(std::string_view nombre) const
{
    const std::size_t i = Indice(nombre);
    return i == kNinguno ? nullptr : pares_.Elemento(2 * i + 1);
}

double TDiccionario::Numero(std::string_view nombre) const
{
    const auto *numero = dynamic_cast<const TNumero *>(Valor(nombre));
    if (!numero)
        throw ExcepcionPDF("No hay en el diccionario un numero con el nombre: " + std::string(nombre));
    return numero->Valor();
}

void TDiccionario::Borrar(std::string_view nombre)
{
    const std::size_t i = Indice(nombre);
    if (i == kNinguno)
        return;
    pares_.Borrar(2 * i + 1);
    pares_.Borrar(2 * i);
}

std::unique_ptr<TObjetoPDF> TDiccionario::Quitar(std::string_view nombre)
{
    const std::size_t i = Indice(nombre);
    if (i == kNinguno)
        return nullptr;
    std::unique_ptr<TObjetoPDF> valor = pares_.Quitar(2 * i + 1);
    pares_.Borrar(2 * i);
    return valor;
}

void TDiccionario::Poner(std::string_view nombre, std::unique_ptr<TObjetoPDF> valor)
{
    const std::size_t i = Indice(nombre);
    if (i != kNinguno)
        pares_.Sustituir(2 * i + 1, std::move(valor));
    else
        Anadir(std::make_unique<TNombre>(std::string(nombre)), std::move(valor));
}

bool TDiccionario::EsNombre(std::string_view nombre, std::string_view texto) const
{
    const auto *valor = dynamic_cast<const TNombre *>(Valor(nombre));
    return valor && valor->Texto() == texto;
}

void TDiccionario::Imprimir(SalidaPDF &salida) const
{
    salida.Escribir("<<\n");
    for (std::size_t i = 0; i < pares_.Cuenta(); ++i)
        if (const TObjetoPDF *elemento = pares_.Elemento(i))
            elemento->Imprimir(salida);
    salida.Escribir(">>\n");
}

std::unique_ptr<TObjetoPDF> TDiccionario::Copiar(TTablaRefCru &tabla) const
{
    return std::make_unique<TDiccionario>(pares_.Copiar(tabla));
}

void TDiccionario::Volcar(SalidaPDF &salida) const
{
    for (std::size_t i = 0; i < pares_.Cuenta(); ++i)
        if (const TObjetoPDF *elemento = pares_.Elemento(i))
            elemento->Volcar(salida);
}
