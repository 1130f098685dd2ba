#pragma once

#include <memory>
#include <string>

class SalidaPDF;
class TDiccionario;
class TTablaRefCru;
class TTrailer;

// A PDF document: its cross-reference table (all indirect objects), its
// trailer, and direct links to the catalog, the interactive form and the page
// tree, which their table entries own.
class TPDF {
public:
    // Takes both; fails when the catalog or the page tree cannot be found.
    TPDF(std::unique_ptr<TTablaRefCru> tabla, std::unique_ptr<TTrailer> trailer);
    ~TPDF();
    TPDF(const TPDF &) = delete;
    TPDF &operator=(const TPDF &) = delete;

    // The header line as read ("%PDF-1.4"), written back first.
    const std::string &Version() const { return version_; }
    void PonerVersion(std::string version) { version_ = std::move(version); }

    TTablaRefCru &Tabla() { return *tabla_; }
    TTrailer &Trailer() { return *trailer_; }
    TDiccionario &Catalogo() { return *catalogo_; }
    TDiccionario *Formulario() { return formulario_; }
    TDiccionario &Paginas() { return *paginas_; }

    // Writes the whole document with one cross-reference section. Writing
    // changes it: offsets, startxref and /Size are set, /Prev and /ID removed.
    void Imprimir(SalidaPDF &salida);
    void Volcar(SalidaPDF &salida) const;
    // Writes the document to the file at ruta, replacing it only once the
    // new content is complete.
    void Guardar(const std::string &ruta);

private:
    void LeerCatalogo();

    std::string version_;
    std::unique_ptr<TTablaRefCru> tabla_;
    std::unique_ptr<TTrailer> trailer_;
    TDiccionario *catalogo_ = nullptr;
    TDiccionario *formulario_ = nullptr;
    TDiccionario *paginas_ = nullptr;
};
