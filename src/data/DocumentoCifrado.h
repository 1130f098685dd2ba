#pragma once

#include <QDomDocument>
#include <QString>

// The program's enciphered XML documents (applications, settings): read whole
// into memory, deciphered and parsed there, never as a plain copy on disk,
// and written whole to a temporary file that replaces the old one.
namespace DocumentoCifrado {

// Far above any real document (an application is about 15 KB): a larger
// file is refused before it is read.
inline constexpr qint64 kTamanoMaximo = 16 * 1024 * 1024;

// Raises Excepcion when the file cannot be read, is larger than
// kTamanoMaximo, is too short to be enciphered, or does not decipher to XML.
QDomDocument Leer(const QString &ruta);

// The document enciphered, as Escribir stores it.
QByteArray Cifrar(const QDomDocument &documento);

// Enciphers the document and replaces the file atomically; raises Excepcion.
void Escribir(const QString &ruta, const QDomDocument &documento);

} // namespace DocumentoCifrado
