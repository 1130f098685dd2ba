#pragma once

#include <QString>
#include <QStringList>

// The companion folder of an application: the folder named after it inside
// the applications folder, which holds the attached report. Clean-ups only
// ever delete plain files directly inside it.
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

} // namespace adjunto
