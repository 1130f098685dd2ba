#include "pdf/Canal.h"

#include "pdf/EEof.h"

#include <cstring>

TCanal::TCanal(std::string archivo) : archivo_(std::move(archivo)) {}

TCanal::~TCanal() = default;

void TCanal::Asignar(const unsigned char *datos, std::int64_t tamano)
{
    datos_ = datos;
    tamano_ = tamano;
    posicion_ = 0;
}

void TCanal::Posicionar(std::int64_t desplazamiento)
{
    if (desplazamiento < 0 || desplazamiento > tamano_)
        throw ExcepcionPDF("Desplazamiento fuera del archivo: " + std::to_string(desplazamiento) + ".",
                           archivo_, desplazamiento);
    posicion_ = desplazamiento;
}

void TCanal::PosicionarDesdeFinal(std::int64_t desplazamiento)
{
    if (desplazamiento > 0 || desplazamiento < -tamano_)
        throw ExcepcionPDF("Desplazamiento fuera del archivo: " + std::to_string(desplazamiento) +
                               " desde el final.",
                           archivo_, tamano_);
    posicion_ = tamano_ + desplazamiento;
}

void TCanal::FinAlcanzado() const
{
    throw TEEof("Fin de fichero alcanzado.", archivo_, posicion_);
}

std::string TCanal::LeerCadena()
{
    const std::int64_t inicio = posicion_;
    std::int64_t profundidad = 1;
    std::int64_t i = posicion_;
    while (i < tamano_) {
        const unsigned char c = datos_[i++];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++profundidad;
        } else if (c == ')' && --profundidad == 0) {
            posicion_ = i;
            return std::string(reinterpret_cast<const char *>(datos_ + inicio),
                               static_cast<std::size_t>(i - inicio));
        }
    }
    posicion_ = tamano_;
    FinAlcanzado();
}

std::string TCanal::LeerBloque(std::int64_t n)
{
    if (n < 0 || n > tamano_ - posicion_)
        throw ExcepcionPDF("No se han podido leer " + std::to_string(n) + " bytes del Stream.", archivo_,
                           posicion_);
    std::string bloque(reinterpret_cast<const char *>(datos_ + posicion_), static_cast<std::size_t>(n));
    posicion_ += n;
    return bloque;
}
