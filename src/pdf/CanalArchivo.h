#pragma once

#include "pdf/Canal.h"

#include <string>
#include <vector>

// A channel over a file opened read-only, mapped into memory when the system
// allows it and read whole otherwise (pipes, special files).
class TCanalArchivo : public TCanal {
public:
    explicit TCanalArchivo(const std::string &archivo);
    ~TCanalArchivo() override;

    // Large stream bodies are read from the file into their buffer rather
    // than through the mapping, so their pages are not held twice.
    std::string LeerBloque(std::int64_t n) override;

private:
    [[noreturn]] void FalloSistema(const std::string &que) const;

    int descriptor_ = -1;
    void *mapa_ = nullptr;
    std::size_t tamanoMapa_ = 0;
    std::vector<unsigned char> copia_;
};
