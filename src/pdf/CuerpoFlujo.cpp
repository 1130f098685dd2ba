#include "pdf/CuerpoFlujo.h"

#include "pdf/ArchivoFuente.h"
#include "pdf/UtilPDF.h"

namespace {

class CuerpoMemoria : public CuerpoFlujo {
public:
    explicit CuerpoMemoria(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Longitud() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::string Bytes() const override { return bytes_; }
    void Escribir(SalidaPDF &salida) const override { CopiarFlujoPDF(bytes_, salida); }

private:
    std::string bytes_;
};

class CuerpoArchivo : public CuerpoFlujo {
public:
    CuerpoArchivo(std::shared_ptr<ArchivoFuente> archivo, std::int64_t desplazamiento, std::int64_t longitud)
        : archivo_(std::move(archivo)), desplazamiento_(desplazamiento), longitud_(longitud)
    {
    }

    std::int64_t Longitud() const override { return longitud_; }
    std::string Bytes() const override
    {
        std::string bytes(static_cast<std::size_t>(longitud_), '\0');
        archivo_->LeerEn(desplazamiento_, reinterpret_cast<unsigned char *>(bytes.data()), longitud_);
        return bytes;
    }
    void Escribir(SalidaPDF &salida) const override { archivo_->CopiarA(desplazamiento_, longitud_, salida); }

private:
    std::shared_ptr<ArchivoFuente> archivo_;
    std::int64_t desplazamiento_;
    std::int64_t longitud_;
};

} // namespace

CuerpoFlujo::~CuerpoFlujo() = default;

std::shared_ptr<const CuerpoFlujo> CuerpoFlujo::EnMemoria(std::string bytes)
{
    return std::make_shared<CuerpoMemoria>(std::move(bytes));
}

std::shared_ptr<const CuerpoFlujo> CuerpoFlujo::EnArchivo(std::shared_ptr<ArchivoFuente> archivo,
                                                          std::int64_t desplazamiento, std::int64_t longitud)
{
    return std::make_shared<CuerpoArchivo>(std::move(archivo), desplazamiento, longitud);
}
