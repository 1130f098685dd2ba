#pragma once

#include <memory>
#include <string>
#include <string_view>

class TPDF;

// The one entry to the PDF library for the rest of the program: open a PDF
// file or a PDF held in memory, check that a file is a readable PDF, append
// the pages of one document to another, and save a document.
// Every failure is an ExcepcionPDF with a Spanish text.
class TLibPDF {
public:
    // Reads the file; its objects are numbered from 1.
    static std::unique_ptr<TLibPDF> Create(const std::string &archivo);
    // Reads a PDF held in memory; the bytes stay the caller's.
    static std::unique_ptr<TLibPDF> CreateDesdeFlujo(std::string_view datos);
    // Whether the file opens as a PDF; no failure escapes.
    static bool PDFLegible(const std::string &archivo);
    // Whether the file is a PDF this reader reads and whose content is in
    // the clear; a file in a form it does not read (cross-reference
    // streams); an enciphered document in either form, which may need a
    // password to be opened (this reader does not tell whether it does); or
    // no readable PDF at all.
    enum class Legibilidad { Legible, FormatoNoAdmitido, Protegido, Ilegible };
    static Legibilidad ComprobarLegibilidad(const std::string &archivo);

    explicit TLibPDF(std::unique_ptr<TPDF> documento);
    ~TLibPDF();
    TLibPDF(const TLibPDF &) = delete;
    TLibPDF &operator=(const TLibPDF &) = delete;

    // Appends the pages of otro copias times, at the end or before this
    // document's own pages; otro does not change. An encrypted otro is refused.
    void Adjuntar(const TLibPDF &otro, int copias, bool alPrincipio);

    // Writes the document to archivo, replacing it only once the new file is
    // complete; failures come with "Error generando PDF: " in front.
    void Guardar(const std::string &archivo);

    TPDF &Documento() { return *documento_; }

private:
    std::unique_ptr<TPDF> documento_;
};
