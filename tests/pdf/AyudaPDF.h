#pragma once

#include "pdf/Booleano.h"
#include "pdf/Cadena.h"
#include "pdf/Diccionario.h"
#include "pdf/Flujo.h"
#include "pdf/Nombre.h"
#include "pdf/Null.h"
#include "pdf/Numero.h"
#include "pdf/ObjetoPDF.h"
#include "pdf/Ref.h"
#include "pdf/SalidaPDF.h"
#include "pdf/Vector.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

// Small builders for the PDF tests.
namespace ayuda {

inline std::string Escrito(const TObjetoPDF &objeto)
{
    SalidaPDF salida;
    objeto.Imprimir(salida);
    return salida.Tomar();
}

inline std::string Volcado(const TObjetoPDF &objeto)
{
    SalidaPDF salida;
    objeto.Volcar(salida);
    return salida.Tomar();
}

inline std::unique_ptr<TObjetoPDF> Nom(std::string texto) { return std::make_unique<TNombre>(std::move(texto)); }
inline std::unique_ptr<TObjetoPDF> Num(double valor) { return std::make_unique<TNumero>(valor); }
inline std::unique_ptr<TObjetoPDF> Cad(std::string texto) { return std::make_unique<TCadena>(std::move(texto)); }
inline std::unique_ptr<TObjetoPDF> Ref(TReferencia &entrada) { return std::make_unique<TRef>(entrada); }

// A dictionary from (name, value) pairs in written order.
using Par = std::pair<std::string, std::unique_ptr<TObjetoPDF>>;
template <typename... Pares>
std::unique_ptr<TDiccionario> Dic(Pares &&...pares)
{
    auto diccionario = std::make_unique<TDiccionario>();
    (diccionario->Anadir(Nom(std::move(pares.first)), std::move(pares.second)), ...);
    return diccionario;
}

template <typename... Valores>
std::unique_ptr<TVector> Vec(Valores &&...valores)
{
    auto vector = std::make_unique<TVector>();
    (vector->Elementos().Anadir(std::move(valores)), ...);
    return vector;
}

} // namespace ayuda
