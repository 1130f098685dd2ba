#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The bytes the lexer reads, with a read position. The whole input is one
// block in memory (a mapped file or a caller's buffer), so the lexer reads
// byte by byte without a call into the system per byte.
class TCanal {
public:
    virtual ~TCanal();
    TCanal(const TCanal &) = delete;
    TCanal &operator=(const TCanal &) = delete;

    // Offsets outside the input fail; the end itself is a valid position.
    void Posicionar(std::int64_t desplazamiento);
    // Negative values go back from the end.
    void PosicionarDesdeFinal(std::int64_t desplazamiento);
    std::int64_t Posicion() const { return posicion_; }
    std::int64_t Tamano() const { return tamano_; }
    bool Fin() const { return posicion_ >= tamano_; }

    unsigned char LeerCaracter()
    {
        if (posicion_ >= tamano_)
            FinAlcanzado();
        return datos_[posicion_++];
    }
    unsigned char SiguienteCaracter() { return LeerCaracter(); }
    // The byte at an offset without moving, or -1 outside the input.
    int Mirar(std::int64_t desplazamiento) const
    {
        return desplazamiento >= 0 && desplazamiento < tamano_ ? datos_[desplazamiento] : -1;
    }

    // The rest of a literal string whose "(" has just been read, up to and
    // including its balancing ")". A backslash always takes the byte after
    // it with it, so "\\)" is an escaped backslash and a real ")".
    std::string LeerCadena();
    // The next n bytes; fails without reading when fewer remain.
    virtual std::string LeerBloque(std::int64_t n);

    // The name given in error messages (the file name, or empty).
    const std::string &Archivo() const { return archivo_; }

protected:
    explicit TCanal(std::string archivo);
    void Asignar(const unsigned char *datos, std::int64_t tamano);

private:
    [[noreturn]] void FinAlcanzado() const;

    const unsigned char *datos_ = nullptr;
    std::int64_t tamano_ = 0;
    std::int64_t posicion_ = 0;
    std::string archivo_;
};
