#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one reader of the lists folder ("Llistats/"). A list is the file
// named after it with the extension ".bd", enciphered by TCrypto. It is
// deciphered in memory only: no plain copy of a list is ever written.
//
// Readers raise nothing. A list that cannot be read gives an empty result
// and a message that says which file failed and why, for the window that
// asked to show it.
namespace listas {

// The largest list in use, the IAE epigraphs, is 90 KB in 1,434 lines; the
// selection lists are a few KB. A larger file is refused before it is read.
inline constexpr qint64 kMaximoBytes = 1024 * 1024;
// A line costs the reader far more than its bytes: more lines than this
// (a header and 19,999 data lines) are refused before any is made.
inline constexpr qsizetype kMaximoLineas = 20000;

// The deciphered bytes of a list, or why there are none.
struct Descifrado {
    QByteArray datos;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The data lines of a tab-separated list (the header line dropped), or why
// there are none.
struct Lectura {
    QStringList lineas;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Path of the list's enciphered file in the program folder (the folder's
// name is looked up without regard to case).
QString RutaLista(const QString &nombre);

// Why a list cannot be used, naming it and its file, with the reason once:
// "La llista "mesos" (…/mesos.bd) no es pot llegir: el fitxer …". `que` is
// what cannot be done ("llegir", "fer servir"); `motivo` a sentence.
QString NoSePuede(const QString &nombre, const QString &que, const QString &motivo);

// Reads and deciphers a list with the program's passphrase. A file that
// exists but cannot be read is tried once more, never again. Plain text outside what a list can hold (control characters, a size far
// beyond any list) is refused as damaged or enciphered with another key.
Descifrado DescifrarLista(const QString &nombre);

// Windows-1252 text lines ended by CR LF (a lone LF also ends a line; a last
// line without an end counts). The first line is a header and is dropped;
// every other line is kept as stored, blanks included.
QStringList LineasDeDatos(const QByteArray &plano);

// DescifrarLista followed by LineasDeDatos. A code list of the program
// (LimitesListas.h) is refused whole when one of its values is longer than
// its column allows.
Lectura LeerLineas(const QString &nombre);

} // namespace listas
