#pragma once

#include "pdf/ObjetoPDF.h"

#include <cstddef>
#include <memory>
#include <vector>

// An ordered list that owns its values; empty (null) slots are allowed.
// Operations given an index past the end do nothing.
class TListaObj {
public:
    TListaObj();
    ~TListaObj();
    TListaObj(TListaObj &&) noexcept;
    TListaObj &operator=(TListaObj &&) noexcept;
    TListaObj(const TListaObj &) = delete;
    TListaObj &operator=(const TListaObj &) = delete;

    void Vaciar();
    std::size_t Primero() const { return 0; }
    std::size_t Siguiente(std::size_t i) const { return i + 1; }
    bool EsFin(std::size_t i) const { return i >= elementos_.size(); }

    std::size_t Anadir(std::unique_ptr<TObjetoPDF> elemento);
    TObjetoPDF *Elemento(std::size_t i) const
    {
        return i < elementos_.size() ? elementos_[i].get() : nullptr;
    }
    // Frees the old value and stores the new one.
    void Sustituir(std::size_t i, std::unique_ptr<TObjetoPDF> elemento);
    // Stores the new value and hands the old one back instead of freeing it.
    std::unique_ptr<TObjetoPDF> Poner(std::size_t i, std::unique_ptr<TObjetoPDF> elemento);
    // Frees the value and deletes its slot.
    void Borrar(std::size_t i);
    // Deletes the slot and hands its value back.
    std::unique_ptr<TObjetoPDF> Quitar(std::size_t i);
    std::size_t Cuenta() const { return elementos_.size(); }
    void Reservar(std::size_t n);

    TListaObj Copiar(TTablaRefCru &tabla) const;

private:
    friend class TVector;
    std::vector<std::unique_ptr<TObjetoPDF>> elementos_;
};
