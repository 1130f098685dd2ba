#pragma once

#include "pdf/ObjetoPDF.h"

#include <cstdint>
#include <memory>

// An entry of the cross-reference table: where an indirect object sits in
// the file, its number and generation, "n" (in use) or "f" (free), and the
// object itself, which the entry owns.
class TReferencia : public TObjetoPDF {
public:
    TReferencia(std::int64_t desplazamiento, std::int64_t numero, std::int64_t generacion, char tipo);
    ~TReferencia() override;

    std::int64_t Desplazamiento() const { return desplazamiento_; }
    std::int64_t Numero() const { return numero_; }
    std::int64_t Generacion() const { return generacion_; }
    char Tipo() const { return tipo_; }
    bool EsLibre() const { return tipo_ == 'f'; }

    TObjetoPDF *Objeto() const { return objeto_.get(); }
    void PonerObjeto(std::unique_ptr<TObjetoPDF> objeto);
    std::unique_ptr<TObjetoPDF> QuitarObjeto();

    // Writes "N G obj", the object and "endobj", taking the offset where it starts.
    void EscribirObjeto(SalidaPDF &salida);
    void VolcarObjeto(SalidaPDF &salida) const;

    // The 20-byte cross-reference line.
    void Imprimir(SalidaPDF &salida) const override;
    // The same four fields, without the object.
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const override;
    std::unique_ptr<TReferencia> CopiarEntrada() const;

private:
    friend class TTablaRefCru;

    // A generation never exceeds 65535: the narrower field, beside the type,
    // takes an entry from 48 bytes to 40, one heap block size smaller.
    std::int64_t desplazamiento_;
    std::int64_t numero_;
    std::int32_t generacion_;
    char tipo_;
    std::unique_ptr<TObjetoPDF> objeto_;
};
