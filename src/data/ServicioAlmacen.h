#pragma once

#include "data/Colocacion.h"

#include <QDateTime>
#include <QList>
#include <QString>

// What the manager of saved applications does to the applications folder:
// list, create, set aside, delete, duplicate, rename, import and export,
// each with the application's companion folder. Every operation happens
// whole or not at all: a failure part way leaves the folders as they were,
// and after a crash at any step the next listing (for an export, the next
// export to the same folder) finds the file and its folder both old or
// both new (Colocacion). The caller asks the user and shows what came of
// it; nothing here shows anything or raises past the operations (only the
// header checks raise). `alPasar` sees each step of an operation that
// changes files (tests stop it there).
namespace ServicioAlmacen {

// What an operation came to.
enum class Estado {
    Hecho,
    NombreNoValido, // the name cannot become a file name
    NombreOcupado,  // an application of that name exists
    CarpetaOcupada, // the name's companion folder is taken
    OtraVersion,    // the file is an application of another release
    OtroPrograma,   // the file is no application of this program
    Fallo,          // the file system or the reader refused; `causa` says why
};

struct Resultado {
    Estado estado = Estado::Hecho;
    // The reason of a failure, in the program's words.
    QString causa;
    // The name that the operation gave (a duplicate's).
    QString nombre;

    bool hecho() const { return estado == Estado::Hecho; }
};

// What a file's header says it is; a document whose root is not
// "solicitud" is another program's. Raises Excepcion when the file cannot
// be read or does not decipher to XML.
enum class Origen { EstaVersion, OtraVersion, OtroPrograma };
Origen ComprobarFichero(const QString &ruta);
Origen ComprobarSolicitud(const QString &nombre);

// The same as a result: Hecho for an application of this release.
Resultado ExaminarFichero(const QString &ruta);
Resultado ExaminarSolicitud(const QString &nombre);

// One application found in the applications folder or, at any depth, in
// its sub-folders.
struct Entrada {
    QString nombre;
    // The file of that name directly in the applications folder, or the one
    // found when there is none; whole seconds.
    QDateTime fecha;
};

// The applications in ascending name order, after finishing or undoing
// what cut short operations left under way and clearing what they left
// behind; the journals' reserve is made when it is missing and there is
// room for it, so that a delete, a rename and a set-aside work on a full
// disk.
QList<Entrada> Listar();

// True when an application file of that name exists.
bool Existe(const QString &nombre);

// Whether a new application could take the name: NombreNoValido,
// NombreOcupado, CarpetaOcupada or Hecho.
Estado ComprobarNombreNuevo(const QString &nombre);

// "Copia de " + name, or "Copia (k) de " + name for the first k from 2
// that no application file has.
QString NombreCopia(const QString &nombre);

// True when `carpeta` is the applications folder itself.
bool EsCarpetaSolicitudes(const QString &carpeta);

// A new application: its companion folder (an empty one left behind is
// adopted) and the header-only file.
Resultado Crear(const QString &nombre);

// Moves a file of another program or release, with its folder, out of the
// list under the first free suffix ".bak", ".bak2", ..., so that the name
// is free again.
Resultado Apartar(const QString &nombre, const Colocacion::AlPasar &alPasar = {});

// Deletes the application file and its folder; Fallo when the file could
// not be deleted, and then its folder stays too.
Resultado Eliminar(const QString &nombre, const Colocacion::AlPasar &alPasar = {});

// A copy under NombreCopia with its folder, its state and code emptied and
// its hash recomputed. OtraVersion or OtroPrograma, with nothing done, for
// a file of another release or program.
Resultado Duplicar(const QString &nombre, const Colocacion::AlPasar &alPasar = {});

// Renames the file and its folder; the new name must be free.
Resultado Renombrar(const QString &viejo, const QString &nuevo, const Colocacion::AlPasar &alPasar = {});

// Whether a chosen file may be imported: OtroPrograma for a file that is no
// application of this program or lacks the extension; another release is
// accepted.
Resultado ExaminarImportable(const QString &ruta);

// Copies a chosen file unchanged under the application `nombre`, replacing
// one of that name, and the folder of its name beside it, when there is
// one, over the application's folder.
Resultado Importar(const QString &ruta, const QString &nombre, const Colocacion::AlPasar &alPasar = {});

// Copies the application's file unchanged to `fichero` and its folder, when
// there is one, to `carpeta`, replacing what is there. What a cut short
// export left in that folder is dealt with first, as far as its journal
// names it: the folder is the user's, and nothing else in it is touched.
Resultado Exportar(const QString &nombre, const QString &fichero, const QString &carpeta,
                   const Colocacion::AlPasar &alPasar = {});

} // namespace ServicioAlmacen
