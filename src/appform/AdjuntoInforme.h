#pragma once

#include <QString>
#include <QStringList>

#include <utility>

class QObject;

// The companion folder of an application: the folder named after it inside
// the applications folder, which holds the attached report. Clean-ups only
// ever delete plain files directly inside it. And the checks a report goes
// through before it is copied there.
namespace adjunto {

// Applications folder + name, or empty when the name cannot be a folder of
// its own there (empty, "." or "..", a separator or a control character).
QString CarpetaSolicitud(const QString &nombreSolicitud);

// The folder of CarpetaSolicitud when it exists as a real folder (no link)
// directly inside the applications folder; empty otherwise.
QString CarpetaExistente(const QString &nombreSolicitud);

// Names (without folder) of the plain files directly in a folder; none when
// it does not exist.
QStringList Ficheros(const QString &carpeta);

// The names that are none of `conservar` (exact comparison).
QStringList Sobrantes(const QStringList &nombres, const QStringList &conservar);

// Deletes the named files of the application's companion folder. Names with
// a path part and files that cannot be deleted are passed over; nothing
// happens when the folder is not a real one of its own.
void Borrar(const QString &nombreSolicitud, const QStringList &nombres);

// The file name a stored report name stands for inside the companion
// folder: its part after the last "/" or "\"; empty when that is no valid
// name. A stored name never leads out of the folder.
QString NombreEnCarpeta(const QString &ruta);

// The report's path inside the application's companion folder, or empty
// when the folder is not a real one of its own or `ruta` names nothing.
QString RutaInforme(const QString &nombreSolicitud, const QString &ruta);

// ---- choosing a report -----------------------------------------------------------

// The largest report accepted: 15 MB, that size itself included.
inline constexpr qint64 kTamanoMaximo = 15 * 1024 * 1024;

// The name a chosen file is stored under: its name without the last four
// characters, keeping ASCII letters and digits and folding the grave, acute
// and diaeresis vowels to their plain letter, every other character
// dropped, or "informe" when nothing is kept; then the name's extension
// (from its last "." on) as it was. Empty when that leaves no valid name.
QString NombreGuardado(const QString &nombreFichero);

// Why a chosen file is not attached.
enum class Rechazo {
    Ninguno,
    NoEsPDF,
    NombreEspecial,     // it cannot be opened, or its name leaves no stored name
    MasDe15MB,
    YaExiste,
    SinJava,
    NoValido,
    FormatoNoAdmitido,  // the tool did not pass it and our reader does not read its form
    Protegido,          // the tool did not pass it and it is enciphered, in either form: the tool opens
                        // what needs no password, so this one needs it
    NoSeHaAnadido,      // the copy into the companion folder failed
};
// What the user is told.
QString Mensaje(Rechazo rechazo);

struct Comprobacion {
    Comprobacion(Rechazo r = Rechazo::Ninguno, QString n = {}) : rechazo(r), nombre(std::move(n)) {}
    Rechazo rechazo;
    // The stored name, when accepted.
    QString nombre;
};

// Checks the file `elegido` for attachment to the companion folder
// `carpeta`: the name and size rules, a stored name still free there, and
// the attachment tool (on the registered Java runtime) run on a copy in a
// work folder of its own inside java/temporals/; when the tool does not
// pass the file, whether our PDF reader reads it decides. Leaves no work
// file. Raises Excepcion when the tool cannot be started or its work folder
// made.
Comprobacion ComprobarInforme(const QString &elegido, const QString &carpeta, QObject *padre);

} // namespace adjunto
