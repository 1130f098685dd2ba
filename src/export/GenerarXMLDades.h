#pragma once

#include "export/FuenteDades.h"

#include <QByteArray>
#include <QDomNode>
#include <QString>

// The dades export document of one application, built from the form that is
// being printed or sent (not from whichever window happens to be active).
//
// Answers the document's text: UTF-8, beginning with its declaration, every
// line ended by CR LF. `codigo` (the file's codigoMERIX) does not enter the
// document: every code gives the same text. Each call also replaces
// "xml_envio.xml" in the program folder with the same text; that copy holds
// the company's data in the clear, so only its owner may read it. Raises
// Excepcion when the copy cannot be written, and then answers nothing.
QByteArray GenerarXMLDades(const FuenteDades &fuente, const QString &codigo);

// Writes "-" into every element below `nodo`, itself included, whose only
// child is an empty text: the leaves that were set to an empty value.
void RellenarVacios(QDomNode nodo);
