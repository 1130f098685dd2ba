/*
 * Exercises three lookup tables: THashTable, which maps non-negative integer keys to word values;
 * TStringTable, which maps byte strings to word values; and THashObj, which maps names to objects.
 * The THashTable tests pin down its home-slot formula, probing across deleted slots and past the
 * last slot, its 0.8 load limit, doubling growth, and the cursor that First, Next and Current
 * share. The string-table tests check that texts with equal hashes stay distinct, that duplicates
 * are kept in insertion order, and that growth keeps stored entries. The helpers build non-null
 * values and capture exception messages so that each expectation compares plain values.
 */
#include "pdf/HashObj.h"
#include "pdf/HashTables.h"
#include "pdf/Nombre.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Shifts n by 1000 before turning it into a pointer-sized word, so Valor(0) is not nullptr, which
// Get, Remove and First return for "absent".
THashTable::Word Valor(std::int64_t n)
{
    return reinterpret_cast<THashTable::Word>(static_cast<std::uintptr_t>(n + 1000));
}

// Runs accion and returns the message of the EHashTableError it throws; if nothing is thrown, the
// "(no exception)" text makes the failed expectation readable.
std::string Mensaje(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const EHashTableError &e) {
        return e.what();
    }
    return "(no exception)";
}

// Keys whose home slot in a table of the given capacity is slot.
std::vector<THashTable::Key> ClavesDelHueco(THashTable &tabla, std::int64_t slot, std::size_t cuantas)
{
    // Tries keys 0, 1, 2… against the table's current capacity and stops once cuantas of them hash
    // to slot.
    std::vector<THashTable::Key> claves;
    for (THashTable::Key k = 0; claves.size() < cuantas; ++k)
        if (tabla.Hash(k) == slot)
            claves.push_back(k);
    return claves;
}

} // namespace

TEST(HashTable, CreceAlDobleAntesDeLlenarse)
{
    THashTable tabla;
    EXPECT_EQ(tabla.Capacity(), 256);
    // With 204 keys, the count is still below 0.8 × 256 = 204.8, so the capacity stays 256; the
    // 205th insert doubles it.
    for (std::int64_t k = 0; k < 204; ++k)
        tabla.Insert(k * 7, Valor(k));
    EXPECT_EQ(tabla.Capacity(), 256);
    tabla.Insert(204 * 7, Valor(204));
    EXPECT_EQ(tabla.Capacity(), 512);
    // The same limit at 512: 409 keys fit under 409.6, and the 410th doubles the capacity to 1024.
    for (std::int64_t k = 205; k < 409; ++k)
        tabla.Insert(k * 7, Valor(k));
    EXPECT_EQ(tabla.Capacity(), 512);
    tabla.Insert(409 * 7, Valor(409));
    EXPECT_EQ(tabla.Capacity(), 1024);
    EXPECT_EQ(tabla.Count(), 410);
    for (std::int64_t k = 0; k < 410; ++k)
        ASSERT_EQ(tabla.Get(k * 7), Valor(k)) << k;
}

TEST(HashTable, HuecoPropioPorLaRazonAurea)
{
    THashTable tabla;
    // The home slot is the fractional part of key × golden ratio, scaled by the capacity: key 1
    // gives 0.618… × 256 ≈ 158.2, so 158, and 618 at capacity 1000.
    EXPECT_EQ(tabla.Hash(0), 0);
    EXPECT_EQ(tabla.Hash(1), 158);
    tabla.SetCapacity(1000);
    EXPECT_EQ(tabla.Hash(0), 0);
    EXPECT_EQ(tabla.Hash(1), 618);
    EXPECT_EQ(Mensaje([&] { tabla.Hash(-1); }), "Keys must be positive");
    EXPECT_EQ(Mensaje([&] { tabla.Insert(-3, nullptr); }), "Keys must be positive");
}

