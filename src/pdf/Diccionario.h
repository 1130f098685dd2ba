#pragma once

#include "pdf/ListaObj.h"
#include "pdf/ObjetoPDF.h"

#include <string_view>

// A dictionary as one list of its pairs, in written order: key i at 2i, its
// value at 2i + 1 (one list takes less memory than a list of keys beside a
// list of values, and a document holds tens of thousands of dictionaries).
// Lookups compare the text of keys that are names, exactly; the first
// matching pair counts.
class TDiccionario : public TObjetoPDF {
public:
    TDiccionario();
    explicit TDiccionario(TListaObj pares);
    TDiccionario(TDiccionario &&) noexcept;
    TDiccionario &operator=(TDiccionario &&) noexcept;

    // Appends a pair as read; the key need not be a name.
    void Anadir(std::unique_ptr<TObjetoPDF> clave, std::unique_ptr<TObjetoPDF> valor);
    bool Existe(std::string_view nombre) const;
    TObjetoPDF *Valor(std::string_view nombre) const;
    // The value's number; fails when it is missing or not a number.
    double Numero(std::string_view nombre) const;
    void Borrar(std::string_view nombre);
    // Removes the pair and hands its value back.
    std::unique_ptr<TObjetoPDF> Quitar(std::string_view nombre);
    // Replaces the value of an existing key in place, or appends a new pair.
    void Poner(std::string_view nombre, std::unique_ptr<TObjetoPDF> valor);
    // The value is a name whose text is texto.
    bool EsNombre(std::string_view nombre, std::string_view texto) const;

    std::size_t Cuenta() const { return pares_.Cuenta() / 2; }
    // Keys and values alternating.
    TListaObj &Pares() { return pares_; }
    const TListaObj &Pares() const { return pares_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    void Volcar(SalidaPDF &salida) const override;

private:
    static constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);
    std::size_t Indice(std::string_view nombre) const;

    TListaObj pares_;
};
