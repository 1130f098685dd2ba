#pragma once

#include "data/LectorXml.h"

#include <QDomDocument>
#include <QString>

// The one place where application files are read and written. A file is
// deciphered and parsed in memory (no plain copy ever reaches the disk) and
// written whole to a temporary file that replaces the old one, so a failure
// at any point leaves the previous file readable.
namespace AlmacenSolicitudes {

// Program folder + "Sol·licituds/" + name + ".mrx". A file of that name
// whose extension differs in case only ("X.MRX") is the application's file
// when there is none in lower case.
QString RutaFichero(const QString &nombre);
// Program folder + "Sol·licituds/" + name (the companion folder).
QString RutaCarpeta(const QString &nombre);

// The application document. A real one is about 15 KB and a few hundred
// elements; one with every input filled, every memo at its 4,000 characters
// and 50 rows in every grid is 200 KB and 4,700 elements. Ten levels:
// solicitud/datos/anexos/anexo/datos_anexo/tablas/tabla/filas/fila/columna.
inline constexpr FormatoXml kFormato{"solicitud", "una sol·licitud", "una solicitud", 10, 20000, 1024 * 1024, false};

// Reads and parses an application file; raises Excepcion as
// DocumentoCifrado::Leer does (ExcepcionOtroDocumento for a document that
// is no application).
QDomDocument Leer(const QString &ruta);

// Enciphers the document and replaces the file atomically; raises Excepcion.
void Escribir(const QString &ruta, const QDomDocument &documento);

} // namespace AlmacenSolicitudes
