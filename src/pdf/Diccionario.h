#pragma once

#include "pdf/ListaObj.h"
#include "pdf/ObjetoPDF.h"

#include <string_view>

// A dictionary as two parallel lists, in written order: key i belongs to
// value i. Lookups compare the text of keys that are names, exactly; the
// first matching pair counts.
class TDiccionario : public TObjetoPDF {
public:
    TDiccionario();
    TDiccionario(TListaObj claves, TListaObj valores);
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

    std::size_t Cuenta() const { return claves_.Cuenta(); }
    TListaObj &Claves() { return claves_; }
    const TListaObj &Claves() const { return claves_; }
    TListaObj &Valores() { return valores_; }
    const TListaObj &Valores() const { return valores_; }

    void Imprimir(SalidaPDF &salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    void Volcar(SalidaPDF &salida) const override;

private:
    static constexpr std::size_t kNinguno = static_cast<std::size_t>(-1);
    std::size_t Indice(std::string_view nombre) const;

    TListaObj claves_;
    TListaObj valores_;
};
