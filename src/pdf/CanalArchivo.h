#pragma once

#include "pdf/Canal.h"

#include <memory>
#include <string>
#include <vector>

class ArchivoFuente;

// A channel over a file opened read-only, read in blocks into a window.
// The file is not mapped: a file cut short by another program while it is
// read gives a reading error, not a fault of the process. Stream bodies are
// not read: they stay in the file, which they keep open.
class TCanalArchivo : public TCanal {
public:
    explicit TCanalArchivo(const std::string &archivo);
    ~TCanalArchivo() override;

    std::shared_ptr<const CuerpoFlujo> LeerCuerpo(std::int64_t n) override;

protected:
    void Cargar(std::int64_t desplazamiento, bool atras) override;

private:
    std::shared_ptr<ArchivoFuente> archivo_;
    std::vector<unsigned char> ventana_;
};
