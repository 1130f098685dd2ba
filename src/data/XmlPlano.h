#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <QStringView>

#include <functional>

struct FormatoXml;

// Reading and writing of the program's element-only XML documents
// (applications, settings). The document model's own parser drops text made
// only of blanks and its serialiser folds line breaks, so both directions are
// done here: every stored value comes back byte for byte.
namespace XmlPlano {

// Parses a document of `formato` (LectorXml); raises Excepcion with the
// reason and position when it is not well-formed or not of that format.
QDomDocument parsear(const QByteArray &xml, const FormatoXml &formato);

// The element with its content, no declaration, no whitespace added; empty
// elements as "<a/>"; "&", "<", ">" and CR escaped in text.
QString serializar(const QDomElement &elemento);

// The same handed to `recibir` in pieces as it is written, none ending
// between the two halves of a character: a long document need never be
// whole as text.
void serializar(const QDomElement &elemento, const std::function<void(const QString &pieza)> &recibir);

// The same with a writer of text content of the caller's (documents that
// escape or filter text their own way).
using EscritorTexto = void (*)(QString &salida, const QString &texto);
QString serializar(const QDomElement &elemento, EscritorTexto escribirTexto);

// The whole document in UTF-8, with the declaration
// <?xml version="1.0" encoding="UTF-8"?> and no whitespace between elements.
QByteArray documentoUtf8(const QDomDocument &documento);

// What a document, or a part of it, takes as documentoUtf8 writes it: its
// elements and its bytes.
struct Medida {
    qint64 elementos = 0;
    qint64 bytes = 0;
    Medida &operator+=(const Medida &o)
    {
        elementos += o.elementos;
        bytes += o.bytes;
        return *this;
    }
    Medida &operator-=(const Medida &o)
    {
        elementos -= o.elementos;
        bytes -= o.bytes;
        return *this;
    }
    friend Medida operator+(Medida a, const Medida &b) { return a += b; }
    friend Medida operator-(Medida a, const Medida &b) { return a -= b; }
};

// The declaration that documentoUtf8 writes before the root.
inline constexpr qint64 kBytesDeclaracion = 38;
// The most bytes one UTF-16 unit of a text takes once escaped ("&amp;").
inline constexpr qint64 kBytesPorCaracter = 5;

// The element with its content, as serializar writes it (no declaration).
Medida medir(const QDomElement &elemento);
// The bytes of a text as it is written in an element.
qint64 bytesTexto(QStringView texto);
// An element of that name holding `contenido` bytes, or none at all.
qint64 bytesElemento(QStringView nombre, qint64 contenido);
qint64 bytesElementoVacio(QStringView nombre);

} // namespace XmlPlano
