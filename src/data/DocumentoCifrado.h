#pragma once

#include <QDomDocument>
#include <QString>

struct FormatoXml;

// The program's enciphered XML documents (applications, settings): read whole
// into memory, deciphered and parsed there, never as a plain copy on disk,
// and written whole to a temporary file that replaces the old one.
namespace DocumentoCifrado {

// Raises Excepcion when the file cannot be read, is larger than the
// format's bound (refused before it is read), is too short to be
// enciphered, or does not decipher to a document of `formato`
// (ExcepcionOtroDocumento when its root is another format's).
QDomDocument Leer(const QString &ruta, const FormatoXml &formato);

// The document enciphered, as Escribir stores it.
QByteArray Cifrar(const QDomDocument &documento);

// Enciphers the document and replaces the file atomically; raises Excepcion.
void Escribir(const QString &ruta, const QDomDocument &documento);

} // namespace DocumentoCifrado
