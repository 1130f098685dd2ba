#pragma once

#include "data/Excepcion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QXmlStreamReader>

// What one of the program's XML formats holds at most: its root, how deep
// it nests, how many elements and bytes a document of it may have, and the
// encodings it is written in. The bounds are far above any real document;
// beyond them a file is hostile or damaged, and reading it on would cost
// time or memory out of all proportion to what it could hold.
struct FormatoXml {
    const char *raiz;        // the root element's name
    const char *nombre;      // what a document of the format is, after "no és" ("una sol·licitud")
    const char *nombreEs;    // the same in Spanish
    int profundidad;         // the deepest nesting the format uses
    int elementos;           // elements of a document
    qint64 bytes;            // size of a document
    bool windows1252;        // besides UTF-8, Windows-1252 and Latin-1 when declared
};

// A document of another format than the one asked for (its root element
// says which).
class ExcepcionOtroDocumento : public Excepcion {
public:
    using Excepcion::Excepcion;
};

// The one reader of the program's XML files (applications, settings,
// selection lists, the configuration check's request): the document's
// events one after the other, with no recursion and in time and memory in
// proportion to its size. Before anything is parsed it refuses what the
// formats never hold and what would make the parser slow: an encoding other
// than the format's, a DOCTYPE (and with it any entity of the document's
// own), attributes (the parser's cost grows with the square of an element's
// attributes), in UTF-8 a byte that is no part of a character (placed at its
// own line and column). While reading it refuses another root, nesting
// deeper than the format uses and more elements than the format's bound. It
// reads the document to its last byte: after the root, as before it, only
// blanks, comments and processing instructions. Its verdict is the same
// however the pieces it hands the parser fall. Every refusal is an
// Excepcion that says why, in Catalan and Spanish.
class LectorXml {
public:
    enum class Suceso { Abre, Texto, Cierra, Fin };

    // Raises Excepcion when the document cannot be a document of `formato`.
    LectorXml(const QByteArray &xml, const FormatoXml &formato);

    // The next event; raises Excepcion (ExcepcionOtroDocumento for another
    // root) when the document is not well-formed or leaves the format.
    Suceso Siguiente();

    // The name of the element just opened or closed.
    QString nombre() const { return lector_.name().toString(); }
    // The text just read (character references resolved, CDATA included).
    QString texto() const { return lector_.text().toString(); }
    // Elements open, the one just opened included.
    int profundidad() const { return profundidad_; }

    // Raises Excepcion with a reason of the caller's (a sentence without its
    // full stop), placed at the current line and column.
    [[noreturn]] void Rechazar(const QString &catalan, const QString &castellano) const;

private:
    // A fault found before parsing: where the parser must stop before it
    // (-1: no fault) and why.
    struct Reparo {
        qsizetype desplazamiento = -1;
        QString catalan;
        QString castellano;
    };
    static Reparo examinarMarcas(QByteArrayView xml, bool utf8);

    static constexpr qsizetype kTrozo = 64 * 1024;
    // Hands the parser the next piece of the document, or with `todo` all
    // that is left of it; false when it has had all of it.
    bool Alimentar(bool todo = false);
    // Where the next piece ends.
    qsizetype finTrozo() const;

    QByteArray xml_;
    Reparo reparo_;
    // The parser gets the bytes before limite_ only: up to the fault.
    qsizetype limite_ = 0;
    // What the parser counts before the fault (its characterOffset).
    qint64 caracteresAntesDelReparo_ = 0;
    qsizetype entregados_ = 0;
    bool windows1252_ = false;
    QXmlStreamReader lector_;
    FormatoXml formato_;
    int profundidad_ = 0;
    int elementos_ = 0;
};
