#pragma once

#include "net/MotivoFallo.h"

#include <QString>

// The message of a failed request's code (an HTTP status such as "404", "0"
// for a request aborted before any response, or a server's error word), in
// the window's language: "es" is Spanish, anything else Catalan. A code
// without a message gives the empty text.
QString TraducirErrorConexion(const QString &codigo, const QString &idioma);

// Why a request without a status failed, in the same languages; empty for
// Ninguno and for a cancellation, which the user chose.
QString TextoMotivoFallo(MotivoFallo motivo, const QString &idioma);
