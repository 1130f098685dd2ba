// The store's operations on the applications folder and on export folders
// when they fail or are cut short part way: whatever had been done is undone
// or finished, each application's file keeps its own folder, what the
// program left behind goes, and a failure says why in the user's terms.
#include "AyudaPruebas.h"
#include "CarpetaTemporal.h"
#include "DocumentosPrueba.h"
#include "LimiteEscritura.h"
#include "LlamadasIntervenidas.h"
#include "OtroPrograma.h"
#include "OtroUsuario.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Colocacion.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/OperacionesCarpeta.h"
#include "data/RestosPrograma.h"
#include "data/ServicioAlmacen.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"
#include "platform/CarpetaPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using ServicioAlmacen::Estado;
using ServicioAlmacen::Resultado;

// What a file holds: an application's document, whatever salt enciphered
// it, or else its bytes.
QByteArray contenidoDe(const QString &ruta)
{
    try {
        return AlmacenSolicitudes::Leer(ruta).toByteArray();
    } catch (const Excepcion &) {
        return leerTodo(ruta);
    }
}

// Every entry below a folder with what it holds: a file's contents, "/" for
// a folder, "|" for anything else (a pipe is never opened).
std::map<QString, QByteArray> instantanea(const QString &carpeta)
{
    std::map<QString, QByteArray> mapa;
    for (const QString &relativa : Contenido(carpeta)) {
        const QString ruta = carpeta + u'/' + relativa;
        const fs::file_status estado = fs::symlink_status(QFile::encodeName(ruta).toStdString());
        if (relativa.endsWith(u'/'))
            mapa[relativa] = "/";
        else
            mapa[relativa] = fs::is_regular_file(estado) ? contenidoDe(ruta) : QByteArray("|");
    }
    return mapa;
}

// The applications folder as its user has it: the journals' reserve, the
// program's own, is left out (its bytes change with each use).
std::map<QString, QByteArray> aplicaciones(const QString &carpeta)
{
    std::map<QString, QByteArray> mapa = instantanea(carpeta);
    mapa.erase(Colocacion::kNombreReserva);
    return mapa;
}

using Paso = Colocacion::Paso;

const char *nombrePaso(Paso paso)
{
    static constexpr const char *kNombres[] = {
        "journal written", "folder copied", "file opened", "file written", "confirmed", "file deleted",
        "old folder aside", "new folder in place", "new file in place", "finished",
    };
    return kNombres[static_cast<int>(paso)];
}

// A child process runs `operar`, which kills it somewhere as a user or a
// power cut ends a program; true when it died so.
bool muertoAl(const std::function<void()> &operar)
{
    const pid_t hijo = fork();
    if (hijo == 0) {
        operar();
        _exit(0);
    }
    int estado = 0;
    while (waitpid(hijo, &estado, 0) == -1 && errno == EINTR) {
    }
    return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// Killed when the operation reaches `paso`.
bool muertoEn(Paso paso, const std::function<void(const Colocacion::AlPasar &)> &operar)
{
    return muertoAl([&] {
        operar([paso](Paso p) {
            if (p == paso)
                ::raise(SIGKILL);
        });
    });
}

// A hook of the seam on locks and flushes that kills the process there.
int matar(int, const std::function<int()> &)
{
    ::raise(SIGKILL);
    return -1;
}

// Makes a file or folder look untouched for an hour.
void envejecer(const QString &ruta)
{
    fs::last_write_time(QFile::encodeName(ruta).toStdString(),
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
}

// Runs `prueba` in a child process with a small file system of its own at
// `carpeta` (a mount namespace, a user namespace where the system lets an
// unprivileged user have one); `prueba` answers the child's exit code.
// Answers 77 when no such file system could be had.
int conDiscoPropio(const QString &carpeta, const char *opciones, const std::function<int()> &prueba)
{
    QDir().mkpath(carpeta);
    const pid_t hijo = fork();
    if (hijo == 0) {
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                _exit(77);
            const auto escribir = [](const char *fichero, const std::string &texto) {
                const int fd = ::open(fichero, O_WRONLY);
                const bool bien = fd >= 0 && ::write(fd, texto.data(), texto.size()) == ssize_t(texto.size());
                ::close(fd);
                return bien;
            };
            if (!escribir("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1")
                || !escribir("/proc/self/setgroups", "deny")
                || !escribir("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1"))
                _exit(77);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(carpeta).constData(), "tmpfs", 0, opciones) != 0)
            _exit(77);
        try {
            _exit(prueba());
        } catch (...) {
            _exit(2);
        }
    }
    int estado = 0;
    while (waitpid(hijo, &estado, 0) == -1 && errno == EINTR) {
    }
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// The exit code of a child that checked with EXPECT_*: what it saw is
// written out before the child ends.
int resultadoHijo()
{
    std::fflush(nullptr);
    return ::testing::Test::HasFailure() ? 1 : 0;
}

// Fills the disk with a file of the user's, page by page, until it takes
// nothing more.
void llenar(const QString &fichero)
{
    const int fd = ::open(QFile::encodeName(fichero).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const std::string pagina(4096, 'p');
    while (::write(fd, pagina.data(), pagina.size()) > 0) {
    }
    ::close(fd);
}

class ServicioAlmacenTest : public CarpetaProgramaTemporal {
protected:
    QString apps(const QString &relativa = QString()) const { return ruta(QStringLiteral("Sol·licituds/") + relativa); }
    QString fora(const QString &relativa = QString()) const { return externa.path() + u'/' + relativa; }

    // An application whose document carries `marca`, with one file in its
    // folder.
    static void aplicacion(const QString &fichero, const QByteArray &adjunto, const QString &marca = {})
    {
        QDomDocument documento = NuevaSolicitud();
        TXMLCampoType campo = Getsolicitud(documento).datos().campos().Add();
        campo.setNombre(QStringLiteral("marca"));
        campo.setValor(marca);
        QDir().mkpath(QFileInfo(fichero).absolutePath());
        AlmacenSolicitudes::Escribir(fichero, documento);
        escribirTodo(fichero.left(fichero.size() - 4) + QStringLiteral("/adjunt.pdf"), adjunto);
    }
    void vaciar()
    {
        for (const QString &carpeta : {apps(), fora()}) {
            QDir(carpeta).removeRecursively();
            QDir().mkpath(carpeta);
        }
    }
    // The applications folder and the export folder, whole.
    using Foto = std::pair<std::map<QString, QByteArray>, std::map<QString, QByteArray>>;
    Foto foto() const { return {aplicaciones(apps()), instantanea(fora())}; }
    // What the program does before it lists the applications, and before it
    // exports to a folder.
    void mirarDeNuevo() const
    {
        ServicioAlmacen::Listar();
        Colocacion::Recuperar(fora());
    }
    // A pipe in a folder: no copy of the folder can take it, so the copy
    // fails after it has begun.
    static void canonada(const QString &ruta) { ASSERT_EQ(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); }

    // An operation, what it starts from and the steps it passes.
    struct CasoPasos {
        const char *nombre;
        std::function<void()> preparar;
        std::function<Resultado(const Colocacion::AlPasar &)> operar;
        std::vector<Paso> pasos;
    };
    // Rename, set aside and delete: what needs no new room on the disk.
    std::vector<CasoPasos> movimientos()
    {
        const std::vector<Paso> movimiento = {Paso::Anotada, Paso::Confirmada, Paso::CarpetaPuesta,
                                              Paso::FicheroPuesto, Paso::Terminada};
        return {
            {"rename",
             [this] { aplicacion(apps(QStringLiteral("Vell.mrx")), "v"); },
             [](const auto &alPasar) {
                 return ServicioAlmacen::Renombrar(QStringLiteral("Vell"), QStringLiteral("Nou"), alPasar);
             },
             movimiento},
            {"set aside",
             [this] { aplicacion(apps(QStringLiteral("X.mrx")), "x"); },
             [](const auto &alPasar) { return ServicioAlmacen::Apartar(QStringLiteral("X"), alPasar); },
             movimiento},
            {"delete",
             [this] {
                 aplicacion(apps(QStringLiteral("X.mrx")), "x");
                 aplicacion(apps(QStringLiteral("Y.mrx")), "y");
             },
             [](const auto &alPasar) { return ServicioAlmacen::Eliminar(QStringLiteral("X"), alPasar); },
             {Paso::Anotada, Paso::Confirmada, Paso::FicheroBorrado, Paso::CarpetaApartada, Paso::Terminada}},
        };
    }
    // Import, duplicate and export: what copies a folder and writes a file.
    std::vector<CasoPasos> copias()
    {
        const std::vector<Paso> copia = {Paso::Anotada,       Paso::CarpetaCopiada,  Paso::FicheroAbierto,
                                         Paso::FicheroEscrito, Paso::Confirmada,      Paso::CarpetaApartada,
                                         Paso::CarpetaPuesta,  Paso::FicheroPuesto,   Paso::Terminada};
        return {
            {"import over an application with a folder",
             [this] {
                 aplicacion(apps(QStringLiteral("A.mrx")), "vell", QStringLiteral("vella"));
                 aplicacion(fora(QStringLiteral("A.mrx")), "nou", QStringLiteral("nova"));
                 escribirTodo(fora(QStringLiteral("A/sub/doc.pdf")), "doc");
             },
             [this](const auto &alPasar) {
                 return ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("A"), alPasar);
             },
             copia},
            {"duplicate",
             [this] { aplicacion(apps(QStringLiteral("X.mrx")), "x", QStringLiteral("x")); },
             [](const auto &alPasar) { return ServicioAlmacen::Duplicar(QStringLiteral("X"), alPasar); },
             {Paso::Anotada, Paso::CarpetaCopiada, Paso::FicheroAbierto, Paso::FicheroEscrito, Paso::Confirmada,
              Paso::CarpetaPuesta, Paso::FicheroPuesto, Paso::Terminada}},
            {"export over an earlier export",
             [this] {
                 aplicacion(apps(QStringLiteral("X.mrx")), "x", QStringLiteral("nova"));
                 aplicacion(fora(QStringLiteral("X.MRX")), "vell", QStringLiteral("vella"));
             },
             [this](const auto &alPasar) {
                 return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                                   fora(QStringLiteral("X")), alPasar);
             },
             copia},
        };
    }
    std::vector<CasoPasos> todas()
    {
        std::vector<CasoPasos> casos = copias();
        for (CasoPasos &caso : movimientos())
            casos.push_back(std::move(caso));
        return casos;
    }
    void pararEnCadaPaso(const std::vector<CasoPasos> &casos);

    // Runs `prueba`, which checks with EXPECT_*, in a child whose
    // applications folder is a small disk of its own; 77 where none can be
    // mounted.
    int enDiscoPropio(const std::function<void()> &prueba) const
    {
        return conDiscoPropio(apps(), "size=256k", [&prueba] {
            prueba();
            return resultadoHijo();
        });
    }
    QString relleno() const { return apps(QStringLiteral("relleno.bin")); }
    // On that disk: the applications, the reserve the listing makes, and
    // the disk filled by a file of the user's.
    void llenoCon(const QStringList &nombres) const
    {
        for (const QString &nombre : nombres)
            aplicacion(apps(nombre + QStringLiteral(".mrx")), nombre.toUtf8());
        ServicioAlmacen::Listar();
        llenar(relleno());
    }

    QTemporaryDir externa;
};

