#pragma once

#include "pdf/Token.h"

#include <array>

// The lexer's look-ahead: a ring of three tokens, enough to see "N G R".
class TPilaTokens {
public:
    static constexpr int kCapacidad = 3;

    int Cuenta() const { return cuenta_; }
    bool Vacia() const { return cuenta_ == 0; }
    // The i-th oldest held token (0 is the oldest).
    TToken &Antiguo(int i) { return tokens_[static_cast<std::size_t>((lectura_ + i) % kCapacidad)]; }
    // The slot the next token is scanned into; Reservar() makes it count.
    TToken &Libre() { return tokens_[static_cast<std::size_t>(escritura_)]; }
    void Reservar()
    {
        escritura_ = (escritura_ + 1) % kCapacidad;
        ++cuenta_;
    }
    // Moves the oldest token out.
    void Sacar(TToken &destino);
    void Vaciar();

private:
    std::array<TToken, kCapacidad> tokens_;
    int escritura_ = 0;
    int lectura_ = 0;
    int cuenta_ = 0;
};
