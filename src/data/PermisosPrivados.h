#pragma once

#include <QString>
#include <QStringList>

// What the program keeps for its user (applications, their folders, the
// settings, the passphrase, the PDFs) can be read by that user alone:
// files 0600, folders 0700.
namespace permisos {

// Makes a file, or a folder with everything in it, its owner's alone.
// Links are neither changed nor followed, but for a folder named with a
// final "/", which is followed when it is a link. Answers what could not
// be changed, one sentence each with the reason; nothing when all is done.
QStringList Restringir(const QString &ruta);

// The user's data in the program folder, as a folder laid out by an older
// build left them: what cannot be changed (a file of another user's) is
// said in the log, and the start goes on.
void RestringirCarpetaPrograma();

} // namespace permisos
