#include "pdf/CanalArchivo.h"

#include "pdf/ArchivoFuente.h"
#include "pdf/CuerpoFlujo.h"

#include <algorithm>

namespace {

constexpr std::int64_t kVentana = std::int64_t{256} << 10;

} // namespace

TCanalArchivo::TCanalArchivo(const std::string &archivo)
    : TCanal(archivo), archivo_(std::make_shared<ArchivoFuente>(archivo))
{
    PonerTamano(archivo_->Tamano());
    ventana_.resize(static_cast<std::size_t>(std::min(kVentana, archivo_->Tamano())));
}

TCanalArchivo::~TCanalArchivo() = default;

void TCanalArchivo::Cargar(std::int64_t desplazamiento, bool atras)
{
    const auto capacidad = static_cast<std::int64_t>(ventana_.size());
    std::int64_t inicio = atras ? std::max<std::int64_t>(0, desplazamiento - capacidad + 1) : desplazamiento;
    inicio = std::min(inicio, Tamano() - capacidad);
    archivo_->LeerEn(inicio, ventana_.data(), capacidad);
    PonerVentana(ventana_.data(), inicio, inicio + capacidad);
}

std::shared_ptr<const CuerpoFlujo> TCanalArchivo::LeerCuerpo(std::int64_t n)
{
    if (n < 0 || n > Tamano() - Posicion())
        return TCanal::LeerCuerpo(n);  // which fails as a short read does
    auto cuerpo = CuerpoFlujo::EnArchivo(archivo_, Posicion(), n);
    Posicionar(Posicion() + n);
    return cuerpo;
}
