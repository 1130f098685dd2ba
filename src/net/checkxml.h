#pragma once

#include "data/LectorXml.h"
#include "data/NodoXML.h"

#include <QDomDocument>

// Bindings of the configuration check's request document, root
// "CheckConfig". As with every binding, an element read or written for the
// first time is appended to its parent, so the file lists its elements in
// the order the writer first touched them.
namespace checkxml {

// The request's yes and no: "check", "proxy" and "ssl" hold one of them, and
// anything but yes reads as no.
inline const QString kSi = QStringLiteral("S");
inline const QString kNo = QStringLiteral("N");

// A text leaf: its getter and its setter.
#define KOLIBRA_HOJA_XML(nombre, setter)                                                                    \
    QString nombre() const { return texto(QStringLiteral(#nombre)); }                                       \
    void setter(const QString &v) const { setTexto(QStringLiteral(#nombre), v); }

class TXMLConf_internetType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(proxy, setProxy)
    KOLIBRA_HOJA_XML(servidor, setServidor)
    KOLIBRA_HOJA_XML(port, setPort)
    KOLIBRA_HOJA_XML(usuario, setUsuario)
    KOLIBRA_HOJA_XML(password, setPassword)
};

class TXMLParametroType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "parametro";
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(nombre, setNombre)
    KOLIBRA_HOJA_XML(valor, setValor)
};

using TXMLParametrosType = TXMLColeccion<TXMLParametroType>;

class TXMLUrlType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "url";
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(servidor, setServidor)
    KOLIBRA_HOJA_XML(port, setPort)
    KOLIBRA_HOJA_XML(ssl, setSsl)
    KOLIBRA_HOJA_XML(ruta, setRuta)
    KOLIBRA_HOJA_XML(metodo, setMetodo)
    KOLIBRA_HOJA_XML(descripcion, setDescripcion)
    TXMLParametrosType parametros() const { return TXMLParametrosType(hijo(QStringLiteral("parametros"))); }
};

using TXMLUrlsType = TXMLColeccion<TXMLUrlType>;

// "Acrobat" and "Java": whether to check, the least version, and the path.
class TXMLProgramaType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(check, setCheck)
    KOLIBRA_HOJA_XML(version, setVersion)
    KOLIBRA_HOJA_XML(ruta, setRuta)
};
using TXMLAcrobatType = TXMLProgramaType;
using TXMLJavaType = TXMLProgramaType;

class TXMLCertificadoType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "certificado";
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(nombre, setNombre)
    KOLIBRA_HOJA_XML(huella, setHuella)
    KOLIBRA_HOJA_XML(nserie, setNserie)
};

using TXMLCertificadosType = TXMLColeccion<TXMLCertificadoType>;

class TXMLCheckConfigType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    KOLIBRA_HOJA_XML(idioma, setIdioma)
    TXMLConf_internetType conf_internet() const { return TXMLConf_internetType(hijo(QStringLiteral("conf_internet"))); }
    TXMLUrlsType urls() const { return TXMLUrlsType(hijo(QStringLiteral("urls"))); }
    TXMLAcrobatType Acrobat() const { return TXMLAcrobatType(hijo(QStringLiteral("Acrobat"))); }
    TXMLJavaType Java() const { return TXMLJavaType(hijo(QStringLiteral("Java"))); }
    TXMLCertificadosType Certificados() const { return TXMLCertificadosType(hijo(QStringLiteral("Certificados"))); }
};

#undef KOLIBRA_HOJA_XML

// A request as the program writes it: a few KB, CheckConfig/urls/url/
// parametros/parametro/valor at the deepest.
inline constexpr FormatoXml kFormato{"CheckConfig", "una petició de comprovació", "una petición de comprobación", 6,
                                     2000, 256 * 1024, false};

// The root of a request; raises Excepcion when the document's root is not
// "CheckConfig".
TXMLCheckConfigType GetCheckConfig(QDomDocument &documento);

// A new request: an empty "CheckConfig" (the declaration comes with the
// serialisation, XmlPlano::documentoUtf8).
QDomDocument NuevoCheckConfig();

} // namespace checkxml
