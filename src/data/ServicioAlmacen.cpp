/*
 * Carries out the applications-folder operations: each one checks the names first, then builds a
 * Colocacion::Plan of moves, deletions, writes and copies and hands it to Colocacion::Ejecutar.
 * Everything that can raise runs inside protegido, so an exception comes back as Estado::Fallo
 * with its text rather than leaving the function. The header checks read the document and compare
 * its two version fields with this release's values. Listar recovers and clears what cut short
 * operations left before it scans, so it lists the state after recovery. Companion folders are
 * resolved through carpetaCompania, which gives an empty path for an invalid name, so tieneCarpeta
 * is false for such a name.
 */
#include "data/ServicioAlmacen.h"

#include "data/AlmacenSolicitudes.h"
#include "data/DocumentoCifrado.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/OperacionesCarpeta.h"
#include "data/ParametrosPrograma.h"
#include "data/RestosPrograma.h"
#include "data/UUtilidades.h"
#include "platform/ArchivoSistema.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace ServicioAlmacen {

namespace oc = OperacionesCarpeta;

namespace {

// Runs an operation; what it raises becomes a failure with its reason.
Resultado protegido(const std::function<Resultado()> &operacion)
{
    // The catch-all turns any exception, not only Excepcion, into Fallo; TextoExcepcionActual
    // supplies the reason, and the name field stays empty.
    try {
        return operacion();
    } catch (...) {
        return {Estado::Fallo, TextoExcepcionActual(), {}};
    }
}

Resultado segun(Estado estado)
{
    return {estado, {}, {}};
}

Resultado segun(Origen origen)
{
    // This release maps to Hecho and another release to OtraVersion; OtroPrograma, and any value
    // the switch does not name, fall through to OtroPrograma.
    switch (origen) {
    case Origen::EstaVersion:
        return segun(Estado::Hecho);
    case Origen::OtraVersion:
        return segun(Estado::OtraVersion);
    case Origen::OtroPrograma:
        break;
    }
    return segun(Estado::OtroPrograma);
}

bool ocupado(const QString &ruta)
{
    // A dangling symbolic link makes exists() false, so isSymLink is checked as well: a link that
    // points nowhere still counts as taken, and neither a suffix nor a new name is put on top of
    // it.
    return QFileInfo::exists(ruta) || QFileInfo(ruta).isSymLink();
}

// The companion folder of a name, or nothing when the name could not have
// one: "." or ".." would name the applications folder or its parent.
QString carpetaCompania(const QString &nombre)
{
    return oc::NombreValido(nombre) ? AlmacenSolicitudes::RutaCarpeta(nombre) : QString();
}

bool tieneCarpeta(const QString &nombre)
{
    const QString carpeta = carpetaCompania(nombre);
    // An empty path, from an invalid name, stops the check before EsCarpeta is asked about it.
    return !carpeta.isEmpty() && oc::EsCarpeta(carpeta);
}

// Files of the sub-folders, at any depth, come before those of the folder.
void buscarFicheros(const QString &carpeta, const QString &mascara, QStringList &lista)
{
    // The prefix always ends in one slash: "a" becomes "a/" and "a/" stays as it is. Sub-folders
    // are searched depth-first before this folder's own files are added, and links to folders are
    // not followed (NoSymLinks).
    const QString prefijo = carpeta.endsWith(u'/') ? carpeta : carpeta + u'/';
    const QStringList subcarpetas = QDir(prefijo).entryList(
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString &sub : subcarpetas)
        buscarFicheros(prefijo + sub, mascara, lista);
    ListarFicheros(prefijo, mascara, lista);
}

} // namespace

Origen ComprobarFichero(const QString &ruta)
{
    QDomDocument documento;
    try {
        documento = AlmacenSolicitudes::Leer(ruta);
    } catch (const ExcepcionOtroDocumento &) {
        // Settings, a list or any other document: nothing of this program's.
        return Origen::OtroPrograma;
    }
    const TXMLCabeceraType cabecera = Getsolicitud(documento).cabecera();
    const QString versionform = cabecera.versionform();
    const QString versionproy = cabecera.versionproy();
    // Empty version fields mean the header is not this program's. The release is compared before
    // the identifier, so a file whose release and identifier both differ is OtraVersion, not
    // OtroPrograma.
    if (versionform.isEmpty() || versionproy.isEmpty())
        return Origen::OtroPrograma;
    if (versionproy != ParametrosPrograma::FechaVersion())
        return Origen::OtraVersion;
    if (versionform != ParametrosPrograma::IdAplicacion())
        return Origen::OtroPrograma;
    return Origen::EstaVersion;
}

