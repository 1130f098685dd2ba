#include "pdf/CanalMemoria.h"

TCanalMemoria::TCanalMemoria(std::string_view datos) : TCanal({})
{
    Asignar(reinterpret_cast<const unsigned char *>(datos.data()), static_cast<std::int64_t>(datos.size()));
}
