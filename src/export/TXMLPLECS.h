#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The PLECS package: the filled pages of the printable form and its
// attachments, written as one Windows-1252 XML text. The PDF tools and the
// agency's server read it; the program builds it and only reads it back
// from its own text.

// How an attachment's data is encoded, and how a package is saved.
enum TCodificacionPLECS : int {
    codTextoPlano = 0, // plain text
    codB64 = 1,        // standard Base64 of the bytes; format "B64"
    codZlib = 2,       // zlib-compressed bytes (saving only)
    codZlibB64 = 3,    // zlib, then standard Base64; format "ZLIB_B64"
};

// One page: a `plec` element as text, without XML declaration.
class TDocumento {
public:
    // Reads a page text, or a whole package text (its first page is kept).
    // Raises "Error al abrir el XML del proceso: " + the parser's reason.
    static TDocumento Create(const QString &texto);

    const QString &TextoXML() const { return texto_; }
    // Texts of plec/name and plec/label; empty when absent.
    const QString &Nombre() const { return nombre_; }
    const QString &Etiqueta() const { return etiqueta_; }

private:
    QString texto_;
    QString nombre_;
    QString etiqueta_;
};

// One attachment; the data is already encoded as `codificacion` says.
class TAnexo {
public:
    TAnexo(QString nombre, QString datos, TCodificacionPLECS codificacion)
        : nombre_(std::move(nombre)), datos_(std::move(datos)), codificacion_(codificacion) {}

    // Reads an `attachment` element. A format "B64" (any case) gives
    // codB64, any other or none codZlibB64.
    static TAnexo CreateDesdeXML(const QString &xml);

    const QString &Nombre() const { return nombre_; }
    const QString &Datos() const { return datos_; }
    TCodificacionPLECS Codificacion() const { return codificacion_; }

private:
    QString nombre_;
    QString datos_;
    TCodificacionPLECS codificacion_;
};

// An `instance` element read from a package text; it is never written back.
class TInstancia {
public:
    explicit TInstancia(QString xml) : xml_(std::move(xml)) {}
    const QString &XML() const { return xml_; }

private:
    QString xml_;
};

class TXMLPLECS {
public:
    // An empty package: no pages, no attachments, no instance.
    static std::unique_ptr<TXMLPLECS> Create();

    TXMLPLECS(const TXMLPLECS &) = delete;
    TXMLPLECS &operator=(const TXMLPLECS &) = delete;

    // Replaces the whole content with the package read from `fuente`
    // (Windows-1252 bytes; the encoding a declaration names plays no part).
    // Raises "Error al abrir el XML del proceso: " + reason, or
    // "El XML no se corresponde con un XML PLECS." without a root `plecs`;
    // on failure the package keeps what it held.
    void LeerXML(const QByteArray &fuente);

    // Appends a page; raises as TDocumento::Create, keeping earlier pages.
    void AnadirDocumento(const QString &texto);
    // Appends an attachment whose data the caller has encoded already.
    void AnadirAnexo(const QString &nombre, const QString &datos, TCodificacionPLECS codificacion);
    // Appends an attachment read from its `attachment` element.
    void AnadirAnexoXML(const QString &xml);

    int NumDocumentos() const { return static_cast<int>(documentos_.size()); }
    // CR LF + the page's XML + CR LF in Windows-1252; empty out of range.
    QByteArray TextoDocumento(int indice) const;
    // The decoded bytes of an attachment; none out of range or for empty
    // data, empty bytes for an encoding that cannot be decoded. A damaged
    // compressed attachment raises "Error al descomprimir cadena ZLIB:...".
    std::optional<QByteArray> DatosAnexo(int indice) const;

    // The package text in Windows-1252, every line ended by CR LF.
    // Characters outside Windows-1252 become numeric character references.
    QByteArray GenerarXML() const;
    // The package text plain, Base64, zlib or zlib + Base64; empty for any
    // other value.
    QByteArray TextoCodificado(TCodificacionPLECS codificacion) const;
    // Writes TextoCodificado to `ruta` atomically. An empty path raises
    // "guardar:debe indicar una ruta"; write errors propagate.
    void Guardar(const QString &ruta, TCodificacionPLECS codificacion) const;

    const QByteArray &TextoFuente() const { return fuente_; }
    const TDocumento &Documento(int indice) const { return documentos_.at(static_cast<size_t>(indice)); }
    int NumAnexos() const { return static_cast<int>(anexos_.size()); }
    const TAnexo &Anexo(int indice) const { return anexos_.at(static_cast<size_t>(indice)); }
    // The instance read with the package, or null.
    const TInstancia *Instancia() const { return instancia_.get(); }

private:
    TXMLPLECS() = default;

    QByteArray fuente_;
    std::vector<TDocumento> documentos_;
    std::vector<TAnexo> anexos_;
    std::unique_ptr<TInstancia> instancia_;
};
