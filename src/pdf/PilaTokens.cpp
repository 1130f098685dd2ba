/*
 * Removes the oldest look-ahead token, or all of them, and clears each freed slot.
 */
#include "pdf/PilaTokens.h"

#include <utility>

void TPilaTokens::Sacar(TToken &destino)
{
    TToken &origen = Antiguo(0);
    destino.tipo = origen.tipo;
    // Swapping moves the text and stream buffers without copying them; the slot gets destino's old
    // ones before Limpiar is called on it.
    destino.texto.swap(origen.texto);
    destino.valor = origen.valor;
    destino.valor2 = origen.valor2;
    destino.flujo.swap(origen.flujo);
    destino.desplazamiento = origen.desplazamiento;
    origen.Limpiar();
    lectura_ = (lectura_ + 1) % kCapacidad;
    --cuenta_;
}

void TPilaTokens::Vaciar()
{
    for (TToken &token : tokens_)
        token.Limpiar();
    escritura_ = lectura_ = cuenta_ = 0;
}
