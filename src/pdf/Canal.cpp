/*
 * Base channel whose reads copy from a window of bytes set by PonerVentana, with the position kept
 * as an offset checked against tamano_. A read outside the window goes through Asegurar, which
 * throws TEEof at the end and otherwise calls Cargar. The base Cargar only fails, so here the
 * window must cover the whole input.
 */
#include "pdf/Canal.h"

#include "pdf/CuerpoFlujo.h"
#include "pdf/EEof.h"

#include <algorithm>
#include <cstring>

TCanal::TCanal(std::string archivo) : archivo_(std::move(archivo)) {}

TCanal::~TCanal() = default;

void TCanal::PonerVentana(const unsigned char *datos, std::int64_t inicio, std::int64_t fin)
{
    ventana_ = datos;
    inicioVentana_ = inicio;
    finVentana_ = fin;
}

void TCanal::Cargar(std::int64_t desplazamiento, bool)
{
    // A channel whose window is its whole input never needs another one.
    throw ExcepcionPDF("Desplazamiento fuera del archivo: " + std::to_string(desplazamiento) + ".", archivo_,
                       desplazamiento);
}

void TCanal::Asegurar(std::int64_t desplazamiento)
{
    if (desplazamiento >= tamano_)
        FinAlcanzado();
    Cargar(desplazamiento, desplazamiento < inicioVentana_);
}

void TCanal::Posicionar(std::int64_t desplazamiento)
{
    if (desplazamiento < 0 || desplazamiento > tamano_)
        throw ExcepcionPDF("Desplazamiento fuera del archivo: " + std::to_string(desplazamiento) + ".",
                           archivo_, desplazamiento);
    // tamano_ itself is allowed: it is the position just past the last byte, where the next read
    // meets the end.
    posicion_ = desplazamiento;
}

void TCanal::PosicionarDesdeFinal(std::int64_t desplazamiento)
{
    if (desplazamiento > 0 || desplazamiento < -tamano_)
        throw ExcepcionPDF("Desplazamiento fuera del archivo: " + std::to_string(desplazamiento) +
                               " desde el final.",
                           archivo_, tamano_);
    // Offsets run from -tamano_ to 0: 0 places the position at the end, and -tamano_ at the start.
    posicion_ = tamano_ + desplazamiento;
}

void TCanal::FinAlcanzado() const
{
    throw TEEof("Fin de fichero alcanzado.", archivo_, posicion_);
}

std::string TCanal::LeerCadena()
{
    std::string cadena;
    // Called after the opening '('. Depth counts nested parentheses, and a backslash takes the
    // next byte as is. So "a(b)\)c)" is read whole and returned with its final ')' but without the
    // opening one.
    std::int64_t profundidad = 1;
    for (;;) {
        const unsigned char c = LeerCaracter();
        cadena.push_back(static_cast<char>(c));
        if (c == '\\') {
            cadena.push_back(static_cast<char>(LeerCaracter()));
        } else if (c == '(') {
            ++profundidad;
        } else if (c == ')' && --profundidad == 0) {
            return cadena;
        }
    }
}

std::string TCanal::LeerBloque(std::int64_t n)
{
    // The whole length is checked before copying, so a short input fails at once; n = 0 gives an
    // empty block.
    if (n < 0 || n > tamano_ - posicion_)
        throw ExcepcionPDF("No se han podido leer " + std::to_string(n) + " bytes del Stream.", archivo_,
                           posicion_);
    std::string bloque(static_cast<std::size_t>(n), '\0');
    std::int64_t copiados = 0;
    while (copiados < n) {
        if (posicion_ < inicioVentana_ || posicion_ >= finVentana_)
            Asegurar(posicion_);
        const std::int64_t parte = std::min(n - copiados, finVentana_ - posicion_);
        std::memcpy(bloque.data() + copiados, ventana_ + (posicion_ - inicioVentana_),
                    static_cast<std::size_t>(parte));
        copiados += parte;
        posicion_ += parte;
    }
    return bloque;
}

std::shared_ptr<const CuerpoFlujo> TCanal::LeerCuerpo(std::int64_t n)
{
    return CuerpoFlujo::EnMemoria(LeerBloque(n));
}
