#include "platform/ProcesoPrograma.h"

#include <csignal>
#include <sys/stat.h>

namespace platform {

void PrepararProceso()
{
    ::umask(077);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace platform