Origen ComprobarSolicitud(const QString &nombre)
{
    return ComprobarFichero(AlmacenSolicitudes::RutaFichero(nombre));
}

Resultado ExaminarFichero(const QString &ruta)
{
    return protegido([&] { return segun(ComprobarFichero(ruta)); });
}

Resultado ExaminarSolicitud(const QString &nombre)
{
    return ExaminarFichero(AlmacenSolicitudes::RutaFichero(nombre));
}

QList<Entrada> Listar()
{
    // Recovery and cleanup come before the scan, so operations that were cut short are finished or
    // undone before any file is listed.
    restos::LimpiarAlmacen();
    Colocacion::PrepararReserva(ParametrosPrograma::RutaSolicituds());
    const QString extension = ParametrosPrograma::ExtensionDatos();
    QStringList rutas;
    buscarFicheros(ParametrosPrograma::RutaSolicituds(), u'*' + extension, rutas);

    QList<Entrada> entradas;
    for (const QString &ruta : std::as_const(rutas)) {
        // The entry's name is the file name without its extension: ".../sub/Foo" plus the
        // extension gives "Foo".
        QString nombre = ruta.mid(ruta.lastIndexOf(u'/') + 1);
        nombre.chop(extension.size());
        // A name found only in a sub-folder has the date of the file found.
        const QString fichero = AlmacenSolicitudes::RutaFichero(nombre);
        // One name found directly and in sub-folders gives several entries, each dated by the file
        // directly in the applications folder when there is one.
        QDateTime fecha = QFileInfo(QFileInfo::exists(fichero) ? fichero : ruta).lastModified();
        // Milliseconds are dropped, so dates compare and show in whole seconds.
        fecha.setTime(QTime(fecha.time().hour(), fecha.time().minute(), fecha.time().second()));
        entradas.append({nombre, fecha});
    }
    // The sort is stable, so entries of the same name keep the order in which they were found,
    // sub-folders first.
    std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada &a, const Entrada &b) {
        return QString::localeAwareCompare(a.nombre, b.nombre) < 0;
    });
    return entradas;
}

bool Existe(const QString &nombre)
{
    return QFileInfo::exists(AlmacenSolicitudes::RutaFichero(nombre));
}

Estado ComprobarNombreNuevo(const QString &nombre)
{
    // The checks run in this order, and the first one that fails gives the state.
    if (!oc::NombreValido(nombre))
        return Estado::NombreNoValido;
    if (Existe(nombre))
        return Estado::NombreOcupado;
    if (!oc::CarpetaLibre(AlmacenSolicitudes::RutaCarpeta(nombre)))
        return Estado::CarpetaOcupada;
    return Estado::Hecho;
}

QString NombreCopia(const QString &nombre)
{
    QString nuevo = QStringLiteral("Copia de ") + nombre;
    // Only file names are checked, not folders. If "Copia de A" and "Copia (2) de A" exist, the
    // result is "Copia (3) de A".
    for (int k = 2; Existe(nuevo); ++k)
        nuevo = QStringLiteral("Copia (%1) de ").arg(k) + nombre;
    return nuevo;
}

bool EsCarpetaSolicitudes(const QString &carpeta)
{
    return oc::MismaRuta(carpeta, ParametrosPrograma::RutaSolicituds());
}

