#pragma once

#include "pdf/Canal.h"

#include <string>
#include <vector>

// A channel over a file opened read-only, read in blocks into a window.
// The file is not mapped: a file cut short by another program while it is
// read gives a reading error, not a fault of the process.
class TCanalArchivo : public TCanal {
public:
    explicit TCanalArchivo(const std::string &archivo);
    ~TCanalArchivo() override;

    // Large stream bodies go from the file straight into their buffer.
    std::string LeerBloque(std::int64_t n) override;

protected:
    void Cargar(std::int64_t desplazamiento, bool atras) override;

private:
    [[noreturn]] void FalloSistema(const std::string &que) const;
    // Reads n bytes at an offset; fails unless all of them arrive.
    void LeerEn(std::int64_t desplazamiento, unsigned char *destino, std::int64_t n);

    int descriptor_ = -1;
    std::vector<unsigned char> ventana_;
};
