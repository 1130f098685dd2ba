#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <string_view>
#include <vector>

// The application's code as a Code 128 barcode picture: one-pixel modules,
// 30-pixel bars one pixel from the top-left corner, black on white, no
// human-readable text.

enum class Simbologia { bcCode128A };

// Picture sizes: the printable form's page 1 and the form's `IcodMERIX_S_1`.
inline constexpr QSize TamanoCodigoBarrasImpresion{300, 37};
inline constexpr QSize TamanoCodigoBarrasFormulario{298, 37};

namespace code128 {

inline constexpr int Modulo = 1;
inline constexpr int Izquierda = 1;
inline constexpr int Arriba = 1;
inline constexpr int Alto = 30;

inline constexpr int StartA = 103;
inline constexpr int StartB = 104;
inline constexpr int CodeA = 101;  // in code set B
inline constexpr int CodeB = 100;  // in code set A
inline constexpr int Stop = 106;

// Bar and space widths of each symbol value, bar first; the stop has seven.
extern const std::array<std::string_view, 107> Patrones;

// Symbol values: start, data (with code-set switches), check, stop. Code set
// A is kept while it can carry the text; a character only set B has (lower
// case, "`", "{" .. DEL) switches to B, a control character back to A.
// Throws Excepcion for a character above DEL, which Code 128 cannot carry.
std::vector<int> Simbolos(const QString &texto);

// The modules of the symbol, '1' for bar and '0' for space.
std::string Modulos(const QString &texto);

} // namespace code128

// Draws the barcode of the text onto the picture with the component's
// settings; the picture keeps whatever lies outside the bars. Modules past
// the right edge are cut.
void DibujarCodigoBarras(QImage &imagen, const QString &texto, Simbologia simbologia = Simbologia::bcCode128A);

// A fresh white picture of the control's size with the barcode of the text:
// each call replaces the previous picture entirely.
QImage GenerarCodigoBarras(const QString &texto, const QSize &tamanoControl);

// The picture as JPEG bytes for the printable form: colour, quality 90,
// baseline. Throws Excepcion when no JPEG writer is available.
QByteArray CodificarJPEG(const QImage &imagen);
