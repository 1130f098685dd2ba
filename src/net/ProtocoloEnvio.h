#pragma once

#include "data/Configuracion.h"
#include "inventario/InventarioCampos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TXMLPLECS;
class tfConexion;

// The requests of the two submission steps and how the server's replies
// read: plain functions over the settings, the form's values and the reply
// text, so that each rule is checked on its own.
namespace envio {

enum class Paso {
    ObtenerCodigo, // step 1: the code
    EnviarDatos,   // step 2: the data
};

// Host, port, path (the settings leaf `ruta` names) and scheme from the
// settings' `servlet`; HTTPS only when `modo` is exactly "False".
void PrepararServidor(tfConexion &conexion, const TXMLIniType &ini, Paso paso);
// The explicit proxy when `activo` is "si", with credentials only when
// `user` is not empty; otherwise a direct connection.
void PrepararProxy(tfConexion &conexion, const TXMLProxyType &proxy);

// The four lines of step 1; the tax id left-padded with "0" to 9
// characters (an empty one stays empty).
QStringList ParametrosObtener(const QString &nif);

// The package as step 2 sends it: the zlib bytes of the whole package in
// Base64 of the second alphabet, and their MD5 text.
struct PaqueteEnvio {
    QString xml;
    QString comprobacion;
};
// Built in memory: nothing of the application reaches the disk in the clear.
PaqueteEnvio Empaquetar(const TXMLPLECS &paquete);

// The six lines of step 2.
QStringList ParametrosEnviar(const QString &codigo, const PaqueteEnvio &paquete);

// A reply: the body as Windows-1252 text trimmed of blanks and control
// characters at both ends, and its token (the text before the first CR LF,
// or all of it).
struct Respuesta {
    QString texto;
    QString token;

    // What follows the first CR LF (the code of an "OK"), empty without one.
    QString resto() const;
};
Respuesta LeerRespuesta(const QByteArray &cuerpo);

// Whether the code of an "OK" can be kept and printed: at most MaxCodigo
// characters, each one the barcode carries and the application file keeps
// (printable ASCII, tab and line breaks). An empty code is one. The
// application file's bound on the code follows from it.
inline constexpr qsizetype MaxCodigo = inventario::EntradaCodigo;
bool CodigoAdmisible(const QString &codigo);

// The beginning of a reply as a failure text shows it: its first few lines,
// cut with an ellipsis when there is more.
QString Extracto(const QString &texto);

// What a reply means for a step: success, or the failure text to report.
struct Desenlace {
    bool exito = false;
    QString error;
};
Desenlace Interpretar(Paso paso, const Respuesta &respuesta);

// The failure text of a step whose request brought no reply and no status:
// the step's text for an empty reply, then why (`motivo`, when known).
QString FalloSinRespuesta(Paso paso, const QString &motivo);

// The agency's web addresses that end the "version" texts: the older one
// of the code request and the current one of the data submission.
QString WebAnterior();
QString WebActual();

} // namespace envio
