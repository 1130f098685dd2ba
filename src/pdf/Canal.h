#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The bytes the lexer reads, with a read position. Bytes are served from a
// window in memory (the whole input for a memory channel, a block of the
// file for a file channel), so reading goes byte by byte without a call into
// the system per byte.
class CuerpoFlujo;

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
        if (posicion_ < inicioVentana_ || posicion_ >= finVentana_)
            Asegurar(posicion_);
        return ventana_[posicion_++ - inicioVentana_];
    }
    unsigned char SiguienteCaracter() { return LeerCaracter(); }
    // The byte at an offset without moving, or -1 outside the input.
    int Mirar(std::int64_t desplazamiento)
    {
        if (desplazamiento < 0 || desplazamiento >= tamano_)
            return -1;
        if (desplazamiento < inicioVentana_ || desplazamiento >= finVentana_)
            Asegurar(desplazamiento);
        return ventana_[desplazamiento - inicioVentana_];
    }

    // The rest of a literal string whose "(" has just been read, up to and
    // including its balancing ")". A backslash always takes the byte after
    // it with it, so "\\)" is an escaped backslash and a real ")".
    std::string LeerCadena();
    // The next n bytes; fails without reading when fewer remain.
    std::string LeerBloque(std::int64_t n);
    // The body of a stream: the next n bytes, in memory or left where they
    // are; fails like LeerBloque.
    virtual std::shared_ptr<const CuerpoFlujo> LeerCuerpo(std::int64_t n);

    // The name given in error messages (the file name, or empty).
    const std::string &Archivo() const { return archivo_; }

protected:
    explicit TCanal(std::string archivo);
    void PonerTamano(std::int64_t tamano) { tamano_ = tamano; }
    void PonerVentana(const unsigned char *datos, std::int64_t inicio, std::int64_t fin);
    // Makes the window hold the byte at desplazamiento (within the input).
    // atras: the reading goes backwards, so the window should end there.
    virtual void Cargar(std::int64_t desplazamiento, bool atras);

private:
    void Asegurar(std::int64_t desplazamiento);
    [[noreturn]] void FinAlcanzado() const;

    const unsigned char *ventana_ = nullptr;
    std::int64_t inicioVentana_ = 0;
    std::int64_t finVentana_ = 0;
    std::int64_t tamano_ = 0;
    std::int64_t posicion_ = 0;
    std::string archivo_;
};
