#include "data/XmlPlano.h"

#include "data/LectorXml.h"

#include <functional>

namespace XmlPlano {

namespace {

// What a character of a text is written as; none: itself.
QLatin1String entidad(char16_t c)
{
    switch (c) {
    case '&': return QLatin1String("&amp;");
    case '<': return QLatin1String("&lt;");
    case '>': return QLatin1String("&gt;");
    // A raw CR would come back as LF: the parser normalises line ends.
    case '\r': return QLatin1String("&#13;");
    default: return {};
    }
}

void escaparTexto(QString &salida, const QString &texto)
{
    for (const QChar c : texto) {
        if (const QLatin1String e = entidad(c.unicode()); !e.isEmpty())
            salida += e;
        else
            salida += c;
    }
}

// UTF-8 bytes of a text, with its characters escaped or not.
qint64 bytesUtf8(QStringView texto, bool escapar)
{
    qint64 bytes = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (const QLatin1String e = escapar ? entidad(c) : QLatin1String(); !e.isEmpty()) {
            bytes += e.size();
        } else if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else {
            // A lone surrogate is written as the replacement character.
            bytes += 3;
        }
    }
    return bytes;
}

using Receptor = std::function<void(const QString &pieza)>;

// Hands on what is written once it is long, never half a character.
void entregar(QString &salida, const Receptor *receptor)
{
    constexpr qsizetype kPieza = 64 * 1024;
    if (!receptor || salida.size() < kPieza || salida.back().isHighSurrogate())
        return;
    (*receptor)(salida);
    salida.resize(0);
}

void escribir(QString &salida, const QDomElement &e, EscritorTexto escribirTexto, const Receptor *receptor)
{
    const QString nombre = e.tagName();
    salida += QLatin1Char('<') + nombre;
    if (!e.hasChildNodes()) {
        salida += QLatin1String("/>");
        return;
    }
    salida += QLatin1Char('>');
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isElement())
            escribir(salida, n.toElement(), escribirTexto, receptor);
        else if (n.isText() || n.isCDATASection())
            escribirTexto(salida, n.nodeValue());
        entregar(salida, receptor);
    }
    salida += QLatin1String("</") + nombre + QLatin1Char('>');
}

// Blanks between the elements of a container are layout, not data: they go.
// A leaf keeps its text as it is, blanks included.
void quitarSangrado(const QDomElement &raiz)
{
    QList<QDomNode> pendientes{raiz};
    while (!pendientes.isEmpty()) {
        QDomNode nodo = pendientes.takeLast();
        bool tieneElementos = false;
        for (QDomNode n = nodo.firstChild(); !n.isNull(); n = n.nextSibling())
            tieneElementos = tieneElementos || n.isElement();
        QDomNode n = nodo.firstChild();
        while (!n.isNull()) {
            QDomNode siguiente = n.nextSibling();
            if (n.isElement())
                pendientes.append(n);
            else if (tieneElementos && n.isText() && n.nodeValue().trimmed().isEmpty())
                nodo.removeChild(n);
            n = siguiente;
        }
    }
}

} // namespace

QDomDocument parsear(const QByteArray &xml, const FormatoXml &formato)
{
    LectorXml lector(xml, formato);
    QDomDocument documento;
    // A default document has no body until its first node is made: make the
    // root first and only then walk from the document node.
    QDomNode actual;
    for (LectorXml::Suceso suceso; (suceso = lector.Siguiente()) != LectorXml::Suceso::Fin;) {
        switch (suceso) {
        case LectorXml::Suceso::Abre: {
            const QDomElement e = documento.createElement(lector.nombre());
            actual = actual.isNull() ? documento.appendChild(e) : actual.appendChild(e);
            break;
        }
        case LectorXml::Suceso::Cierra:
            actual = actual.parentNode();
            if (actual.isDocument())
                actual = QDomNode();
            break;
        case LectorXml::Suceso::Texto:
            // Text split by comments or CDATA sections is one text: a node
            // for each piece would let a document of empty comments take
            // memory that no bound on its elements limits.
            if (QDomText anterior = actual.lastChild().toText(); !anterior.isNull())
                anterior.appendData(lector.texto());
            else if (actual.isElement())
                actual.appendChild(documento.createTextNode(lector.texto()));
            break;
        case LectorXml::Suceso::Fin:
            break;
        }
    }
    quitarSangrado(documento.documentElement());
    return documento;
}

QString serializar(const QDomElement &elemento)
{
    return serializar(elemento, escaparTexto);
}

QString serializar(const QDomElement &elemento, EscritorTexto escribirTexto)
{
    QString salida;
    escribir(salida, elemento, escribirTexto, nullptr);
    return salida;
}

void serializar(const QDomElement &elemento, const std::function<void(const QString &pieza)> &recibir)
{
    QString salida;
    escribir(salida, elemento, escaparTexto, &recibir);
    recibir(salida);
}

QByteArray documentoUtf8(const QDomDocument &documento)
{
    static constexpr char kDeclaracion[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    static_assert(sizeof kDeclaracion - 1 == kBytesDeclaracion);
    return QByteArray(kDeclaracion) + serializar(documento.documentElement()).toUtf8();
}

qint64 bytesTexto(QStringView texto)
{
    return bytesUtf8(texto, true);
}

qint64 bytesElemento(QStringView nombre, qint64 contenido)
{
    return 2 * bytesUtf8(nombre, false) + 5 + contenido;
}

qint64 bytesElementoVacio(QStringView nombre)
{
    return bytesUtf8(nombre, false) + 3;
}

Medida medir(const QDomElement &elemento)
{
    Medida medida;
    if (elemento.isNull())
        return medida;
    // Depth first without recursion, as escribir writes it: into the first
    // child, on to the next sibling, back up to where one is left.
    QDomNode n = elemento;
    for (;;) {
        if (n.isElement()) {
            const QDomElement e = n.toElement();
            ++medida.elementos;
            if (e.hasChildNodes()) {
                medida.bytes += bytesElemento(e.tagName(), 0);
                n = e.firstChild();
                continue;
            }
            medida.bytes += bytesElementoVacio(e.tagName());
        } else if (n.isText() || n.isCDATASection()) {
            medida.bytes += bytesTexto(n.nodeValue());
        }
        while (n != elemento && n.nextSibling().isNull())
            n = n.parentNode();
        if (n == elemento)
            return medida;
        n = n.nextSibling();
    }
}

} // namespace XmlPlano