TEST(HashTable, ColisionesYBorrados)
{
    THashTable tabla;
    const auto claves = ClavesDelHueco(tabla, 255, 4);  // the probe path wraps to slot 0
    for (auto k : claves)
        tabla.Insert(k, Valor(k));
    for (auto k : claves)
        EXPECT_EQ(tabla.Get(k), Valor(k));

    // Remove returns the value it held; a second Remove of the same key finds nothing and returns
    // nullptr.
    EXPECT_EQ(tabla.Remove(claves[1]), Valor(claves[1]));
    EXPECT_EQ(tabla.Count(), 3);
    EXPECT_EQ(tabla.Get(claves[1]), nullptr);
    EXPECT_EQ(tabla.Remove(claves[1]), nullptr);
    // A deleted slot does not stop the search for the keys after it.
    EXPECT_EQ(tabla.Get(claves[2]), Valor(claves[2]));
    EXPECT_EQ(tabla.Get(claves[3]), Valor(claves[3]));

    // Re-inserting a removed key fills its old slot, and the count goes back to 4.
    tabla.Insert(claves[1], Valor(99));  // reuses the deleted slot
    EXPECT_EQ(tabla.Get(claves[1]), Valor(99));
    EXPECT_EQ(tabla.Count(), 4);
}

TEST(HashTable, PutReemplazaYElCursorRecorreTodo)
{
    THashTable tabla;
    std::set<THashTable::Word> esperados;
    for (std::int64_t k = 1; k <= 50; ++k) {
        tabla.Put(k * 1000, Valor(k));
        esperados.insert(Valor(k));
    }
    // Put on a key already present replaces its value, so the count stays 50, and Current then
    // reports the value just stored.
    tabla.Put(7000, Valor(500));
    EXPECT_EQ(tabla.Count(), 50);
    EXPECT_EQ(tabla.Get(7000), Valor(500));
    EXPECT_EQ(tabla.Current(), Valor(500));
    esperados.erase(Valor(7));
    esperados.insert(Valor(500));

    std::set<THashTable::Word> vistos;
    // Each value must appear exactly once, with the replaced Valor(7) gone; once Next runs out,
    // Current is nullptr too.
    for (auto v = tabla.First(); v != nullptr; v = tabla.Next())
        EXPECT_TRUE(vistos.insert(v).second);
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(tabla.Current(), nullptr);

    tabla.Clear();
    EXPECT_EQ(tabla.Count(), 0);
    EXPECT_EQ(tabla.Get(7000), nullptr);
    EXPECT_EQ(tabla.First(), nullptr);
}

TEST(HashTable, CapacidadNoValida)
{
    THashTable tabla;
    for (std::int64_t k = 0; k < 100; ++k)
        tabla.Insert(k, Valor(k));
    EXPECT_EQ(Mensaje([&] { tabla.SetCapacity(125); }), "Invalid capacity");  // 125 x 0.8 = 100 keys
    // 126 × 0.8 = 100.8 leaves room for the 100 keys, so the capacity changes and every key is
    // still found afterwards.
    tabla.SetCapacity(126);
    EXPECT_EQ(tabla.Capacity(), 126);
    for (std::int64_t k = 0; k < 100; ++k)
        ASSERT_EQ(tabla.Get(k), Valor(k));
    EXPECT_EQ(Mensaje([&] { tabla.SetCapacity(THashTable::kMaxCapacity + 1); }), "Invalid capacity");
    EXPECT_EQ(Mensaje([&] { tabla.SetCapacity(std::numeric_limits<std::int64_t>::max()); }), "Invalid capacity");

    THashTable vacia;
    EXPECT_EQ(Mensaje([&] { vacia.SetCapacity(0); }), "Invalid capacity");
    EXPECT_EQ(Mensaje([&] { vacia.SetCapacity(-4); }), "Invalid capacity");
    // A capacity of 1 is accepted; the two inserts that follow make the table grow and keep both
    // keys.
    vacia.SetCapacity(1);
    vacia.Insert(5, Valor(5));
    vacia.Insert(6, Valor(6));
    EXPECT_EQ(vacia.Get(5), Valor(5));
    EXPECT_EQ(vacia.Get(6), Valor(6));
}

// Keys that 32-bit arithmetic would fold onto each other stay apart.
TEST(HashTable, ClavesCercaDeLosLimites)
{
    const THashTable::Key maximo = std::numeric_limits<THashTable::Key>::max();
    // Each pair differs only above bit 31 or at the top of the range; hashing must still give a
    // slot in [0, Capacity()).
    const std::vector<THashTable::Key> claves{0, 1, std::int64_t{1} << 32, (std::int64_t{1} << 32) + 1,
                                              std::int64_t{1} << 53, (std::int64_t{1} << 53) + 1,
                                              maximo - 1, maximo};
    THashTable tabla;
    for (std::size_t i = 0; i < claves.size(); ++i)
        tabla.Insert(claves[i], Valor(static_cast<std::int64_t>(i)));
    for (std::size_t i = 0; i < claves.size(); ++i) {
        EXPECT_GE(tabla.Hash(claves[i]), 0);
        EXPECT_LT(tabla.Hash(claves[i]), tabla.Capacity());
        EXPECT_EQ(tabla.Get(claves[i]), Valor(static_cast<std::int64_t>(i))) << claves[i];
    }
}

