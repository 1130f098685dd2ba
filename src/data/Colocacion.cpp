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
#include <QRegularExpression>

#include <cerrno>
#include <filesystem>

namespace Colocacion {

namespace {

namespace oc = OperacionesCarpeta;

const QString kPrefijoDiario = QStringLiteral(".kolibra-operacio-");
constexpr int kVersionDiario = 1;
// Far above any journal of ours, which holds a few names.
constexpr qint64 kTamanoMaximoDiario = 64 * 1024;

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

QJsonObject aJson(const Estado &e, const QDir &dir)
{
    // Names relative to the journal's folder: a program folder moved after
    // a crash is still found whole.
    const auto rel = [&dir](const QString &ruta) { return ruta.isEmpty() ? QString() : dir.relativeFilePath(ruta); };
    return {
        {QStringLiteral("version"), kVersionDiario},
        {QStringLiteral("fichero"), rel(e.fichero)},
        {QStringLiteral("temporal"), rel(e.temporal)},
        {QStringLiteral("temporalPropio"), e.temporalPropio},
        {QStringLiteral("borrar"), rel(e.borrar)},
        {QStringLiteral("carpeta"), rel(e.carpeta)},
        {QStringLiteral("nueva"), rel(e.nueva)},
        {QStringLiteral("nuevaPropia"), e.nuevaPropia},
        {QStringLiteral("vieja"), rel(e.vieja)},
        {QStringLiteral("confirmada"), e.confirmada},
    };
}

std::optional<Estado> deJson(const QJsonObject &o, const QDir &dir)
{
    if (o.value(QStringLiteral("version")).toInt() != kVersionDiario)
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
    if (e.fichero.isEmpty() && e.borrar.isEmpty())
        return std::nullopt;
    return e;
}

// The journal of one operation, locked while the operation runs. Each note
// is the whole state on a line of its own, flushed: the last whole line is
// what a reader takes.
class Diario {
public:
    // A failure names the operation's file and what was being done to it.
    Diario(const QString &carpeta, AccionFichero accion, const QString &nombreVisible)
        : dir_(carpeta), accion_(accion), visible_(nombreVisible)
    {
        for (int intento = 0;; ++intento) {
            ruta_ = NombrePropio(dir_.absolutePath(), kPrefijoDiario);
            const int error = f_.CrearNuevo(ruta_);
            if (!error)
                break;
            if (error != EEXIST || intento == 100)
                throw ErrorFichero(accion_, visible_, error);
        }
        // Without locks (some network file systems) a journal is taken for
        // a dead program's only once it is old.
        f_.Bloquear();
    }
    // A journal not removed stays for the next look at the folder.
    ~Diario() = default;
    Diario(const Diario &) = delete;
    Diario &operator=(const Diario &) = delete;

    void anotar(const Estado &e)
    {
        const QByteArray linea = QJsonDocument(aJson(e, dir_)).toJson(QJsonDocument::Compact) + '\n';
        int error = f_.Escribir(linea.constData(), linea.size());
        if (!error)
            error = f_.Sincronizar();
        if (error)
            throw ErrorFichero(accion_, visible_, error);
    }

