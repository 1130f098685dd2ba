#pragma once

#include <QByteArray>
#include <QString>

// Base64 in the standard alphabet (RFC 4648) and in the second alphabet the
// server takes ("-" for 62, "*" for 63, "." as padding). No line breaks.

QString CodificarBase64(const QByteArray &datos);
QString CodificarBase64Alt(const QByteArray &datos);

// Decodes the standard alphabet. Never fails: characters outside the
// alphabet (padding, blanks, line breaks) are skipped and an unpadded tail
// gives what its bits hold.
QByteArray DecodificarBase64(const QString &texto);
