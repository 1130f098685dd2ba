#pragma once

#include "platform/ArchivoSistema.h"

#include <QByteArray>
#include <QString>

#include <functional>

// Reads and writes of the program's own files. A write never leaves a
// half-written target: the data goes to a temporary file in the target's
// folder, which then replaces the target in one rename. What is written can
// be read and written by its owner only. A reader opens regular files only:
// a folder, a FIFO or a device is refused at once. Failures raise Excepcion
// with the file and the reason in the program's words.

class Excepcion;

// Seconds: a leftover of ours younger than this may still belong to a write
// in progress (of another copy of the program working on the same folder).
inline constexpr qint64 kEdadRestos = 10 * 60;

// A failure on the file `ruta`, with the system's reason (errno, or
// platform::kNoEsFicheroRegular), in the program's words.
enum class AccionFichero { Abrir, Leer, Escribir, Borrar };
Excepcion ErrorFichero(AccionFichero accion, const QString &ruta, int error);

// A file read piece by piece, straight into the caller's memory (no buffer of
// its own).
class LectorFichero {
public:
    explicit LectorFichero(const QString &ruta);

    // Fills `n` bytes of `destino`, fewer only at the end of the file.
    qsizetype leer(char *destino, qsizetype n);
    // The size when the file was opened.
    qint64 tamano() const { return f_.Tamano(); }

private:
    QString ruta_;
    platform::ArchivoSistema f_;
};

// A file replaced (or created) atomically: the pieces written go to a
// temporary file of the target's folder, which replaces the target in one
// rename on confirmar(). Until then, and on any failure, the previous file
// stays whole; a temporary file not confirmed goes with the object. The new
// file is readable and writable by its owner only, also when it replaces one
// that others could read.
class EscritorAtomico {
public:
    // A failure names `nombreVisible` when given (the file the user knows,
    // where the target is a work name of ours), else the target.
    // `alNombrar` learns the target and each temporary name before that
    // file is made, so that a caller's journal can name it first; what it
    // raises ends the writer with nothing made.
    using AlNombrar = std::function<void(const QString &destino, const QString &temporal)>;
    explicit EscritorAtomico(const QString &ruta, const QString &nombreVisible = {}, const AlNombrar &alNombrar = {});
    ~EscritorAtomico();
    EscritorAtomico(const EscritorAtomico &) = delete;
    EscritorAtomico &operator=(const EscritorAtomico &) = delete;

    void escribir(const char *datos, qsizetype n);
    // `antesDeRenombrar` runs once the temporary file is fully written and
    // flushed, just before it replaces the target (tests interrupt there).
    void confirmar(const std::function<void()> &antesDeRenombrar = {});
    // Flushes the temporary file and hands it over complete instead of
    // renaming it: the caller puts it in place (platform::Renombrar onto
    // destino()) or removes it, together with other parts of one change.
    QString conservar();

    // The file the temporary one replaces (a link's target, not the link).
    const QString &destino() const { return destino_; }
    // The temporary file, named as soon as the writer exists.
    const QString &temporal() const { return temporal_; }

private:
    void terminar();
    // Closes and removes the temporary file, unless the rename took it.
    void descartar();
    [[noreturn]] void fallo(int error);

    QString destino_;
    QString nombreVisible_;
    QString temporal_;
    platform::ArchivoSistema f_;
};

// A name in `carpeta` that only the program gives: `prefijo` (a hidden
// name of ours) and six random letters or digits; and whether a file name
// is one such.
inline constexpr int kLetrasPropias = 6;
QString NombrePropio(const QString &carpeta, const QString &prefijo);
bool EsNombrePropio(const QString &nombreFichero, const QString &prefijo);

// True for the name of a temporary file of EscritorAtomico, which no file
// of a user's has: a save cut short leaves it beside its target.
bool EsTemporalDeEscritura(const QString &nombreFichero);

// Reads a whole file. With `hueco` the data starts after that many
// uninitialised bytes, room for a header that the caller fills in without
// copying the data again. A file larger than `limite` bytes (when not
// negative) is refused before it is read.
QByteArray leerFichero(const QString &ruta, qsizetype hueco = 0, qint64 limite = -1);

// Replaces (or creates) `ruta` with `datos` in one EscritorAtomico.
void escribirFicheroAtomico(const QString &ruta, const QByteArray &datos,
                            const std::function<void()> &antesDeRenombrar = {});

// Copies a file's bytes to `destino` through an EscritorAtomico; a write
// that fails names `nombreVisible` when given.
void copiarFichero(const QString &origen, const QString &destino, const QString &nombreVisible = {});
