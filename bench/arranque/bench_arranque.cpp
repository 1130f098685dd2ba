// bench_arranque: the time from the start of the program's process to its
// main window painted for the first time, against an empty main window of
// the same Qt shown the same way. The two take turns, run after run (which
// one goes first alternates too); the program runs in a copy of the program
// folder. Prints the median of each and their ratio (the target is at most
// 1.5), and whether a start wrote the settings file, which it must not do
// when nothing in it changed.
//
// Usage: bench_arranque [--veces N] [--plataforma offscreen|xcb] [--anterior PROGRAM]
// Under xcb the windows go to the display of $DISPLAY (Xvfb, for instance).
// --anterior adds another build of arranque_kolibra (an earlier version) to
// the turns, for a before and after in one run.

#include "Banco.h"
#include "CopiaCarpeta.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What tells a written file from an untouched one: its bytes, its inode
// (a replace makes a new one) and its modification time.
struct Huella {
    QByteArray resumen;
    ino_t nodo = 0;
    qint64 modificado = 0;
    bool operator==(const Huella &) const = default;
};

Huella huella(const QString &ruta)
{
    Huella h;
    QFile f(ruta);
    if (f.open(QIODevice::ReadOnly))
        h.resumen = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) == 0) {
        h.nodo = st.st_ino;
        h.modificado = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return h;
}

struct Arranque {
    double ms = -1;    // wall time to the "painted" line
    double cpu = -1;   // user and system time of the whole process
};

// Starts the program and times it to its "painted" line; ms stays -1 when
// it ended without one.
Arranque arrancar(const QString &programa, const QStringList &entorno)
{
    int tubo[2];
    if (::pipe(tubo) != 0)
        return {};
    const QByteArray ruta = QFile::encodeName(programa);
    std::vector<QByteArray> variables;
    for (const QString &v : entorno)
        variables.push_back(v.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(ruta.constData()), nullptr};

    QElapsedTimer reloj;
    reloj.start();
    const pid_t hijo = ::fork();
    if (hijo == 0) {
        ::dup2(tubo[1], 1);
        ::close(tubo[0]);
        ::close(tubo[1]);
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    ::close(tubo[1]);
    Arranque a;
    std::string leido;
    char trozo[256];
    for (ssize_t n; (n = ::read(tubo[0], trozo, sizeof trozo)) > 0;) {
        leido.append(trozo, std::size_t(n));
        if (leido.find("pintada") != std::string::npos) {
            a.ms = static_cast<double>(reloj.nsecsElapsed()) / 1e6;
            break;
        }
    }
    ::close(tubo[0]);
    int estado = 0;
    struct rusage uso {};
    ::wait4(hijo, &estado, 0, &uso);
    a.cpu = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3;
    if (a.ms < 0)
        std::fprintf(stderr, "%s: no window (exit status %d)\n", qPrintable(programa), estado);
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    const int veces = banco::OpcionVeces(argc, argv, "--veces", 21);
    const char *opcionPlataforma = banco::Opcion(argc, argv, "--plataforma");
    const QString plataforma = opcionPlataforma ? QString::fromLocal8Bit(opcionPlataforma) : QStringLiteral("offscreen");
    const QString anterior = QString::fromLocal8Bit(banco::Opcion(argc, argv, "--anterior"));

    QTemporaryDir carpeta;
    CopiarCarpetaPrograma(QStringLiteral(KOLIBRA_DIST_DIR), carpeta.path());
    QProcessEnvironment sistema = QProcessEnvironment::systemEnvironment();
    sistema.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
    sistema.insert(QStringLiteral("KOLIBRA_HOME"), carpeta.path());
    const QStringList entorno = sistema.toStringList();
    const QString conf = carpeta.filePath(QStringLiteral("conf.bd"));

    struct Programa {
        const char *nombre;
        QString ruta;
        std::vector<double> tiempos;
        std::vector<double> cpu;
    };
    std::vector<Programa> programas{{"empty Qt main window", QStringLiteral(ARRANQUE_VACIO), {}, {}},
                                    {"the program", QStringLiteral(ARRANQUE_KOLIBRA), {}, {}}};
    if (!anterior.isEmpty())
        programas.push_back({"the earlier build", anterior, {}, {}});

    // The first starts store the Java path the copy does not hold yet and
    // warm the disk cache.
    for (const Programa &p : programas)
        arrancar(p.ruta, entorno);

    int escrituras = 0;
    int fallos = 0;
    for (int i = 0; i < veces; ++i) {
        const Huella antes = huella(conf);
        // Each program in turn, a different one first each time. A start
        // that shows no window (a display that refused the connection)
        // leaves its round out.
        std::vector<Arranque> ronda(programas.size());
        for (std::size_t k = 0; k < programas.size(); ++k) {
            const std::size_t cual = (i + k) % programas.size();
            ronda[cual] = arrancar(programas[cual].ruta, entorno);
        }
        if (std::any_of(ronda.begin(), ronda.end(), [](const Arranque &a) { return a.ms < 0; })) {
            ++fallos;
            continue;
        }
        for (std::size_t k = 0; k < programas.size(); ++k) {
            programas[k].tiempos.push_back(ronda[k].ms);
            programas[k].cpu.push_back(ronda[k].cpu);
        }
        if (!(huella(conf) == antes))
            ++escrituras;
    }
    if (programas[0].tiempos.empty())
        return 1;

    const double referencia = banco::Central(programas[0].tiempos);
    const double referenciaCpu = banco::Central(programas[0].cpu);
    std::printf("Start to first paint of the main window, %s, median of %zu alternating runs\n"
                "(the target for the program is at most 1.5 x the empty window's time)\n",
                qPrintable(plataforma), programas[0].tiempos.size());
    std::printf("  %-22s %9s %7s %9s %7s\n", "", "time", "", "CPU", "");
    for (const Programa &p : programas)
        std::printf("  %-22s %6.1f ms %5.2f x %6.1f ms %5.2f x\n", p.nombre, banco::Central(p.tiempos),
                    banco::Central(p.tiempos) / referencia, banco::Central(p.cpu), banco::Central(p.cpu) / referenciaCpu);
    std::printf("  conf.bd written in %d of %zu rounds", escrituras, programas[0].tiempos.size());
    std::printf(fallos > 0 ? " (%d rounds left out: a start showed no window)\n" : "\n", fallos);
    return 0;
}
