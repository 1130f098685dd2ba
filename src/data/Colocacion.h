#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An application's file and its companion folder changed together (import,
// export, duplicate, rename, delete, set aside) so that a crash at any step
// leaves both old or both new once the folder is looked at again
// (Recuperar): the new parts are made first under names of our own, a
// journal beside the file says what is under way and is flushed before
// anything changes places, the swap comes last, and the journal goes once
// all is in place. While its operation runs the journal is locked; the
// system drops the lock when the program ends, however it ends, so a
// journal whose lock can be taken was left by a program that died. A
// journal is locked before its first note and holds it before anything
// changes: one found empty and unlocked has no operation behind it.
//
// A move or a delete needs no room on the disk but its journal's: where a
// new journal cannot be written for lack of room, the operation takes the
// reserve, a journal-sized file the applications folder keeps while there
// is room (PrepararReserva), by renaming it to a journal's name, and writes
// over it in place; it goes back to being the reserve at the end. Every
// line of a journal carries the journal's own name, so that what an
// earlier use left in the reserve is never read. Only the applications
// folder's reserve is taken, and only while it is the program's own.
namespace Colocacion {

// The steps of an operation, in order; tests stop it at each. Only the
// steps that an operation has are passed.
enum class Paso {
    Anotada,         // the journal is on disk
    CarpetaCopiada,  // the new folder is complete under its work name
    FicheroAbierto,  // the new file, empty, has its work name
    FicheroEscrito,  // the new file is complete under its work name
    Confirmada,      // the journal says that the swap is to be finished
    FicheroBorrado,  // the file that goes is gone
    CarpetaApartada, // the old folder is under its work name
    CarpetaPuesta,   // the new folder has its name
    FicheroPuesto,   // the new file has its name
    Terminada,       // the old parts and the journal are gone
};
using AlPasar = std::function<void(Paso)>;

// What ends up in place. The file `fichero`: new contents (`datos`), or the
// file `ficheroDe` renamed to it; `borrar`, a file that goes. The folder
// `carpeta`: a copy of `copiarDe`, or the folder `carpetaDe` renamed to it,
// or none (`quitarCarpeta`); with none of these it stays as it is. The
// journal goes into the folder of `fichero` (of `borrar` when there is no
// `fichero`).
struct Plan {
    QString fichero;
    std::optional<QByteArray> datos;
    QString ficheroDe;
    QString borrar;
    QString carpeta;
    QString copiarDe;
    QString carpetaDe;
    bool quitarCarpeta = false;
    // The journal's folder is the user's (an export's): nothing there is
    // written but the operation's own parts, so the reserve that a copy of
    // the applications folder may hold is never taken.
    bool carpetaDelUsuario = false;
};

// Carries the plan out, or raises Excepcion with the reason after putting
// back what it had changed. When what had changed cannot be put back, the
// journal stays and the next look at the folder finishes the swap.
void Ejecutar(const Plan &plan, const AlPasar &alPasar = {});

// Finishes (once confirmed) or undoes the operations whose journals lie in
// `carpeta` and whose program is gone, removing what they name and nothing
// else; an empty journal of nobody's goes, and a file named like a journal
// that holds no note of ours stays. Answers the parts of operations that
// still run, or that could not be finished now: nothing may remove them. A
// part that cannot be removed (here or at the end of its operation) stays
// named by its journal for the next look.
QStringList Recuperar(const QString &carpeta);

// Makes the reserve in `carpeta` when there is none and the disk has room
// for it; nothing happens otherwise. A reserve that a program which died
// was making there goes first.
void PrepararReserva(const QString &carpeta);

// The reserve's name in its folder.
inline const QString kNombreReserva = QStringLiteral(".kolibra-reserva");

// True for a folder name that an operation gives its work copies and the
// folders it sets aside: "X.~nova", "X.~vella", "X.~esborrada", each
// perhaps followed by a number.
bool EsCarpetaDeTrabajo(const QString &nombre);

} // namespace Colocacion