Resultado Crear(const QString &nombre)
{
    if (const Estado estado = ComprobarNombreNuevo(nombre); estado != Estado::Hecho)
        return segun(estado);
    return protegido([&] {
        const QString carpeta = AlmacenSolicitudes::RutaCarpeta(nombre);
        // The folder comes first (an empty one left behind is adopted, and
        // made its owner's alone), so that a failure never leaves a file
        // without its folder.
        int error = platform::CrearCarpetaPrivada(carpeta);
        // `creada` records whether this call made the folder. EEXIST means a folder was already
        // there, and it is then made private instead of failing.
        const bool creada = error == 0;
        if (error == EEXIST)
            error = platform::FijarModo(carpeta, platform::kModoCarpetaPrivada);
        if (error)
            throw Excepcion(QStringLiteral("No s'ha pogut crear la carpeta de la sol·licitud: ")
                            + textos::MotivoSistema(error) + u'.');
        try {
            AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), NuevaSolicitud());
        } catch (...) {
            // Only a folder this call created is removed, and QDir::rmdir removes it only when it
            // is empty.
            if (creada)
                QDir().rmdir(carpeta);
            throw;
        }
        return segun(Estado::Hecho);
    });
}

Resultado Apartar(const QString &nombre, const Colocacion::AlPasar &alPasar)
{
    return protegido([&] {
        const QString fichero = AlmacenSolicitudes::RutaFichero(nombre);
        const QString carpeta = carpetaCompania(nombre);
        const bool conCarpeta = tieneCarpeta(nombre);
        // The folder goes aside with its file, under the same suffix.
        QString sufijo = QStringLiteral(".bak");
        // If "X.bak" is taken, ".bak2", ".bak3" and so on are tried. The folder's name is tested
        // only when there is a folder, so one suffix fits both the file and the folder.
        for (int k = 2; ocupado(fichero + sufijo) || (conCarpeta && ocupado(carpeta + sufijo)); ++k)
            sufijo = QStringLiteral(".bak") + QString::number(k);
        Colocacion::Plan plan;
        plan.fichero = fichero + sufijo;
        plan.ficheroDe = fichero;
        if (conCarpeta) {
            plan.carpeta = carpeta + sufijo;
            plan.carpetaDe = carpeta;
        }
        Colocacion::Ejecutar(plan, alPasar);
        return segun(Estado::Hecho);
    });
}

Resultado Eliminar(const QString &nombre, const Colocacion::AlPasar &alPasar)
{
    return protegido([&] {
        // The file goes first: one that cannot go keeps its folder.
        Colocacion::Plan plan;
        // The file is planned for deletion; the folder is removed only when there is one.
        plan.borrar = AlmacenSolicitudes::RutaFichero(nombre);
        if (tieneCarpeta(nombre)) {
            plan.carpeta = carpetaCompania(nombre);
            plan.quitarCarpeta = true;
        }
        Colocacion::Ejecutar(plan, alPasar);
        return segun(Estado::Hecho);
    });
}

Resultado Duplicar(const QString &nombre, const Colocacion::AlPasar &alPasar)
{
    return protegido([&] {
        // A file of another release or program is refused before anything is read or written, and
        // its state is returned as is.
        if (Resultado cabecera = segun(ComprobarSolicitud(nombre)); !cabecera.hecho())
            return cabecera;
        const QString nuevo = NombreCopia(nombre);
        // The prefixed copy name is longer than the original, so its validity is checked again.
        if (!oc::NombreValido(nuevo))
            return segun(Estado::NombreNoValido);

        QDomDocument documento = AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(nombre));
        const TXMLSolicitudType solicitud = Getsolicitud(documento);
        solicitud.cabecera().setCodigoMERIX(QString());
        solicitud.cabecera().setEstado(QString());
        // The hash is computed after the code and state are emptied, so it covers the copy's
        // fields as they are written.
        CalcularHashSolicitud(solicitud);
        Colocacion::Plan plan;
        plan.fichero = AlmacenSolicitudes::RutaFichero(nuevo);
        // The copy is the re-enciphered, edited document, not a byte-for-byte copy of the file.
        plan.datos = DocumentoCifrado::Cifrar(documento);
        // A folder of the new name left behind stays when there is none to
        // copy, as a new application adopts it.
        plan.carpeta = carpetaCompania(nuevo);
        if (tieneCarpeta(nombre))
            plan.copiarDe = carpetaCompania(nombre);
        Colocacion::Ejecutar(plan, alPasar);
        return Resultado{Estado::Hecho, {}, nuevo};
    });
}

