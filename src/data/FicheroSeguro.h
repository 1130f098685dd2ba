#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Whole-file reads and writes for the program's own files. A write never
// leaves a half-written target: the data goes to a temporary file in the
// target's folder, which then replaces the target in one rename.

// Reads a whole file; raises Excepcion with the file layer's reason. With
// `hueco` the data starts after that many uninitialised bytes, room for a
// header that the caller fills in without copying the data again. A file
// larger than `limite` bytes (when not negative) is refused before it is read.
QByteArray leerFichero(const QString &ruta, qsizetype hueco = 0, qint64 limite = -1);

// Replaces (or creates) `ruta` with `datos`; raises Excepcion with the reason
// on failure, leaving any previous file whole. With `soloPropietario` the new
// file can be read and written by its owner only (plain copies of enciphered
// data). `antesDeRenombrar` runs once the temporary file is fully written and
// flushed, just before it replaces the target (tests interrupt there).
void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar = {},
                            bool soloPropietario = false);
