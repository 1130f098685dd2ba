#include "appform/AdjuntoInforme.h"

#include "solicitud/ValidacionSolicitud.h"

#include "data/CarpetaTrabajo.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/ParametrosPrograma.h"
#include "data/UUtilidades.h"
#include "pdf/LibPDF.h"
#include "platform/CarpetaPrograma.h"
#include "print/Adjuntador.h"
#include "print/GenerarPDF.h"
#include "print/TFJava.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string_view>
#include <utility>

namespace adjunto {

namespace {

// The work folders of the checks inside java/temporals/.
const QString kPrefijoCarpeta = QStringLiteral("adjunto-");
// The longest name of a work file after its prefix, in bytes of UTF-8.
constexpr qsizetype kBytesNombreTrabajo = 120;
// The stored name of a report whose own name keeps no letter or digit.
const QString kNombrePropio = QStringLiteral("informe");

// The accented vowels a stored name keeps as their plain letter.
constexpr std::pair<std::u16string_view, char> kVocales[] = {
    {u"àáä", 'a'}, {u"èéë", 'e'}, {u"ìíï", 'i'}, {u"òóö", 'o'}, {u"ùúü", 'u'},
    {u"ÀÁÄ", 'A'}, {u"ÈÉË", 'E'}, {u"ÌÍÏ", 'I'}, {u"ÒÓÖ", 'O'}, {u"ÙÚÜ", 'U'},
};

struct TextoRechazo {
    Rechazo rechazo;
    const char *texto;
};
constexpr TextoRechazo kTextos[] = {
    {Rechazo::NoEsPDF, "El fitxer que desitja adjuntar no és un fitxer PDF."},
    {Rechazo::NombreEspecial, "El nom del fitxer conté caràcters especials, reanomeneu el nom del fitxer que no "
                              "contingui ni caràcters especials ni accents."},
    {Rechazo::MasDe15MB, "El fitxer adjuntat és més gran de 15 Mb."},
    {Rechazo::YaExiste, "El fitxer ja existeix a la carpeta de l'aplicació."},
    {Rechazo::NoValido, "El fitxer PDF seleccionat no és vàlid"},
    {Rechazo::FormatoNoAdmitido,
     "El fitxer PDF seleccionat no és vàlid o està desat en un format que l'aplicació no admet (PDF 1.5 o "
     "posterior, amb les referències creuades comprimides). Deseu-lo de nou com a PDF/A-1 o amb compatibilitat "
     "PDF 1.4 des del programa amb què el vau crear i torneu-lo a adjuntar."},
    {Rechazo::Protegido, "El fitxer PDF seleccionat està protegit amb contrasenya i no es pot adjuntar. Deseu-lo "
                         "sense protecció i torneu-lo a adjuntar."},
    {Rechazo::NoSeHaAnadido, "No s'ha pogut afegir el fitxer."},
};

// Whether a text can name an entry directly inside a folder: not empty, not
// "." or "..", no separator and no control character.
bool NombreValido(const QString &nombre)
{
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return false;
    for (const QChar c : nombre)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

// The size of a file, or -1 when it cannot be opened for reading.
qint64 TamanoFichero(const QString &ruta)
{
    // Only a plain file: opening a pipe would wait for a writer.
    if (!QFileInfo(ruta).isFile())
        return -1;
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return -1;
    return fichero.size();
}

// The chosen file's name as its work files carry it: whole when short, else
// its start and its extension, in at most kBytesNombreTrabajo bytes. The
// tool writes beside its output a temporary name some 35 bytes longer, and
// a name of the file system takes at most 255.
QString NombreDeTrabajo(const QString &nombre)
{
    if (nombre.toUtf8().size() <= kBytesNombreTrabajo)
        return nombre;
    const qsizetype punto = nombre.lastIndexOf(u'.');
    const QString extension = punto >= 0 && nombre.size() - punto <= 8 ? nombre.mid(punto) : QString();
    QString base = nombre.left(nombre.size() - extension.size());
    while (!base.isEmpty() && (base + extension).toUtf8().size() > kBytesNombreTrabajo) {
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base + extension;
}

// Runs the attachment tool on a copy of the chosen file in a work folder of
// its own. Its verdict is an output with something in it and no error file:
// an output that is missing says nothing in the file's favour.
bool pasaLaHerramienta(const QString &java, const QString &elegido, QObject *padre)
{
    const QString J = platform::rutaPrograma(QStringLiteral("java/"));
    const CarpetaTrabajo trabajo(impresion::CarpetaTemporales(J), kPrefijoCarpeta);
    const QString nombre = NombreDeTrabajo(QFileInfo(elegido).fileName());
    const QString copia = trabajo.Ruta() + QStringLiteral("pdf_") + nombre;
    const QString salida = trabajo.Ruta() + QStringLiteral("tmp_") + nombre;
    // Without its copy the tool fails, and our reader decides. Our own copy:
    // owner-only from its creation, whatever the chosen file's mode.
    try {
        copiarFichero(elegido, copia);
    } catch (const Excepcion &) {
    }
    impresion::EjecutarAdjuntador(padre, java, J, trabajo.Ruta(), salida, elegido, copia);
    const QFileInfo resultado(salida);
    return !QFileInfo::exists(salida + QStringLiteral(".txt")) && resultado.isFile() && resultado.size() > 0;
}

Rechazo segunNuestroLector(const QString &elegido)
{
    switch (TLibPDF::ComprobarLegibilidad(QFile::encodeName(elegido).toStdString())) {
    case TLibPDF::Legibilidad::Legible:
        return Rechazo::Ninguno;
    case TLibPDF::Legibilidad::FormatoNoAdmitido:
        return Rechazo::FormatoNoAdmitido;
    case TLibPDF::Legibilidad::Protegido:
        return Rechazo::Protegido;
    case TLibPDF::Legibilidad::Ilegible:
        break;
    }
    return Rechazo::NoValido;
}

} // namespace

QString NombreEnCarpeta(const QString &ruta)
{
    const QString nombre = ruta.mid(std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\')) + 1);
    return NombreValido(nombre) ? nombre : QString();
}

QString RutaInforme(const QString &nombreSolicitud, const QString &ruta)
{
    const QString carpeta = CarpetaExistente(nombreSolicitud);
    const QString nombre = NombreEnCarpeta(ruta);
    if (carpeta.isEmpty() || nombre.isEmpty())
        return {};
    return QDir(carpeta).filePath(nombre);
}

QString NombreGuardado(const QString &nombreFichero)
{
    QString nombre;
    for (const QChar c : nombreFichero.left(std::max<qsizetype>(0, nombreFichero.size() - 4))) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
            nombre += c;
            continue;
        }
        for (const auto &[vocales, letra] : kVocales)
            if (vocales.find(c.unicode()) != std::u16string_view::npos)
                nombre += QLatin1Char(letra);
    }
    // Never a bare extension: a hidden file the user would not find.
    if (nombre.isEmpty())
        nombre = kNombrePropio;
    if (const qsizetype punto = nombreFichero.lastIndexOf(u'.'); punto >= 0)
        nombre += nombreFichero.mid(punto);
    return NombreValido(nombre) ? nombre : QString();
}

QString Mensaje(Rechazo rechazo)
{
    if (rechazo == Rechazo::SinJava)
        return TFJava::TextoSinJava();
    for (const TextoRechazo &t : kTextos)
        if (t.rechazo == rechazo)
            return QString::fromUtf8(t.texto);
    return {};
}

Comprobacion ComprobarInforme(const QString &elegido, const QString &carpeta, QObject *padre)
{
    if (!elegido.contains(QLatin1String(".pdf")) && !elegido.contains(QLatin1String(".PDF")))
        return {Rechazo::NoEsPDF};
    const qint64 tamano = TamanoFichero(elegido);
    if (tamano < 0)
        return {Rechazo::NombreEspecial};
    if (tamano > kTamanoMaximo)
        return {Rechazo::MasDe15MB};
    const QString nombre = NombreGuardado(QFileInfo(elegido).fileName());
    if (nombre.isEmpty())
        return {Rechazo::NombreEspecial};
    const QFileInfo destino(QDir(carpeta).filePath(nombre));
    if (destino.exists() || destino.isSymLink())
        return {Rechazo::YaExiste};
    const QString java = TFJava::BuscarRutaJava();
    if (java.isEmpty())
        return {Rechazo::SinJava};
    if (!pasaLaHerramienta(java, elegido, padre))
        if (const Rechazo rechazo = segunNuestroLector(elegido); rechazo != Rechazo::Ninguno)
            return {rechazo};
    return {Rechazo::Ninguno, nombre};
}

QString CarpetaSolicitud(const QString &nombreSolicitud)
{
    if (!NombreValido(nombreSolicitud))
        return {};
    return ParametrosPrograma::RutaSolicituds() + nombreSolicitud;
}

QString CarpetaExistente(const QString &nombreSolicitud)
{
    const QString ruta = CarpetaSolicitud(nombreSolicitud);
    if (ruta.isEmpty())
        return {};
    const QFileInfo carpeta(ruta);
    if (!carpeta.isDir() || carpeta.isSymLink())
        return {};
    // A link higher up could still lead the folder elsewhere.
    const QString base = QFileInfo(ParametrosPrograma::RutaSolicituds()).canonicalFilePath();
    const QFileInfo real(carpeta.canonicalFilePath());
    if (base.isEmpty() || real.absolutePath() != base || real.fileName() != nombreSolicitud)
        return {};
    return ruta;
}

QStringList Ficheros(const QString &carpeta)
{
    return FicherosDeCarpeta(carpeta);
}

QStringList Sobrantes(const QStringList &nombres, const QStringList &conservar)
{
    QStringList sobrantes;
    for (const QString &nombre : nombres)
        if (!conservar.contains(nombre, Qt::CaseSensitive))
            sobrantes.append(nombre);
    return sobrantes;
}

void Borrar(const QString &nombreSolicitud, const QStringList &nombres)
{
    const QString carpeta = CarpetaExistente(nombreSolicitud);
    if (carpeta.isEmpty())
        return;
    const QDir dir(carpeta);
    for (const QString &nombre : nombres) {
        if (!NombreValido(nombre))
            continue;
        const QFileInfo fichero(dir.filePath(nombre));
        // Sub-folders stay; a link goes, never what it points to.
        if (fichero.isSymLink() || fichero.isFile())
            QFile::remove(fichero.filePath());
    }
}

} // namespace adjunto
