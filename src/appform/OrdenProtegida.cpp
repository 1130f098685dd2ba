/*
 * FalloDe runs an order and answers the text of any Excepcion or std::exception it raised, or
 * nothing when it raised none. EjecutarProtegido shows that text as an error.
 */
#include "appform/OrdenProtegida.h"

#include "data/Excepcion.h"
#include "platform/ServicioMensajes.h"

std::optional<QString> FalloDe(const std::function<void()> &orden)
{
    try {
        orden();
    } catch (const Excepcion &e) {
        return e.mensaje();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return std::nullopt;
}

void EjecutarProtegido(QWidget *ventana, const std::function<void()> &orden)
{
    if (const std::optional<QString> fallo = FalloDe(orden))
        platform::error(ventana, *fallo);
}