// Each operation stopped at each of its steps, by a kill or by a failure:
// once the program looks at the folder again, every application's file has
// its own folder beside it, both old or both new (new once the journal said
// so, for a kill), and nothing of the operation is left.
void ServicioAlmacenTest::pararEnCadaPaso(const std::vector<CasoPasos> &casos)
{
    for (const CasoPasos &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        caso.preparar();
        const Foto antes = foto();
        std::vector<Paso> vistos;
        const Resultado hecho = caso.operar([&vistos](Paso p) { vistos.push_back(p); });
        ASSERT_TRUE(hecho.hecho()) << hecho.causa.toStdString();
        ASSERT_EQ(vistos, caso.pasos);
        const Foto despues = foto();
        ASSERT_NE(despues, antes);

        for (const Paso paso : caso.pasos) {
            SCOPED_TRACE(nombrePaso(paso));
            vaciar();
            caso.preparar();
            ASSERT_TRUE(muertoEn(paso, [&](const auto &alPasar) { caso.operar(alPasar); }));
            mirarDeNuevo();
            EXPECT_EQ(foto(), paso >= Paso::Confirmada ? despues : antes) << "killed";

            vaciar();
            caso.preparar();
            const Resultado fallo = caso.operar([paso](Paso p) {
                if (p == paso)
                    throw Excepcion(QStringLiteral("tallat"));
            });
            EXPECT_EQ(fallo.causa, QStringLiteral("tallat"));
            mirarDeNuevo();
            const Foto ahora = foto();
            if (paso < Paso::Confirmada) {
                EXPECT_EQ(ahora, antes) << "failed";
            } else {
                EXPECT_TRUE(ahora == antes || ahora == despues) << "failed";
            }
        }
    }
}

} // namespace

TEST_F(ServicioAlmacenTest, AnOperationThatFailsPartWayLeavesTheFoldersAsTheyWere)
{
    struct Caso {
        const char *nombre;
        std::function<void()> preparar;
        std::function<Resultado()> operar;
    };
    const Caso casos[] = {
        {"import over an application, its folder's copy fails",
         [&] {
             aplicacion(apps(QStringLiteral("A.mrx")), "vell");
             AlmacenSolicitudes::Escribir(fora(QStringLiteral("A.mrx")), NuevaSolicitud());
             escribirTodo(fora(QStringLiteral("A/nou.pdf")), "nou");
             canonada(fora(QStringLiteral("A/canonada")));
         },
         [&] { return ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("A")); }},
        {"import of a new application, its folder's copy fails",
         [&] {
             aplicacion(fora(QStringLiteral("B.mrx")), "nou");
             canonada(fora(QStringLiteral("B/canonada")));
         },
         [&] { return ServicioAlmacen::Importar(fora(QStringLiteral("B.mrx")), QStringLiteral("B")); }},
        {"duplicate over a folder left behind, the folder's copy fails",
         [&] {
             aplicacion(apps(QStringLiteral("X.mrx")), "x");
             canonada(apps(QStringLiteral("X/canonada")));
             escribirTodo(apps(QStringLiteral("Copia de X/resta.txt")), "resta");
         },
         [&] { return ServicioAlmacen::Duplicar(QStringLiteral("X")); }},
        {"export over an earlier export, the folder's copy fails",
         [&] {
             aplicacion(apps(QStringLiteral("X.mrx")), "x");
             canonada(apps(QStringLiteral("X/canonada")));
             escribirTodo(fora(QStringLiteral("X.MRX")), "vell");
             escribirTodo(fora(QStringLiteral("X/vell.pdf")), "vell");
         },
         [&] {
             return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                               fora(QStringLiteral("X")));
         }},
        {"export whose file cannot be written once its folder is in place",
         [&] {
             aplicacion(apps(QStringLiteral("X.mrx")), "x");
             escribirTodo(fora(QStringLiteral("X.MRX/dins.txt")), "dins");
             escribirTodo(fora(QStringLiteral("X/vell.pdf")), "vell");
         },
         [&] {
             return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                               fora(QStringLiteral("X")));
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        caso.preparar();
        const auto abansApps = instantanea(apps());
        const auto abansFora = instantanea(fora());

        const Resultado resultado = caso.operar();

        EXPECT_EQ(resultado.estado, Estado::Fallo);
        EXPECT_FALSE(resultado.causa.isEmpty());
        EXPECT_EQ(instantanea(apps()), abansApps);
        EXPECT_EQ(instantanea(fora()), abansFora);
    }
}

TEST_F(ServicioAlmacenTest, AnOperationStoppedAtAnyStepLeavesEachFileWithItsOwnFolder)
{
    pararEnCadaPaso(todas());
}

// Leftovers of the program's own, untouched for ten minutes, go where it
// left them: in the applications folder and in its companion folders when
// the list is loaded, beside the settings at the start. An application's
// folder, whatever its name, a user's file or link that looks like one, and
// a young one (perhaps another copy of the program at work) stay. A folder
// exported to is the user's: nothing in it goes by its name or age.
TEST_F(ServicioAlmacenTest, WhatCutShortOperationsLeftGoesWhereItWasLeft)
{
    aplicacion(apps(QStringLiteral("A.mrx")), "a");
    aplicacion(apps(QStringLiteral("C.~nova.mrx")), "c");
    aplicacion(apps(QStringLiteral("X.mrx")), "x");
    aplicacion(fora(QStringLiteral("E.~vella.MRX")), "e");
    const QStringList restos = {
        "Sol·licituds/A.~nova/adjunt.pdf", "Sol·licituds/A.~nova2/sub/x.pdf", "Sol·licituds/A.~vella/vell.pdf",
        "Sol·licituds/B.~esborrada/b.pdf", "Sol·licituds/.kolibra-escritura-Ab12Cd",
        "Sol·licituds/A/.kolibra-escritura-Zz0099", ".kolibra-escritura-Qq1234",
    };
    const QStringList delUsuarioFora = {"Fotos.~vella/foto.jpg", "Vacances.~nova2/platja.jpg", "X.~nova/adjunt.pdf",
                                        "X.~vella/vell.pdf", ".kolibra-escritura-Ee5566"};
    const QStringList delUsuario = {
        "Sol·licituds/E.~nova", "Sol·licituds/F.~novetat/f.pdf", "Sol·licituds/A/.kolibra-escritura-1",
        "Sol·licituds/A/sub.~vella/s.pdf", "Sol·licituds/A/sub/.kolibra-escritura-Ss0000",
    };
    for (const QString &r : restos + delUsuario)
        escribirTodo(ruta(r), "x");
    for (const QString &r : delUsuarioFora)
        escribirTodo(fora(r), "x");
    // The part that names a leftover is the one whose age counts.
    const auto primero = [](const QString &r) {
        const qsizetype fin = r.indexOf(u'/', r.startsWith(QStringLiteral("Sol·licituds/A/"))
                                                  ? QStringLiteral("Sol·licituds/A/").size()
                                                  : QStringLiteral("Sol·licituds/").size());
        return fin < 0 ? r : r.left(fin);
    };
    for (const QString &r : restos + delUsuario)
        envejecer(ruta(r.startsWith(u'.') ? r : primero(r)));
    for (const QString &r : delUsuarioFora)
        envejecer(fora(r.section(u'/', 0, 0)));
    envejecer(apps(QStringLiteral("C.~nova")));
    envejecer(fora(QStringLiteral("E.~vella")));
    ASSERT_TRUE(QFile::link(apps(QStringLiteral("A")), apps(QStringLiteral("G.~vella"))));
    escribirTodo(apps(QStringLiteral("D.~nova/jove.pdf")), "jove");
    const auto antesFora = instantanea(fora());

    ServicioAlmacen::Listar();
    restos::LimpiarCarpetaPrograma();
    // Nothing is cleared in a folder the program does not write to.
    EXPECT_EQ(instantanea(fora()), antesFora);
    ASSERT_TRUE(ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")), fora(QStringLiteral("X")))
                    .hecho());

    for (const QString &r : restos)
        EXPECT_FALSE(QFileInfo::exists(ruta(primero(r)))) << r.toStdString();
    for (const QString &r : delUsuario)
        EXPECT_TRUE(QFileInfo::exists(ruta(r))) << r.toStdString();
    EXPECT_EQ(Contenido(apps(), QDir::Dirs | QDir::NoSymLinks).filter(QStringLiteral("~")),
              (QStringList{"A/sub.~vella/", "C.~nova/", "D.~nova/", "F.~novetat/"}));
    EXPECT_TRUE(QFileInfo(apps(QStringLiteral("G.~vella"))).isSymLink());
    auto exportado = instantanea(fora());
    for (const char *nuevo : {"X.MRX", "X/", "X/adjunt.pdf"})
        EXPECT_EQ(exportado.erase(QString::fromLatin1(nuevo)), 1u) << nuevo;
    EXPECT_EQ(exportado, antesFora);
}

