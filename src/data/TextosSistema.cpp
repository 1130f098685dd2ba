/*
 * Turns the failures reported by the system, by Qt's file classes and by Qt's XML reader into
 * clauses in Catalan or Spanish for the messages a user reads. Each table pairs a code with a
 * Texto holding both wordings, and en picks one of them by Idioma. A file failure is first matched
 * through errorDeTexto against the texts Qt and the C library give for known errno values, so the
 * errno's precise wording is preferred over Qt's coarser error kind. Only when no text matches
 * does the QFileDevice::FileError table answer, and a generic clause covers whatever is left.
 */
#include "data/TextosSistema.h"

#include "platform/ArchivoSistema.h"

#include <QFileDevice>
#include <QXmlStreamReader>

#include <cerrno>
#include <optional>
#include <system_error>

namespace textos {

namespace {

// Both wordings are UTF-8 literals that en decodes with fromUtf8, so the accented letters in the
// tables must stay UTF-8 in the source.
struct Texto {
    const char *catalan;
    const char *castellano;
};

QString en(const Texto &t, Idioma idioma)
{
    return QString::fromUtf8(idioma == Idioma::Catalan ? t.catalan : t.castellano);
}

struct MotivoErrno {
    int error;
    Texto texto;
};

// Searched front to back, and the first match wins. EACCES and EPERM share a wording, and so do
// EMFILE and ENFILE. errorDeTexto also walks this table, returning the first errno whose system
// text equals the one it looks for.
constexpr MotivoErrno kErrnos[] = {
    {ENOSPC, {"no queda espai al disc", "no queda espacio en el disco"}},
    {EDQUOT, {"s'ha exhaurit l'espai de disc reservat a l'usuari", "se ha agotado el espacio de disco reservado al usuario"}},
    {EFBIG, {"el fitxer supera la mida màxima que admet el sistema", "el fichero supera el tamaño máximo que admite el sistema"}},
    {EROFS, {"el disc només admet lectura", "el disco solo admite lectura"}},
    {EACCES, {"no hi té permís d'accés", "no tiene permiso de acceso"}},
    {EPERM, {"no hi té permís d'accés", "no tiene permiso de acceso"}},
    {ENOENT, {"no existeix", "no existe"}},
    {ENOTDIR, {"una part del camí no és una carpeta", "una parte de la ruta no es una carpeta"}},
    {EISDIR, {"és una carpeta", "es una carpeta"}},
    {EEXIST, {"ja existeix", "ya existe"}},
    {ENAMETOOLONG, {"el nom és massa llarg", "el nombre es demasiado largo"}},
    {EMFILE, {"hi ha massa fitxers oberts", "hay demasiados ficheros abiertos"}},
    {ENFILE, {"hi ha massa fitxers oberts", "hay demasiados ficheros abiertos"}},
    {EIO, {"el disc ha donat un error de lectura o escriptura", "el disco ha dado un error de lectura o escritura"}},
    {EBUSY, {"està en ús", "está en uso"}},
    {platform::kNoEsFicheroRegular,
     {"no és un fitxer sinó una carpeta, una canonada o un dispositiu",
      "no es un fichero sino una carpeta, una tubería o un dispositivo"}},
};

// The texts Qt gives some errno values instead of the system's.
struct TextoQt {
    int error;
    const char *texto;
};
// errorDeTexto checks these before the system's texts. They are compared exactly, case included,
// against the trimmed text.
constexpr TextoQt kTextosQt[] = {
    {EACCES, "Permission denied"},
    {EMFILE, "Too many open files"},
    {ENOENT, "No such file or directory"},
    {ENOSPC, "No space left on device"},
};

struct MotivoQt {
    QFileDevice::FileError error;
    Texto texto;
};
// MotivoFichero consults this table only when the error text names no known errno. For example, a
// WriteError whose errorString is "No space left on device" becomes "no queda espai al disc", not
// "no s'ha pogut escriure".
constexpr MotivoQt kErroresQt[] = {
    {QFileDevice::ReadError, {"no s'ha pogut llegir", "no se ha podido leer"}},
    {QFileDevice::WriteError, {"no s'ha pogut escriure", "no se ha podido escribir"}},
    {QFileDevice::FatalError, {"el sistema de fitxers ha donat un error greu", "el sistema de ficheros ha dado un error grave"}},
    {QFileDevice::ResourceError,
     {"s'han exhaurit els recursos del sistema (disc ple o massa fitxers oberts)",
      "se han agotado los recursos del sistema (disco lleno o demasiados ficheros abiertos)"}},
    {QFileDevice::OpenError, {"no s'ha pogut obrir", "no se ha podido abrir"}},
    {QFileDevice::AbortError, {"l'operació s'ha interromput", "la operación se ha interrumpido"}},
    {QFileDevice::TimeOutError, {"s'ha esgotat el temps d'espera", "se ha agotado el tiempo de espera"}},
    {QFileDevice::RemoveError, {"no s'ha pogut esborrar", "no se ha podido borrar"}},
    {QFileDevice::RenameError, {"no s'ha pogut canviar el nom", "no se ha podido cambiar el nombre"}},
    {QFileDevice::PositionError, {"no s'ha pogut situar la lectura", "no se ha podido situar la lectura"}},
    {QFileDevice::ResizeError, {"no s'ha pogut canviar la mida", "no se ha podido cambiar el tamaño"}},
    {QFileDevice::PermissionsError, {"no s'han pogut canviar els permisos", "no se han podido cambiar los permisos"}},
    {QFileDevice::CopyError, {"no s'ha pogut copiar", "no se ha podido copiar"}},
};

struct MotivoDocumento {
    QXmlStreamReader::Error error;
    Texto texto;
};
// Each sentence takes the line as %1 and the column as %2. The order matters: ContenidoNoXml reads
// entry 0 as the NotWellFormedError sentence.
constexpr MotivoDocumento kErroresXml[] = {
    {QXmlStreamReader::NotWellFormedError,
     {"El contingut no és un document XML vàlid (línia %1, columna %2): el fitxer està malmès o s'ha xifrat amb "
      "una altra clau.",
      "El contenido no es un documento XML válido (línea %1, columna %2): el fichero está dañado o se ha cifrado "
      "con otra clave."}},
    {QXmlStreamReader::PrematureEndOfDocumentError,
     {"El document s'acaba abans d'hora (línia %1, columna %2): el fitxer està incomplet o malmès.",
      "El documento termina antes de tiempo (línea %1, columna %2): el fichero está incompleto o dañado."}},
    {QXmlStreamReader::UnexpectedElementError,
     {"El document té un element inesperat (línia %1, columna %2).",
      "El documento tiene un elemento inesperado (línea %1, columna %2)."}},
};

// kOtroError keeps %1 for the errno number. kErrorFichero has no placeholder and is the last
// fallback when neither a text nor an error kind is recognised.
constexpr Texto kOtroError = {"error del sistema número %1", "error del sistema número %1"};
constexpr Texto kErrorFichero = {"error del sistema de fitxers", "error del sistema de ficheros"};

// The errno whose text `texto` is, Qt's own or the system's; none for any
// other text.
std::optional<int> errorDeTexto(const QString &texto)
{
    // Both sides are trimmed, so surrounding blanks or a trailing newline in either text do not
    // block a match.
    const QString buscado = texto.trimmed();
    for (const TextoQt &t : kTextosQt)
        if (buscado == QLatin1String(t.texto))
            return t.error;
    // Entries whose code is not positive are skipped, so std::generic_category is asked only about
    // positive values. Its message is decoded as local 8-bit text before the comparison.
    for (const MotivoErrno &m : kErrnos)
        if (m.error > 0 && buscado == QString::fromLocal8Bit(std::generic_category().message(m.error)).trimmed())
            return m.error;
    return std::nullopt;
}

} // namespace

// This is a linear search in which the first match wins. An unlisted code such as 9999 gives
// "error del sistema número 9999".
QString MotivoSistema(int error, Idioma idioma)
{
    for (const MotivoErrno &m : kErrnos)
        if (m.error == error)
            return en(m.texto, idioma);
    return en(kOtroError, idioma).arg(error);
}

QString MotivoTextoSistema(const QString &texto, Idioma idioma)
{
    const std::optional<int> error = errorDeTexto(texto);
    // An unrecognised text gives the generic file-system clause, so the raw English text never
    // reaches the user's message.
    return error ? MotivoSistema(*error, idioma) : en(kErrorFichero, idioma);
}

QString MotivoFichero(const QFileDevice &fichero, Idioma idioma)
{
    // The errno found in the text takes precedence over fichero.error(), because it is more
    // specific than the kind.
    if (const std::optional<int> error = errorDeTexto(fichero.errorString()))
        return MotivoSistema(*error, idioma);
    for (const MotivoQt &m : kErroresQt)
        if (m.error == fichero.error())
            return en(m.texto, idioma);
    return en(kErrorFichero, idioma);
}

QString MotivoXml(const QXmlStreamReader &lector, Idioma idioma)
{
    // Only the three listed error kinds get the program's sentence. lineNumber and columnNumber
    // fill %1 and %2, in that order.
    for (const MotivoDocumento &m : kErroresXml)
        if (m.error == lector.error())
            return en(m.texto, idioma).arg(lector.lineNumber()).arg(lector.columnNumber());
    // A reader's own refusal (raiseError) is already in the program's words.
    return lector.errorString();
}

QString ContenidoNoXml(qint64 linea, qint64 columna, Idioma idioma)
{
    // This keeps index 0 tied to NotWellFormedError, so reordering the table fails to compile
    // instead of picking the wrong sentence.
    static_assert(kErroresXml[0].error == QXmlStreamReader::NotWellFormedError);
    return en(kErroresXml[0].texto, idioma).arg(linea).arg(columna);
}

QString NoEsEntero(const QString &valor, Idioma idioma)
{
    // The value is inserted as it is, and the quotes around it come from the sentence itself.
    return en({"'%1' no és un nombre enter vàlid", "'%1' no es un número entero válido"}, idioma).arg(valor);
}

} // namespace textos
