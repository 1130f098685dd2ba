#pragma once

#include "pdf/HashTables.h"
#include "pdf/Referencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class SalidaPDF;
class TFirmasPDF;
class TImagenesPDF;

// The cross-reference table of a document: its entries in order, each owning
// one indirect object, and an index from number and generation to entry. A
// new table holds the free entry 0 (generation 65535).
class TTablaRefCru {
public:
    TTablaRefCru();
    ~TTablaRefCru();
    TTablaRefCru(const TTablaRefCru &) = delete;
    TTablaRefCru &operator=(const TTablaRefCru &) = delete;

    void Reservar(std::int64_t n);
    // Keeps an in-use entry whose number and generation are new to the table
    // and returns it; frees any other and returns nullptr.
    TReferencia *Anadir(std::unique_ptr<TReferencia> entrada);
    bool Existe(const TReferencia &entrada);
    // The entry of that number and generation; else the free entry 0 while
    // it is indexed (a reference to a missing object); else nullptr.
    TReferencia *Buscar(std::int64_t numero, std::int64_t generacion);
    // Numbers the entries after the first primero, primero + 1, ... in order,
    // generation 0, and indexes them afresh; entry 0 leaves the index.
    void Renumerar(std::int64_t primero);
    // True when entry i has number i and generation 0 for every i >= 1, the
    // condition for writing the table as one section.
    bool NumeracionContinua() const;

    // Lists every image stream and every signature slot (a dictionary with
    // /Firma /Libre) of the table, in table order.
    void BuscarImagenes(TImagenesPDF &imagenes);
    void BuscarFirmas(TFirmasPDF &firmas);
    // Numbers otro's entries after this table's last one and moves them,
    // with their objects, to the end of this table; otro is left empty.
    void Anexar(TTablaRefCru &otro);
    // A deep copy numbered from 1: every entry with a copy of its object,
    // whose references point into the copy.
    std::unique_ptr<TTablaRefCru> Copiar() const;
    // The same copy before its numbering from 1, so that values that refer
    // into this table (a trailer) can still be copied into it by number.
    std::unique_ptr<TTablaRefCru> CopiarSinRenumerar() const;

    void EscribirObjetos(SalidaPDF &salida);
    void VolcarObjetos(SalidaPDF &salida) const;
    void Imprimir(SalidaPDF &salida) const;
    void Volcar(SalidaPDF &salida) const;

    std::size_t Cuenta() const { return entradas_.size(); }
    TReferencia *Entrada(std::size_t i) const { return i < entradas_.size() ? entradas_[i].get() : nullptr; }

    // The index key of a number and generation, or -1 for values no PDF
    // object can have. Numbers are kept apart up to 92,233,720,368,546.
    static std::int64_t Clave(std::int64_t numero, std::int64_t generacion);

private:
    std::vector<std::unique_ptr<TReferencia>> entradas_;
    THashTable indice_;
};
