#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QList>

// The text operations that fill a page template. A page is the template's
// text; marks are control names between two "#". Every operation leaves the
// page as it is when a mark or fixed point it looks for is missing.

// "#" + name + "#".
QString Marca(const QString &nombre);

// A value as it enters a page: XML-escaped (double quote, ampersand,
// apostrophe, less-than, greater-than), "#" as "&#35;" so that a value can
// never form a mark, characters outside Windows-1252 as numeric character
// references, and characters XML cannot carry left out.
QString EscaparValor(const QString &valor);

// The grid's rows in place of its row template: the text from the last
// "<tr>" before the first "#" + grid + "_1#" (the page's start when there is
// none) through the first "</tr>" after it. Each row is a copy of the
// template with "#" + grid + "_" + (c + 1) + "#" replaced by the escaped cell
// c; every occurrence of the template, letter case aside, gives way to the
// joined copies. No rows remove the template.
void RellenarFilas(QString &pagina, const QString &rejilla, const QList<QStringList> &filas);

// The paragraph around a mark: from the last "<p " at or before its first
// occurrence through the first "</p>" from there; empty when missing.
QString ParrafoDeMarca(const QString &pagina, const QString &marca);

// A memo's lines as paragraphs: the mark's own paragraph ends with the first
// line and each further line follows as a copy of that paragraph. Applies to
// every occurrence of the mark directly followed by "</span></p>"; nothing
// happens when the mark has no paragraph.
void RellenarMemo(QString &pagina, const QString &memo, const QStringList &lineas);

// The style block: from the first "<style>" through the first "</style>"
// after it; empty when either is missing.
QString ObtenerEstilo(const QString &pagina);
// Puts a style block in place of the page's own; a page without one stays.
void PonerEstilo(QString &pagina, const QString &estilo);

// Greys the cell around the first occurrence of `marca` in the page: in the
// style block, the first background colour of the rule of the cell's class
// becomes "#EFEFEF".
void GrisCeldaPlantilla(QString &estilo, const QString &pagina, const QString &marca);

// The white background of the check-box class ".check" + name becomes `color`.
void ColorCasillaPlantilla(QString &pagina, const QString &casilla, const QString &color);

// Puts a JPEG picture, Base64-encoded, into the content of the entry `nombre`
// (name + "</name>" up to the next "</content>"), dropping what stood there.
void ImagenEnContenido(QString &pagina, const QString &nombre, const QByteArray &jpeg);
