/*
 * Converts between the program's text paths and file-system paths byte for byte through the local
 * encoding, and copies, moves and removes application folders with std::filesystem. Failures
 * become a Catalan Excepcion built from the system's reason. CopiarCarpeta runs EsCarpeta,
 * MismaRuta and ComprobarCopia before it removes anything, then rebuilds the tree one entry at a
 * time.
 */
#include "data/OperacionesCarpeta.h"

#include "data/Excepcion.h"
#include "data/ParametrosPrograma.h"
#include "data/FicheroSeguro.h"
#include "platform/ArchivoSistema.h"

#include <QFile>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace OperacionesCarpeta {

namespace {

// NAME_MAX of the file systems the program runs on.
constexpr qsizetype kLongitudMaximaNombre = 255;

QString texto(const fs::path &ruta)
{
    return QFile::decodeName(QByteArray::fromStdString(ruta.native()));
}

[[noreturn]] void lanzar(const std::error_code &error, const fs::path &ruta)
{
    throw Excepcion(QStringLiteral("No s'ha pogut copiar o moure la carpeta \"%1\": %2.")
                        .arg(texto(ruta), textos::MotivoSistema(error.value())));
}

// True when `interior` is `exterior` or lies below it.
bool dentroDe(const fs::path &interior, const fs::path &exterior)
{
    // Components are compared in order. Take exterior /a/b and interior /a/b/c: the mismatch stops
    // at exterior's end, so the result is true. A trailing separator gives exterior a final empty
    // component (/a/b/ is /, a, b, ""), which is also accepted when it is the only part left
    // unmatched. With /a/b against /a/bc, b differs from bc, so the result is false.
    const auto [e, i] = std::mismatch(exterior.begin(), exterior.end(), interior.begin(), interior.end());
    return e == exterior.end() || (e->empty() && std::next(e) == exterior.end());
}

fs::path absoluta(const fs::path &ruta)
{
    std::error_code error;
    // The part of the path that exists has its links and dot components resolved. On error the
    // lexical normal form of the absolute path is used instead.
    fs::path canonica = fs::weakly_canonical(ruta, error);
    return error ? fs::absolute(ruta).lexically_normal() : canonica;
}

} // namespace

bool NombreValido(const QString &nombre)
{
    if (nombre.trimmed().isEmpty() || nombre == u"." || nombre == u"..")
        return false;
    for (const QChar c : nombre)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    const QString fichero = nombre + ParametrosPrograma::ExtensionDatos();
    // The bound counts encoded bytes, not characters. With ".mrx" (4 bytes) added, a name may take
    // at most 251 bytes.
    return QFile::encodeName(fichero).size() <= kLongitudMaximaNombre;
}

fs::path Ruta(const QString &ruta)
{
    return fs::path(QFile::encodeName(ruta).toStdString());
}

bool EsCarpeta(const QString &ruta)
{
    std::error_code error;
    return fs::is_directory(Ruta(ruta), error);
}

bool CarpetaLibre(const QString &ruta)
{
    std::error_code error;
    const fs::path carpeta = Ruta(ruta);
    // symlink_status does not follow links. A link, even one to an empty folder, is neither
    // not_found nor directory, so it is refused.
    const fs::file_type tipo = fs::symlink_status(carpeta, error).type();
    if (tipo == fs::file_type::not_found)
        return true;
    const bool vacia = tipo == fs::file_type::directory && fs::is_empty(carpeta, error);
    // A folder whose emptiness cannot be read counts as taken.
    return vacia && !error;
}

bool MismaRuta(const QString &a, const QString &b)
{
    std::error_code error;
    // When a path is missing, the call gives false or an error, and both are read as different
    // paths.
    const bool iguales = fs::equivalent(Ruta(a), Ruta(b), error);
    return !error && iguales;
}

