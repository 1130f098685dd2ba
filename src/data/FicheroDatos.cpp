#include "data/FicheroDatos.h"

#include "data/ParametrosPrograma.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"

namespace {
const QString kColumna = QStringLiteral("columna");
}

int TXMLFilaType::Count() const
{
    int n = 0;
    for (QDomElement c = e_.firstChildElement(kColumna); !c.isNull(); c = c.nextSiblingElement(kColumna))
        ++n;
    return n;
}

QString TXMLFilaType::Get_Item(int indice) const
{
    int i = 0;
    for (QDomElement c = e_.firstChildElement(kColumna); !c.isNull(); c = c.nextSiblingElement(kColumna), ++i)
        if (i == indice)
            return textoElemento(c);
    lanzarIndiceFuera(indice);
}

QStringList TXMLFilaType::Textos() const
{
    QStringList textos;
    for (QDomElement c = e_.firstChildElement(kColumna); !c.isNull(); c = c.nextSiblingElement(kColumna))
        textos.append(textoElemento(c));
    return textos;
}

void TXMLFilaType::Add(const QString &texto) const
{
    QDomElement c = e_.ownerDocument().createElement(kColumna);
    setTextoElemento(c, texto);
    e_.appendChild(c);
}

void TXMLFilaType::Insert(int indice, const QString &texto) const
{
    QDomElement c = e_.ownerDocument().createElement(kColumna);
    setTextoElemento(c, texto);
    int i = 0;
    for (QDomElement d = e_.firstChildElement(kColumna); !d.isNull(); d = d.nextSiblingElement(kColumna), ++i) {
        if (i == indice) {
            e_.insertBefore(c, d);
            return;
        }
    }
    e_.appendChild(c);
}

void TXMLFilaType::Clear() const
{
    QDomElement c = e_.firstChildElement(kColumna);
    while (!c.isNull()) {
        QDomElement siguiente = c.nextSiblingElement(kColumna);
        e_.removeChild(c);
        c = siguiente;
    }
}

TXMLSolicitudType Getsolicitud(QDomDocument &documento)
{
    QDomElement raiz = documento.documentElement();
    if (raiz.isNull())
        raiz = documento.appendChild(documento.createElement(QStringLiteral("solicitud"))).toElement();
    return TXMLSolicitudType(raiz);
}

QString CalcularHashSolicitud(const TXMLSolicitudType &solicitud)
{
    const TXMLCabeceraType cabecera = solicitud.cabecera();
    cabecera.setHash(QString());
    try {
        const QString hash = TCrypto::HashSHA256(
            [&solicitud](const auto &pieza) { XmlPlano::serializar(solicitud.elemento(), pieza); });
        cabecera.setHash(hash);
        return hash;
    } catch (...) {
        cabecera.setHash(QString());
        return {};
    }
}

QDomDocument NuevaSolicitud()
{
    QDomDocument documento;
    const TXMLCabeceraType cabecera = Getsolicitud(documento).cabecera();
    cabecera.setVersionform(ParametrosPrograma::IdAplicacion());
    cabecera.setVersionproy(ParametrosPrograma::FechaVersion());
    cabecera.setVersion(ParametrosPrograma::VersionPrograma());
    cabecera.setHash(QString());
    cabecera.setEstado(QString());
    cabecera.setCodigoMERIX(QString());
    return documento;
}
