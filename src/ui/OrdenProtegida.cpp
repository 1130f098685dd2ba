#include "ui/OrdenProtegida.h"

#include "data/Excepcion.h"
#include "platformui/ServicioMensajes.h"

std::optional<QString> FalloDe(const std::function<void()> &orden)
{
    try {
        orden();
    } catch (const std::exception &e) {
        return TextoDeExcepcion(e);
    }
    return std::nullopt;
}

bool EjecutarProtegido(QWidget *ventana, const std::function<void()> &orden)
{
    const std::optional<QString> fallo = FalloDe(orden);
    if (fallo)
        platform::error(ventana, *fallo);
    return !fallo;
}