Resultado Renombrar(const QString &viejo, const QString &nuevo, const Colocacion::AlPasar &alPasar)
{
    if (!oc::NombreValido(nuevo))
        return segun(Estado::NombreNoValido);
    const QString ficheroNuevo = AlmacenSolicitudes::RutaFichero(nuevo);
    // These checks run outside protegido. ocupado is used here rather than Existe, so a dangling
    // link also blocks the new name.
    if (ocupado(ficheroNuevo))
        return segun(Estado::NombreOcupado);
    const QString carpetaNueva = carpetaCompania(nuevo);
    if (!oc::CarpetaLibre(carpetaNueva))
        return segun(Estado::CarpetaOcupada);
    return protegido([&] {
        Colocacion::Plan plan;
        plan.fichero = ficheroNuevo;
        plan.ficheroDe = AlmacenSolicitudes::RutaFichero(viejo);
        if (tieneCarpeta(viejo)) {
            plan.carpeta = carpetaNueva;
            plan.carpetaDe = carpetaCompania(viejo);
        }
        Colocacion::Ejecutar(plan, alPasar);
        return segun(Estado::Hecho);
    });
}

Resultado ExaminarImportable(const QString &ruta)
{
    const QFileInfo info(ruta);
    // suffix() is what follows the last dot: "a.b.MRX" gives ".MRX", which is compared without
    // regard to case. A file with no suffix gives an empty string, which matches only an empty
    // extension.
    const QString sufijo = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    if (sufijo.compare(ParametrosPrograma::ExtensionDatos(), Qt::CaseInsensitive) != 0)
        return segun(Estado::OtroPrograma);
    // Another release is taken: opening it later sets it aside.
    Resultado resultado = ExaminarFichero(ruta);
    if (resultado.estado == Estado::OtraVersion)
        resultado.estado = Estado::Hecho;
    return resultado;
}

Resultado Importar(const QString &ruta, const QString &nombre, const Colocacion::AlPasar &alPasar)
{
    if (!oc::NombreValido(nombre))
        return segun(Estado::NombreNoValido);
    return protegido([&] {
        const QFileInfo info(ruta);
        // completeBaseName drops only the last suffix, so "dir/a.b" plus the extension looks for
        // the folder "dir/a.b".
        const QString base = info.completeBaseName();
        // A file named "..mrx" has no folder of its own: "." is its folder.
        const QString carpeta = info.path() + u'/' + base;
        Colocacion::Plan plan;
        plan.fichero = AlmacenSolicitudes::RutaFichero(nombre);
        plan.carpeta = AlmacenSolicitudes::RutaCarpeta(nombre);
        // A file imported onto itself is left as it is.
        if (!oc::MismaRuta(ruta, plan.fichero))
            plan.datos = leerFichero(ruta);
        // A folder that already is the application's own folder is not copied onto itself.
        if (oc::NombreValido(base) && oc::EsCarpeta(carpeta) && !oc::MismaRuta(carpeta, plan.carpeta))
            plan.copiarDe = carpeta;
        // When the file is imported onto itself and there is no folder to copy, the plan is empty,
        // so nothing is executed.
        if (plan.datos || !plan.copiarDe.isEmpty())
            Colocacion::Ejecutar(plan, alPasar);
        return segun(Estado::Hecho);
    });
}

Resultado Exportar(const QString &nombre, const QString &fichero, const QString &carpeta,
                   const Colocacion::AlPasar &alPasar)
{
    return protegido([&] {
        // What an earlier export that was cut short left there is finished
        // first. The folder is the user's: only what our journals there name
        // is ours to remove.
        Colocacion::Recuperar(QFileInfo(fichero).absolutePath());
        const QString origen = AlmacenSolicitudes::RutaFichero(nombre);
        Colocacion::Plan plan;
        plan.fichero = fichero;
        plan.carpeta = carpeta;
        // Marks the destination folder as the user's, as the comment above explains.
        plan.carpetaDelUsuario = true;
        if (!oc::MismaRuta(origen, fichero))
            plan.datos = leerFichero(origen);
        // As in Importar, copying and writing are skipped when the source and the destination are
        // the same path, and Ejecutar runs only when something is left to do.
        if (tieneCarpeta(nombre) && !oc::MismaRuta(carpetaCompania(nombre), carpeta))
            plan.copiarDe = carpetaCompania(nombre);
        if (plan.datos || !plan.copiarDe.isEmpty())
            Colocacion::Ejecutar(plan, alPasar);
        return segun(Estado::Hecho);
    });
}

} // namespace ServicioAlmacen
