#include "BancoFormulario.h"

#include "data/TCrypto.h"

#include "AperturaFormulario.h"
#include "Banco.h"
#include "FormulariosAlLimite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace formularios {

namespace {

// Each open within this many times an empty application's, and within a
// second; its peak, and the whole use's, within this much above the same
// for an empty application; each use within its time (median).
constexpr double kVecesVacia = 5;
constexpr double kSegundosApertura = 1.0;
constexpr double kMegasSobreVacia = 16;
// Compared with the median, across rounds, of each round's slowest repetition of a use.
constexpr double kSegundosUso = 0.1;
// The uses, as the child names them.
const char *const kUsos[] = {"tecla", "pagina", "ventana"};

// What one child did.
struct Vez {
    // The child's exit code as banco::Medir reports it; a 0 without an "apertura" line still
    // counts as a failure in Serie::anadir.
    int codigo = -1;
    double megas = 0;  // the whole child's peak
    // Every other line's numbers under its first word, e.g. "tecla 0.02 0.01" gives
    // cifras["tecla"] = {0.02, 0.01}.
    std::map<std::string, std::vector<double>> cifras;
    std::string rechazo;
    std::string foco;  // where the key was typed
    std::vector<std::string> avisos;
};

Vez unaVez(const std::string &yo, const char *modo, const QString &ruta, const QString &tecla)
{
    // --tecla is passed only when an input is named, so an application with an empty tecla gives
    // the child no such option.
    std::vector<std::string> orden{yo, modo, ruta.toStdString()};
    if (!tecla.isEmpty())
        orden.insert(orden.end(), {"--tecla", tecla.toStdString()});
    std::string salida;
    const banco::Medida m = banco::Medir(orden, true, &salida);
    Vez v;
    v.codigo = m.codigo;
    v.megas = m.megas;
    std::istringstream lineas(salida);
    for (std::string linea; std::getline(lineas, linea);) {
        // A line with no space is a bare key with an empty rest, and a bare numeric key adds
        // nothing to cifras.
        const std::size_t espacio = linea.find(' ');
        const std::string clave = linea.substr(0, espacio);
        const std::string resto = espacio == std::string::npos ? std::string() : linea.substr(espacio + 1);
        if (clave == "rechazo")
            v.rechazo = resto;
        else if (clave == "aviso")
            v.avisos.push_back(resto);
        else if (clave == "foco")
            v.foco = resto;
        else {
            std::istringstream numeros(resto);
            // Reading stops at the first token that is not a number, so the rest of that line is
            // dropped.
            for (double x; numeros >> x;)
                v.cifras[clave].push_back(x);
        }
    }
    return v;
}

double maximo(const std::vector<double> &valores)
{
    // An empty list gives 0, so a figure the child never wrote reads as zero.
    return valores.empty() ? 0 : *std::max_element(valores.begin(), valores.end());
}

// One application across its rounds.
struct Serie {
    Serie(const Formulario &f, const QString &ruta, const std::string &titulo)
        : formulario(&f), ruta(ruta), titulo(titulo)
    {
    }

    const Formulario *formulario;
    QString ruta;
    std::string titulo;
    std::vector<double> aperturas;
    std::map<std::string, std::vector<double>> usos;  // the slowest of each use in a round
    double picoApertura = 0;
    double picoSesion = 0;
    // 0 while every child succeeded; -1 when one exited with 0 but wrote no "apertura"; otherwise
    // the latest failing exit code.
    int fallo = 0;
    std::string rechazo;
    std::string foco;
    std::set<std::string> avisos;

