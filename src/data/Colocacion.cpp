#include "data/Colocacion.h"

#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/OperacionesCarpeta.h"
#include "platform/ArchivoSistema.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <filesystem>

namespace Colocacion {

namespace {

namespace oc = OperacionesCarpeta;

const QString kPrefijoDiario = QStringLiteral(".kolibra-operacio-");
// A reserve while it is made.
const QString kPrefijoReservaNueva = QStringLiteral(".kolibra-reserva-");
constexpr int kVersionDiario = 1;
// Far above any journal of ours, which holds a few names.
constexpr qint64 kTamanoMaximoDiario = 64 * 1024;
// Room for the few lines of any operation's journal several times over.
constexpr qsizetype kTamanoReserva = 16 * 1024;

// What a journal says: the names of the operation's parts, absolute.
struct Estado {
    QString fichero;
    QString temporal; // the file that takes the name `fichero`
    bool temporalPropio = false;
    QString borrar;
    QString carpeta;
    QString nueva; // the folder that takes the name `carpeta`
    bool nuevaPropia = false;
    QString vieja; // where the folder that was `carpeta` goes to be removed
    bool confirmada = false;
    bool terminada = false; // the swap is done: only `vieja` is left to remove
};

// What the swap has done so far, to put it back.
struct Hechos {
    bool borrado = false;
    bool apartada = false;
    bool puesta = false;
    bool puesto = false;
};

bool existe(const QString &ruta)
{
    std::error_code error;
    return !ruta.isEmpty()
           && std::filesystem::symlink_status(oc::Ruta(ruta), error).type() != std::filesystem::file_type::not_found;
}

// `base`, or `base` followed by 2, 3, ...: the first name nothing has.
QString libre(const QString &base)
{
    QString ruta = base;
    for (int k = 2; existe(ruta); ++k)
        ruta = base + QString::number(k);
    return ruta;
}

bool sinEspacio(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// `id`: the journal's own file name.
QJsonObject aJson(const Estado &e, const QDir &dir, const QString &id)
{
    // Names relative to the journal's folder: a program folder moved after
    // a crash is still found whole.
    const auto rel = [&dir](const QString &ruta) { return ruta.isEmpty() ? QString() : dir.relativeFilePath(ruta); };
    return {
        {QStringLiteral("version"), kVersionDiario},
        {QStringLiteral("diario"), id},
        {QStringLiteral("fichero"), rel(e.fichero)},
        {QStringLiteral("temporal"), rel(e.temporal)},
        {QStringLiteral("temporalPropio"), e.temporalPropio},
        {QStringLiteral("borrar"), rel(e.borrar)},
        {QStringLiteral("carpeta"), rel(e.carpeta)},
        {QStringLiteral("nueva"), rel(e.nueva)},
        {QStringLiteral("nuevaPropia"), e.nuevaPropia},
        {QStringLiteral("vieja"), rel(e.vieja)},
        {QStringLiteral("confirmada"), e.confirmada},
        {QStringLiteral("terminada"), e.terminada},
    };
}

std::optional<Estado> deJson(const QJsonObject &o, const QDir &dir, const QString &id)
{
    if (o.value(QStringLiteral("version")).toInt() != kVersionDiario)
        return std::nullopt;
    // A line of another journal: what an earlier use of the reserve left in
    // it. (Journals of older releases name none.)
    const QJsonValue diario = o.value(QStringLiteral("diario"));
    if (!diario.isUndefined() && diario.toString() != id)
        return std::nullopt;
    const auto ruta = [&](const char *clave) {
        const QString rel = o.value(QLatin1String(clave)).toString();
        return rel.isEmpty() ? QString() : QDir::cleanPath(dir.absoluteFilePath(rel));
    };
    Estado e;
    e.fichero = ruta("fichero");
    e.temporal = ruta("temporal");
    e.temporalPropio = o.value(QStringLiteral("temporalPropio")).toBool();
    e.borrar = ruta("borrar");
    e.carpeta = ruta("carpeta");
    e.nueva = ruta("nueva");
    e.nuevaPropia = o.value(QStringLiteral("nuevaPropia")).toBool();
    e.vieja = ruta("vieja");
    e.confirmada = o.value(QStringLiteral("confirmada")).toBool();
    e.terminada = e.confirmada && o.value(QStringLiteral("terminada")).toBool();
    if (e.fichero.isEmpty() && e.borrar.isEmpty())
        return std::nullopt;
    return e;
}

// One note: the whole state on a line of its own, flushed. The last whole
// line of the journal's own is what a reader takes.
int escribirNota(platform::ArchivoSistema &f, const Estado &e, const QDir &dir, const QString &id)
{
    const QByteArray linea = QJsonDocument(aJson(e, dir, id)).toJson(QJsonDocument::Compact) + '\n';
    const int error = f.Escribir(linea.constData(), linea.size());
    return error ? error : f.Sincronizar();
}

// Whether the program that wrote `ruta`, open in `f`, is gone, `f` then
// holding its lock: the lock could be taken (or, where the file system
// keeps no locks, the file is old), and the name still names that file. A
// journal removed or given back as the reserve since it was opened, its
// operation over, is nobody's to take up.
bool abandonado(platform::ArchivoSistema &f, const QString &ruta)
{
    const int bloqueo = f.Bloquear();
    const bool viejo = QFileInfo(ruta).lastModified() <= QDateTime::currentDateTime().addSecs(-kEdadRestos);
    return (bloqueo == 0 || (bloqueo != EWOULDBLOCK && viejo)) && f.MismoFichero(ruta);
}

// The journal of one operation, locked while the operation runs. A failure
// names the operation's file and what was being done to it.
class Diario {
public:
    // A new journal holding `primera`; with `reserva`, in the reserve when
    // the disk has no room for a new one.
    Diario(const QDir &dir, AccionFichero accion, const QString &nombreVisible, const Estado &primera, bool reserva)
        : dir_(dir), accion_(accion), visible_(nombreVisible)
    {
        int error = crear(primera);
        if (sinEspacio(error) && reserva && tomarReserva(primera))
            error = 0;
        if (error)
            throw ErrorFichero(accion_, visible_, error);
    }
    // A journal not removed stays for the next look at the folder.
    ~Diario() = default;
    Diario(const Diario &) = delete;
    Diario &operator=(const Diario &) = delete;

    void anotar(const Estado &e)
    {
        if (const int error = intentar(e))
            throw ErrorFichero(accion_, visible_, error);
    }
    int intentar(const Estado &e) { return escribirNota(f_, e, dir_, QFileInfo(ruta_).fileName()); }

    // The operation is over: the journal goes while still locked, so that
    // nobody takes it up; the reserve goes back to its name.
    void terminar()
    {
        if (!reserva_ || platform::RenombrarSinReemplazar(ruta_, rutaReserva()) != 0)
            platform::Borrar(ruta_);
        f_.Cerrar();
    }
    // Kept: the next look at the folder finishes what it names.
    void dejar() { f_.Cerrar(); }

private:
    int crear(const Estado &primera)
    {
        int error = EEXIST;
        for (int intento = 0; error == EEXIST && intento <= 100; ++intento) {
            ruta_ = NombrePropio(dir_.absolutePath(), kPrefijoDiario);
            error = f_.CrearNuevo(ruta_);
            if (!error)
                error = empezar(primera);
        }
        return error;
    }

    // Locked before its first note. Until that note is on the disk the
    // journal is empty, and a look at the folder that takes its lock
    // meanwhile removes it as a dead program's: the journal then starts
    // again under another name (EEXIST), so that the operation runs only
    // under a journal of its own that it holds locked. Without locks (some
    // network file systems) a journal is taken for a dead program's only
    // once it is old. A journal that fails goes at once.
    int empezar(const Estado &primera)
    {
        int error = f_.Bloquear() == EWOULDBLOCK ? EEXIST : intentar(primera);
        if (!error && !f_.MismoFichero(ruta_))
            error = EEXIST;
        if (error) {
            if (f_.MismoFichero(ruta_))
                platform::Borrar(ruta_);
            f_.Cerrar();
        }
        return error;
    }

    // Only the program's own reserve is taken: a regular file of the
    // user's, with no other name (a link to a file of the user's would take
    // the journal) and the reserve's size (any journal made of it can be
    // read back). Locked before it is touched, so that of several programs
    // one takes it; written over in place, which takes no room; named a
    // journal only once it holds the first note.
    bool tomarReserva(const Estado &primera)
    {
        const QString reserva = rutaReserva();
        ruta_ = NombrePropio(dir_.absolutePath(), kPrefijoDiario);
        reserva_ = f_.AbrirEscritura(reserva) == 0 && f_.DelUsuario() && f_.EnlaceUnico()
                   && f_.Tamano() == kTamanoReserva && f_.Bloquear() == 0 && f_.MismoFichero(reserva)
                   && intentar(primera) == 0 && platform::RenombrarSinReemplazar(reserva, ruta_) == 0;
        if (!reserva_)
            f_.Cerrar();
        return reserva_;
    }

    QString rutaReserva() const { return dir_.filePath(kNombreReserva); }

    QDir dir_;
    AccionFichero accion_;
    QString visible_;
    QString ruta_;
    bool reserva_ = false;
    platform::ArchivoSistema f_;
};

// What a journal holds, read once its lock is settled; nothing when it
// cannot be read or is larger than any journal of ours.
std::optional<QByteArray> leer(platform::ArchivoSistema &f)
{
    QByteArray datos(kTamanoMaximoDiario + 1, Qt::Uninitialized);
    qint64 leidos = 0;
    if (f.Leer(datos.data(), datos.size(), leidos) || leidos > kTamanoMaximoDiario)
        return std::nullopt;
    datos.truncate(leidos);
    return datos;
}

// The last whole line of the journal `id` in `datos`, or nothing when it
// has none.
std::optional<Estado> ultimaNota(const QByteArray &datos, const QDir &dir, const QString &id)
{
    const QList<QByteArray> lineas = datos.left(datos.lastIndexOf('\n') + 1).split('\n');
    for (auto l = lineas.crbegin(); l != lineas.crend(); ++l)
        if (const QJsonDocument d = QJsonDocument::fromJson(*l); d.isObject())
            if (std::optional<Estado> e = deJson(d.object(), dir, id))
                return e;
    return std::nullopt;
}

// The swap, step by step. Run again on what a dead program left, each step
// is done only where it is still to do (`recuperando`); the operation
// itself does each of its steps.
void rehacer(const Estado &e, const AlPasar &pasar, Hechos &hechos, bool recuperando)
{
    const auto falta = [recuperando](const QString &ruta) { return !ruta.isEmpty() && (!recuperando || existe(ruta)); };
    if (falta(e.borrar)) {
        if (const int error = platform::Borrar(e.borrar))
            throw ErrorFichero(AccionFichero::Borrar, e.borrar, error);
        hechos.borrado = true;
        pasar(Paso::FicheroBorrado);
    }
    const bool poner = falta(e.nueva);
    // A folder that goes, or one that a new one replaces, steps aside.
    if ((poner || e.nueva.isEmpty()) && !e.vieja.isEmpty() && existe(e.carpeta)) {
        oc::MoverCarpeta(e.vieja, e.carpeta);
        hechos.apartada = true;
        pasar(Paso::CarpetaApartada);
    }
    if (poner) {
        oc::MoverCarpeta(e.carpeta, e.nueva, e.carpeta);
        hechos.puesta = true;
        pasar(Paso::CarpetaPuesta);
    }
    if (falta(e.temporal)) {
        if (const int error = platform::Renombrar(e.temporal, e.fichero))
            throw ErrorFichero(AccionFichero::Escribir, e.fichero, error);
        hechos.puesto = true;
        pasar(Paso::FicheroPuesto);
    }
}

// After the swap the old folder, no longer anybody's, goes. One that cannot
// go keeps the journal, which then says that the swap is done (`anotar`),
// so that the next look at the folder only removes it; true when the
// journal may go. A journal that cannot say so goes all the same: taken up
// again it would move aside a folder of the same name made since.
bool quitarVieja(Estado &e, const std::function<int(const Estado &)> &anotar)
{
    if (!existe(e.vieja) || oc::BorrarCarpeta(e.vieja))
        return true;
    qWarning().noquote() << QStringLiteral("La carpeta") << e.vieja << QStringLiteral("no s'ha pogut esborrar.");
    if (e.terminada)
        return false;
    e.terminada = true;
    return anotar(e) != 0;
}

// Puts back what the swap had changed; false when it cannot (a file
// deleted, or one that replaced the old).
bool deshacer(const Estado &e, const Hechos &hechos)
{
    if (hechos.borrado || hechos.puesto)
        return false;
    if (hechos.puesta && platform::Renombrar(e.carpeta, e.nueva) != 0)
        return false;
    return !hechos.apartada || platform::Renombrar(e.vieja, e.carpeta) == 0;
}

// The work parts of an operation that did not take place; true when none
// is left.
bool quitarPartes(const Estado &e)
{
    const bool temporal = e.temporalPropio && existe(e.temporal) && platform::Borrar(e.temporal) != 0;
    const bool nueva = e.nuevaPropia && existe(e.nueva) && !oc::BorrarCarpeta(e.nueva);
    return !temporal && !nueva;
}

// What the operation made goes, then its journal, which stays to name a
// part that cannot go. A confirmation that may be on the disk (its write
// failed, or the swap was put back) is taken back first; where that cannot
// be written the journal goes before the parts, so that no later look
// finishes a swap whose parts are going.
void abandonar(Diario &diario, Estado &e)
{
    if (e.confirmada) {
        e.confirmada = false;
        if (diario.intentar(e) != 0) {
            diario.terminar();
            quitarPartes(e);
            return;
        }
    }
    if (quitarPartes(e))
        diario.terminar();
    else
        diario.dejar();
}

Estado planear(const Plan &plan)
{
    Estado e;
    e.fichero = plan.fichero;
    e.temporal = plan.ficheroDe;
    e.borrar = plan.borrar;
    e.carpeta = plan.carpeta;
    if (!plan.copiarDe.isEmpty()) {
        e.nueva = libre(plan.carpeta + QStringLiteral(".~nova"));
        e.nuevaPropia = true;
        e.vieja = libre(plan.carpeta + QStringLiteral(".~vella"));
    } else if (!plan.carpetaDe.isEmpty()) {
        e.nueva = plan.carpetaDe;
    } else if (plan.quitarCarpeta) {
        e.vieja = libre(plan.carpeta + QStringLiteral(".~esborrada"));
    }
    return e;
}

// Finishes (once confirmed) or undoes what a program that is gone left
// under way; true when nothing of it is left.
bool retomar(Estado e, platform::ArchivoSistema &f, const QDir &dir, const QString &id)
{
    try {
        if (!e.confirmada)
            return quitarPartes(e);
        if (!e.terminada) {
            Hechos hechos;
            rehacer(e, [](Paso) {}, hechos, true);
        }
        return quitarVieja(e, [&](const Estado &t) { return escribirNota(f, t, dir, id); });
    } catch (...) {
        RegistrarCausa(QStringLiteral("No s'ha pogut acabar l'operació interrompuda de ") + dir.filePath(id) + u'.');
        return false;
    }
}

} // namespace

void Ejecutar(const Plan &plan, const AlPasar &alPasar)
{
    const AlPasar pasar = [&alPasar](Paso paso) {
        if (alPasar)
            alPasar(paso);
    };
    if (!plan.copiarDe.isEmpty())
        oc::ComprobarCopia(plan.carpeta, plan.copiarDe);
    Estado e = planear(plan);
    const QString principal = e.fichero.isEmpty() ? e.borrar : e.fichero;
    Diario diario(QDir(QFileInfo(principal).absolutePath()),
                  e.fichero.isEmpty() ? AccionFichero::Borrar : AccionFichero::Escribir, principal, e,
                  !plan.carpetaDelUsuario);
    pasar(Paso::Anotada);
    try {
        if (e.nuevaPropia) {
            oc::CopiarCarpeta(e.nueva, plan.copiarDe, e.carpeta);
            pasar(Paso::CarpetaCopiada);
        }
        if (plan.datos) {
            EscritorAtomico escritor(e.fichero, {}, [&](const QString &destino, const QString &temporal) {
                e.fichero = destino;
                e.temporal = temporal;
                e.temporalPropio = true;
                diario.anotar(e);
            });
            pasar(Paso::FicheroAbierto);
            escritor.escribir(plan.datos->constData(), plan.datos->size());
            escritor.conservar();
            pasar(Paso::FicheroEscrito);
        }
        e.confirmada = true;
        diario.anotar(e);
    } catch (...) {
        abandonar(diario, e);
        throw;
    }
    pasar(Paso::Confirmada);
    Hechos hechos;
    try {
        rehacer(e, pasar, hechos, false);
    } catch (...) {
        if (deshacer(e, hechos))
            abandonar(diario, e);
        throw;
    }
    if (quitarVieja(e, [&diario](const Estado &t) { return diario.intentar(t); }))
        diario.terminar();
    else
        diario.dejar();
    pasar(Paso::Terminada);
}

QStringList Recuperar(const QString &carpeta)
{
    QStringList intocables;
    const QDir dir(carpeta);
    const QStringList nombres =
        dir.entryList({kPrefijoDiario + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nombre : nombres) {
        if (!EsNombrePropio(nombre, kPrefijoDiario))
            continue;
        const QString ruta = dir.filePath(nombre);
        platform::ArchivoSistema f;
        // Only our own user's journals are followed: one that another user
        // put in a shared folder names nothing we would move. Open to write,
        // where it can be, for a note on what is left.
        if ((f.AbrirEscritura(ruta) != 0 && f.AbrirLectura(ruta) != 0) || !f.DelUsuario())
            continue;
        const bool muerto = abandonado(f, ruta);
        const std::optional<QByteArray> datos = leer(f);
        const std::optional<Estado> e = datos ? ultimaNota(*datos, dir, nombre) : std::nullopt;
        if (!muerto || !e) {
            if (e)
                intocables << e->temporal << e->nueva << e->vieja;
            // Empty and nobody's: its program died before its first note
            // (or starts again under another name). A file that holds
            // anything else is no journal of ours, and stays.
            else if (muerto && datos && datos->isEmpty())
                platform::Borrar(ruta);
            continue;
        }
        if (retomar(*e, f, dir, nombre))
            platform::Borrar(ruta);
        else
            intocables << e->temporal << e->nueva << e->vieja;
    }
    intocables.removeAll(QString());
    return intocables;
}

void PrepararReserva(const QString &carpeta)
{
    const QDir dir(carpeta);
    // A reserve is locked while it is made: one whose lock can be taken was
    // being made by a program that died, and it goes at once, as it may
    // hold the disk's last room.
    const QStringList nuevas = dir.entryList({kPrefijoReservaNueva + u'*'},
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nombre : nuevas) {
        const QString ruta = dir.filePath(nombre);
        platform::ArchivoSistema f;
        if (EsNombrePropio(nombre, kPrefijoReservaNueva) && f.AbrirLectura(ruta) == 0 && f.DelUsuario()
            && f.Tamano() <= kTamanoReserva && abandonado(f, ruta))
            platform::Borrar(ruta);
    }
    const QString reserva = dir.filePath(kNombreReserva);
    if (existe(reserva))
        return;
    // Bytes written, not a hole: no file system keeps them in less room
    // than they take. Printable, with no line in them to read.
    QByteArray relleno(kTamanoReserva, Qt::Uninitialized);
    for (char &c : relleno)
        c = char(QRandomGenerator::global()->bounded('!', '~' + 1));
    const QString nueva = NombrePropio(dir.absolutePath(), kPrefijoReservaNueva);
    platform::ArchivoSistema f;
    if (f.CrearNuevo(nueva) != 0)
        return;
    // Made meanwhile by another program: one is enough, and the one that
    // program may be taking is never replaced. With no room for it now, the
    // next listing tries again.
    const bool hecha = f.Bloquear() != EWOULDBLOCK && f.Escribir(relleno.constData(), relleno.size()) == 0
                       && f.Sincronizar() == 0 && f.MismoFichero(nueva)
                       && platform::RenombrarSinReemplazar(nueva, reserva) == 0;
    if (!hecha && f.MismoFichero(nueva))
        platform::Borrar(nueva);
}

bool EsCarpetaDeTrabajo(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^.+\\.~(nova|vella|esborrada)[0-9]*$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return patron.match(nombre).hasMatch();
}

} // namespace Colocacion
