#include "pdf/Diccionario.h"

#include "pdf/ExcepcionPDF.h"
#include "pdf/Nombre.h"
#include "pdf/Numero.h"
#include "pdf/SalidaPDF.h"

#include <string>

TDiccionario::TDiccionario() = default;

TDiccionario::TDiccionario(TListaObj claves, TListaObj valores)
    : claves_(std::move(claves)), valores_(std::move(valores))
{
}

TDiccionario::TDiccionario(TDiccionario &&) noexcept = default;
TDiccionario &TDiccionario::operator=(TDiccionario &&) noexcept = default;

void TDiccionario::Anadir(std::unique_ptr<TObjetoPDF> clave, std::unique_ptr<TObjetoPDF> valor)
{
    claves_.Anadir(std::move(clave));
    valores_.Anadir(std::move(valor));
}

std::size_t TDiccionario::Indice(std::string_view nombre) const
{
    for (std::size_t i = 0; i < claves_.Cuenta(); ++i) {
        const auto *clave = dynamic_cast<const TNombre *>(claves_.Elemento(i));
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
    return i == kNinguno ? nullptr : valores_.Elemento(i);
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
    claves_.Borrar(i);
    valores_.Borrar(i);
}

std::unique_ptr<TObjetoPDF> TDiccionario::Quitar(std::string_view nombre)
{
    const std::size_t i = Indice(nombre);
    if (i == kNinguno)
        return nullptr;
    claves_.Borrar(i);
    return valores_.Quitar(i);
}

void TDiccionario::Poner(std::string_view nombre, std::unique_ptr<TObjetoPDF> valor)
{
    const std::size_t i = Indice(nombre);
    if (i != kNinguno)
        valores_.Sustituir(i, std::move(valor));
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
    for (std::size_t i = 0; i < claves_.Cuenta(); ++i) {
        if (const TObjetoPDF *clave = claves_.Elemento(i))
            clave->Imprimir(salida);
        if (const TObjetoPDF *valor = valores_.Elemento(i))
            valor->Imprimir(salida);
    }
    salida.Escribir(">>\n");
}

std::unique_ptr<TObjetoPDF> TDiccionario::Copiar(TTablaRefCru &tabla) const
{
    return std::make_unique<TDiccionario>(claves_.Copiar(tabla), valores_.Copiar(tabla));
}

void TDiccionario::Volcar(SalidaPDF &salida) const
{
    for (std::size_t i = 0; i < claves_.Cuenta(); ++i) {
        if (const TObjetoPDF *clave = claves_.Elemento(i))
            clave->Volcar(salida);
        if (const TObjetoPDF *valor = valores_.Elemento(i))
            valor->Volcar(salida);
    }
}
