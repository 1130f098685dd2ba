#include "platform/MemoriaFisica.h"

#include <unistd.h>

namespace platform {

float MemoriaFisicaKB()
{
    const long paginas = sysconf(_SC_PHYS_PAGES);
    const long tamano = sysconf(_SC_PAGE_SIZE);
    if (paginas <= 0 || tamano <= 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(paginas) * static_cast<double>(tamano) / 1024.0);
}

} // namespace platform
