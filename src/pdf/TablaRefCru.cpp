/*
 * Holds a document's indirect objects as an ordered vector of owned entries, plus a hash index
 * from a packed number-and-generation key to each entry. Anadir and Reservar fill the table.
 * Renumerar, Anexar and the copies rewrite the numbers and rebuild the index so that each stored
 * entry and its key agree again. Slot 0 holds the free entry from construction on. Loops over
 * objects start at 1, while Imprimir and Volcar also write slot 0. Copies are made in two passes
 * so that references inside copied objects resolve to entries of the copy.
 */
#include "pdf/TablaRefCru.h"

#include "pdf/Diccionario.h"
#include "pdf/FirmasPDF.h"
#include "pdf/Flujo.h"
#include "pdf/ImagenesPDF.h"
#include "pdf/SalidaPDF.h"

#include <limits>

namespace {

// A key is number * 100000 + generation, so generations 0 to 99999 stay apart; for example, number
// 12 with generation 3 gives 1200003.
constexpr std::int64_t kMultiplicador = 100000;
// This is the largest number whose key, plus any generation below the multiplier, still fits in
// int64, so Clave cannot overflow.
constexpr std::int64_t kNumeroMaximo = (std::numeric_limits<std::int64_t>::max() - kMultiplicador) / kMultiplicador;
// The key Clave(0, 65535) of the free entry 0.
constexpr std::int64_t kClaveLibre = 65535;

} // namespace

TTablaRefCru::TTablaRefCru()
{
    entradas_.push_back(std::make_unique<TReferencia>(0, 0, 65535, 'f'));
    // Indexing entry 0 lets Buscar fall back to it; Renumerar drops it from the index, since it
    // reindexes only slots from 1 on.
    indice_.Insert(kClaveLibre, entradas_.front().get());
}

TTablaRefCru::~TTablaRefCru() = default;

std::int64_t TTablaRefCru::Clave(std::int64_t numero, std::int64_t generacion)
{
    // Negative values, numbers past kNumeroMaximo and generations of 100000 or more get no key,
    // and callers treat -1 as absent.
    if (numero < 0 || numero > kNumeroMaximo || generacion < 0 || generacion >= kMultiplicador)
        return -1;
    return numero * kMultiplicador + generacion;
}

void TTablaRefCru::Reservar(std::int64_t n)
{
    // The index is resized only when both its count and its capacity are below n; one already
    // large enough is left as it is.
    if (indice_.Count() < n && indice_.Capacity() < n)
        indice_.SetCapacity(n);
    if (n > 0)
        entradas_.reserve(static_cast<std::size_t>(n));
}

TReferencia *TTablaRefCru::Anadir(std::unique_ptr<TReferencia> entrada)
{
    // Free entries, and entries whose key is out of range or already taken, are not stored; the
    // unique_ptr destroys them on return, so the first entry added for a key is kept.
    if (entrada->EsLibre())
        return nullptr;
    const std::int64_t clave = Clave(entrada->Numero(), entrada->Generacion());
    if (clave < 0 || indice_.Get(clave) != nullptr)
        return nullptr;
    TReferencia *guardada = entrada.get();
    entradas_.push_back(std::move(entrada));
    indice_.Insert(clave, guardada);
    return guardada;
}

bool TTablaRefCru::Existe(const TReferencia &entrada)
{
    const std::int64_t clave = Clave(entrada.Numero(), entrada.Generacion());
    return clave >= 0 && indice_.Get(clave) != nullptr;
}

TReferencia *TTablaRefCru::Buscar(std::int64_t numero, std::int64_t generacion)
{
    const std::int64_t clave = Clave(numero, generacion);
    if (clave >= 0)
        if (auto *entrada = static_cast<TReferencia *>(indice_.Get(clave)))
            return entrada;
    return static_cast<TReferencia *>(indice_.Get(kClaveLibre));
}

void TTablaRefCru::Renumerar(std::int64_t primero)
{
    const auto cuenta = static_cast<std::int64_t>(entradas_.size());
    indice_.Clear();
    // Room for every entry without growing (0.8 is the table's load factor).
    // An index that has that room already is kept: a second one beside it
    // would raise the reader's peak by its size.
    const std::int64_t capacidad = std::max<std::int64_t>(cuenta * 6 / 5, (cuenta + 1) * 5 / 4 + 2);
    // For example, 100 entries give max(120, 128) = 128, and that size is set only when the
    // current capacity * 4 / 5 is below 101.
    if (indice_.Capacity() * 4 / 5 < cuenta + 1)
        indice_.SetCapacity(capacidad);
    std::int64_t numero = primero;
    // Slot 0 is skipped, so the free entry is no longer indexed; with primero 1 and slots 0 to 3,
    // the other entries become 1, 2 and 3.
    for (std::size_t i = 1; i < entradas_.size(); ++i, ++numero) {
        TReferencia &entrada = *entradas_[i];
        entrada.numero_ = numero;
        entrada.generacion_ = 0;
        indice_.Insert(Clave(numero, 0), &entrada);
    }
}

