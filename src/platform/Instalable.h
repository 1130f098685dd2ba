#pragma once

#include <memory>
#include <utility>

namespace platform {

// The one implementation of a replaceable service the program uses: the
// standard one, made on first use, unless a test installed another. Use it
// from the service's own .cpp only, so that the instance lives in one place.
template <class Servicio, class Estandar>
class Instalable {
public:
    static Servicio &instancia()
    {
        auto &servicio = actual();
        if (!servicio)
            servicio = std::make_unique<Estandar>();
        return *servicio;
    }

    // Installs `servicio` and answers the one it replaces.
    static std::unique_ptr<Servicio> instalar(std::unique_ptr<Servicio> servicio)
    {
        return std::exchange(actual(), std::move(servicio));
    }

private:
    static std::unique_ptr<Servicio> &actual()
    {
        static std::unique_ptr<Servicio> servicio;
        return servicio;
    }
};

} // namespace platform
