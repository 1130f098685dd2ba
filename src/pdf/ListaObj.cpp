#include "pdf/ListaObj.h"

#include <iterator>

TListaObj::TListaObj() = default;
TListaObj::~TListaObj() = default;
TListaObj::TListaObj(TListaObj &&) noexcept = default;
TListaObj &TListaObj::operator=(TListaObj &&) noexcept = default;

void TListaObj::Vaciar()
{
    elementos_.clear();
}

std::size_t TListaObj::Anadir(std::unique_ptr<TObjetoPDF> elemento)
{
    elementos_.push_back(std::move(elemento));
    return elementos_.size() - 1;
}

void TListaObj::Sustituir(std::size_t i, std::unique_ptr<TObjetoPDF> elemento)
{
    if (i < elementos_.size())
        elementos_[i] = std::move(elemento);
}

std::unique_ptr<TObjetoPDF> TListaObj::Poner(std::size_t i, std::unique_ptr<TObjetoPDF> elemento)
{
    if (i >= elementos_.size())
        return nullptr;
    std::swap(elementos_[i], elemento);
    return elemento;
}

void TListaObj::Borrar(std::size_t i)
{
    if (i < elementos_.size())
        elementos_.erase(elementos_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::unique_ptr<TObjetoPDF> TListaObj::Quitar(std::size_t i)
{
    if (i >= elementos_.size())
        return nullptr;
    std::unique_ptr<TObjetoPDF> elemento = std::move(elementos_[i]);
    elementos_.erase(elementos_.begin() + static_cast<std::ptrdiff_t>(i));
    return elemento;
}

void TListaObj::Reservar(std::size_t n)
{
    elementos_.reserve(n);
}

TListaObj TListaObj::Copiar(TTablaRefCru &tabla) const
{
    TListaObj copia;
    copia.Reservar(elementos_.size());
    for (const auto &elemento : elementos_)
        copia.Anadir(elemento ? elemento->Copiar(tabla) : nullptr);
    return copia;
}
