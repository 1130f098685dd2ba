#pragma once

#include <QString>

// Texts of the validation message codes, from the message-text library
// libErrores_ca.so in the program folder.

// The library's file name in the program folder.
QString FicheroLibreriaMensajes();

// The text of a code for the language "cat" (the only one the callers
// pass), "es" (whose library does not exist) or any other ("Idioma no
// definido."). A missing library gives its own message instead of the text.
// A code that is not an integer raises Excepcion("1001").
QString DevuelveMensaje(const QString &codigo, const QString &idioma = QStringLiteral("cat"));

// What the user reads for an error message: a message code ("1001") as its
// text for "cat", any other message as it stands.
QString TextoError(const QString &mensaje);

// The lookup itself: "No Definido" unless the library knows the code.
QString DevuelveMensajeIdioma(const QString &codigo, const QString &idioma);
