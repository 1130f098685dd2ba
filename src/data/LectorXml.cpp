#include "data/LectorXml.h"

#include "data/Cp1252.h"
#include "data/TextosSistema.h"

#include <QByteArrayView>
#include <QRegularExpression>

namespace {

constexpr QByteArrayView kBomUtf8 = "\xEF\xBB\xBF";

// Where a byte offset of the document falls, counted as the parser counts
// its own positions: a line ends at LF, CR LF or a lone CR; a column and
// the characters before the offset are UTF-16 units (a character outside
// the BMP counts two). The bytes before the offset are whole characters.
struct Posicion {
    qsizetype linea = 1;
    qsizetype columna = 1;
    qsizetype caracteres = 0;
};

Posicion posicionDe(QByteArrayView xml, qsizetype desplazamiento, bool utf8)
{
    Posicion p;
    for (qsizetype i = 0; i < desplazamiento; ++i) {
        const auto b = static_cast<unsigned char>(xml[i]);
        if (utf8 && b >= 0x80 && b < 0xC0)
            continue;
        const qsizetype unidades = utf8 && b >= 0xF0 ? 2 : 1;
        p.caracteres += unidades;
        if (b == '\n' || (b == '\r' && (i + 1 == xml.size() || xml[i + 1] != '\n'))) {
            ++p.linea;
            p.columna = 1;
        } else if (b != '\r') {
            p.columna += unidades;
        }
    }
    return p;
}

// Where the first byte that is no part of a UTF-8 character stands (as
// Qt's decoder judges: no overlong form, surrogate or code point past
// U+10FFFF), or -1.
qsizetype primerByteNoUtf8(QByteArrayView xml)
{
    for (qsizetype i = 0; i < xml.size();) {
        const auto b = static_cast<unsigned char>(xml[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Continuation bytes after the lead, and the range of the first.
        int siguen = 0;
        unsigned char menor = 0x80;
        unsigned char mayor = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            siguen = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            siguen = 2;
            menor = b == 0xE0 ? 0xA0 : 0x80;
            mayor = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            siguen = 3;
            menor = b == 0xF0 ? 0x90 : 0x80;
            mayor = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        for (int k = 1; k <= siguen; ++k) {
            if (i + k >= xml.size())
                return i;
            const auto c = static_cast<unsigned char>(xml[i + k]);
            if (c < (k == 1 ? menor : 0x80) || c > (k == 1 ? mayor : 0xBF))
                return i;
        }
        i += siguen + 1;
    }
    return -1;
}

[[noreturn]] void rechazar(const QString &catalan, const QString &castellano)
{
    throw Excepcion(catalan, castellano);
}

// The encoding the XML declaration names, lower-cased; empty without one.
// The declaration is read to its end, however many blanks it holds, as the
// parser reads it.
QString codificacionDeclarada(QByteArrayView xml)
{
    static const QRegularExpression declaracion(
        QStringLiteral("^<\\?xml\\s[^>]*\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const qsizetype fin = xml.startsWith("<?xml") ? xml.indexOf("?>") : 0;
    const QRegularExpressionMatch m = declaracion.match(QString::fromLatin1(fin < 0 ? xml : xml.first(fin)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool esWindows1252(const QString &codificacion)
{
    static const QStringList nombres = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                        QStringLiteral("iso-8859-1"), QStringLiteral("latin1"),
                                        QStringLiteral("latin-1")};
    return nombres.contains(codificacion);
}

QString codificacionesAdmitidas(const FormatoXml &formato)
{
    return formato.windows1252 ? QStringLiteral("UTF-8 o Windows-1252") : QStringLiteral("UTF-8");
}

// Refuses a declared encoding (lower-cased; empty when none is declared)
// that the format is not written in.
void comprobarCodificacion(const QString &codificacion, const FormatoXml &formato)
{
    if (codificacion.isEmpty() || codificacion == QLatin1String("utf-8")
        || (formato.windows1252 && esWindows1252(codificacion)))
        return;
    const QString admitidas = codificacionesAdmitidas(formato);
    rechazar(QStringLiteral("El document declara la codificació \"%1\"; aquest format només fa servir %2.")
                 .arg(codificacion, admitidas),
             QStringLiteral("El documento declara la codificación \"%1\"; este formato solo usa %2.")
                 .arg(codificacion, admitidas));
}

// A document in UTF-16 or UTF-32 begins with a byte order mark, or with its
// "<" beside a zero byte. (Garbage, such as a file deciphered with another
// key, seldom does: it is left to the parser, which calls it damaged.)
bool esUtf16o32(QByteArrayView xml)
{
    return xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE") || xml.startsWith(QByteArrayView("<\0", 2))
           || xml.startsWith(QByteArrayView("\0<", 2)) || xml.startsWith(QByteArrayView("\0\0", 2));
}

bool blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the attribute that begins at `i` ends (after its closing quote), or
// the tag's end when no attribute begins there: what the parser may read of
// a tag without reading a second attribute.
qsizetype finPrimerAtributo(QByteArrayView xml, qsizetype i)
{
    const auto saltarBlancos = [&](qsizetype k) {
        while (k < xml.size() && blanco(xml[k]))
            ++k;
        return k;
    };
    qsizetype k = i;
    while (k < xml.size() && !blanco(xml[k]) && xml[k] != '=' && xml[k] != '/' && xml[k] != '>')
        ++k;
    k = saltarBlancos(k);
    if (k < xml.size() && xml[k] == '=') {
        k = saltarBlancos(k + 1);
        if (k < xml.size() && (xml[k] == '"' || xml[k] == '\'')) {
            const qsizetype cierre = xml.indexOf(xml[k], k + 1);
            if (cierre >= 0)
                return cierre + 1;
        }
    }
    // Not an attribute: the parser refuses it, whatever follows.
    const qsizetype fin = xml.indexOf('>', i);
    return fin < 0 ? xml.size() : fin + 1;
}

} // namespace

// One pass over the bytes, before the parser sees them: no element may
// carry an attribute and no DOCTYPE may declare anything. Comments, CDATA
// sections and processing instructions are stepped over (a "<" inside them
// opens no tag). What is not well-formed is left to the parser to report.
// Answers the first fault found, and where the parser must stop before it.
LectorXml::Reparo LectorXml::examinarMarcas(QByteArrayView xml, bool utf8)
{
    const auto saltarHasta = [&](qsizetype desde, QByteArrayView fin) {
        const qsizetype i = xml.indexOf(fin, desde);
        return i < 0 ? xml.size() : i + fin.size();
    };
    for (qsizetype i = xml.indexOf('<'); i >= 0 && i < xml.size(); i = xml.indexOf('<', i)) {
        const QByteArrayView resto = xml.sliced(i);
        if (resto.startsWith("<!--")) {
            i = saltarHasta(i + 4, "-->");
        } else if (resto.startsWith("<![CDATA[")) {
            i = saltarHasta(i + 9, "]]>");
        } else if (resto.startsWith("<?")) {
            i = saltarHasta(i + 2, "?>");
        } else if (resto.startsWith("<!DOCTYPE")) {
            const Posicion p = posicionDe(xml, i, utf8);
            return {i,
                    QStringLiteral("El document té una declaració de tipus (DOCTYPE) a la línia %1, columna %2; "
                                   "aquest format no en fa servir.")
                        .arg(p.linea)
                        .arg(p.columna),
                    QStringLiteral("El documento tiene una declaración de tipo (DOCTYPE) en la línea %1, columna %2; "
                                   "este formato no las usa.")
                        .arg(p.linea)
                        .arg(p.columna)};
        } else {
            // A start tag: its name, blanks, then only its end. An end tag or
            // anything else goes on from after its "<".
            qsizetype j = i + 1;
            if (j < xml.size() && xml[j] != '/' && xml[j] != '!' && !blanco(xml[j])) {
                while (j < xml.size() && !blanco(xml[j]) && xml[j] != '/' && xml[j] != '>')
                    ++j;
                const qsizetype finNombre = j;
                while (j < xml.size() && blanco(xml[j]))
                    ++j;
                if (j < xml.size() && xml[j] != '/' && xml[j] != '>') {
                    const QString nombre = QString::fromUtf8(xml.sliced(i + 1, std::min<qsizetype>(finNombre - i - 1, 80)));
                    const Posicion p = posicionDe(xml, j, utf8);
                    // The parser still reads the tag up to its first
                    // attribute: garbage that happens to hold a "<" (a file
                    // deciphered with another key) is a fault of its own there.
                    return {finPrimerAtributo(xml, j),
                            QStringLiteral("L'element \"%1\" té atributs (línia %2, columna %3); aquest format no en "
                                           "fa servir.")
                                .arg(nombre)
                                .arg(p.linea)
                                .arg(p.columna),
                            QStringLiteral("El elemento \"%1\" tiene atributos (línea %2, columna %3); este formato "
                                           "no los usa.")
                                .arg(nombre)
                                .arg(p.linea)
                                .arg(p.columna)};
                }
            }
            i = j;
        }
    }
    return {};
}

LectorXml::LectorXml(const QByteArray &xml, const FormatoXml &formato) : formato_(formato)
{
    if (xml.size() > formato.bytes)
        rechazar(QStringLiteral("El document fa %1 bytes; el màxim són %2.").arg(xml.size()).arg(formato.bytes),
                 QStringLiteral("El documento tiene %1 bytes; el máximo son %2.").arg(xml.size()).arg(formato.bytes));
    const QByteArrayView sinBom = QByteArrayView(xml).startsWith(kBomUtf8) ? QByteArrayView(xml).sliced(3) : QByteArrayView(xml);
    const QString admitidas = codificacionesAdmitidas(formato);
    if (esUtf16o32(sinBom))
        rechazar(QStringLiteral("El document no està escrit en %1, l'única codificació que fa servir aquest format.")
                     .arg(admitidas),
                 QStringLiteral("El documento no está escrito en %1, la única codificación que usa este formato.")
                     .arg(admitidas));
    const QString codificacion = codificacionDeclarada(sinBom);
    comprobarCodificacion(codificacion, formato);
    windows1252_ = formato.windows1252 && esWindows1252(codificacion);
    // The parser never gets the fault: it reads up to it, and what comes
    // first decides (a document deciphered with another key is garbage from
    // its first byte, whatever "<" it holds further on).
    reparo_ = examinarMarcas(sinBom, !windows1252_);
    // Qt's decoder places a byte that is no UTF-8 at the start of what it
    // was handed, not where the byte stands.
    if (const qsizetype malo = windows1252_ ? -1 : primerByteNoUtf8(sinBom);
        malo >= 0 && (reparo_.desplazamiento < 0 || malo < reparo_.desplazamiento)) {
        const Posicion p = posicionDe(sinBom, malo, true);
        reparo_ = {malo, textos::ContenidoNoXml(p.linea, p.columna),
                   textos::ContenidoNoXml(p.linea, p.columna, textos::Idioma::Castellano)};
    }
    xml_ = xml;
    limite_ = reparo_.desplazamiento < 0 ? xml.size() : reparo_.desplazamiento + (xml.size() - sinBom.size());
    if (reparo_.desplazamiento >= 0)
        caracteresAntesDelReparo_ = windows1252_ ? limite_ : posicionDe(sinBom, reparo_.desplazamiento, true).caracteres;
    Alimentar();
}

qsizetype LectorXml::finTrozo() const
{
    const qsizetype fin = std::min(entregados_ + kTrozo, limite_);
    if (fin == limite_)
        return fin;
    // The parser misses a "]]>" in text when a piece ends inside it: no
    // piece ends with "]".
    qsizetype corte = fin;
    while (corte > entregados_ && xml_[corte - 1] == ']')
        --corte;
    if (corte > entregados_)
        return corte;
    // A piece of "]" only goes on to the character after them.
    while (corte < limite_ && xml_[corte] == ']')
        ++corte;
    return std::min(corte + 1, limite_);
}

bool LectorXml::Alimentar(bool todo)
{
    if (entregados_ >= limite_)
        return false;
    // The parser gets the document a piece at a time, so that the text it
    // decodes from it never takes more than a piece's worth of memory.
    const qsizetype fin = todo ? limite_ : finTrozo();
    QByteArray trozo = xml_.sliced(entregados_, fin - entregados_);
    entregados_ = fin;
    // Before a fault, characters that XML allows nowhere: with something
    // after them the parser judges the last bytes before the fault as it
    // judges any others, and a fault among them comes first.
    if (entregados_ == limite_ && reparo_.desplazamiento >= 0)
        trozo += QByteArray(16, '\x01');
    // The program's own codec for Windows-1252, the same every list reader
    // of the program uses (one byte a character: a piece ends between
    // characters); the parser then reads the text as given.
    if (windows1252_)
        lector_.addData(cp1252::decodificar(trozo));
    else
        lector_.addData(trozo);
    return true;
}

LectorXml::Suceso LectorXml::Siguiente()
{
    for (bool sigue = true; sigue;) {
        switch (lector_.readNext()) {
        case QXmlStreamReader::StartElement:
            // Checked before the caller makes anything of the element.
            if (++elementos_ > formato_.elementos)
                Rechazar(QStringLiteral("El document té més de %1 elements, molts més que cap document real d'aquest "
                                        "format")
                             .arg(formato_.elementos),
                         QStringLiteral("El documento tiene más de %1 elementos, muchos más que cualquier documento real "
                                        "de este formato")
                             .arg(formato_.elementos));
            if (++profundidad_ > formato_.profundidad)
                Rechazar(QStringLiteral("El document té elements niats a més de %1 nivells, més dels que fa servir "
                                        "aquest format")
                             .arg(formato_.profundidad),
                         QStringLiteral("El documento anida elementos a más de %1 niveles, más de los que usa este "
                                        "formato")
                             .arg(formato_.profundidad));
            if (profundidad_ == 1 && lector_.name() != QLatin1String(formato_.raiz)) {
                const QString raiz = lector_.name().left(80).toString();
                throw ExcepcionOtroDocumento(
                    QStringLiteral("El document no és %1: l'element arrel és \"%2\", no \"%3\".")
                        .arg(QString::fromUtf8(formato_.nombre), raiz, QLatin1String(formato_.raiz)),
                    QStringLiteral("El documento no es %1: el elemento raíz es \"%2\", no \"%3\".")
                        .arg(QString::fromUtf8(formato_.nombreEs), raiz, QLatin1String(formato_.raiz)));
            }
            return Suceso::Abre;
        case QXmlStreamReader::EndElement:
            // Where what it has ends, the parser ends the document as soon
            // as the root closes, without asking for more: it gets the rest
            // now, so that what follows the root is read too.
            if (--profundidad_ == 0)
                Alimentar(true);
            return Suceso::Cierra;
        case QXmlStreamReader::Characters:
            return Suceso::Texto;
        case QXmlStreamReader::StartDocument:
            // The encoding the parser itself read in the declaration, before
            // it decodes anything with it.
            comprobarCodificacion(lector_.documentEncoding().toString().toLower(), formato_);
            break;
        case QXmlStreamReader::Invalid:
            // The end of what the parser has had, or a fault.
            if (lector_.error() == QXmlStreamReader::PrematureEndOfDocumentError && Alimentar())
                break;
            sigue = false;
            break;
        case QXmlStreamReader::EndDocument:
            sigue = false;
            break;
        default:
            break;
        }
    }
    // Read up to the fault without another, before the root's end or after
    // it: the parser stopped at the characters put in the fault's place.
    if (reparo_.desplazamiento >= 0
        && (!lector_.hasError() || lector_.error() == QXmlStreamReader::PrematureEndOfDocumentError
            || lector_.characterOffset() > caracteresAntesDelReparo_))
        throw Excepcion(reparo_.catalan, reparo_.castellano);
    if (lector_.hasError())
        throw Excepcion(textos::MotivoXml(lector_), textos::MotivoXml(lector_, textos::Idioma::Castellano));
    if (elementos_ == 0)
        rechazar(QStringLiteral("El document és buit."), QStringLiteral("El documento está vacío."));
    return Suceso::Fin;
}

void LectorXml::Rechazar(const QString &catalan, const QString &castellano) const
{
    const auto lugar = [this](const char *texto) {
        return QString::fromUtf8(texto).arg(lector_.lineNumber()).arg(lector_.columnNumber());
    };
    rechazar(catalan + lugar(" (línia %1, columna %2)."), castellano + lugar(" (línea %1, columna %2)."));
}