// A folder copy that fails says why as the system said it, and names the
// file that failed as the user knows it, never the copy's work name: a pipe
// is refused as the readers refuse it, a write beyond the size limit says
// so (as a full disk says "no queda espai al disc").
TEST_F(ServicioAlmacenTest, AFolderCopyThatFailsGivesTheSystemsReasonAndTheUsersFile)
{
    const QString kNoFitxer =
        QStringLiteral("No s'ha pogut obrir el fitxer \"%1\": no és un fitxer sinó una carpeta, una canonada o un dispositiu.");
    const QString kMida =
        QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": el fitxer supera la mida màxima que admet el sistema.");
    constexpr qsizetype kGran = 2 << 20;
    struct Caso {
        const char *nombre;
        std::function<void(const QString &fichero)> preparar; // puts the file into the folder copied
        std::function<Resultado()> operar;
        QString origen;  // the file the copy takes
        QString destino; // where it was to go
    };
    const Caso casos[] = {
        {"import", [&](const QString &f) { aplicacion(fora(QStringLiteral("A.mrx")), "a"); (void)f; },
         [&] { return ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("A")); },
         fora(QStringLiteral("A/sub/f.pdf")), apps(QStringLiteral("A/sub/f.pdf"))},
        {"duplicate", [&](const QString &) { aplicacion(apps(QStringLiteral("X.mrx")), "x"); },
         [&] { return ServicioAlmacen::Duplicar(QStringLiteral("X")); }, apps(QStringLiteral("X/sub/f.pdf")),
         apps(QStringLiteral("Copia de X/sub/f.pdf"))},
        {"export", [&](const QString &) { aplicacion(apps(QStringLiteral("X.mrx")), "x"); },
         [&] {
             return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                               fora(QStringLiteral("X")));
         },
         apps(QStringLiteral("X/sub/f.pdf")), fora(QStringLiteral("X/sub/f.pdf"))},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        caso.preparar(caso.origen);
        QDir().mkpath(QFileInfo(caso.origen).absolutePath());
        canonada(caso.origen);
        const Foto antes = foto();
        EXPECT_EQ(caso.operar().causa, kNoFitxer.arg(caso.origen));
        EXPECT_EQ(foto(), antes);

        QFile::remove(caso.origen);
        escribirTodo(caso.origen, QByteArray(kGran, 'g'));
        const Foto antesGran = foto();
        Resultado resultado;
        {
            const LimiteEscritura limite(kGran / 2);
            resultado = caso.operar();
        }
        EXPECT_EQ(resultado.causa, kMida.arg(caso.destino));
        EXPECT_EQ(foto(), antesGran);
    }
}


// On a disk of its own: full, a copy says "no queda espai al disc"; made
// read-only, every command that changes files says "el disc només admet
// lectura", naming the application's file, and changes nothing.
TEST_F(ServicioAlmacenTest, OnAFullOrReadOnlyDiskEachCommandSaysWhy)
{
    const QString disco = fora(QStringLiteral("disc"));
    const QString almacen = disco + QStringLiteral("/Sol·licituds/");
    const QString informe = fora(QStringLiteral("informe.txt"));
    // A program folder on that disk, with the passphrase of the tests.
    const auto carpetaPrograma = [&] {
        QDir().mkpath(almacen);
        QFile::copy(ruta(QStringLiteral("clau.key")), disco + QStringLiteral("/clau.key"));
        qputenv("KOLIBRA_HOME", QFile::encodeName(disco));
    };
    const auto plena = [&] {
        carpetaPrograma();
        aplicacion(fora(QStringLiteral("A.mrx")), QByteArray(1 << 20, 'a'));
        const Resultado r = ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("A"));
        escribirTodo(informe, r.causa.toUtf8());
        return Contenido(almacen).isEmpty() ? 0 : 1;
    };
    const int codigo = conDiscoPropio(disco, "size=256k", plena);
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0) << "the full disk kept part of the import";
    EXPECT_EQ(QString::fromUtf8(leerTodo(informe)),
              QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": no queda espai al disc.")
                  .arg(almacen + QStringLiteral("A/adjunt.pdf")));

    const auto soloLectura = [&] {
        carpetaPrograma();
        aplicacion(almacen + QStringLiteral("X.mrx"), "x");
        if (::mount(nullptr, QFile::encodeName(disco).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 77;
        const auto antes = instantanea(almacen);
        QStringList causas;
        causas << ServicioAlmacen::Eliminar(QStringLiteral("X")).causa
               << ServicioAlmacen::Duplicar(QStringLiteral("X")).causa
               << ServicioAlmacen::Renombrar(QStringLiteral("X"), QStringLiteral("Y")).causa
               << ServicioAlmacen::Apartar(QStringLiteral("X")).causa
               << ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("X")).causa;
        escribirTodo(informe, causas.join(u'\n').toUtf8());
        return instantanea(almacen) == antes ? 0 : 1;
    };
    const int codigoLectura = conDiscoPropio(disco, "size=256k", soloLectura);
    if (codigoLectura == 77)
        GTEST_SKIP() << "the test's own file system cannot be made read-only here";
    EXPECT_EQ(codigoLectura, 0) << "a command changed the read-only disk";
    const QString soloLecturaTexto = QStringLiteral("el disc només admet lectura.");
    EXPECT_EQ(QString::fromUtf8(leerTodo(informe)).split(u'\n'),
              (QStringList{
                  QStringLiteral("No s'ha pogut esborrar el fitxer \"%1X.mrx\": ").arg(almacen) + soloLecturaTexto,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1Copia de X.mrx\": ").arg(almacen) + soloLecturaTexto,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1Y.mrx\": ").arg(almacen) + soloLecturaTexto,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1X.mrx.bak\": ").arg(almacen) + soloLecturaTexto,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1X.mrx\": ").arg(almacen) + soloLecturaTexto,
              }));
}

