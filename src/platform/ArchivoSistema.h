#pragma once

#include <QString>

// Files through the system's own calls, so that every failure keeps the
// system's error number (errno): the reason a user reads is worked out from
// it, in the program's language. Every operation answers 0 or that number.
namespace platform {

// Not an errno: the path names a folder, a FIFO, a device or a socket, which
// no reader of ours opens (a FIFO would keep the reader waiting).
inline constexpr int kNoEsFicheroRegular = -1;

// Mode bits of what the program keeps for its user alone.
inline constexpr unsigned kModoFicheroPrivado = 0600;
inline constexpr unsigned kModoCarpetaPrivada = 0700;

// One open file, closed with the object.
class ArchivoSistema {
public:
    ArchivoSistema() = default;
    ~ArchivoSistema();
    ArchivoSistema(const ArchivoSistema &) = delete;
    ArchivoSistema &operator=(const ArchivoSistema &) = delete;

    // A regular file, to read; anything else is refused without waiting.
    int AbrirLectura(const QString &ruta);
    // An existing regular file, not a link, to read and to overwrite in
    // place (nothing is cut off).
    int AbrirEscritura(const QString &ruta);
    // A new file that only its owner can read and write; EEXIST when the
    // name is taken.
    int CrearNuevo(const QString &ruta);
    // A new file in memory only, never on a disk, that the programs this one
    // starts while it is open inherit; `nombre` only labels it for the
    // system's tools.
    int CrearEnMemoria(const QString &nombre);

    // Up to `n` bytes; fewer only at the end of the file.
    int Leer(char *destino, qint64 n, qint64 &leidos);
    // All `n` bytes, or the reason why not.
    int Escribir(const char *datos, qint64 n);
    // Flushes to the disk.
    int Sincronizar();
    // Takes the file's lock for this open file, without waiting: EWOULDBLOCK
    // while another holds it. The system lets the lock go when the process
    // ends, however it ends: a lock that can be taken tells a dead owner.
    int Bloquear();
    int Cerrar();

    // The size when it was opened to read.
    qint64 Tamano() const { return tamano_; }
    // True when the open file belongs to the user the program runs as.
    bool DelUsuario() const;
    // True when the open file has one name only: no hard link elsewhere
    // shares its contents.
    bool EnlaceUnico() const;
    // True when `ruta` names this open file (not a link to it).
    bool MismoFichero(const QString &ruta) const;
    bool Abierto() const { return fd_ >= 0; }
    // The path by which this process, and a program it started that
    // inherited the file, open it again.
    QString RutaHeredada() const;

private:
    int abrir(const QString &ruta, int modo);

    int fd_ = -1;
    qint64 tamano_ = 0;
};

// Renames `origen` over `destino` in one step, replacing what is there.
int Renombrar(const QString &origen, const QString &destino);
// The same, but EEXIST when `destino` is taken: of several programs at it,
// one wins.
int RenombrarSinReemplazar(const QString &origen, const QString &destino);
// Removes a file (not a folder).
int Borrar(const QString &ruta);
// Creates a folder that only its owner can enter.
int CrearCarpetaPrivada(const QString &ruta);
// Gives a file or folder the mode `modo`, unless it already has it; a
// link is left alone (its target is not changed through it).
int FijarModo(const QString &ruta, unsigned modo);

} // namespace platform
