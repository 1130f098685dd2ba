/*
 * Joins the platform's program folder with the applications folder's relative name.
 */
#include "data/ParametrosPrograma.h"

#include "platform/CarpetaPrograma.h"

namespace ParametrosPrograma {

QString RutaSolicituds()
{
    return platform::carpetaPrograma() + DirSolicituds();
}

} // namespace ParametrosPrograma
