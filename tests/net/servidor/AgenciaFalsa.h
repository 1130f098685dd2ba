#pragma once

#include "ServidorFalso.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

// How the fake agency server reads the two submission requests. Written
// apart from the program's own code (zlib itself, Qt's Base64 and MD5, a DOM
// parser), so that a fault in the program's packing is not mirrored here.
// Each check answers the fault it found, or the empty text.
namespace agencia {

// A body's form fields in order: names as sent, values URL-decoded ("+" is
// a blank), as bytes.
QList<QPair<QByteArray, QByteArray>> Campos(const QByteArray &cuerpo);

// Step 1: proyecto, aplicacion, version and origen, in this order, with the
// program's identifiers and `origen`.
QByteArray ComprobarObtener(const PeticionRecibida &peticion, const QByteArray &origen);

struct Anexo {
    QByteArray nombre;
    QByteArray formato;
    QByteArray datos; // decoded
};

// The package of step 2 as the server unpacks it.
struct Paquete {
    QString texto;   // the package text
    int paginas = 0; // `plec` documents
    QList<Anexo> anexos;

    const Anexo *anexo(const QByteArray &nombre) const;
};

// Step 2: the six fields in order with the program's identifiers and
// `codigo`; `xml` in the second Base64 alphabet, sent without escapes;
// `comprobacion` its MD5 in upper-case hex without leading zeros; a PLECS
// package with at least one page. Answers the package, or nothing with the
// fault in `fallo`.
std::optional<Paquete> Desempaquetar(const PeticionRecibida &peticion, const QByteArray &codigo, QByteArray &fallo);

// Desempaquetar, and the attachment "xmlmerix.xml" in ZLIB_B64 holding
// exactly `dades`.
QByteArray ComprobarEnviar(const PeticionRecibida &peticion, const QByteArray &codigo, const QByteArray &dades);

// Step 2 of a whole application printed by the Java tools: Desempaquetar,
// the attachment "xmlmerix.xml" in ZLIB_B64 passing `contenido` (which
// answers the fault it finds in the package and that attachment, or the
// empty text), at least five pages, and page 1 showing "KOLIBRA " `codigo`.
QByteArray ComprobarEnviarImpreso(const PeticionRecibida &peticion, const QString &codigo,
                                  const std::function<QByteArray(const Paquete &, const Anexo &)> &contenido);

// zlib data inflated; nothing when it is not zlib data or is cut short.
std::optional<QByteArray> Inflar(const QByteArray &datos);

} // namespace agencia
