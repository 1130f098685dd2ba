#pragma once

#include <QDomDocument>
#include <QString>

#include <functional>

class QObject;
class TXMLIniType;

// The configuration check: a request "check.xml" built from the settings,
// read by the checker program beside the program, which shows the user what
// it found. The program reads nothing back.
namespace comprobacion {

// The request's file name, as the checker receives it.
inline const QString kFicheroPeticion = QStringLiteral("check.xml");

// The checker program in the program folder.
QString ProgramaComprobador();

// The request for these settings: language, the PDF viewer and Java runtime
// with their least versions, the proxy (its host, port, user and password
// only when it is on) and the two addresses of the submission, HTTPS when
// "modo" is exactly "False".
QDomDocument GenerarPeticion(const TXMLIniType &ini);

// Reads the settings (in memory), writes the request into a work folder of
// this run inside the program folder (both readable by the user only: the
// request holds the proxy password), runs the checker there on
// "check.xml" and waits for it while the event loop runs. `alEjecutar` runs
// just before the checker starts. The folder and the request are gone
// however the check ends. Raises Excepcion: the settings' own errors, or
// "Error ejecutando comando." when the checker cannot be started.
void Comprobar(QObject *padre, const std::function<void()> &alEjecutar = {});

} // namespace comprobacion
