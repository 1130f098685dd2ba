#pragma once

#include <QDomElement>
#include <QList>
#include <QString>

// Base of the data bindings: a handle on one element. A child read or written
// for the first time is created, empty, as the last child of its element, so
// a document lists its elements in the order in which they were first used.
class TXMLNodo {
public:
    TXMLNodo() = default;
    explicit TXMLNodo(QDomElement elemento) : e_(std::move(elemento)) {}

    QDomElement elemento() const { return e_; }
    bool esNulo() const { return e_.isNull(); }

protected:
    // The first child element of that name, created when missing.
    QDomElement hijo(const QString &nombre) const;
    QString texto(const QString &nombre) const;
    void setTexto(const QString &nombre, const QString &valor) const;

    // A handle: changing the element through a const binding is intended.
    mutable QDomElement e_;
};

[[noreturn]] void lanzarIndiceFuera(int indice);

// Text of an element (the concatenation of its text children).
QString textoElemento(const QDomElement &e);
// Replaces the content of an element with one text (none for the empty text).
void setTextoElemento(QDomElement e, const QString &valor);

// A collection binding: the child elements of one name, in document order.
template <typename Item>
class TXMLColeccion : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;

    int Count() const { return static_cast<int>(items().size()); }
    Item Get_Item(int indice) const { return Item(enIndice(indice)); }
    // Every item in document order, found in one walk: a loop over
    // Count() and Get_Item() walks the whole collection at every step.
    QList<Item> Items() const
    {
        QList<Item> lista;
        for (QDomElement c = e_.firstChildElement(nombreItem()); !c.isNull(); c = c.nextSiblingElement(nombreItem()))
            lista.append(Item(c));
        return lista;
    }
    Item Add() const { return Item(e_.appendChild(nuevo()).toElement()); }
    Item Insert(int indice) const
    {
        const QList<QDomElement> lista = items();
        if (indice < 0)
            lanzarIndiceFuera(indice);
        if (indice >= lista.size())
            return Add();
        return Item(e_.insertBefore(nuevo(), lista.at(indice)).toElement());
    }
    void Clear() const
    {
        for (const QDomElement &i : items())
            e_.removeChild(i);
    }
    void Delete(int indice) const { e_.removeChild(enIndice(indice)); }

protected:
    static QString nombreItem() { return QString::fromLatin1(Item::kElemento); }
    QDomElement enIndice(int indice) const
    {
        const QList<QDomElement> lista = items();
        if (indice < 0 || indice >= lista.size())
            lanzarIndiceFuera(indice);
        return lista.at(indice);
    }
    QList<QDomElement> items() const
    {
        QList<QDomElement> lista;
        for (QDomElement c = e_.firstChildElement(nombreItem()); !c.isNull(); c = c.nextSiblingElement(nombreItem()))
            lista.append(c);
        return lista;
    }
    QDomElement nuevo() const { return e_.ownerDocument().createElement(nombreItem()); }
};