    void anadir(const Vez &v)
    {
        // Later successful rounds still add their figures, but the series stays failed in the
        // report.
        if (v.codigo != 0 || !v.cifras.count("apertura")) {
            fallo = v.codigo == 0 ? -1 : v.codigo;
            rechazo = v.rechazo;
            return;
        }
        // Only the first "apertura" figure of a child is kept.
        aperturas.push_back(v.cifras.at("apertura").front());
        for (const char *uso : kUsos)
            if (v.cifras.count(uso))
                usos[uso].push_back(maximo(v.cifras.at(uso)));
        picoApertura = std::max(picoApertura, maximo(v.cifras.count("pico_apertura") ? v.cifras.at("pico_apertura")
                                                                                    : std::vector<double>{}));
        // The child's whole peak, so it covers the open and every use after it.
        picoSesion = std::max(picoSesion, v.megas);
        // foco comes from the latest successful round; avisos gathers the messages of all rounds,
        // each text once.
        foco = v.foco;
        avisos.insert(v.avisos.begin(), v.avisos.end());
    }
    double apertura() const { return banco::Mediana(aperturas); }
    // A use that no round reported gives 0, which never misses its goal.
    double uso(const char *nombre) const { return usos.count(nombre) ? banco::Mediana(usos.at(nombre)) : 0; }
};

QString ruta(const QString &programa, const QString &nombre)
{
    // E.g. programa "/p" and nombre "vacia" give "/p/Sol·licituds/vacia.mrx"; Hijo goes back from
    // such a path to the folder and the name.
    return programa + QStringLiteral("/Sol·licituds/") + nombre + QStringLiteral(".mrx");
}

void escribir(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    // A failed open or a short write ends the whole bench with exit code 1.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "No se puede escribir %s\n", ruta.toStdString().c_str());
        std::exit(1);
    }
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    // An unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The save of one application: Desa on a copy, the close after it, and
// the same again on what it wrote, which must come back byte for byte.
struct Guardado {
    std::string titulo;
    QString desada;  // the copy Desa wrote
    double segundos = 0;
    std::string fallo;  // why Desa or the close failed
    bool identica = false;
};

// The reason given for a failure is the child's first message if it wrote any, else its refusal,
// else its exit code.
Guardado guardar(const std::string &yo, const QString &programa, const QByteArray &frase, const Formulario &f)
{
    Guardado g;
    g.titulo = f.titulo;
    g.desada = ruta(programa, f.nombre + QStringLiteral("_desada"));
    const QString otra = ruta(programa, f.nombre + QStringLiteral("_desada2"));
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is removed
    // first.
    QFile::remove(g.desada);
    QFile::copy(ruta(programa, f.nombre), g.desada);
    const Vez v = unaVez(yo, "--desar", g.desada, f.tecla);
    if (v.codigo != 0 || !v.cifras.count("desa")) {
        g.fallo = v.avisos.empty() ? (v.rechazo.empty() ? "codigo " + std::to_string(v.codigo) : v.rechazo)
                                   : v.avisos.front();
        return g;
    }
    g.segundos = v.cifras.at("desa").front();
    QFile::remove(otra);
    QFile::copy(g.desada, otra);
    const Vez otraVez = unaVez(yo, "--desar", otra, f.tecla);
    const TCrypto cifra(frase);
    // Only the second child's exit code is checked, and the comparison is of the decrypted
    // contents, not of the stored bytes.
    g.identica = otraVez.codigo == 0
                 && cifra.DesencriptarStream(leer(otra)) == cifra.DesencriptarStream(leer(g.desada));
    return g;
}

std::string recortado(const std::string &texto, std::size_t n = 100)
{
    // E.g. a 150-character text becomes its first 100 characters and "...".
    return texto.size() > n ? texto.substr(0, n) + "..." : texto;
}

// The reason a refusal gives, without the words every refusal begins with.
std::string motivo(const std::string &rechazo)
{
    const std::string tras = "no es pot obrir: ";
    const std::size_t i = rechazo.find(tras);
    // When the phrase is absent, the whole refusal is kept.
    return recortado(i == std::string::npos ? rechazo : rechazo.substr(i + tras.size()));
}

// The table of the opens and their uses, each against the empty
// application (the first); answers how many missed a goal.
int informarAperturas(const std::vector<Serie> &series, int veces, bool rapido)
{
    const Serie &vacia = series.front();
    std::printf("\nAbiertas desde el gestor hasta el formulario mostrado y el programa en reposo, %d ronda(s) por "
                "turnos; despues, una tecla (letra y retroceso), Ctrl+AvPag por cada pagina y vuelta, y la ventana "
                "principal mas pequena y de nuevo como estaba: medianas; picos sobre los de la solicitud vacia "
                "(%.1f MiB abierta, %.1f MiB tras los usos)\n",
                veces, vacia.picoApertura, vacia.picoSesion);
    std::printf("%-44s %8s %8s %7s %8s %8s %7s %7s %7s\n", "solicitud", "tamano", "apertura", "x vacia", "pico+ab.",
                "pico+uso", "tecla", "pagina", "ventana");
    // 0 when the empty application never opened, which turns off the ratio goal and prints 0.0x.
    const double base = vacia.aperturas.empty() ? 0 : vacia.apertura();
    int fuera = 0;
    for (const Serie &s : series) {
        // In MiB: 3145728 bytes print as 3.000M.
        const double tamano = static_cast<double>(QFileInfo(s.ruta).size()) / (1 << 20);
        if (s.fallo != 0) {
            ++fuera;
            std::printf("%-44s %7.3fM  no se abrio (%d): %s\n", s.titulo.c_str(), tamano, s.fallo,
                        motivo(s.rechazo).c_str());
            continue;
        }
        const double apertura = s.apertura();
        // A series lighter than the empty one counts as 0 above it, not as a negative value.
        const double masApertura = std::max(0.0, s.picoApertura - vacia.picoApertura);
        const double masSesion = std::max(0.0, s.picoSesion - vacia.picoSesion);
        std::string veredicto;
        // E.g. with a base of 0.15 s, an open of 0.9 s is within the second but 6x the base, so it
        // misses the time goal.
        if (apertura > kSegundosApertura || (base > 0 && apertura > kVecesVacia * base))
            veredicto += " tiempo";
        if (masApertura > kMegasSobreVacia || masSesion > kMegasSobreVacia)
            veredicto += " memoria";
        for (const char *uso : kUsos)
            if (s.uso(uso) > kSegundosUso)
                veredicto += std::string(" ") + uso;
        // A series counts once however many goals it misses; rapido hides the marker but still
        // counts the miss.
        fuera += !veredicto.empty();
        std::printf("%-44s %7.3fM %7.3fs %6.1fx %7.1fM %7.1fM %6.3fs %6.3fs %6.3fs%s\n", s.titulo.c_str(), tamano,
                    apertura, base > 0 ? apertura / base : 0.0, masApertura, masSesion, s.uso("tecla"),
                    s.uso("pagina"), s.uso("ventana"),
                    rapido || veredicto.empty() ? "" : ("  <-- FUERA:" + veredicto).c_str());
        // The focus is reported only where it differs from the input the form asked for.
        if (s.foco != s.formulario->tecla.toStdString())
            std::printf("%-44s   tecla en: %s\n", "", s.foco.c_str());
        for (const std::string &aviso : s.avisos)
            std::printf("%-44s   aviso: %s\n", "", recortado(aviso).c_str());
    }
    return fuera;
}

int informarGuardados(const std::vector<Guardado> &guardados, bool rapido)
{
    std::printf("\nDesa en una copia, cerrar sin pregunta, y la copia abierta y desada otra vez: los mismos bytes\n");
    std::printf("%-44s %8s  %s\n", "solicitud", "desa", "resultado");
    int fuera = 0;
    for (const Guardado &g : guardados) {
        const bool bien = g.fallo.empty() && g.identica;
        // Counted even in the quick run, where only the marker is hidden.
        fuera += !bien;
        std::printf("%-44s %7.3fs  %s%s\n", g.titulo.c_str(), g.segundos,
                    !g.fallo.empty() ? ("no se desa o pregunta al cerrar: " + recortado(g.fallo)).c_str()
                    : g.identica     ? "desada, cerrada sin pregunta, identica al desarla otra vez"
                                     : "desada, pero al desarla otra vez cambia",
                    rapido || bien ? "" : "  <-- FUERA");
    }
    return fuera;
}

// Those past the bounds, each opened once: the open must refuse them.
int comprobarRechazos(const std::string &yo, const QString &programa, const std::vector<Formulario> &todos,
                      bool rapido)
{
    std::printf("\nMas alla de los limites, rechazadas al abrirlas\n");
    int fuera = 0;
    for (const Formulario &f : todos) {
        if (f.admitido)
            continue;
        const Vez v = unaVez(yo, "--abrir", ruta(programa, f.nombre), f.tecla);
        // 3 is the child's exit code for a refused open; any other code, 0 included, misses the
        // goal.
        const bool bien = v.codigo == 3;
        fuera += !bien;
        std::printf("%-44s %s%s\n", f.titulo.c_str(),
                    bien ? ("rechazada: " + motivo(v.rechazo)).c_str()
                         : ("no rechazada (" + std::to_string(v.codigo) + ")").c_str(),
                    rapido || bien ? "" : "  <-- FUERA");
    }
    return fuera;
}

} // namespace