// On a full disk (a small one of the test's own as the applications folder,
// filled by a file of the user's) rename, set aside and delete work and
// stay whole when stopped at any step; several work in a row, also after
// one was killed part way.
TEST_F(ServicioAlmacenTest, OnAFullDiskRenameSetAsideAndDeleteWorkAndStayWholeAtAnyStep)
{
    const int codigo = enDiscoPropio([&] {
        std::vector<CasoPasos> casos = movimientos();
        for (CasoPasos &caso : casos)
            caso.preparar = [this, preparar = caso.preparar] {
                preparar();
                llenoCon({});
            };
        pararEnCadaPaso(casos);

        vaciar();
        llenoCon({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        EXPECT_TRUE(ServicioAlmacen::Renombrar(QStringLiteral("A"), QStringLiteral("A2")).hecho());
        EXPECT_TRUE(ServicioAlmacen::Apartar(QStringLiteral("B")).hecho());
        EXPECT_TRUE(muertoEn(Paso::Confirmada, [](const auto &alPasar) {
            ServicioAlmacen::Renombrar(QStringLiteral("A2"), QStringLiteral("A3"), alPasar);
        }));
        ServicioAlmacen::Listar();
        llenar(relleno());
        for (const Resultado &r : {ServicioAlmacen::Renombrar(QStringLiteral("A3"), QStringLiteral("A4")),
                                   ServicioAlmacen::Eliminar(QStringLiteral("C")),
                                   ServicioAlmacen::Eliminar(QStringLiteral("A4"))})
            EXPECT_TRUE(r.hecho()) << r.causa.toStdString();
        EXPECT_EQ(Contenido(apps()), (QStringList{Colocacion::kNombreReserva, "B.bak/", "B.bak/adjunt.pdf",
                                                  "B.mrx.bak", "relleno.bin"}));
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// The reserve keeps what its last use wrote. A program killed just after it
// took the reserve again leaves there its own first note followed by that
// earlier operation's last one (here, the delete of a name that a new
// application has since taken): the next look follows its own note only.
TEST_F(ServicioAlmacenTest, AReserveUsedAgainNeverReplaysAnEarlierOperation)
{
    const QString largo(120, u'L');
    const int codigo = enDiscoPropio([&] {
        llenoCon({largo, QStringLiteral("Y")});
        EXPECT_TRUE(ServicioAlmacen::Eliminar(largo).hecho());
        QFile::remove(relleno());
        aplicacion(apps(largo + QStringLiteral(".mrx")), "nou");
        llenar(relleno());
        const auto antes = aplicaciones(apps());
        EXPECT_TRUE(muertoEn(Paso::Anotada, [](const auto &alPasar) {
            ServicioAlmacen::Renombrar(QStringLiteral("Y"), QStringLiteral("Z"), alPasar);
        }));
        ServicioAlmacen::Listar();
        EXPECT_EQ(aplicaciones(apps()), antes);
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// Two programs on one full disk: while one holds the reserve for a rename
// (stopped at its confirmation), the other's rename is told that the disk
// is full and its listing leaves the first one's operation alone; the first
// finishes and gives the reserve back for the next.
TEST_F(ServicioAlmacenTest, TwoProgramsOnAFullDiskTakeTheReserveInTurn)
{
    const int codigo = enDiscoPropio([&] {
        llenoCon({QStringLiteral("A"), QStringLiteral("B")});
        int parado[2];
        int seguir[2];
        ASSERT_EQ(::pipe(parado), 0);
        ASSERT_EQ(::pipe(seguir), 0);
        const pid_t otro = fork();
        if (otro == 0) {
            ::close(parado[0]);
            ::close(seguir[1]);
            const Resultado r = ServicioAlmacen::Renombrar(QStringLiteral("A"), QStringLiteral("A2"), [&](Paso p) {
                char c = 0;
                if (p == Paso::Confirmada && ::write(parado[1], "x", 1) == 1)
                    (void)::read(seguir[0], &c, 1);
            });
            _exit(r.hecho() ? 0 : 1);
        }
        // A first program that ends early ends the wait too.
        ::close(parado[1]);
        ::close(seguir[0]);
        std::signal(SIGPIPE, SIG_IGN);
        char c = 0;
        EXPECT_EQ(::read(parado[0], &c, 1), 1);
        EXPECT_EQ(ServicioAlmacen::Renombrar(QStringLiteral("B"), QStringLiteral("B2")).causa,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": no queda espai al disc.")
                      .arg(apps(QStringLiteral("B2.mrx"))));
        ServicioAlmacen::Listar();
        EXPECT_EQ(::write(seguir[1], "x", 1), 1);
        int estado = -1;
        while (waitpid(otro, &estado, 0) == -1 && errno == EINTR) {
        }
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "the first rename did not finish";
        EXPECT_TRUE(ServicioAlmacen::Renombrar(QStringLiteral("B"), QStringLiteral("B2")).hecho());
        EXPECT_EQ(Contenido(apps()), (QStringList{Colocacion::kNombreReserva, "A2.mrx", "A2/", "A2/adjunt.pdf",
                                                  "B2.mrx", "B2/", "B2/adjunt.pdf", "relleno.bin"}));
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// A first start on a disk already full has no reserve yet: a command that
// needs a journal says that the disk is full, as the system says it, and
// leaves nothing behind, not even an empty journal.
TEST_F(ServicioAlmacenTest, WithoutRoomForAJournalACommandSaysWhyAndLeavesNothing)
{
    const QString informe = fora(QStringLiteral("informe.txt"));
    const int codigo = enDiscoPropio([&] {
        aplicacion(apps(QStringLiteral("X.mrx")), "x");
        llenar(relleno());
        const auto antes = instantanea(apps());
        QStringList causas;
        causas << ServicioAlmacen::Eliminar(QStringLiteral("X")).causa
               << ServicioAlmacen::Renombrar(QStringLiteral("X"), QStringLiteral("Y")).causa
               << ServicioAlmacen::Apartar(QStringLiteral("X")).causa;
        escribirTodo(informe, causas.join(u'\n').toUtf8());
        EXPECT_EQ(instantanea(apps()), antes);
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
    const QString lleno = QStringLiteral("no queda espai al disc.");
    EXPECT_EQ(QString::fromUtf8(leerTodo(informe)).split(u'\n'),
              (QStringList{
                  QStringLiteral("No s'ha pogut esborrar el fitxer \"%1\": ").arg(apps(QStringLiteral("X.mrx"))) + lleno,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": ").arg(apps(QStringLiteral("Y.mrx"))) + lleno,
                  QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": ").arg(apps(QStringLiteral("X.mrx.bak"))) + lleno,
              }));
}

// An old folder that cannot be removed once the swap is done (here a disk
// mounted in it keeps it busy) stays named by the operation's journal: the
// next look at that folder, once it can, removes it and nothing else, also
// in a folder of the user's that the program clears nothing from by name.
TEST_F(ServicioAlmacenTest, AnOldFolderThatCannotGoYetIsRemovedByTheNextLook)
{
    struct Caso {
        const char *nombre;
        QString ocupada;                   // where the disk is mounted
        std::function<Resultado()> operar; // swaps the folder out
        QString resto;                     // where the folder then is
        QString carpeta;                   // the folder it is in
        std::function<void()> mirar;       // the next look at that folder
    };
    const Caso casos[] = {
        {"export over an earlier export", fora(QStringLiteral("X/ocupada")),
         [&] {
             return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                               fora(QStringLiteral("X")));
         },
         fora(QStringLiteral("X.~vella")), fora(),
         [&] {
             ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")), fora(QStringLiteral("X")));
         }},
        {"delete", apps(QStringLiteral("Y/ocupada")), [] { return ServicioAlmacen::Eliminar(QStringLiteral("Y")); },
         apps(QStringLiteral("Y.~esborrada")), apps(), [] { ServicioAlmacen::Listar(); }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        aplicacion(apps(QStringLiteral("X.mrx")), "x");
        aplicacion(apps(QStringLiteral("Y.mrx")), "y");
        aplicacion(fora(QStringLiteral("X.MRX")), "vell");
        escribirTodo(fora(QStringLiteral("Fotos.~vella/foto.jpg")), "foto");
        const int codigo = conDiscoPropio(caso.ocupada, "size=64k", [&] {
            const Resultado resultado = caso.operar();
            EXPECT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
            caso.mirar();
            EXPECT_TRUE(QFileInfo(caso.resto).isDir());
            EXPECT_EQ(::umount(QFile::encodeName(caso.resto + QStringLiteral("/ocupada")).constData()), 0);
            // Only the old folder and the journal that named it go.
            auto esperado = instantanea(caso.carpeta);
            std::erase_if(esperado, [&caso](const auto &entrada) {
                return entrada.first.startsWith(QFileInfo(caso.resto).fileName())
                       || entrada.first.startsWith(QStringLiteral(".kolibra-operacio-"));
            });
            caso.mirar();
            EXPECT_EQ(instantanea(caso.carpeta), esperado);
            EXPECT_FALSE(QFileInfo::exists(caso.resto));
            return resultadoHijo();
        });
        if (codigo == 77)
            GTEST_SKIP() << "no file system of the test's own can be mounted here";
        EXPECT_EQ(codigo, 0);
    }
}

// Two programs on one store. As an operation makes its journal, another
// program's look at the folders holds the lock of the first file it locks
// (the new journal, when it finds it first); then a third program looks at
// the folders at one step of the operation. The operation runs under a
// journal that it holds locked, nobody takes it up, and it ends as it ends
// alone, leaving nothing behind.
TEST_F(ServicioAlmacenTest, AnOperationRunsWholeWhileOtherProgramsLookAtItsFolders)
{
    // An export's journal lies in the export folder, which such a look
    // takes first.
    const auto mirar = [this] {
        Colocacion::Recuperar(fora());
        ServicioAlmacen::Listar();
    };
    for (const CasoPasos &caso : todas()) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        caso.preparar();
        ASSERT_TRUE(caso.operar({}).hecho());
        const Foto despues = foto();
        for (const Paso paso : caso.pasos) {
            SCOPED_TRACE(nombrePaso(paso));
            vaciar();
            caso.preparar();
            Resultado resultado;
            {
                const llamadas::Intervencion otro(OtroPrograma::RetieneAlPrimerBloqueo(mirar));
                resultado = caso.operar([&](Paso p) {
                    if (p == paso)
                        OtroPrograma(mirar).terminar();
                });
            }
            EXPECT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
            EXPECT_EQ(foto(), despues);
        }
    }
}

// Another program's listing that reaches a journal just as its operation
// ends (it has the journal open, and takes its lock once the operation has
// let it go) takes nothing up, although a new application has meanwhile
// taken the name that the operation freed.
TEST_F(ServicioAlmacenTest, AListingThatReachesAJournalAsItsOperationEndsTakesNothingUp)
{
    struct Caso {
        const char *nombre;
        Paso ultimo; // the step before the journal goes
        std::function<Resultado(const Colocacion::AlPasar &)> operar;
        QString libre; // the file that the operation freed
    };
    const Caso casos[] = {
        {"rename", Paso::FicheroPuesto,
         [](const auto &alPasar) {
             return ServicioAlmacen::Renombrar(QStringLiteral("Vell"), QStringLiteral("Nou"), alPasar);
         },
         apps(QStringLiteral("Vell.mrx"))},
        {"delete", Paso::CarpetaApartada,
         [](const auto &alPasar) { return ServicioAlmacen::Eliminar(QStringLiteral("X"), alPasar); },
         apps(QStringLiteral("X.mrx"))},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        aplicacion(apps(QStringLiteral("Vell.mrx")), "v");
        aplicacion(apps(QStringLiteral("X.mrx")), "x");
        std::optional<OtroPrograma> otro;
        const Resultado resultado = caso.operar([&](Paso p) {
            if (p != caso.ultimo)
                return;
            otro.emplace([] { ServicioAlmacen::Listar(); }, OtroPrograma::Parada::AntesDeBloquear);
            EXPECT_TRUE(otro->detenido());
        });
        ASSERT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
        ASSERT_TRUE(otro);
        AlmacenSolicitudes::Escribir(caso.libre, NuevaSolicitud());
        const Foto antes = foto();
        otro->terminar();
        EXPECT_EQ(foto(), antes);
    }
}

// A program killed as it makes a journal, at its lock, before any note,
// leaves nothing that the next look at that folder (the next listing, the
// next export to that folder) does not clear at once.
TEST_F(ServicioAlmacenTest, AProgramKilledAsItMakesAJournalLeavesNothingAfterTheNextLook)
{
    for (const CasoPasos &caso : todas()) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        caso.preparar();
        const Foto antes = foto();
        EXPECT_TRUE(muertoAl([&] {
            const llamadas::Intervencion alBloquear(matar);
            caso.operar({});
        }));
        mirarDeNuevo();
        EXPECT_EQ(foto(), antes);
    }
}

// Files named like journals that hold no note of ours: an empty one (what
// an earlier release left when killed before its first note) goes at the
// next look, young or old, in the applications folder and in an export
// folder; one that holds anything else is the user's, and stays as it is.
TEST_F(ServicioAlmacenTest, AFileNamedLikeAJournalGoesAtTheNextLookOnlyWhenEmpty)
{
    struct Caso {
        const char *nombre;
        QByteArray datos;
        bool viejo;
        bool queda;
    };
    const Caso casos[] = {
        {".kolibra-operacio-Buit01", "", false, false},
        {".kolibra-operacio-Buit02", "", true, false},
        {".kolibra-operacio-Abc123", "Les meves notes\n", true, true},
        {".kolibra-operacio-Nota12", "{\"text\":\"meu\"}\n", false, true},
    };
    aplicacion(apps(QStringLiteral("X.mrx")), "x");
    for (const QString &carpeta : {apps(), fora()})
        for (const Caso &caso : casos) {
            const QString ruta = carpeta + QString::fromLatin1(caso.nombre);
            escribirTodo(ruta, caso.datos);
            if (caso.viejo)
                envejecer(ruta);
        }

    ServicioAlmacen::Listar();
    ASSERT_TRUE(ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")), fora(QStringLiteral("X")))
                    .hecho());

    for (const QString &carpeta : {apps(), fora()})
        for (const Caso &caso : casos) {
            const QString ruta = carpeta + QString::fromLatin1(caso.nombre);
            EXPECT_EQ(QFileInfo::exists(ruta), caso.queda) << ruta.toStdString();
            if (caso.queda) {
                EXPECT_EQ(leerTodo(ruta), caso.datos) << ruta.toStdString();
            }
        }
}

// On a full disk only the program's own reserve is taken for a journal: a
// regular file of the user's, with no other name and the reserve's size.
// Another file under its name (one larger than any journal, a hard link or
// a link to a file of the user's) is neither written nor taken: a rename
// then says that the disk is full, and one killed between its two renames
// has changed nothing.
TEST_F(ServicioAlmacenTest, OnlyTheProgramsOwnReserveIsTaken)
{
    const int codigo = enDiscoPropio([&] {
        struct Caso {
            const char *nombre;
            std::function<void(const fs::path &reserva, const fs::path &delUsuario)> poner;
        };
        const Caso casos[] = {
            {"larger than a journal",
             [](const fs::path &reserva, const fs::path &) {
                 escribirTodo(QFile::decodeName(reserva.c_str()), QByteArray(100 * 1024, 'r'));
             }},
            {"a hard link to a file of the user's",
             [](const fs::path &reserva, const fs::path &delUsuario) { fs::create_hard_link(delUsuario, reserva); }},
            {"a link to a file of the user's",
             [](const fs::path &reserva, const fs::path &delUsuario) { fs::create_symlink(delUsuario, reserva); }},
        };
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            vaciar();
            aplicacion(apps(QStringLiteral("Vell.mrx")), "v");
            escribirTodo(apps(QStringLiteral("notes.txt")), "Les meves notes\n");
            caso.poner(OperacionesCarpeta::Ruta(apps(Colocacion::kNombreReserva)),
                       OperacionesCarpeta::Ruta(apps(QStringLiteral("notes.txt"))));
            llenar(relleno());
            const auto antes = instantanea(apps());

            muertoEn(Paso::CarpetaPuesta, [](const auto &alPasar) {
                ServicioAlmacen::Renombrar(QStringLiteral("Vell"), QStringLiteral("Nou"), alPasar);
            });
            ServicioAlmacen::Listar();
            EXPECT_EQ(instantanea(apps()), antes);
            EXPECT_EQ(ServicioAlmacen::Renombrar(QStringLiteral("Vell"), QStringLiteral("Nou")).causa,
                      QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": no queda espai al disc.")
                          .arg(apps(QStringLiteral("Nou.mrx"))));
            EXPECT_EQ(instantanea(apps()), antes);
        }
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// An export folder is the user's. Into a full one (here a copy of the
// applications folder, the reserve included, with a note of the user's
// named like a journal) an export says that the disk is full and changes
// nothing; with room, it writes its file and folder, and nothing else of
// the user's changes.
TEST_F(ServicioAlmacenTest, AnExportWritesAndRemovesNothingOfTheUsersInItsFolder)
{
    aplicacion(apps(QStringLiteral("X.mrx")), "x", QStringLiteral("nova"));
    ServicioAlmacen::Listar();
    const QByteArray reserva = leerTodo(apps(Colocacion::kNombreReserva));
    ASSERT_FALSE(reserva.isEmpty());
    const QString nota = fora(QStringLiteral(".kolibra-operacio-Abc123"));
    const int codigo = conDiscoPropio(fora(), "size=256k", [&] {
        escribirTodo(fora(Colocacion::kNombreReserva), reserva);
        aplicacion(fora(QStringLiteral("X.MRX")), "vell", QStringLiteral("vella"));
        escribirTodo(nota, "Les meves notes\n");
        envejecer(nota);
        llenar(fora(QStringLiteral("relleno.bin")));
        const auto exportar = [&] {
            return ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")),
                                             fora(QStringLiteral("X")));
        };
        auto antes = instantanea(fora());

        EXPECT_EQ(exportar().causa, QStringLiteral("No s'ha pogut escriure el fitxer \"%1\": no queda espai al disc.")
                                        .arg(fora(QStringLiteral("X.MRX"))));
        EXPECT_EQ(instantanea(fora()), antes);

        QFile::remove(fora(QStringLiteral("relleno.bin")));
        const Resultado resultado = exportar();
        EXPECT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
        auto despues = instantanea(fora());
        EXPECT_EQ(contenidoDe(fora(QStringLiteral("X.MRX"))), contenidoDe(apps(QStringLiteral("X.mrx"))));
        for (const char *propio : {"X.MRX", "X/", "X/adjunt.pdf", "relleno.bin"}) {
            antes.erase(QString::fromLatin1(propio));
            despues.erase(QString::fromLatin1(propio));
        }
        EXPECT_EQ(despues, antes);
        return resultadoHijo();
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// A listing killed while it makes the reserve (at its lock, or at its
// flush once the reserve's bytes are written) leaves nothing that holds the
// disk's last room: the next listing makes the reserve, and a delete on
// the disk, full again, works.
TEST_F(ServicioAlmacenTest, AListingKilledWhileMakingTheReserveLeavesTheRoomToTheNext)
{
    const int codigo = enDiscoPropio([&] {
        struct Caso {
            const char *nombre;
            bool alSincronizar;
        };
        const Caso casos[] = {{"at its lock", false}, {"at its flush", true}};
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.nombre);
            vaciar();
            aplicacion(apps(QStringLiteral("X.mrx")), "x");
            aplicacion(apps(QStringLiteral("Y.mrx")), "y");
            // Room for the reserve and no more.
            escribirTodo(apps(QStringLiteral("hueco")), QByteArray(16 * 1024, 'h'));
            llenar(relleno());
            QFile::remove(apps(QStringLiteral("hueco")));

            muertoAl([&] {
                const llamadas::Intervencion matando(caso.alSincronizar ? llamadas::Envoltura() : matar,
                                                     caso.alSincronizar ? matar : llamadas::Envoltura());
                ServicioAlmacen::Listar();
            });
            ServicioAlmacen::Listar();
            llenar(relleno());
            const Resultado resultado = ServicioAlmacen::Eliminar(QStringLiteral("X"));
            EXPECT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
            EXPECT_EQ(Contenido(apps()), (QStringList{Colocacion::kNombreReserva, "Y.mrx", "Y/", "Y/adjunt.pdf",
                                                      "relleno.bin"}));
        }
    });
    if (codigo == 77)
        GTEST_SKIP() << "no file system of the test's own can be mounted here";
    EXPECT_EQ(codigo, 0);
}

// ---- the store's rules, on the service itself ---------------------------------------
// (moved from the manager's tests, which keep what the dialog adds)

namespace {

class ReglasAlmacenTest : public ServicioAlmacenTest {
protected:
    static QString mrx(const QString &nombre) { return nombre + QStringLiteral(".mrx"); }
    // The application and, with `carpeta`, its folder with one report.
    void crear(const QString &nombre, bool carpeta = true) const
    {
        EscribirSolicitudGuardada(apps(mrx(nombre)));
        if (carpeta)
            escribirTodo(apps(nombre + QStringLiteral("/adjunt.pdf")), "%PDF " + nombre.toUtf8());
    }
    // Every entry below a folder, "/" ending a folder's.
    static QStringList enDisco(const QString &carpeta) { return Contenido(carpeta, QDir::AllEntries | QDir::Hidden); }
    // The program folder but for its applications folder.
    std::map<QString, QByteArray> restoDelPrograma() const
    {
        std::map<QString, QByteArray> mapa = instantanea(raiz());
        std::erase_if(mapa, [](const auto &e) { return e.first.startsWith(QStringLiteral("Sol·licituds/")); });
        return mapa;
    }
    static QStringList nombres(const QList<ServicioAlmacen::Entrada> &entradas)
    {
        QStringList lista;
        for (const ServicioAlmacen::Entrada &e : entradas)
            lista.append(e.nombre);
        return lista;
    }
};

} // namespace

TEST_F(ReglasAlmacenTest, HeaderCheckTellsThisReleaseAnotherReleaseAndAnotherProgram)
{
    using O = ServicioAlmacen::Origen;
    struct Caso {
        const char *versionform;
        const char *versionproy;
        O resultado;
    };
    const Caso casos[] = {
        {"KLB19", "09/07/2019", O::EstaVersion},
        {"KLB19", "01/02/2018", O::OtraVersion},
        {"ALTRE", "01/02/2018", O::OtraVersion},
        {"ALTRE", "09/07/2019", O::OtroPrograma},
        {"klb19", "09/07/2019", O::OtroPrograma},
        {"", "09/07/2019", O::OtroPrograma},
        {"KLB19", "", O::OtroPrograma},
    };
    for (const Caso &c : casos) {
        const QString fichero = apps(QStringLiteral("prova.mrx"));
        EscribirSolicitudGuardada(fichero, QString::fromUtf8(c.versionform), QString::fromUtf8(c.versionproy));
        EXPECT_EQ(ServicioAlmacen::ComprobarFichero(fichero), c.resultado) << c.versionform << " " << c.versionproy;
    }
    // This release's header inside another document (the settings, a list)
    // makes no application of it.
    for (const QByteArray raiz : {"ini", "form", "cabecera"}) {
        const QString fichero = apps(QStringLiteral("ajena.mrx"));
        escribirTodo(fichero, TCrypto().EncriptarStream("<" + raiz + "><cabecera><versionform>KLB19</versionform>"
                                                        "<versionproy>09/07/2019</versionproy></cabecera></" + raiz + ">"));
        EXPECT_EQ(ServicioAlmacen::ComprobarFichero(fichero), O::OtroPrograma) << raiz.constData();
    }
    escribirTodo(apps(QStringLiteral("brossa.mrx")), QByteArray(200, 'z'));
    EXPECT_THROW(ServicioAlmacen::ComprobarFichero(apps(QStringLiteral("brossa.mrx"))), Excepcion);
    escribirTodo(apps(QStringLiteral("curt.mrx")), "abc");
    EXPECT_THROW(ServicioAlmacen::ComprobarFichero(apps(QStringLiteral("curt.mrx"))), Excepcion);
    EXPECT_THROW(ServicioAlmacen::ComprobarFichero(apps(QStringLiteral("falta.mrx"))), Excepcion);
}

TEST_F(ReglasAlmacenTest, DuplicateTwiceGivesTwoCopiesWithAFreshHeaderAndTheFolder)
{
    crear(QStringLiteral("X"));
    const QByteArray original = leerTodo(apps(mrx("X")));
    const ServicioAlmacen::Resultado primera = ServicioAlmacen::Duplicar(QStringLiteral("X"));
    const ServicioAlmacen::Resultado segunda = ServicioAlmacen::Duplicar(QStringLiteral("X"));

    EXPECT_TRUE(primera.hecho());
    EXPECT_TRUE(segunda.hecho());
    EXPECT_EQ(primera.nombre, QStringLiteral("Copia de X"));
    EXPECT_EQ(segunda.nombre, QStringLiteral("Copia (2) de X"));
    EXPECT_EQ(leerTodo(apps(mrx("X"))), original);
    EXPECT_EQ(nombres(ServicioAlmacen::Listar()), (QStringList{"Copia (2) de X", "Copia de X", "X"}));
    for (const QString &copia : {QStringLiteral("Copia de X"), QStringLiteral("Copia (2) de X")}) {
        EXPECT_EQ(leerTodo(apps(copia + QStringLiteral("/adjunt.pdf"))), "%PDF X");
        QDomDocument documento = AlmacenSolicitudes::Leer(apps(mrx(copia)));
        const TXMLSolicitudType solicitud = Getsolicitud(documento);
        EXPECT_TRUE(solicitud.cabecera().estado().isEmpty());
        EXPECT_TRUE(solicitud.cabecera().codigoMERIX().isEmpty());
        EXPECT_EQ(solicitud.datos().campos().Get_Item(0).valor(), QStringLiteral("B12345678"));
        const QString guardado = solicitud.cabecera().hash();
        EXPECT_EQ(guardado.size(), 64);
        EXPECT_EQ(CalcularHashSolicitud(solicitud), guardado);
    }
}

TEST_F(ReglasAlmacenTest, ListingCleansWhatCutShortSavesLeftBehind)
{
    crear(QStringLiteral("A"));
    // The temporary file of a real save, kept as it was when the save stood
    // just before its rename, under the name the writer gave it.
    QTemporaryDir aparte;
    const auto restoDeGuardar = [&](const QString &destino) {
        const QStringList antes = QDir(apps()).entryList(QDir::Files | QDir::Hidden);
        QString resto;
        escribirFicheroAtomico(destino, "complet", [&] {
            for (const QString &n : QDir(apps()).entryList(QDir::Files | QDir::Hidden))
                if (!antes.contains(n))
                    resto = n;
            fs::create_hard_link(OperacionesCarpeta::Ruta(apps(resto)),
                                 OperacionesCarpeta::Ruta(aparte.filePath(resto)));
        });
        EXPECT_FALSE(resto.isEmpty());
        fs::rename(OperacionesCarpeta::Ruta(aparte.filePath(resto)), OperacionesCarpeta::Ruta(apps(resto)));
        return resto;
    };
    for (const QString &destino : {apps(mrx("A")), apps(QStringLiteral("B.MRX"))})
        envejecer(apps(restoDeGuardar(destino)));
    const QStringList conservados = {
        "A.mrx.bak", "A.mrx.bak100", "A.mrx.BAK100", "A.mrx.backup", "A.mrx.vella1", "A.mrx.Zx81Q", "A.mrx.Zx81Qab",
        "A.mrx.Zx81Q!", "nota.txt.Ab12Cd", "A/G.mrx.Ab12Cd", "Arxiu/F.mrx.Ab12Cd",
    };
    for (const QString &nombre : conservados) {
        escribirTodo(apps(nombre), "x");
        envejecer(apps(nombre));
    }
    // Recent: a save may still be writing it.
    const QString reciente = restoDeGuardar(apps(mrx("D")));
    // In the companion folder: the writer's; below it: not.
    for (const QString &carpeta : {QStringLiteral("A/"), QStringLiteral("A/sub/")}) {
        const QString resto = restoDeGuardar(apps(mrx("A")));
        QDir().mkpath(apps(carpeta));
        fs::rename(OperacionesCarpeta::Ruta(apps(resto)), OperacionesCarpeta::Ruta(apps(carpeta + resto)));
        envejecer(apps(carpeta + resto));
    }
    const QString enSubcarpeta =
        QStringLiteral("A/sub/") + QDir(apps(QStringLiteral("A/sub"))).entryList(QDir::Files | QDir::Hidden).value(0);

    const QStringList listadas = nombres(ServicioAlmacen::Listar());

    // The journals' reserve is made by the listing.
    QStringList esperados = conservados + QStringList{"A.mrx", "A/", "A/adjunt.pdf", "A/sub/", "Arxiu/", "B.MRX",
                                                      "D.mrx", reciente, enSubcarpeta, Colocacion::kNombreReserva};
    esperados.sort();
    EXPECT_EQ(Contenido(apps(), QDir::AllEntries | QDir::Hidden), esperados);
    EXPECT_EQ(NoSoloDelPropietario(apps(), {Colocacion::kNombreReserva}), QStringList());
    EXPECT_EQ(listadas, (QStringList{"A", "B", "D"}));
}

TEST_F(ReglasAlmacenTest, CreateWritesAnEncipheredHeaderAndTheFolder)
{
    EXPECT_TRUE(ServicioAlmacen::Crear(QStringLiteral("Empresa")).hecho());
    EXPECT_TRUE(QFileInfo(apps(QStringLiteral("Empresa"))).isDir());
    const QByteArray cifrado = leerTodo(apps(QStringLiteral("Empresa.mrx")));
    EXPECT_FALSE(cifrado.contains("solicitud"));

    QDomDocument documento = AlmacenSolicitudes::Leer(apps(QStringLiteral("Empresa.mrx")));
    EXPECT_EQ(XmlPlano::serializar(documento.documentElement()),
              QStringLiteral("<solicitud><cabecera><versionform>KLB19</versionform><versionproy>09/07/2019</versionproy>"
                             "<version>1.0</version><hash/><estado/><codigoMERIX/></cabecera></solicitud>"));
    EXPECT_EQ(Contenido(apps(), QDir::AllEntries | QDir::Hidden),
              (QStringList{QStringLiteral("Empresa.mrx"), QStringLiteral("Empresa/")}));
}

TEST_F(ReglasAlmacenTest, ALeftoverFolderIsAdoptedWhenEmptyAndOtherwiseRefusesTheName)
{
    QDir().mkpath(apps(QStringLiteral("Buida")));
    escribirTodo(apps(QStringLiteral("Plena/adjunt.pdf")), "pdf");
    escribirTodo(apps(QStringLiteral("Fitxer")), "fitxer");
    QDir().mkpath(ruta(QStringLiteral("fora")));
    ASSERT_TRUE(QFile::link(ruta(QStringLiteral("fora")), apps(QStringLiteral("Enllac"))));
    const QStringList abans = Contenido(apps(), QDir::AllEntries | QDir::Hidden);
    struct Caso {
        QString nombre;
        bool aceptado;
    };
    const Caso casos[] = {
        {QStringLiteral("Plena"), false},
        {QStringLiteral("Fitxer"), false},
        {QStringLiteral("Enllac"), false},
        {QStringLiteral("Buida"), true},
    };
    for (const Caso &caso : casos) {
        const ServicioAlmacen::Resultado resultado = ServicioAlmacen::Crear(caso.nombre);
        EXPECT_EQ(resultado.estado,
                  caso.aceptado ? ServicioAlmacen::Estado::Hecho : ServicioAlmacen::Estado::CarpetaOcupada)
            << caso.nombre.toStdString();
        if (!caso.aceptado) {
            EXPECT_EQ(Contenido(apps(), QDir::AllEntries | QDir::Hidden), abans) << caso.nombre.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo(apps(QStringLiteral("Buida"))).isDir());
    EXPECT_EQ(ServicioAlmacen::ComprobarSolicitud(QStringLiteral("Buida")), ServicioAlmacen::Origen::EstaVersion);
}

TEST_F(ReglasAlmacenTest, ImportCopiesTheFileUnchangedAndItsFolder)
{
    EscribirSolicitudGuardada(fora(QStringLiteral("Imp.mrx")));
    escribirTodo(fora(QStringLiteral("Imp/sub/doc.pdf")), "doc");
    EscribirSolicitudGuardada(fora(QStringLiteral("Segona.MRX")), QStringLiteral("KLB19"), QStringLiteral("01/01/2018"));

    // Another release is accepted.
    for (const QString &fichero : {QStringLiteral("Imp.mrx"), QStringLiteral("Segona.MRX")})
        EXPECT_TRUE(ServicioAlmacen::ExaminarImportable(fora(fichero)).hecho()) << fichero.toStdString();
    EXPECT_TRUE(ServicioAlmacen::Importar(fora(QStringLiteral("Imp.mrx")), QStringLiteral("Imp")).hecho());
    EXPECT_TRUE(ServicioAlmacen::Importar(fora(QStringLiteral("Segona.MRX")), QStringLiteral("Segona")).hecho());

    EXPECT_EQ(leerTodo(apps(mrx("Imp"))), leerTodo(fora(QStringLiteral("Imp.mrx"))));
    EXPECT_EQ(leerTodo(apps(mrx("Segona"))), leerTodo(fora(QStringLiteral("Segona.MRX"))));
    EXPECT_EQ(Contenido(apps(), QDir::AllEntries | QDir::Hidden),
              (QStringList{"Imp.mrx", "Imp/", "Imp/sub/", "Imp/sub/doc.pdf", "Segona.mrx"}));
    // The copies are the user's alone, whatever the originals allowed.
    EXPECT_EQ(NoSoloDelPropietario(ruta(QStringLiteral("Sol·licituds")), {"Imp.mrx", "Imp", "Segona.mrx"}),
              QStringList());
}

TEST_F(ReglasAlmacenTest, ImportingAnApplicationOntoItselfCopiesAndDeletesNothing)
{
    crear(QStringLiteral("A"));
    const QByteArray bytes = leerTodo(apps(mrx("A")));
    EXPECT_TRUE(ServicioAlmacen::Importar(apps(mrx("A")), QStringLiteral("A")).hecho());
    EXPECT_EQ(leerTodo(apps(mrx("A"))), bytes);
    EXPECT_EQ(Contenido(apps(), QDir::AllEntries | QDir::Hidden), (QStringList{"A.mrx", "A/", "A/adjunt.pdf"}));
}

TEST_F(ReglasAlmacenTest, ImportOverAnApplicationReplacesItsFileAndFolderAndUnderAnotherNameLeavesItAlone)
{
    crear(QStringLiteral("A"));
    escribirTodo(apps(QStringLiteral("A/vell.txt")), "vell");
    const QByteArray vell = leerTodo(apps(mrx("A")));
    EscribirSolicitudGuardada(fora(QStringLiteral("A.mrx")));
    escribirTodo(fora(QStringLiteral("A/nou.txt")), "nou");
    const auto origen = instantanea(fora());

    ASSERT_TRUE(ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("C")).hecho());
    EXPECT_EQ(leerTodo(apps(mrx("C"))), leerTodo(fora(QStringLiteral("A.mrx"))));
    EXPECT_EQ(leerTodo(apps(mrx("A"))), vell);
    EXPECT_EQ(enDisco(apps()),
              (QStringList{"A.mrx", "A/", "A/adjunt.pdf", "A/vell.txt", "C.mrx", "C/", "C/nou.txt"}));

    ASSERT_TRUE(ServicioAlmacen::Importar(fora(QStringLiteral("A.mrx")), QStringLiteral("A")).hecho());
    EXPECT_EQ(leerTodo(apps(mrx("A"))), leerTodo(fora(QStringLiteral("A.mrx"))));
    EXPECT_EQ(enDisco(apps()), (QStringList{"A.mrx", "A/", "A/nou.txt", "C.mrx", "C/", "C/nou.txt"}));
    // An import copies: the chosen file and its folder stay where they were.
    EXPECT_EQ(instantanea(fora()), origen);
}

// "..mrx" and "...mrx" name no folder of their own ("." and ".." are the
// folder they lie in and the one above it): such a file comes in under the
// name given, alone.
TEST_F(ReglasAlmacenTest, AFileNamedWithDotsIsImportedUnderTheGivenNameWithoutAFolder)
{
    for (const QString &fichero : {QStringLiteral("..mrx"), QStringLiteral("...mrx")}) {
        SCOPED_TRACE(fichero.toStdString());
        vaciar();
        const QString elegido = fora(QStringLiteral("sub/") + fichero);
        EscribirSolicitudGuardada(elegido);
        escribirTodo(fora(QStringLiteral("sub/altre.txt")), "no");
        escribirTodo(fora(QStringLiteral("altre.txt")), "no");

        EXPECT_TRUE(ServicioAlmacen::ExaminarImportable(elegido).hecho());
        ASSERT_TRUE(ServicioAlmacen::Importar(elegido, QStringLiteral("Punt")).hecho());
        EXPECT_EQ(leerTodo(apps(mrx("Punt"))), leerTodo(elegido));
        EXPECT_EQ(enDisco(apps()), QStringList{"Punt.mrx"});
    }
}

// Only an application of this program, under its extension in any case, may
// be imported; another release may. A file that cannot be read says why.
// Looking writes nothing.
TEST_F(ReglasAlmacenTest, OnlyThisProgramsApplicationsMayBeImported)
{
    EscribirSolicitudGuardada(fora(QStringLiteral("Bona.mrx")));
    EscribirSolicitudGuardada(fora(QStringLiteral("Mixta.Mrx")));
    EscribirSolicitudGuardada(fora(QStringLiteral("Antiga.MRX")), QStringLiteral("KLB19"), QStringLiteral("01/01/2018"));
    EscribirSolicitudGuardada(fora(QStringLiteral("Aliena.mrx")), QStringLiteral("ALTRE"));
    EscribirSolicitudGuardada(fora(QStringLiteral("Text.txt")));
    EscribirSolicitudGuardada(fora(QStringLiteral("SenseExtensio")));
    EscribirSolicitudGuardada(fora(QStringLiteral("Doble.mrx.bak")));
    escribirTodo(fora(QStringLiteral("Ajustos.mrx")),
                 TCrypto().EncriptarStream("<ini><cabecera><versionform>KLB19</versionform>"
                                           "<versionproy>09/07/2019</versionproy></cabecera></ini>"));
    escribirTodo(fora(QStringLiteral("Brossa.mrx")), QByteArray(100, 'b'));
    struct Caso {
        const char *fichero;
        Estado estado;
    };
    const Caso casos[] = {
        {"Bona.mrx", Estado::Hecho},        {"Mixta.Mrx", Estado::Hecho},
        {"Antiga.MRX", Estado::Hecho},      {"Aliena.mrx", Estado::OtroPrograma},
        {"Text.txt", Estado::OtroPrograma}, {"SenseExtensio", Estado::OtroPrograma},
        {"Doble.mrx.bak", Estado::OtroPrograma}, {"Ajustos.mrx", Estado::OtroPrograma},
        {"Brossa.mrx", Estado::Fallo},
    };
    for (const Caso &caso : casos) {
        const Resultado resultado = ServicioAlmacen::ExaminarImportable(fora(QString::fromLatin1(caso.fichero)));
        EXPECT_EQ(resultado.estado, caso.estado) << caso.fichero;
        EXPECT_EQ(resultado.causa.isEmpty(), caso.estado != Estado::Fallo) << caso.fichero;
    }
    EXPECT_EQ(ServicioAlmacen::ExaminarImportable(fora(QStringLiteral("Brossa.mrx"))).causa,
              QStringLiteral("El fitxer \"%1\" no és vàlid. El contingut no és un document XML vàlid (línia 1, columna "
                             "1): el fitxer està malmès o s'ha xifrat amb una altra clau.")
                  .arg(fora(QStringLiteral("Brossa.mrx"))));
    EXPECT_EQ(enDisco(apps()), QStringList());
}

// An export writes the application's file unchanged at the path given and
// its folder beside it, both the user's alone, replacing whatever of theirs
// was there; the application stays as it was.
TEST_F(ReglasAlmacenTest, ExportWritesTheFileUnchangedAndItsFolderOverWhateverWasThere)
{
    struct Caso {
        const char *nombre;
        QStringList ficheros; // in the export folder before
    };
    const Caso casos[] = {
        {"into an empty folder", {}},
        {"over an earlier export", {"X.MRX", "X/vell.txt"}},
        {"over the file alone", {"X.MRX"}},
        {"over the folder alone", {"X/vell.txt", "X/adjunt.pdf"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        crear(QStringLiteral("X"));
        for (const QString &f : caso.ficheros)
            escribirTodo(fora(f), "vell");
        const auto aplicaciones = instantanea(apps());
        const QByteArray bytes = leerTodo(apps(mrx("X")));

        ASSERT_TRUE(
            ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")), fora(QStringLiteral("X")))
                .hecho());
        EXPECT_EQ(leerTodo(fora(QStringLiteral("X.MRX"))), bytes);
        EXPECT_EQ(leerTodo(fora(QStringLiteral("X/adjunt.pdf"))), "%PDF X");
        EXPECT_EQ(enDisco(fora()), (QStringList{"X.MRX", "X/", "X/adjunt.pdf"}));
        EXPECT_EQ(NoSoloDelPropietario(fora(), {"X.MRX", "X"}), QStringList());
        EXPECT_EQ(instantanea(apps()), aplicaciones);
        EXPECT_EQ(leerTodo(apps(mrx("X"))), bytes);
    }
}

// The applications folder, however it is named, is no export folder; an
// export onto the application's own file and folder copies and deletes
// nothing.
TEST_F(ReglasAlmacenTest, ExportingOntoTheApplicationsFolderCopiesAndDeletesNothing)
{
    crear(QStringLiteral("X"));
    ASSERT_TRUE(QFile::link(apps(), ruta(QStringLiteral("enllac"))));
    for (const QString &carpeta : {apps(), ruta(QStringLiteral("Sol·licituds")), ruta(QStringLiteral("enllac")),
                                   ruta(QStringLiteral("Sol·licituds/X/.."))})
        EXPECT_TRUE(ServicioAlmacen::EsCarpetaSolicitudes(carpeta)) << carpeta.toStdString();
    for (const QString &carpeta : {raiz(), apps(QStringLiteral("X")), fora(), ruta(QStringLiteral("no-hi-es"))})
        EXPECT_FALSE(ServicioAlmacen::EsCarpetaSolicitudes(carpeta)) << carpeta.toStdString();

    const QByteArray bytes = leerTodo(apps(mrx("X")));
    EXPECT_TRUE(ServicioAlmacen::Exportar(QStringLiteral("X"), apps(mrx("X")), apps(QStringLiteral("X"))).hecho());
    EXPECT_EQ(leerTodo(apps(mrx("X"))), bytes);
    EXPECT_EQ(enDisco(apps()), (QStringList{"X.mrx", "X/", "X/adjunt.pdf"}));
}

TEST_F(ReglasAlmacenTest, DuplicateOfAMissingFileSaysWhyAndWritesNothing)
{
    crear(QStringLiteral("X"));
    QFile::remove(apps(mrx("X")));
    const Resultado resultado = ServicioAlmacen::Duplicar(QStringLiteral("X"));
    EXPECT_EQ(resultado.estado, Estado::Fallo);
    EXPECT_EQ(resultado.causa,
              QStringLiteral("No s'ha pogut obrir el fitxer \"%1\": no existeix.").arg(apps(mrx("X"))));
    EXPECT_EQ(enDisco(apps()), (QStringList{"X/", "X/adjunt.pdf"}));
}

// Delete takes the file and its folder; a file that cannot go (here, gone
// already) keeps its folder and says why. The other applications stay.
TEST_F(ReglasAlmacenTest, DeleteTakesTheFileAndItsFolderOrLeavesBoth)
{
    struct Caso {
        const char *nombre;
        bool fichero;
        bool carpeta;
        QStringList quedan; // of "A"
    };
    const Caso casos[] = {
        {"with its folder", true, true, {}},
        {"without a folder", true, false, {}},
        {"its file gone", false, true, {"A/", "A/adjunt.pdf"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        vaciar();
        crear(QStringLiteral("A"), caso.carpeta);
        crear(QStringLiteral("B"));
        if (!caso.fichero)
            QFile::remove(apps(mrx("A")));

        const Resultado resultado = ServicioAlmacen::Eliminar(QStringLiteral("A"));

        EXPECT_EQ(resultado.estado, caso.fichero ? Estado::Hecho : Estado::Fallo);
        EXPECT_EQ(resultado.causa, caso.fichero ? QString()
                                                : QStringLiteral("No s'ha pogut esborrar el fitxer \"%1\": no existeix.")
                                                      .arg(apps(mrx("A"))));
        EXPECT_EQ(enDisco(apps()), caso.quedan + QStringList({"B.mrx", "B/", "B/adjunt.pdf"}));
    }
}

// The new name is checked before anything moves: a name taken by a file of
// any case or a link, a folder of that name that holds anything or is no
// folder, or a name that is no file name changes nothing. An empty folder
// left behind is taken over; an application without a folder moves alone.
TEST_F(ReglasAlmacenTest, RenameMovesTheFileAndItsFolderWholeOrNotAtAll)
{
    crear(QStringLiteral("Vell"));
    const QByteArray bytes = leerTodo(apps(mrx("Vell")));
    EscribirSolicitudGuardada(apps(QStringLiteral("Altre.MRX")));
    ASSERT_TRUE(QFile::link(apps(QStringLiteral("no-hi-es.mrx")), apps(QStringLiteral("Penjat.mrx"))));
    escribirTodo(apps(QStringLiteral("Ple/altre.pdf")), "altre");
    escribirTodo(apps(QStringLiteral("Fitxer")), "fitxer");
    QDir().mkpath(ruta(QStringLiteral("fora")));
    ASSERT_TRUE(QFile::link(ruta(QStringLiteral("fora")), apps(QStringLiteral("Enllac"))));
    QDir().mkpath(apps(QStringLiteral("Nou")));
    const auto abans = instantanea(apps());
    const auto programa = restoDelPrograma();
    struct Caso {
        QString nuevo;
        Estado estado;
    };
    const Caso casos[] = {
        {QStringLiteral("Altre"), Estado::NombreOcupado},     {QStringLiteral("Penjat"), Estado::NombreOcupado},
        {QStringLiteral("Vell"), Estado::NombreOcupado},      {QStringLiteral("Ple"), Estado::CarpetaOcupada},
        {QStringLiteral("Fitxer"), Estado::CarpetaOcupada},   {QStringLiteral("Enllac"), Estado::CarpetaOcupada},
        {QStringLiteral(".."), Estado::NombreNoValido},       {QStringLiteral("../Vell2"), Estado::NombreNoValido},
        {QStringLiteral("a/b"), Estado::NombreNoValido},      {QString(), Estado::NombreNoValido},
    };
    for (const Caso &caso : casos) {
        EXPECT_EQ(ServicioAlmacen::Renombrar(QStringLiteral("Vell"), caso.nuevo).estado, caso.estado)
            << caso.nuevo.toStdString();
        EXPECT_EQ(instantanea(apps()), abans) << caso.nuevo.toStdString();
    }
    EXPECT_EQ(restoDelPrograma(), programa);

    ASSERT_TRUE(ServicioAlmacen::Renombrar(QStringLiteral("Vell"), QStringLiteral("Nou")).hecho());
    EXPECT_EQ(leerTodo(apps(mrx("Nou"))), bytes);
    EXPECT_EQ(enDisco(apps()),
              (QStringList{"Altre.MRX", "Enllac/", "Fitxer", "Nou.mrx", "Nou/", "Nou/adjunt.pdf", "Ple/", "Ple/altre.pdf"}));
    EXPECT_TRUE(QFileInfo(apps(QStringLiteral("Penjat.mrx"))).isSymLink());

    crear(QStringLiteral("Sola"), false);
    ASSERT_TRUE(ServicioAlmacen::Renombrar(QStringLiteral("Sola"), QStringLiteral("Nova")).hecho());
    EXPECT_EQ(enDisco(apps()), (QStringList{"Altre.MRX", "Enllac/", "Fitxer", "Nou.mrx", "Nou/", "Nou/adjunt.pdf",
                                            "Nova.mrx", "Ple/", "Ple/altre.pdf"}));
}

// Files whose extension is in capitals (as exports write them) are
// applications like the others for every operation: each finds the file and
// its folder, and what it writes under another name takes the program's
// extension.
TEST_F(ReglasAlmacenTest, AnExtensionInCapitalsWorksWithEveryOperation)
{
    for (const char *fichero : {"X.MRX", "Z.Mrx", "V.mRx", "W.MRX"}) {
        const QString nombre = QString::fromLatin1(fichero).left(1);
        EscribirSolicitudGuardada(apps(QString::fromLatin1(fichero)));
        escribirTodo(apps(nombre + QStringLiteral("/adjunt.pdf")), "%PDF " + nombre.toUtf8());
    }
    const QByteArray bytes = leerTodo(apps(QStringLiteral("X.MRX")));
    const QByteArray bytesV = leerTodo(apps(QStringLiteral("V.mRx")));
    EscribirSolicitudGuardada(fora(QStringLiteral("W.mrx")), QStringLiteral("KLB19"), QStringLiteral("01/01/2018"));
    escribirTodo(fora(QStringLiteral("W/nou.pdf")), "nou");

    EXPECT_EQ(nombres(ServicioAlmacen::Listar()), (QStringList{"V", "W", "X", "Z"}));
    EXPECT_TRUE(ServicioAlmacen::Existe(QStringLiteral("X")));
    EXPECT_EQ(ServicioAlmacen::ComprobarSolicitud(QStringLiteral("X")), ServicioAlmacen::Origen::EstaVersion);

    const Resultado copia = ServicioAlmacen::Duplicar(QStringLiteral("X"));
    ASSERT_TRUE(copia.hecho()) << copia.causa.toStdString();
    EXPECT_EQ(ServicioAlmacen::ComprobarSolicitud(QStringLiteral("Copia de X")), ServicioAlmacen::Origen::EstaVersion);

    ASSERT_TRUE(
        ServicioAlmacen::Exportar(QStringLiteral("X"), fora(QStringLiteral("X.MRX")), fora(QStringLiteral("X"))).hecho());
    EXPECT_EQ(leerTodo(fora(QStringLiteral("X.MRX"))), bytes);
    EXPECT_EQ(leerTodo(fora(QStringLiteral("X/adjunt.pdf"))), "%PDF X");

    ASSERT_TRUE(ServicioAlmacen::Importar(fora(QStringLiteral("W.mrx")), QStringLiteral("W")).hecho());
    EXPECT_EQ(leerTodo(apps(QStringLiteral("W.MRX"))), leerTodo(fora(QStringLiteral("W.mrx"))));

    ASSERT_TRUE(ServicioAlmacen::Eliminar(QStringLiteral("Z")).hecho());
    ASSERT_TRUE(ServicioAlmacen::Apartar(QStringLiteral("V")).hecho());
    ASSERT_TRUE(ServicioAlmacen::Renombrar(QStringLiteral("X"), QStringLiteral("Y")).hecho());

    EXPECT_EQ(leerTodo(apps(QStringLiteral("Y.mrx"))), bytes);
    EXPECT_EQ(leerTodo(apps(QStringLiteral("V.mRx.bak"))), bytesV);
    EXPECT_EQ(enDisco(apps()), (QStringList{".kolibra-reserva", "Copia de X.mrx", "Copia de X/",
                                            "Copia de X/adjunt.pdf", "V.bak/", "V.bak/adjunt.pdf", "V.mRx.bak", "W.MRX",
                                            "W/", "W/nou.pdf", "Y.mrx", "Y/", "Y/adjunt.pdf"}));
}

// A file named "..mrx" or "...mrx" is listed as "." or "..", names that
// would make the applications folder or the program folder their
// companion folder. Every operation on them handles the file alone and
// leaves the folders around it, and any export folder, as they were.
TEST_F(ReglasAlmacenTest, NamesThatAreDotsNeverReachTheFoldersAroundThem)
{
    crear(QStringLiteral("Keep"));
    EscribirSolicitudGuardada(apps(QStringLiteral("..mrx")));
    EscribirSolicitudGuardada(apps(QStringLiteral("...mrx")));
    QStringList listadas = nombres(ServicioAlmacen::Listar());
    listadas.sort();
    EXPECT_EQ(listadas, (QStringList{".", "..", "Keep"}));

    using Op = std::function<Resultado(const QString &)>;
    struct Caso {
        const char *operacion;
        Op operar;
        // For the name n: what takes the place of its file in the
        // applications folder, and what comes into the export folder.
        std::function<QStringList(const QString &)> enAlmacen;
        std::function<QStringList(const QString &)> exportado;
    };
    const auto nada = [](const QString &) { return QStringList(); };
    const QString destino = fora(QStringLiteral("dest/"));
    const Caso casos[] = {
        {"delete", [](const QString &n) { return ServicioAlmacen::Eliminar(n); }, nada, nada},
        {"rename", [](const QString &n) { return ServicioAlmacen::Renombrar(n, QStringLiteral("Punt")); },
         [](const QString &) { return QStringList{"Punt.mrx"}; }, nada},
        {"duplicate", [](const QString &n) { return ServicioAlmacen::Duplicar(n); },
         [](const QString &n) { return QStringList{QStringLiteral("Copia de ") + mrx(n), mrx(n)}; }, nada},
        {"set aside", [](const QString &n) { return ServicioAlmacen::Apartar(n); },
         [](const QString &n) { return QStringList{mrx(n) + QStringLiteral(".bak")}; }, nada},
        {"export",
         [&](const QString &n) { return ServicioAlmacen::Exportar(n, destino + n + QStringLiteral(".MRX"), destino + n); },
         [](const QString &n) { return QStringList{mrx(n)}; },
         [](const QString &n) { return QStringList{QStringLiteral("dest/") + n + QStringLiteral(".MRX")}; }},
    };
    for (const QString &nombre : {QStringLiteral("."), QStringLiteral("..")}) {
        for (const Caso &caso : casos) {
            SCOPED_TRACE(caso.operacion);
            SCOPED_TRACE(nombre.toStdString());
            vaciar();
            crear(QStringLiteral("Keep"));
            EscribirSolicitudGuardada(apps(mrx(nombre)));
            escribirTodo(fora(QStringLiteral("altre.txt")), "altre");
            escribirTodo(fora(QStringLiteral("dest/altre.txt")), "altre");
            const auto programa = restoDelPrograma();

            const Resultado resultado = caso.operar(nombre);

            EXPECT_TRUE(resultado.hecho()) << resultado.causa.toStdString();
            QStringList almacen = QStringList{"Keep.mrx", "Keep/", "Keep/adjunt.pdf"} + caso.enAlmacen(nombre);
            almacen.sort();
            EXPECT_EQ(enDisco(apps()), almacen);
            QStringList fuera = QStringList{"altre.txt", "dest/", "dest/altre.txt"} + caso.exportado(nombre);
            fuera.sort();
            EXPECT_EQ(enDisco(fora()), fuera);
            EXPECT_EQ(restoDelPrograma(), programa);
        }
    }
}