    // Removed while still locked: nobody takes it up once it is done.
    void borrar()
    {
        platform::Borrar(ruta_);
        f_.Cerrar();
    }

private:
    QDir dir_;
    AccionFichero accion_;
    QString visible_;
    QString ruta_;
    platform::ArchivoSistema f_;
};

// The last whole line of a journal, or nothing when it has none.
std::optional<Estado> leer(platform::ArchivoSistema &f, const QDir &dir)
{
    if (f.Tamano() > kTamanoMaximoDiario)
        return std::nullopt;
    QByteArray datos(f.Tamano(), Qt::Uninitialized);
    qint64 leidos = 0;
    if (f.Leer(datos.data(), datos.size(), leidos))
        return std::nullopt;
    datos.truncate(leidos);
    const QList<QByteArray> lineas = datos.left(datos.lastIndexOf('\n') + 1).split('\n');
    for (auto l = lineas.crbegin(); l != lineas.crend(); ++l)
        if (const QJsonDocument d = QJsonDocument::fromJson(*l); d.isObject())
            return deJson(d.object(), dir);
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
    // The old folder is no longer anybody's; a part that stays is an
    // orphan of ours, which the clean-up takes once it is old.
    if (existe(e.vieja) && !oc::BorrarCarpeta(e.vieja))
        qWarning().noquote() << QStringLiteral("La carpeta") << e.vieja << QStringLiteral("no s'ha pogut esborrar.");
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

// The work parts of an operation that did not take place.
void quitarPartes(const Estado &e)
{
    if (e.temporalPropio && existe(e.temporal))
        platform::Borrar(e.temporal);
    if (e.nuevaPropia && existe(e.nueva))
        oc::BorrarCarpeta(e.nueva);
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
    Diario diario(QFileInfo(principal).absolutePath(),
                  e.fichero.isEmpty() ? AccionFichero::Borrar : AccionFichero::Escribir, principal);
    diario.anotar(e);
    pasar(Paso::Anotada);
    try {
        if (e.nuevaPropia) {
            oc::CopiarCarpeta(e.nueva, plan.copiarDe, e.carpeta);
            pasar(Paso::CarpetaCopiada);
        }
        if (plan.datos) {
            EscritorAtomico escritor(e.fichero);
            e.fichero = escritor.destino();
            e.temporal = escritor.temporal();
            e.temporalPropio = true;
            diario.anotar(e);
            escritor.escribir(plan.datos->constData(), plan.datos->size());
            escritor.conservar();
            pasar(Paso::FicheroEscrito);
        }
        e.confirmada = true;
        diario.anotar(e);
    } catch (...) {
        // Nothing has changed places: the journal goes first, so that no
        // later look finishes a swap whose parts are going.
        diario.borrar();
        quitarPartes(e);
        throw;
    }
    pasar(Paso::Confirmada);
    Hechos hechos;
    try {
        rehacer(e, pasar, hechos, false);
    } catch (...) {
        if (deshacer(e, hechos)) {
            diario.borrar();
            quitarPartes(e);
        }
        throw;
    }
    diario.borrar();
    pasar(Paso::Terminada);
}

QStringList Recuperar(const QString &carpeta)
{
    QStringList intocables;
    const QDir dir(carpeta);
    const QDateTime limite = QDateTime::currentDateTime().addSecs(-kEdadRestos);
    const QStringList nombres =
        dir.entryList({kPrefijoDiario + u'*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &nombre : nombres) {
        if (!EsNombrePropio(nombre, kPrefijoDiario))
            continue;
        const QString ruta = dir.filePath(nombre);
        platform::ArchivoSistema f;
        // Only our own user's journals are followed: one that another user
        // put in a shared folder names nothing we would move.
        if (f.AbrirLectura(ruta) != 0 || !f.DelUsuario())
            continue;
        const int bloqueo = f.Bloquear();
        const bool viejo = QFileInfo(ruta).lastModified() <= limite;
        const bool muerto = bloqueo == 0 || (bloqueo != EWOULDBLOCK && viejo);
        const std::optional<Estado> e = leer(f, dir);
        if (!muerto || !e) {
            if (e)
                intocables << e->temporal << e->nueva << e->vieja;
            // A journal without a whole line: its program died before it
            // began (or, young, is only now writing it).
            else if (muerto && viejo)
                platform::Borrar(ruta);
            continue;
        }
        try {
            Hechos hechos;
            if (e->confirmada)
                rehacer(*e, [](Paso) {}, hechos, true);
            else
                quitarPartes(*e);
            platform::Borrar(ruta);
        } catch (...) {
            RegistrarCausa(QStringLiteral("No s'ha pogut acabar l'operació interrompuda de ") + ruta + u'.');
            intocables << e->temporal << e->nueva << e->vieja;
        }
    }
    intocables.removeAll(QString());
    return intocables;
}

bool EsCarpetaDeTrabajo(const QString &nombre)
{
    static const QRegularExpression patron(QStringLiteral("^.+\\.~(nova|vella|esborrada)[0-9]*$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return patron.match(nombre).hasMatch();
}

} // namespace Colocacion
