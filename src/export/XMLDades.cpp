#include "export/XMLDades.h"

#include "data/Excepcion.h"
#include "data/XmlPlano.h"

QString TXMLNodoDades::hoja(const char *nombre) const
{
    return textoElemento(hijo(QString::fromLatin1(nombre)));
}

void TXMLNodoDades::setHoja(const char *nombre, const QString &valor) const
{
    QDomElement e = hijo(QString::fromLatin1(nombre));
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    e.appendChild(e.ownerDocument().createTextNode(valor));
}

TXMLDadesType GetDades(QDomDocument &documento)
{
    QDomElement raiz = documento.documentElement();
    if (raiz.isNull())
        raiz = documento.appendChild(documento.createElement(QStringLiteral("dades"))).toElement();
    else if (raiz.tagName() != QLatin1String("dades"))
        throw Excepcion(QStringLiteral("El XML no se corresponde con un documento dades (raíz \"%1\").")
                            .arg(raiz.tagName()));
    return TXMLDadesType(raiz);
}

namespace {

bool admitidoEnXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void escribirTexto(QString &salida, const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            salida += c;
            salida += texto.at(++i);
            continue;
        }
        switch (c.unicode()) {
        case '&': salida += QLatin1String("&amp;"); break;
        case '<': salida += QLatin1String("&lt;"); break;
        case '>': salida += QLatin1String("&gt;"); break;
        case '\r':
            salida += QLatin1String("\r\n");
            if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            break;
        case '\n': salida += QLatin1String("\r\n"); break;
        default:
            if (admitidoEnXml(c.unicode()))
                salida += c;
        }
    }
}

} // namespace

QByteArray TextoXMLDades(const QDomDocument &documento)
{
    const QDomElement raiz = documento.documentElement();
    if (raiz.isNull())
        throw Excepcion(QStringLiteral("El documento dades no tiene elemento raíz."));
    QString salida = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    salida += XmlPlano::serializar(raiz, escribirTexto);
    salida += QLatin1String("\r\n");
    return salida.toUtf8();
}
