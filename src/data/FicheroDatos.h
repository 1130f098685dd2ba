#pragma once

#include "data/NodoXML.h"

#include <QDomDocument>

// Bindings of the application data document: root "solicitud" with the
// header "cabecera" and the body "datos" (fields, grids and attachments).

class TXMLCabeceraType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString versionform() const { return texto(QStringLiteral("versionform")); }
    QString versionproy() const { return texto(QStringLiteral("versionproy")); }
    QString version() const { return texto(QStringLiteral("version")); }
    QString hash() const { return texto(QStringLiteral("hash")); }
    QString estado() const { return texto(QStringLiteral("estado")); }
    QString codigoMERIX() const { return texto(QStringLiteral("codigoMERIX")); }
    QString cdnumrefdocum() const { return texto(QStringLiteral("cdnumrefdocum")); }
    QString fcregistro() const { return texto(QStringLiteral("fcregistro")); }
    QString dsdestino() const { return texto(QStringLiteral("dsdestino")); }
    QString codigoSeguro() const { return texto(QStringLiteral("codigoSeguro")); }
    void setVersionform(const QString &v) const { setTexto(QStringLiteral("versionform"), v); }
    void setVersionproy(const QString &v) const { setTexto(QStringLiteral("versionproy"), v); }
    void setVersion(const QString &v) const { setTexto(QStringLiteral("version"), v); }
    void setHash(const QString &v) const { setTexto(QStringLiteral("hash"), v); }
    void setEstado(const QString &v) const { setTexto(QStringLiteral("estado"), v); }
    void setCodigoMERIX(const QString &v) const { setTexto(QStringLiteral("codigoMERIX"), v); }
    void setCdnumrefdocum(const QString &v) const { setTexto(QStringLiteral("cdnumrefdocum"), v); }
    void setFcregistro(const QString &v) const { setTexto(QStringLiteral("fcregistro"), v); }
    void setDsdestino(const QString &v) const { setTexto(QStringLiteral("dsdestino"), v); }
    void setCodigoSeguro(const QString &v) const { setTexto(QStringLiteral("codigoSeguro"), v); }
};

class TXMLCampoType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "campo";
    using TXMLNodo::TXMLNodo;
    QString nombre() const { return texto(QStringLiteral("nombre")); }
    QString valor() const { return texto(QStringLiteral("valor")); }
    void setNombre(const QString &v) const { setTexto(QStringLiteral("nombre"), v); }
    void setValor(const QString &v) const { setTexto(QStringLiteral("valor"), v); }
};

class TXMLCamposType : public TXMLColeccion<TXMLCampoType> {
public:
    using TXMLColeccion::TXMLColeccion;
};

// One grid row: a sequence of "columna" texts.
class TXMLFilaType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "fila";
    using TXMLNodo::TXMLNodo;
    int Count() const;
    QString Get_Item(int indice) const;
    // Every text in order, found in one walk.
    QStringList Textos() const;
    void Add(const QString &texto) const;
    void Insert(int indice, const QString &texto) const;
    void Clear() const;
};

class TXMLFilasType : public TXMLColeccion<TXMLFilaType> {
public:
    using TXMLColeccion::TXMLColeccion;
};

class TXMLTablaType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "tabla";
    using TXMLNodo::TXMLNodo;
    QString id() const { return texto(QStringLiteral("id")); }
    TXMLFilasType filas() const { return TXMLFilasType(hijo(QStringLiteral("filas"))); }
    void setId(const QString &v) const { setTexto(QStringLiteral("id"), v); }
};

class TXMLTablasType : public TXMLColeccion<TXMLTablaType> {
public:
    using TXMLColeccion::TXMLColeccion;
};

class TXMLDatos_anexoType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLCamposType campos() const { return TXMLCamposType(hijo(QStringLiteral("campos"))); }
    TXMLTablasType tablas() const { return TXMLTablasType(hijo(QStringLiteral("tablas"))); }
};

class TXMLAnexoType : public TXMLNodo {
public:
    static constexpr const char *kElemento = "anexo";
    using TXMLNodo::TXMLNodo;
    QString id() const { return texto(QStringLiteral("id")); }
    TXMLDatos_anexoType datos_anexo() const { return TXMLDatos_anexoType(hijo(QStringLiteral("datos_anexo"))); }
    void setId(const QString &v) const { setTexto(QStringLiteral("id"), v); }
};

class TXMLAnexosType : public TXMLColeccion<TXMLAnexoType> {
public:
    using TXMLColeccion::TXMLColeccion;
};

class TXMLDatosType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLCamposType campos() const { return TXMLCamposType(hijo(QStringLiteral("campos"))); }
    TXMLTablasType tablas() const { return TXMLTablasType(hijo(QStringLiteral("tablas"))); }
    TXMLAnexosType anexos() const { return TXMLAnexosType(hijo(QStringLiteral("anexos"))); }
};

class TXMLSolicitudType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLCabeceraType cabecera() const { return TXMLCabeceraType(hijo(QStringLiteral("cabecera"))); }
    TXMLDatosType datos() const { return TXMLDatosType(hijo(QStringLiteral("datos"))); }
};

using IXMLSolicitudType = TXMLSolicitudType;
using IXMLCabeceraType = TXMLCabeceraType;
using IXMLSolicitudDatosType = TXMLDatosType;
using IXMLCamposType = TXMLCamposType;
using IXMLCampoType = TXMLCampoType;
using IXMLTablasType = TXMLTablasType;
using IXMLTablaType = TXMLTablaType;
using IXMLFilasType = TXMLFilasType;
using IXMLFilaType = TXMLFilaType;

// The root binding of a document; creates the root element "solicitud" in an
// empty document.
TXMLSolicitudType Getsolicitud(QDomDocument &documento);

// The hash rule: SHA-256 of the root element's XML, in Windows-1252, taken
// while "hash" is empty. Sets "hash" and answers it; on failure "hash" is
// left empty and the empty text is answered.
QString CalcularHashSolicitud(const TXMLSolicitudType &solicitud);

// A new application document: the header with the program's identifier,
// release date and version, and empty hash, state and code.
QDomDocument NuevaSolicitud();
