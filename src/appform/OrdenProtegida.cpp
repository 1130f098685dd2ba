#include "appform/OrdenProtegida.h"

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

void EjecutarProtegido(QWidget *ventana, const std::function<void()> &orden)
{
    if (const std::optional<QString> fallo = FalloDe(orden))
        platform::error(ventana, *fallo);
}
