#pragma once

#include "pdf/Canal.h"
#include "pdf/EstadoAlexPDF.h"
#include "pdf/PilaTokens.h"
#include "pdf/Token.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The lexer: turns the bytes of a channel into tokens. In its usual mode it
// looks ahead up to two tokens to join "N G R" into one reference token; in
// direct mode (after Saltar) it hands out tokens one by one.
class TALexPDF {
public:
    // Over a file (TCanalArchivo) or over bytes that stay the caller's
    // (TCanalMemoria); the lexer owns the channel.
    explicit TALexPDF(std::unique_ptr<TCanal> canal);
    ~TALexPDF();
    TALexPDF(const TALexPDF &) = delete;
    TALexPDF &operator=(const TALexPDF &) = delete;

    // Starts afresh at an offset: look-ahead dropped, modes off.
    void Reiniciar(std::int64_t desplazamiento);
    // Remembers where it is, moves to an offset in direct mode; Volver comes back.
    void Saltar(std::int64_t desplazamiento);
    void Volver();

    void Siguiente(TToken &token);
    void SiguienteDirecto(TToken &token);
    void SiguienteConReferencia(TToken &token);

    // The offset written after "startxref" at the end of the input.
    std::int64_t LeerDesplazamientoFinal();
    std::int64_t Posicion() const { return canal_->Posicion(); }
    std::int64_t Tamano() const { return canal_->Tamano(); }
    const std::string &Archivo() const { return canal_->Archivo(); }

    void PonerModoComentario(bool activo) { modoComentario_ = activo; }
    // Length of the body of the next "stream" keyword; -1 when its
    // dictionary gave none, which makes that keyword fail.
    void PonerLongitudStream(std::int64_t longitud) { longitudStream_ = longitud; }
    // Whether the next token (after blanks and comments) is the keyword
    // "stream"; reads nothing.
    bool SigueStream() const;

    // Fails with "Error en desplazamiento: N. " + mensaje.
    [[noreturn]] void Error(const std::string &mensaje) const;
    [[noreturn]] void ErrorEn(std::int64_t desplazamiento, const std::string &mensaje) const;

private:
    void Escanear(TToken &token);
    int Leer();
    int LeerOFin();
    void EscanearPalabra(TToken &token);
    void EscanearNumero(TToken &token);
    void EscanearNombre(TToken &token);
    void EscanearHexadecimal(TToken &token);
    void EscanearComentario(TToken &token);
    void LeerCuerpoStream(TToken &token);
    bool AnilloPideMas();

    TPilaTokens anillo_;
    std::unique_ptr<TCanal> canal_;
    bool retenido_ = false;
    // The byte under consideration; -1 once the input has ended.
    int actual_ = ' ';
    bool modoDirecto_ = false;
    TEstadoAlexPDF estado_;
    bool modoComentario_ = false;
    std::int64_t longitudStream_ = -1;
};
