#include "platform/ArchivoSistema.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray nombre(const QString &ruta)
{
    return QFile::encodeName(ruta);
}

// The call's errno when it failed.
int resultado(int r)
{
    return r < 0 ? errno : 0;
}

} // namespace

ArchivoSistema::~ArchivoSistema()
{
    Cerrar();
}

int ArchivoSistema::AbrirLectura(const QString &ruta)
{
    return abrir(ruta, O_RDONLY);
}

int ArchivoSistema::AbrirEscritura(const QString &ruta)
{
    return abrir(ruta, O_RDWR | O_NOFOLLOW);
}

int ArchivoSistema::abrir(const QString &ruta, int modo)
{
    Cerrar();
    // Without waiting: opening a FIFO to read would block until a writer
    // came. The type is then checked on what was opened.
    const int fd = ::open(nombre(ruta).constData(), modo | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return kNoEsFicheroRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    tamano_ = info.st_size;
    return 0;
}

int ArchivoSistema::CrearNuevo(const QString &ruta)
{
    Cerrar();
    const int fd = ::open(nombre(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kModoFicheroPrivado);
    if (fd < 0)
        return errno;
    fd_ = fd;
    tamano_ = 0;
    return 0;
}

int ArchivoSistema::CrearEnMemoria(const QString &nombre)
{
    Cerrar();
    // Without close-on-exec: the programs started while it is open inherit it.
    const int fd = ::memfd_create(nombre.toUtf8().constData(), 0);
    if (fd < 0)
        return errno;
    fd_ = fd;
    tamano_ = 0;
    return 0;
}

QString ArchivoSistema::RutaHeredada() const
{
    return QStringLiteral("/proc/self/fd/%1").arg(fd_);
}

int ArchivoSistema::Leer(char *destino, qint64 n, qint64 &leidos)
{
    leidos = 0;
    while (leidos < n) {
        const ssize_t r = ::read(fd_, destino + leidos, size_t(n - leidos));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return errno;
        if (r == 0)
            break;
        leidos += r;
    }
    return 0;
}

int ArchivoSistema::Escribir(const char *datos, qint64 n)
{
    for (qint64 escrito = 0; escrito < n;) {
        const ssize_t r = ::write(fd_, datos + escrito, size_t(n - escrito));
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return errno;
        // A disk that takes nothing more says why on the next try.
        escrito += r;
    }
    return 0;
}

int ArchivoSistema::Sincronizar()
{
    return resultado(::fsync(fd_));
}

bool ArchivoSistema::DelUsuario() const
{
    struct stat info {};
    return fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_uid == ::geteuid();
}

bool ArchivoSistema::EnlaceUnico() const
{
    struct stat info {};
    return fd_ >= 0 && ::fstat(fd_, &info) == 0 && info.st_nlink == 1;
}

bool ArchivoSistema::MismoFichero(const QString &ruta) const
{
    struct stat abierto {};
    struct stat nombrado {};
    return fd_ >= 0 && ::fstat(fd_, &abierto) == 0 && ::lstat(nombre(ruta).constData(), &nombrado) == 0
           && abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

int ArchivoSistema::Bloquear()
{
    return resultado(::flock(fd_, LOCK_EX | LOCK_NB));
}

int ArchivoSistema::Cerrar()
{
    if (fd_ < 0)
        return 0;
    const int r = ::close(fd_);
    fd_ = -1;
    return resultado(r);
}

int Renombrar(const QString &origen, const QString &destino)
{
    return resultado(std::rename(nombre(origen).constData(), nombre(destino).constData()));
}

int RenombrarSinReemplazar(const QString &origen, const QString &destino)
{
    return resultado(::renameat2(AT_FDCWD, nombre(origen).constData(), AT_FDCWD, nombre(destino).constData(),
                                 RENAME_NOREPLACE));
}

int Borrar(const QString &ruta)
{
    return resultado(::unlink(nombre(ruta).constData()));
}

int CrearCarpetaPrivada(const QString &ruta)
{
    return resultado(::mkdir(nombre(ruta).constData(), kModoCarpetaPrivada));
}

int FijarModo(const QString &ruta, unsigned modo)
{
    struct stat info {};
    if (::lstat(nombre(ruta).constData(), &info) != 0)
        return errno;
    if (S_ISLNK(info.st_mode) || (info.st_mode & 07777) == modo)
        return 0;
    return resultado(::chmod(nombre(ruta).constData(), modo));
}

} // namespace platform
