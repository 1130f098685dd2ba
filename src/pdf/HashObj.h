#pragma once

#include "pdf/HashTables.h"

#include <string_view>

class TObjetoPDF;

// A name index over objects that live elsewhere: it never frees them.
class THashObj {
public:
    void Poner(std::string_view nombre, TObjetoPDF *objeto);
    TObjetoPDF *Obtener(std::string_view nombre);
    // Room for n keys; a smaller n than what the table already has changes nothing.
    void Reservar(std::int64_t n);
    // Forgets every name.
    void Vaciar() { tabla_.Clear(); }

    std::int64_t Cuenta() const { return tabla_.Count(); }
    std::int64_t Capacidad() const { return tabla_.Capacity(); }

private:
    TStringTable tabla_;
};
