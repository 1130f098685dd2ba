/*
 * Implements the element handle's child lookup and its text helpers: reading or writing a child
 * creates it when missing, text is gathered from text and CDATA children only, and setting text
 * first empties the element.
 */
#include "data/NodoXML.h"

#include "data/Excepcion.h"

QDomElement TXMLNodo::hijo(const QString &nombre) const
{
    QDomElement c = e_.firstChildElement(nombre);
    if (c.isNull())
        c = e_.appendChild(e_.ownerDocument().createElement(nombre)).toElement();
    return c;
}

QString TXMLNodo::texto(const QString &nombre) const
{
    return textoElemento(hijo(nombre));
}

void TXMLNodo::setTexto(const QString &nombre, const QString &valor) const
{
    setTextoElemento(hijo(nombre), valor);
}

void lanzarIndiceFuera(int indice)
{
    throw Excepcion(QStringLiteral("Índice fuera de los límites (%1)").arg(indice));
}

QString textoElemento(const QDomElement &e)
{
    QString texto;
    for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isText() || n.isCDATASection())
            texto += n.nodeValue();
    return texto;
}

void setTextoElemento(QDomElement e, const QString &valor)
{
    // Every child goes, elements and comments included, so afterwards the element holds only the
    // new text, or nothing for an empty value.
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
    if (!valor.isEmpty())
        e.appendChild(e.ownerDocument().createTextNode(valor));
}
