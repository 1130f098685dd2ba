#include "pdf/CanalMemoria.h"

TCanalMemoria::TCanalMemoria(std::string_view datos) : TCanal({})
{
    const auto tamano = static_cast<std::int64_t>(datos.size());
    PonerTamano(tamano);
    PonerVentana(reinterpret_cast<const unsigned char *>(datos.data()), 0, tamano);
}
