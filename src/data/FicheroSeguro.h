#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <functional>

// Reads and writes of the program's own files. A write never leaves a
// half-written target: the data goes to a temporary file in the target's
// folder, which then replaces the target in one rename.

// A file read piece by piece, straight into the caller's memory (no buffer of
// its own). Raises Excepcion with the file layer's reason.
class LectorFichero {
public:
    explicit LectorFichero(const QString &ruta);

    // Fills `n` bytes of `destino`, fewer only at the end of the file.
    qsizetype leer(char *destino, qsizetype n);

private:
    QFile f_;
};

// A file replaced (or created) atomically: the pieces written go to a
// temporary file of the target's folder, which replaces the target in one
// rename on confirmar(). Until then, and on any failure, the previous file
// stays whole; a temporary file not confirmed goes with the object. With
// `soloPropietario` the new file can be read and written by its owner only
// (plain copies of enciphered data). Raises Excepcion with the reason.
class EscritorAtomico {
public:
    explicit EscritorAtomico(const QString &ruta, bool soloPropietario = false);

    void escribir(const char *datos, qsizetype n);
    // `antesDeRenombrar` runs once the temporary file is fully written and
    // flushed, just before it replaces the target (tests interrupt there).
    void confirmar(const std::function<void()> &antesDeRenombrar = {});

private:
    [[noreturn]] void fallo();

    QSaveFile f_;
};

// Reads a whole file; raises Excepcion with the file layer's reason. With
// `hueco` the data starts after that many uninitialised bytes, room for a
// header that the caller fills in without copying the data again. A file
// larger than `limite` bytes (when not negative) is refused before it is read.
QByteArray leerFichero(const QString &ruta, qsizetype hueco = 0, qint64 limite = -1);

// Replaces (or creates) `ruta` with `datos` in one EscritorAtomico.
void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar = {},
                            bool soloPropietario = false);
