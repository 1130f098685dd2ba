#pragma once

#include <QString>

// String helpers shared by the lists, the validators and the XML writers.
// None of them raises.

// Splits a list line at its first two TABs. A missing TAB leaves its part
// empty and passes the whole remainder on: "a\tb" gives "a", "", "b".
void SepararTabulador3(QString &primero, QString &segundo, QString &resto, const QString &linea);

// Splits at the first TAB; without one, "antes" is empty and "despues" is the line.
void SepararTabulador2(QString &antes, QString &despues, const QString &linea);

QString QuitarPuntos(const QString &texto);

// Removes . , : ; - _ / \ and blanks (normalises tax identifiers).
QString QuitarSeparadores(const QString &texto);

// Replaces every occurrence of a one-character string; a longer search
// string never matches.
QString ReemplazarCaracter(const QString &texto, const QString &caracter, const QString &reemplazo);

// "12,00" gives "12"; any other decimals stay. A text without "," is taken
// whole as the decimals, so "00" gives "".
QString QuitarDecimalesCero(const QString &texto);

// "1.234,00" gives "1234", "1.234,50" gives "1234,50".
QString QuitarFormatoImporte(const QString &texto);

// Escapes the five XML special characters in one pass; an entity already in
// the text is escaped again.
QString EscaparXML(const QString &texto);

// Text for an HTML page: "&", "<" and ">" escaped, the Latin-1 letters from
// U+00A0 on as named entities and anything above as numeric references, so
// the page reads the same whatever code page the reader assumes.
QString EscaparHTML(const QString &texto);

// Unicode's stream-safe text format allows no more than this many combining
// characters in a row; real text of any script uses a handful. Each one
// joins the character before it into one cluster, and the cost of laying
// out a cluster grows faster than its length.
inline constexpr qsizetype kMaxMarcasSeguidas = 30;

// The longest run of code points that join the one before them into one
// cluster: combining marks (general category M) and the joiners and tag
// characters of emoji sequences.
qsizetype RachaMarcasMasLarga(QStringView texto);

// Whether an XML 1.0 file can carry the character: no control character
// but TAB, LF and CR, and neither U+FFFE nor U+FFFF. A file holding another
// one would not be read again.
bool CabeEnXml(QChar c);

// The text without the characters CabeEnXml refuses.
QString SoloLoQueCabeEnXml(const QString &texto);