void ComprobarCopia(const QString &destino, const QString &origen)
{
    const fs::path desde = absoluta(Ruta(origen));
    const fs::path hacia = absoluta(Ruta(destino));
    // Removing the target first would take the source with it, or the copy
    // would run into itself.
    if (dentroDe(hacia, desde) || dentroDe(desde, hacia))
        throw Excepcion(QStringLiteral("No es pot copiar una carpeta dins d'ella mateixa: ") + destino);
    std::error_code error;
    // A link at the target is refused like a file, even when it leads to a folder.
    if (const fs::file_type tipo = fs::symlink_status(hacia, error).type();
        tipo != fs::file_type::not_found && tipo != fs::file_type::directory)
        throw Excepcion(QStringLiteral("No s'ha pogut copiar la carpeta: ja hi ha un fitxer amb el seu nom, \"%1\".")
                            .arg(texto(hacia)));
}

bool CopiarCarpeta(const QString &destino, const QString &origen, const QString &destinoVisible)
{
    // Testing sameness first makes a copy onto itself return false instead of raising in
    // ComprobarCopia, whose containment test would match.
    if (!EsCarpeta(origen) || MismaRuta(destino, origen))
        return false;
    ComprobarCopia(destino, origen);
    const fs::path desde = absoluta(Ruta(origen));
    const fs::path hacia = absoluta(Ruta(destino));
    // Only messages use this path; the files always go to hacia.
    const fs::path visible = destinoVisible.isEmpty() ? hacia : Ruta(destinoVisible);
    std::error_code error;
    if (fs::is_directory(hacia, error)) {
        // ComprobarCopia has already refused a non-folder here, so only an existing folder is
        // replaced.
        fs::remove_all(hacia, error);
        if (error)
            lanzar(error, hacia);
    }
    // New folders and files are their owner's alone from the start, whatever
    // the modes of what they copy.
    if (const int e = platform::CrearCarpetaPrivada(texto(hacia)))
        lanzar(std::error_code(e, std::generic_category()), visible);
    // The iterator keeps its own stack: a deep tree takes no deep recursion.
    // A folder it cannot enter fails on the step after that folder's entry.
    fs::path ultima = desde;
    fs::recursive_directory_iterator it(desde, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        ultima = it->path();
        // With desde /s and the entry /s/a/f, relativa is a/f, which is joined both to hacia and
        // to the visible path.
        const fs::path relativa = ultima.lexically_relative(desde);
        // Links are not followed: a link to a folder is copied as a link, and the iterator's
        // default options never enter it.
        const fs::file_type tipo = it->symlink_status(error).type();
        if (error)
            break;
        if (tipo == fs::file_type::directory) {
            if (const int e = platform::CrearCarpetaPrivada(texto(hacia / relativa)))
                lanzar(std::error_code(e, std::generic_category()), visible / relativa);
        } else if (tipo == fs::file_type::symlink) {
            fs::copy_symlink(it->path(), hacia / relativa, error);
            if (error)
                lanzar(error, visible / relativa);
        } else {
            // Regular files and any other kind of entry are handed to copiarFichero, with the
            // visible path for its messages.
            copiarFichero(texto(it->path()), texto(hacia / relativa), texto(visible / relativa));
        }
    }
    // Here ultima is the entry reached before the failing step, or desde when the source itself
    // could not be opened.
    if (error)
        lanzar(error, ultima);
    return true;
}

void MoverCarpeta(const QString &destino, const QString &origen, const QString &nombreVisible)
{
    std::error_code error;
    // rename does not cross file systems, so a target on another device fails here.
    fs::rename(Ruta(origen), Ruta(destino), error);
    if (error)
        lanzar(error, Ruta(nombreVisible.isEmpty() ? origen : nombreVisible));
}

bool BorrarCarpeta(const QString &ruta)
{
    std::error_code error;
    const fs::path carpeta = Ruta(ruta);
    // A missing path, or one that is not a folder, returns false and nothing is removed.
    if (!fs::is_directory(carpeta, error))
        return false;
    fs::remove_all(carpeta, error);
    return !error;
}

} // namespace OperacionesCarpeta