bool TTablaRefCru::NumeracionContinua() const
{
    for (std::size_t i = 1; i < entradas_.size(); ++i)
        if (entradas_[i]->Numero() != static_cast<std::int64_t>(i) || entradas_[i]->Generacion() != 0)
            return false;
    return true;
}

void TTablaRefCru::BuscarImagenes(TImagenesPDF &imagenes)
{
    for (const auto &entrada : entradas_)
        if (auto *flujo = dynamic_cast<TFlujo *>(entrada->Objeto()); flujo && flujo->EsImagen())
            imagenes.Anadir(std::make_unique<TInfoImagenPDF>(*flujo, *entrada));
}

void TTablaRefCru::BuscarFirmas(TFirmasPDF &firmas)
{
    for (const auto &entrada : entradas_)
        if (auto *diccionario = dynamic_cast<TDiccionario *>(entrada->Objeto());
            diccionario && diccionario->EsNombre("Firma", "Libre"))
            firmas.Anadir(std::make_unique<TInfoFirma>(*diccionario, *entrada));
}

void TTablaRefCru::Anexar(TTablaRefCru &otro)
{
    // The numbers after the last entry are free only in a table numbered 1, 2, 3...
    if (!NumeracionContinua())
        Renumerar(1);
    // Here entry i now has number i, so otro's entries continue from the count: with slots 0 to 4
    // here, otro's first entry becomes 5.
    otro.Renumerar(static_cast<std::int64_t>(entradas_.size()));
    // Minus one because otro's slot 0, its free entry, is not moved.
    entradas_.reserve(entradas_.size() + otro.entradas_.size() - 1);
    for (std::size_t i = 1; i < otro.entradas_.size(); ++i) {
        TReferencia *entrada = otro.entradas_[i].get();
        entradas_.push_back(std::move(otro.entradas_[i]));
        indice_.Insert(Clave(entrada->Numero(), entrada->Generacion()), entrada);
    }
    otro.entradas_.clear();
    otro.indice_.Clear();
}

std::unique_ptr<TTablaRefCru> TTablaRefCru::CopiarSinRenumerar() const
{
    auto copia = std::make_unique<TTablaRefCru>();
    copia->Reservar(static_cast<std::int64_t>(entradas_.size()));
    // Every entry first, so that the objects' references find theirs.
    for (std::size_t i = 1; i < entradas_.size(); ++i) {
        auto entrada = entradas_[i]->CopiarEntrada();
        TReferencia *guardada = entrada.get();
        copia->entradas_.push_back(std::move(entrada));
        // Slot i of the copy matches slot i of the source because the new table already holds its
        // own free entry at slot 0.
        copia->indice_.Put(Clave(guardada->Numero(), guardada->Generacion()), guardada);
    }
    // Objects are copied against the copy, whose index now holds every number, so their references
    // can be looked up there.
    for (std::size_t i = 1; i < entradas_.size(); ++i)
        if (const TObjetoPDF *objeto = entradas_[i]->Objeto())
            copia->entradas_[i]->PonerObjeto(objeto->Copiar(*copia));
    return copia;
}

std::unique_ptr<TTablaRefCru> TTablaRefCru::Copiar() const
{
    auto copia = CopiarSinRenumerar();
    copia->Renumerar(1);
    return copia;
}

void TTablaRefCru::EscribirObjetos(SalidaPDF &salida)
{
    for (std::size_t i = 1; i < entradas_.size(); ++i)
        entradas_[i]->EscribirObjeto(salida);
}

void TTablaRefCru::VolcarObjetos(SalidaPDF &salida) const
{
    for (std::size_t i = 1; i < entradas_.size(); ++i)
        entradas_[i]->VolcarObjeto(salida);
}

void TTablaRefCru::Imprimir(SalidaPDF &salida) const
{
    // The table is written as one subsection starting at object 0, whose count includes the free
    // entry, followed by every entry.
    salida.Escribir("xref\n0 ");
    salida.EscribirEntero(static_cast<std::int64_t>(entradas_.size()));
    salida.Escribir('\n');
    for (const auto &entrada : entradas_)
        entrada->Imprimir(salida);
}

void TTablaRefCru::Volcar(SalidaPDF &salida) const
{
    salida.Escribir("\r\nxref\r\n");
    for (const auto &entrada : entradas_)
        entrada->Volcar(salida);
}
