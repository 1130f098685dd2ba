#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QString>

// Strings and memory streams (QBuffer) to and from Base64, with zlib
// compression (RFC 1950 format, default level) for packages and server data.
// A stream that is not open is opened for reading and writing.

// The stream's whole content; the stream is rewound before and after.
QByteArray StreamACadena(QBuffer &stream);
// Empties the stream, writes the bytes and rewinds it.
void CadenaAStream(QBuffer &stream, const QByteArray &cadena);

QString StreamABase64(QBuffer &stream);
// Second alphabet: only for the package sent to the server.
QString StreamABase64Alt(QBuffer &stream);
void Base64AStream(const QString &texto, QBuffer &stream);
QString CadenaABase64(const QByteArray &cadena);

// zlib-compresses the bytes, then standard Base64.
QString ComprimirBase64(const QByteArray &cadena);
// zlib-compresses the bytes.
QByteArray ComprimirCadena(const QByteArray &cadena);
// Compresses the stream from its position to its end, then Base64.
QString ComprimirStreamBase64(QBuffer &stream);
// Compresses a whole file, then Base64. Raises "Error leyendo archivo: " +
// path when the file cannot be read, the reason going to the log.
QString ComprimirFicheroBase64(const QString &ruta);

// Base64-decodes and inflates. Raises "Error al descomprimir cadena ZLIB:"
// followed by zlib's reason when the data is not zlib data, is cut short or
// would inflate beyond kLimiteDescompresion bytes.
QByteArray DescomprimirBase64(const QString &texto);

inline constexpr qint64 kLimiteDescompresion = qint64(1) << 30;

namespace detalle {
// Inflates zlib data with a limit of its own (tests use a small one).
QByteArray descomprimirZlib(const QByteArray &datos, qint64 limite);
} // namespace detalle
