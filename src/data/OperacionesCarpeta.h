#pragma once

#include <QString>

#include <filesystem>

// Names and folders of the stored applications. Paths are handed to the file
// system exactly as given (no shell, no length limit of our own).
namespace OperacionesCarpeta {

// True when a name may become a file or folder name in the applications
// folder: not blank, not "." or "..", no separator ("/" or "\"), no control
// character, and short enough for the file system with the extension added.
bool NombreValido(const QString &nombre);

// The file-system path of a text, byte for byte.
std::filesystem::path Ruta(const QString &ruta);

bool EsCarpeta(const QString &ruta);

// True when an application may take `ruta` as its companion folder: nothing
// is there, or an empty folder (not a link) that it adopts.
bool CarpetaLibre(const QString &ruta);

// True when both paths exist and name the same file or folder.
bool MismaRuta(const QString &a, const QString &b);

// Raises Excepcion when a copy of `origen` cannot go to `destino`: one of
// the two folders lies inside the other, or a file has the target's name.
void ComprobarCopia(const QString &destino, const QString &origen);

// Copies the folder `origen` with everything in it to `destino`, replacing a
// folder already there; the copy is its owner's alone. Files are copied as
// the program copies a file, so a failure gives the system's own reason
// (a full disk says so), and what is not a regular file (a pipe, a device)
// is refused as the readers refuse it; links are copied as links. False,
// and nothing done, when `origen` is not a folder or is `destino` itself.
// Raises Excepcion on failure, naming the file of `origen` that failed or
// its place under `destinoVisible` (the folder the copy will become, when
// `destino` is a work name of ours), and where ComprobarCopia does.
bool CopiarCarpeta(const QString &destino, const QString &origen, const QString &destinoVisible = {});

// Renames a folder within its file system; raises Excepcion on failure,
// naming `nombreVisible` when given, else `origen`.
void MoverCarpeta(const QString &destino, const QString &origen, const QString &nombreVisible = {});

// Removes a folder and all it holds; false on any failure.
bool BorrarCarpeta(const QString &ruta);

} // namespace OperacionesCarpeta