TEST(StringTable, TextosConElMismoHashSeEncuentranCadaUno)
{
    // Two different two-byte texts that contain a zero byte; the assert makes sure they really
    // share a hash before the table is tested.
    const std::string uno("\x01\x00", 2);
    const std::string otro("\x00\x83", 2);
    ASSERT_EQ(TStringTable::HashOf(uno), TStringTable::HashOf(otro));

    TStringTable tabla;
    tabla.Add("Tx", Valor(1));
    tabla.Add(uno, Valor(2));
    tabla.Add(otro, Valor(3));
    TStringTable::Node *nodo = nullptr;
    ASSERT_TRUE(tabla.Find(otro, nodo));
    EXPECT_EQ(nodo->text, otro);
    EXPECT_EQ(nodo->value, Valor(3));
    EXPECT_EQ(tabla.Value(uno), Valor(2));
    EXPECT_EQ(tabla.Value("Tx"), Valor(1));
    EXPECT_EQ(tabla.Value("tx"), nullptr);
    // A failed Find also sets nodo to nullptr.
    EXPECT_FALSE(tabla.Find("", nodo));
    EXPECT_EQ(nodo, nullptr);
}

TEST(StringTable, UnTextoCuyoHashEsElMenorEnteroSeGuarda)
{
    // 131-based hash of "yccGcgv" is -2^31 in 32 bits: its absolute value
    // needs 64.
    EXPECT_EQ(TStringTable::HashOf("yccGcgv"), std::int64_t{2147483648});
    TStringTable tabla;
    tabla.Add("yccGcgv", Valor(1));
    EXPECT_EQ(tabla.Value("yccGcgv"), Valor(1));
}

TEST(StringTable, ElMismoTextoDosVecesDevuelveElPrimero)
{
    TStringTable tabla;
    tabla.Add("campo", Valor(1));
    tabla.Add("campo", Valor(2));
    // Adding the same text twice stores two nodes, and Value returns the one added first.
    EXPECT_EQ(tabla.Count(), 2);
    EXPECT_EQ(tabla.Value("campo"), Valor(1));
}

TEST(StringTable, CreceConservandoLosNodos)
{
    TStringTable tabla;
    for (int i = 0; i < 1000; ++i)
        tabla.Add("im" + std::to_string(i), Valor(i));
    // After 1000 adds, every text still maps to its own value, and the table works again once it
    // is cleared.
    EXPECT_EQ(tabla.Capacity(), 2048);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(tabla.Value("im" + std::to_string(i)), Valor(i));
    tabla.Clear();
    EXPECT_EQ(tabla.Value("im1"), nullptr);
    tabla.Add("im1", Valor(7));
    EXPECT_EQ(tabla.Value("im1"), Valor(7));
}

TEST(HashObj, NombresAObjetosSinPoseerlos)
{
    TNombre a("a"), b("b");
    THashObj indice;
    // The index stores the addresses of a and b, which the test owns, and Obtener gives back those
    // same pointers.
    indice.Poner("campo1", &a);
    indice.Poner("campo2", &b);
    EXPECT_EQ(indice.Obtener("campo1"), &a);
    EXPECT_EQ(indice.Obtener("campo2"), &b);
    EXPECT_EQ(indice.Obtener("campo3"), nullptr);
}

TEST(HashObj, ReservarSoloCrece)
{
    THashObj indice;
    // Reservar never shrinks: a request below the current 256 is ignored, a larger one sets the
    // exact capacity, and a later smaller one leaves 1000.
    indice.Reservar(100);
    EXPECT_EQ(indice.Capacidad(), 256);
    indice.Reservar(1000);
    EXPECT_EQ(indice.Capacidad(), 1000);
    indice.Reservar(500);
    EXPECT_EQ(indice.Capacidad(), 1000);
}