std::optional<int> Hijo(int argc, char **argv)
{
    // When both options are given, --abrir wins and the child runs in the mode Usar.
    const char *abrir = banco::Opcion(argc, argv, "--abrir");
    const char *desar = banco::Opcion(argc, argv, "--desar");
    if (!abrir && !desar)
        return std::nullopt;
    const char *tecla = banco::Opcion(argc, argv, "--tecla");
    // The application's file in the Sol·licituds folder of a program folder.
    const QFileInfo fichero(QString::fromLocal8Bit(abrir ? abrir : desar));
    // The file lies in the program folder's Sol·licituds, so one cdUp gives the program folder and
    // completeBaseName drops ".mrx".
    QDir carpeta = fichero.absoluteDir();
    carpeta.cdUp();
    return apertura::Abrir(argc, argv, carpeta.absolutePath(), fichero.completeBaseName(),
                           abrir ? apertura::Modo::Usar : apertura::Modo::Desar,
                           tecla ? QString::fromLatin1(tecla) : QString());
}

int Medir(const std::string &yo, const QString &programa, const QByteArray &frase, int veces, bool rapido)
{
    const std::vector<Formulario> todos = Todos();
    const TCrypto cifra(frase);
    // The applications that are not admitted are written too, so that comprobarRechazos can open
    // them.
    for (const Formulario &f : todos)
        escribir(ruta(programa, f.nombre), cifra.EncriptarStream(f.plano));

    // Saved first: what Desa wrote is opened with the rest. In the quick run
    // only one is saved.
    std::vector<Guardado> guardados;
    std::vector<Serie> series;
    for (const Formulario &f : todos) {
        if (!f.admitido)
            continue;
        series.emplace_back(f, ruta(programa, f.nombre), f.titulo);
        // The empty application is never saved, and in the quick run only the ones marked
        // desaRapida are; each successful save joins the rounds as a series of its own.
        if (&f == &todos.front() || (rapido && !f.desaRapida))
            continue;
        guardados.push_back(guardar(yo, programa, frase, f));
        if (guardados.back().fallo.empty())
            series.emplace_back(f, guardados.back().desada, f.titulo + ", desada");
    }

    // Taking turns (which goes first moves round), so that the machine's
    // load weighs on all alike.
    for (int ronda = 0; ronda < veces; ++ronda)
        for (std::size_t i = 0; i < series.size(); ++i) {
            // The start moves one place each round: with three series, round 1 opens them in the
            // order 1, 2, 0.
            Serie &s = series[(i + static_cast<std::size_t>(ronda)) % series.size()];
            s.anadir(unaVez(yo, "--abrir", s.ruta, s.formulario->tecla));
        }

    // Each report counts its misses even in the quick run, so the sum is the number of goals
    // missed.
    const int fuera = informarAperturas(series, veces, rapido) + informarGuardados(guardados, rapido)
                      + comprobarRechazos(yo, programa, todos, rapido);
    std::printf("Objetivos del formulario: apertura <= %.1f s y <= %.0f x la vacia, picos <= %.0f MiB sobre los de la "
                "vacia, cada uso <= %.2f s; desada, cerrada sin pregunta y abierta de nuevo; las de mas alla de los "
                "limites, rechazadas\n",
                kSegundosApertura, kVecesVacia, kMegasSobreVacia, kSegundosUso);
    return fuera;
}

} // namespace formularios
