#pragma once

#include <QString>

class QFileDevice;
class QXmlStreamReader;

// Why the system, a file or an XML parser refused something, in plain words
// of the program's language, for the messages a user reads. The system's
// and the libraries' own texts (English) go to the log only.
namespace textos {

// The Catalan interface, or the Spanish one of the windows that speak it.
enum class Idioma { Catalan, Castellano };

// Why a file operation failed, as a clause to follow a colon ("no queda
// espai al disc"): the common errno values in words, any other with its
// number. Also platform::kNoEsFicheroRegular.
QString MotivoSistema(int error, Idioma idioma = Idioma::Catalan);

// The same for a failure that only a text tells: a Qt file class's
// errorString (the system's text of an errno, or one of Qt's own).
QString MotivoTextoSistema(const QString &texto, Idioma idioma = Idioma::Catalan);

// The same for a Qt file that failed: its errno when its text tells it,
// otherwise the kind of its error.
QString MotivoFichero(const QFileDevice &fichero, Idioma idioma = Idioma::Catalan);

// Why a reader found no well-formed XML, as a sentence with the line and
// column.
QString MotivoXml(const QXmlStreamReader &lector, Idioma idioma = Idioma::Catalan);

// The same sentence for content that is not XML where the program itself
// found it (a byte that is no part of a UTF-8 character).
QString ContenidoNoXml(qint64 linea, qint64 columna, Idioma idioma = Idioma::Catalan);

// Why a stored value was refused where a whole number belongs (the choice
// of a list box): "'empresa petita' no és un nombre enter vàlid".
QString NoEsEntero(const QString &valor, Idioma idioma = Idioma::Catalan);

} // namespace textos
