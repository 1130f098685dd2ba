#pragma once

#include <QByteArray>
#include <QString>

// The one Windows-1252 codec of the program. Text that the system treats as
// Windows-1252 (hashes, packages, page files, lists, the cipher passphrase)
// goes through here, so that every place maps the same 256 characters.
namespace cp1252 {

// Unicode character of a Windows-1252 byte. The five bytes that Windows-1252
// leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 controls of the same
// value, as Windows does.
char16_t aUnicode(unsigned char byte);

// Windows-1252 byte of a character, or -1 when it has none.
int aByte(char32_t caracter);

// Encodes text; a character outside Windows-1252 becomes "?".
QByteArray codificar(const QString &texto);

// Encodes text; a character outside Windows-1252 becomes the numeric
// character reference "&#N;" (for XML and HTML output).
QByteArray codificarConReferencias(const QString &texto);

// Decodes Windows-1252 bytes; every byte has a character.
QString decodificar(const QByteArray &bytes);

} // namespace cp1252
