#include "pdf/ExcepcionPDF.h"

#include <utility>

ExcepcionPDF::ExcepcionPDF(const std::string &mensaje, std::string archivo,
                           std::int64_t desplazamiento)
    : std::runtime_error(mensaje), archivo_(std::move(archivo)), desplazamiento_(desplazamiento)
{
}

ExcepcionPDF ExcepcionPDF::Anteponer(const std::string &prefijo) const
{
    return ExcepcionPDF(prefijo + what(), archivo_, desplazamiento_);
}
