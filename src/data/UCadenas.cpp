/*
 * String helpers for TAB-separated list lines, formatted amounts, XML and HTML escaping, and
 * Unicode checks. The functions share no state: each reads its input and returns a new string,
 * except the TAB splitters, which write to their out-parameters.
 */
#include "data/UCadenas.h"

#include <algorithm>
#include <array>

namespace {

const QChar kTab(u'\t');

} // namespace

// Only the first TAB splits the line, and later TABs stay in despues: "a\tb\tc" gives "a" and
// "b\tc".
void SepararTabulador2(QString &antes, QString &despues, const QString &linea)
{
    const qsizetype tab = linea.indexOf(kTab);
    if (tab < 0) {
        antes.clear();
        despues = linea;
        return;
    }
    antes = linea.left(tab);
    despues = linea.mid(tab + 1);
}

void SepararTabulador3(QString &primero, QString &segundo, QString &resto, const QString &linea)
{
    QString despues;
    SepararTabulador2(primero, despues, linea);
    // The second split runs on the remainder. With "a\tb", the first split gives "a" and "b", and
    // then "b" has no TAB, so segundo is "" and resto is "b".
    SepararTabulador2(segundo, resto, despues);
}

QString QuitarPuntos(const QString &texto)
{
    // A copy is needed because remove works in place and texto is const.
    QString salida = texto;
    return salida.remove(u'.');
}

QString QuitarSeparadores(const QString &texto)
{
    // Of the blanks, only the ASCII space is listed, so a TAB or a non-breaking space stays in the
    // text.
    static const QString kSeparadores = QStringLiteral(".,:;-_/\\ ");
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto)
        if (!kSeparadores.contains(c))
            salida.append(c);
    return salida;
}

QString ReemplazarCaracter(const QString &texto, const QString &caracter, const QString &reemplazo)
{
    // An empty or multi-character search string returns the text unchanged.
    if (caracter.size() != 1)
        return texto;
    QString salida = texto;
    return salida.replace(caracter.at(0), reemplazo);
}

QString QuitarDecimalesCero(const QString &texto)
{
    // Only the first comma counts: in "1,00,00" the decimals are "00,00", so the text stays whole.
    const qsizetype coma = texto.indexOf(u',');
    const QString antes = coma < 0 ? QString() : texto.left(coma);
    const QString decimales = coma < 0 ? texto : texto.mid(coma + 1);
    return decimales == QLatin1String("00") ? antes : texto;
}

QString QuitarFormatoImporte(const QString &texto)
{
    // Dots go first: "1.234,00" becomes "1234,00" and then "1234".
    return QuitarDecimalesCero(QuitarPuntos(texto));
}

QString EscaparXML(const QString &texto)
{
    QString salida;
    salida.reserve(texto.size() + texto.size() / 8);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        // Every character is handled once, so an existing "&amp;" becomes "&amp;amp;".
        case u'"': salida += QLatin1String("&quot;"); break;
        case u'&': salida += QLatin1String("&amp;"); break;
        case u'\'': salida += QLatin1String("&apos;"); break;
        case u'<': salida += QLatin1String("&lt;"); break;
        case u'>': salida += QLatin1String("&gt;"); break;
        default: salida += c;
        }
    }
    return salida;
}

namespace {

// Entity names of the Latin-1 characters from U+00A0 on.
constexpr std::array<const char *, 96> kEntidades{
    "nbsp", "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
    "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para", "middot",
    "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde",
    "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml",
    "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil",
    "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve", "oacute",
    "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml"};

} // namespace

QString EscaparHTML(const QString &texto)
{
    QString salida;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'&')
            salida += QLatin1String("&amp;");
        else if (u == u'<')
            salida += QLatin1String("&lt;");
        else if (u == u'>')
            salida += QLatin1String("&gt;");
        else if (u >= 0xA0 && u <= 0xFF)
            salida += u'&' + QLatin1String(kEntidades[u - 0xA0]) + u';';
        else if (u > 0xFF)
            salida += QStringLiteral("&#%1;").arg(u);
        else
            salida += c;
    }
    return salida;
}

namespace {

bool uneAlAnterior(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: break;
    }
    // Zero-width non-joiner and joiner; tag characters (flag sequences).
    return c == 0x200C || c == 0x200D || (c >= 0xE0020 && c <= 0xE007F);
}

} // namespace

qsizetype RachaMarcasMasLarga(QStringView texto)
{
    qsizetype mayor = 0;
    qsizetype racha = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char32_t c = texto[i].unicode();
        // A valid surrogate pair is combined into one code point, so tag characters above U+FFFF
        // are recognised. An unpaired surrogate is taken alone, is not a mark, and resets the run.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(texto[i], texto[i + 1]);
            ++i;
        }
        // For example, "e" followed by 3 marks, then "a" followed by 1 mark, gives 3.
        racha = uneAlAnterior(c) ? racha + 1 : 0;
        mayor = std::max(mayor, racha);
    }
    return mayor;
}

bool CabeEnXml(QChar c)
{
    const char16_t u = c.unicode();
    // This tests single UTF-16 units, so characters above U+FFFF pass as their two surrogate
    // halves.
    return (u >= 0x20 || u == '\t' || u == '\n' || u == '\r') && u != 0xFFFE && u != 0xFFFF;
}

QString SoloLoQueCabeEnXml(const QString &texto)
{
    // When nothing has to go, the input is returned as it is and no new string is built.
    if (std::all_of(texto.begin(), texto.end(), CabeEnXml))
        return texto;
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto)
        if (CabeEnXml(c))
            salida.append(c);
    return salida;
}
