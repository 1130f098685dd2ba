#pragma once

#include "pdf/Token.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class TALexPDF;
class TDiccionario;
class TListaObj;
class TObjetoPDF;
class TPDF;
class TReferencia;
class TTablaRefCru;
class TTrailer;

// The parser: reads a classic PDF (header, indirect objects, cross-reference
// sections linked through /Prev, trailer, startxref) into a document. Stream
// data stays encoded; cross-reference streams are refused.
class TSemPDF {
public:
    // Modes of reading: renumber the objects from 1, or keep the file's numbers.
    static constexpr int kModoRenumerar = 0;
    static constexpr int kModoConservar = 1;

    TSemPDF();
    ~TSemPDF();
    TSemPDF(const TSemPDF &) = delete;
    TSemPDF &operator=(const TSemPDF &) = delete;

    std::unique_ptr<TPDF> LeerArchivo(const std::string &archivo, int modo);
    // The bytes stay the caller's; they are only read during the call.
    std::unique_ptr<TPDF> LeerFlujo(std::string_view datos, int modo);

private:
    std::unique_ptr<TPDF> LeerDocumento(int modo);
    // Drops the state of a reading, however it ended.
    void Limpiar();
    void LeerVersion();
    void LeerTablaPrimera();
    void LeerSubsecciones();
    void LeerTrailer();
    void LeerTablasAnteriores();
    std::int64_t LeerTablaRef(std::int64_t desplazamiento);
    void EnlazarReferencias(TObjetoPDF &valor);
    void EnlazarLista(TListaObj &lista);
    void LeerObjetos();
    std::unique_ptr<TObjetoPDF> LeerObjetoIndirecto(TReferencia &entrada);
    // "N G obj" of the entry's object, checked against the entry.
    void LeerCabeceraObjeto(const TReferencia &entrada);
    std::unique_ptr<TObjetoPDF> LeerObjeto(int profundidad);
    // admiteStream: the dictionary is an indirect object's own value, the
    // one place where a stream body may follow.
    std::unique_ptr<TObjetoPDF> LeerDiccionario(int profundidad, bool admiteStream);
    std::unique_ptr<TObjetoPDF> LeerVector(int profundidad);
    std::unique_ptr<TObjetoPDF> LeerReferencia();
    std::int64_t LongitudStream(const TObjetoPDF *valor);
    std::int64_t ObtenerLongitud(TReferencia &entrada);
    // Refuses a document whose cross-references are a stream (the one at
    // desplazamiento): an ExcepcionFormatoCifradoPDF when it is enciphered,
    // else an ExcepcionFormatoPDF.
    [[noreturn]] void RechazarFlujoDeReferencias(std::int64_t desplazamiento, bool cifrado);
    // The newest trailer read names /Encrypt.
    bool TrailerCifrado() const;
    // An object number stands where a cross-reference section was expected:
    // refuses the document as one of cross-reference streams when that
    // object is one, else as unreadable.
    [[noreturn]] void RechazarObjetoEnLugarDeTabla();
    // From the current "<<" to its ">>", calls alClave with every key of that
    // dictionary (not a name that is a value, nor those of arrays and
    // dictionaries inside it). alClave may read the key's value itself, when
    // it is one token, and answers whether it did.
    void RecorrerClaves(const std::function<bool(const std::string &)> &alClave);

    // The name's text, shared with the names of the same text read before.
    std::shared_ptr<const std::string> Nombre(std::string texto);
    void Tomar();
    void Esperar(TipoToken tipo, const char *mensaje);
    void Exigir(TipoToken tipo, const char *mensaje);
    // The token's number as an integer within [minimo, maximo].
    std::int64_t Entero(std::int64_t minimo, std::int64_t maximo, const char *mensaje);
    [[noreturn]] void Error(const std::string &mensaje);

    std::unique_ptr<TALexPDF> lexico_;
    std::string version_;
    std::unique_ptr<TTablaRefCru> tabla_;
    std::unique_ptr<TTrailer> trailer_;
    bool referenciasNoEnlazadas_ = false;
    TToken actual_;
    // For each object number a newer section lists as free, the highest
    // generation it gives: older entries of that number up to that
    // generation were deleted and do not come back. Entries in use are
    // decided per number and generation by the table, newest first.
    std::unordered_map<std::int64_t, std::int64_t> libres_;
    // The texts of the names read so far, each held once; a key views the
    // text it maps to.
    std::unordered_map<std::string_view, std::shared_ptr<const std::string>> nombres_;
};
