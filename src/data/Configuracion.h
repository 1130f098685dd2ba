#pragma once

#include "data/LectorXml.h"
#include "data/NodoXML.h"

#include <QDomDocument>

// Bindings of the settings document "ini" and the one place where the
// settings file "conf.bd" is read and written (in memory, replaced atomically).

class TXMLProxyType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString activo() const { return texto(QStringLiteral("activo")); }
    QString server() const { return texto(QStringLiteral("server")); }
    QString pport() const { return texto(QStringLiteral("pport")); }
    QString autentificacion() const { return texto(QStringLiteral("autentificacion")); }
    QString user() const { return texto(QStringLiteral("user")); }
    QString pwd() const { return texto(QStringLiteral("pwd")); }
    void setActivo(const QString &v) const { setTexto(QStringLiteral("activo"), v); }
    void setServer(const QString &v) const { setTexto(QStringLiteral("server"), v); }
    void setPport(const QString &v) const { setTexto(QStringLiteral("pport"), v); }
    void setAutentificacion(const QString &v) const { setTexto(QStringLiteral("autentificacion"), v); }
    void setUser(const QString &v) const { setTexto(QStringLiteral("user"), v); }
    void setPwd(const QString &v) const { setTexto(QStringLiteral("pwd"), v); }
};

class TXMLServletType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString servidor() const { return texto(QStringLiteral("servidor")); }
    QString puerto() const { return texto(QStringLiteral("puerto")); }
    QString obtener() const { return texto(QStringLiteral("obtener")); }
    QString procesar() const { return texto(QStringLiteral("procesar")); }
    QString registrar() const { return texto(QStringLiteral("registrar")); }
    QString datosempresa() const { return texto(QStringLiteral("datosempresa")); }
    QString modo() const { return texto(QStringLiteral("modo")); }
    void setServidor(const QString &v) const { setTexto(QStringLiteral("servidor"), v); }
    void setPuerto(const QString &v) const { setTexto(QStringLiteral("puerto"), v); }
    void setObtener(const QString &v) const { setTexto(QStringLiteral("obtener"), v); }
    void setProcesar(const QString &v) const { setTexto(QStringLiteral("procesar"), v); }
    void setRegistrar(const QString &v) const { setTexto(QStringLiteral("registrar"), v); }
    void setDatosempresa(const QString &v) const { setTexto(QStringLiteral("datosempresa"), v); }
    void setModo(const QString &v) const { setTexto(QStringLiteral("modo"), v); }
};

// "acrobat" and "java" both hold one "valor".
class TXMLValorType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    QString valor() const { return texto(QStringLiteral("valor")); }
    void setValor(const QString &v) const { setTexto(QStringLiteral("valor"), v); }
};
using TXMLAcrobatType = TXMLValorType;
using TXMLJavaType = TXMLValorType;

class TXMLIniType : public TXMLNodo {
public:
    using TXMLNodo::TXMLNodo;
    TXMLProxyType proxy() const { return TXMLProxyType(hijo(QStringLiteral("proxy"))); }
    TXMLServletType servlet() const { return TXMLServletType(hijo(QStringLiteral("servlet"))); }
    TXMLAcrobatType acrobat() const { return TXMLAcrobatType(hijo(QStringLiteral("acrobat"))); }
    TXMLJavaType java() const { return TXMLJavaType(hijo(QStringLiteral("java"))); }
};
using IXMLIniType = TXMLIniType;

TXMLIniType Getini(QDomDocument &documento);

namespace Configuracion {

// Program folder + "conf.bd".
QString RutaFichero();
bool Existe();

// The settings document: a real one is under 1 KB and some twenty elements.
inline constexpr FormatoXml kFormato{"ini", "un fitxer de configuració", "un fichero de configuración", 3, 1000,
                                     64 * 1024, false};

// Reads the settings; raises Excepcion when "conf.bd" is missing or damaged,
// or holds another document than "ini".
QDomDocument Leer();

// Enciphers the settings and replaces "conf.bd" atomically; raises Excepcion.
void Escribir(const QDomDocument &documento);

// The settings as they are stored, deciphered.
QByteArray Texto(const QDomDocument &documento);

// Reads, lets `cambiar` set values, and writes back when something changed:
// the usual edit of one or a few settings. Setting a value to what it holds
// already leaves the file untouched (it is not deciphered, re-enciphered and
// flushed on every start for nothing).
template <typename F>
void Modificar(F cambiar)
{
    QDomDocument documento = Leer();
    const QByteArray antes = Texto(documento);
    cambiar(Getini(documento));
    if (Texto(documento) != antes)
        Escribir(documento);
}

} // namespace Configuracion
