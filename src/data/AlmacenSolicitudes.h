#pragma once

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

// Reads and parses an application file; raises Excepcion as
// DocumentoCifrado::Leer does.
QDomDocument Leer(const QString &ruta);

// Enciphers the document and replaces the file atomically; raises Excepcion.
void Escribir(const QString &ruta, const QDomDocument &documento);

} // namespace AlmacenSolicitudes
