#pragma once

#include <memory>

class SalidaPDF;
class TTablaRefCru;

// A PDF value. Every value writes itself in PDF syntax, one token per line,
// copies itself into another document's cross-reference table and writes a
// debug dump. Values own what they hold, except references.
class TObjetoPDF {
public:
    TObjetoPDF() = default;
    virtual ~TObjetoPDF();
    TObjetoPDF(const TObjetoPDF &) = delete;
    TObjetoPDF &operator=(const TObjetoPDF &) = delete;

    virtual void Imprimir(SalidaPDF &salida) const = 0;
    // A deep copy whose references point into tabla, the receiving document's table.
    virtual std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru &tabla) const = 0;
    virtual void Volcar(SalidaPDF &salida) const;

protected:
    TObjetoPDF(TObjetoPDF &&) = default;
    TObjetoPDF &operator=(TObjetoPDF &&) = default;
};
