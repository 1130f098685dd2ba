// bench_pdf: pdf-roundtrip against "qpdf --stream-data=preserve
// --object-streams=disable" on the same files: a generated file of 50,000
// objects, a generated file with one 200 MB stream, the system's own PDFs
// (the draft of every print template that the Java tools make at build
// time, and the drafts and annexes the program printed into its PDF folder)
// and the readable fixtures of the tests. The two programs take turns, run
// after run (which one goes first alternates too), and every output is
// checked: "qpdf --check" must find it clean and it must have the input's
// pages. Prints the median time and the peak memory of each program per file
// and their ratios, and for the file of many objects the memory our reader
// takes per object (its peak above that of a bare start, divided by the
// objects: the reader keeps every object it parses).
//
// The goals, each stated and checked on its own, a miss reported as such:
// a time ratio of at most 0.25 and a memory ratio of at most 1.5 against
// qpdf; a peak of at most 16 MiB with the 200 MB stream (its body is copied
// from file to file, never held); a peak of at most 32 MB with the file of
// 50,000 objects. On a file where qpdf's time is mostly its own start (less
// than kTrabajoMinimo times its start without work) the ratio measures the
// two programs' start-up, not their work: such files (the fixtures, a few
// hundred bytes) are shown without counting towards the time goal, and
// small files are run more often. Exits with 2 when a goal was missed.
//
// Usage: bench_pdf [--carpeta DIR] [--repeticiones N] [--rapido] [--objetivos]
//                  [--megas-objetos M]
// --rapido (or KOLIBRA_BENCH_RAPIDO set in the environment) runs every file
// once, with 5,000 objects and a 20 MB stream, and checks no goal: it shows
// that the benchmark and the round trip still run. --objetivos checks the
// goals all the same, and --megas-objetos M sets the peak goal of the file
// of many objects (a test makes it one that cannot be met).
// The inputs are generated into a temporary folder, on tmpfs (/dev/shm) when
// there is room, so that both tools are timed on their own work and not on
// the disk's write-back. The peak memory of a child is its maximum resident
// set, which starts from this program's own (a few MiB) for both tools.

#include "Banco.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sizes of the generated files; --rapido takes a tenth.
int gObjetos = 50000;
int gMegasFlujo = 200;
// The peak a round trip of the 200 MB stream may take: its body is copied
// from file to file, never held.
constexpr double kMegasMaximos = 16;
// The peak with the file of 50,000 objects: 32 MB (--megas-objetos sets
// another, in MiB).
double gMegasObjetos = 32e6 / (1 << 20);
constexpr double kRatioTiempo = 0.25;
constexpr double kRatioMemoria = 1.5;
// A file counts towards the targets when qpdf takes at least this many times
// its start without work on it.
constexpr double kTrabajoMinimo = 10;
// Inputs below this size take little more than starting the programs: they
// are run gVecesArranque times.
constexpr std::uintmax_t kPequeno = 1 << 20;
int gVecesArranque = 21;
const char *const kFixtures[] = {"minimo.pdf", "incremental.pdf", "cadena_barra.pdf", "numero_punto.pdf",
                                 "formulario.pdf"};

// Writes a classic PDF object by object, keeping the offsets for its xref.
class EscritorPDF {
public:
    explicit EscritorPDF(const fs::path &ruta) : archivo_(std::fopen(ruta.c_str(), "wb"))
    {
        if (!archivo_) {
            std::perror(ruta.c_str());
            std::exit(1);
        }
        Escribir("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    }

    void Objeto(const std::string &cuerpo)
    {
        Empezar();
        Escribir(cuerpo);
        Escribir("\nendobj\n");
    }

    // A stream of veces copies of bloque, written without building it in memory.
    void Flujo(const std::string &diccionario, const std::string &bloque, int veces)
    {
        Empezar();
        Escribir(diccionario + "\nstream\n");
        for (int i = 0; i < veces; ++i)
            Escribir(bloque);
        Escribir("\nendstream\nendobj\n");
    }

    void Terminar()
    {
        const long inicio = posicion_;
        Escribir("xref\n0 " + std::to_string(desplazamientos_.size() + 1) + "\n0000000000 65535 f \n");
        char linea[32];
        for (long d : desplazamientos_) {
            std::snprintf(linea, sizeof linea, "%010ld 00000 n \n", d);
            Escribir(linea);
        }
        Escribir("trailer\n<< /Size " + std::to_string(desplazamientos_.size() + 1) +
                 " /Root 1 0 R >>\nstartxref\n" + std::to_string(inicio) + "\n%%EOF\n");
        std::fclose(archivo_);
    }

private:
    void Empezar()
    {
        desplazamientos_.push_back(posicion_);
        Escribir(std::to_string(desplazamientos_.size()) + " 0 obj\n");
    }
    void Escribir(const std::string &texto)
    {
        std::fwrite(texto.data(), 1, texto.size(), archivo_);
        posicion_ += static_cast<long>(texto.size());
    }

    std::FILE *archivo_;
    long posicion_ = 0;
    std::vector<long> desplazamientos_;
};

// Catalog, page tree, and pages each with its own content stream.
void GenerarMuchosObjetos(const fs::path &ruta)
{
    const int paginas = (gObjetos - 2) / 2;
    EscritorPDF pdf(ruta);
    pdf.Objeto("<< /Type /Catalog /Pages 2 0 R >>");
    std::string hijos;
    for (int i = 0; i < paginas; ++i)
        hijos += std::to_string(3 + 2 * i) + " 0 R ";
    pdf.Objeto("<< /Type /Pages /Kids [" + hijos + "] /Count " + std::to_string(paginas) + " >>");
    for (int i = 0; i < paginas; ++i) {
        const int pagina = 3 + 2 * i;
        const std::string contenido = "BT /F1 12 Tf 72 712 Td (Pagina " + std::to_string(i + 1) + ") Tj ET";
        pdf.Objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                   std::to_string(pagina + 1) + " 0 R >>");
        pdf.Flujo("<< /Length " + std::to_string(contenido.size()) + " >>", contenido, 1);
    }
    pdf.Terminar();
}

// One page showing one image whose data is a 200 MB stream of random bytes.
void GenerarFlujoGrande(const fs::path &ruta)
{
    std::string bloque(1 << 20, '\0');
    std::mt19937_64 azar(2019);
    for (char &c : bloque)
        c = static_cast<char>(azar());
    const long longitud = static_cast<long>(bloque.size()) * gMegasFlujo;
    EscritorPDF pdf(ruta);
    pdf.Objeto("<< /Type /Catalog /Pages 2 0 R >>");
    pdf.Objeto("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    pdf.Objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /XObject << /Im 4 0 R >> >> >>");
    pdf.Flujo("<< /Type /XObject /Subtype /Image /Width 1 /Height " + std::to_string(longitud) +
                  " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " + std::to_string(longitud) + " >>",
              bloque, gMegasFlujo);
    pdf.Terminar();
}

// One run: wall time and peak resident memory; exits on an unexpected status.
banco::Medida Medir(const std::vector<std::string> &orden, const std::vector<int> &aceptables)
{
    const banco::Medida medida = banco::Medir(orden, true);
    if (std::find(aceptables.begin(), aceptables.end(), medida.codigo) == aceptables.end()) {
        std::string texto;
        for (const std::string &argumento : orden)
            texto += argumento + " ";
        std::fprintf(stderr, "Fallo (%d) de: %s\n", medida.codigo, texto.c_str());
        std::exit(1);
    }
    return medida;
}

// The standard output of a program run to the end, and its exit code.
std::pair<int, std::string> Salida(const std::vector<std::string> &orden)
{
    int tubo[2];
    if (pipe(tubo) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tubo[1], 1);
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, 2);
        close(tubo[0]);
        banco::Reemplazar(orden);
    }
    close(tubo[1]);
    std::string texto;
    char bloque[4096];
    for (ssize_t n; (n = read(tubo[0], bloque, sizeof bloque)) > 0;)
        texto.append(bloque, static_cast<std::size_t>(n));
    close(tubo[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    return {WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, texto};
}

int Paginas(const std::string &qpdf, const fs::path &pdf)
{
    const auto [codigo, texto] = Salida({qpdf, "--show-npages", pdf.string()});
    return codigo == 0 || codigo == 3 ? std::atoi(texto.c_str()) : -1;
}

// A result counts only when qpdf finds it clean and it has the input's pages.
void Comprobar(const std::string &qpdf, const fs::path &salida, int paginas, const char *quien)
{
    const auto [codigo, texto] = Salida({qpdf, "--check", salida.string()});
    const int obtenidas = Paginas(qpdf, salida);
    if (codigo != 0 || obtenidas != paginas) {
        std::fprintf(stderr, "La salida de %s no es valida (qpdf --check: %d, %d paginas de %d):\n%s\n", quien,
                     codigo, obtenidas, paginas, texto.c_str());
        std::exit(1);
    }
}

struct Programa {
    const char *nombre;
    std::vector<std::string> orden;
    std::vector<int> aceptables;
    fs::path salida;
    std::vector<double> tiempos;
    double megas = 0;
};

// Runs both programs veces times each, taking turns, and checks every output.
void Alternar(std::array<Programa, 2> &programas, int veces, const std::string &qpdf, int paginas)
{
    for (int i = 0; i < veces; ++i) {
        for (int k = 0; k < 2; ++k) {
            Programa &p = programas[static_cast<std::size_t>((i + k) % 2)];
            const banco::Medida m = Medir(p.orden, p.aceptables);
            p.tiempos.push_back(m.segundos);
            p.megas = std::max(p.megas, m.megas);
            Comprobar(qpdf, p.salida, paginas, p.nombre);
            fs::remove(p.salida);
        }
    }
}

std::string BuscarEnPath(const std::string &nombre)
{
    const char *camino = std::getenv("PATH");
    std::string resto = camino ? camino : "";
    while (!resto.empty()) {
        const std::size_t fin = resto.find(':');
        const fs::path ruta = fs::path(resto.substr(0, fin)) / nombre;
        if (access(ruta.c_str(), X_OK) == 0)
            return ruta.string();
        resto = fin == std::string::npos ? "" : resto.substr(fin + 1);
    }
    return {};
}

fs::path CarpetaDeTrabajo(const std::string &elegida)
{
    fs::path base = elegida;
    struct statvfs estado {};
    if (base.empty()) {
        const unsigned long long necesario = (3ull * static_cast<unsigned>(gMegasFlujo) + 200) << 20;
        if (statvfs("/dev/shm", &estado) == 0 &&
            static_cast<unsigned long long>(estado.f_bavail) * estado.f_frsize > necesario)
            base = "/dev/shm";
        else
            base = fs::temp_directory_path();
    }
    const fs::path carpeta = banco::CarpetaNueva(base, "bench-pdf");
    if (carpeta.empty()) {
        std::perror((base / "bench-pdf-XXXXXX").c_str());
        std::exit(1);
    }
    return carpeta;
}

// One goal of one file: what it asks, the figure measured, and whether it
// was met.
struct Objetivo {
    std::string archivo;
    std::string texto;
    bool alcanzado;
};

} // namespace

int main(int argc, char **argv)
{
    const char *const opcionCarpeta = banco::Opcion(argc, argv, "--carpeta");
    const std::string elegida = opcionCarpeta ? opcionCarpeta : "";
    bool rapido = std::getenv("KOLIBRA_BENCH_RAPIDO") != nullptr;
    bool conObjetivos = false;
    for (int i = 1; i < argc; ++i) {
        rapido = rapido || std::string(argv[i]) == "--rapido";
        conObjetivos = conObjetivos || std::string(argv[i]) == "--objetivos";
    }
    conObjetivos = conObjetivos || !rapido;
    if (const char *megas = banco::Opcion(argc, argv, "--megas-objetos"))
        gMegasObjetos = std::atof(megas);
    const int repeticiones = rapido ? 1 : banco::OpcionVeces(argc, argv, "--repeticiones", 5);
    if (rapido) {
        gObjetos /= 10;
        gMegasFlujo /= 10;
        gVecesArranque = 3;
    }
    const std::string qpdf = BuscarEnPath("qpdf");
    if (qpdf.empty()) {
        std::fprintf(stderr, "qpdf no esta instalado\n");
        return 1;
    }

    const fs::path carpeta = CarpetaDeTrabajo(elegida);
    std::printf("Carpeta de trabajo: %s%s\n", carpeta.c_str(),
                rapido ? conObjetivos ? " (modo rapido)" : " (modo rapido: sin objetivos)" : "");
    const std::string nombreObjetos = std::to_string(gObjetos) + "_objetos.pdf";
    const std::string nombreFlujo = "flujo_" + std::to_string(gMegasFlujo) + "MB.pdf";
    std::vector<std::pair<fs::path, int>> archivos;
    archivos.emplace_back(carpeta / nombreObjetos, repeticiones);
    GenerarMuchosObjetos(archivos.back().first);
    const int vecesFlujo = rapido ? 1 : std::max(3, repeticiones / 2);
    archivos.emplace_back(carpeta / nombreFlujo, vecesFlujo);
    GenerarFlujoGrande(archivos.back().first);
    // The system's own PDFs, and the fixtures.
    std::vector<fs::path> reales;
    if (fs::exists(KOLIBRA_PDF_BORRADOR))
        reales.emplace_back(KOLIBRA_PDF_BORRADOR);
    else
        std::printf("Sin el borrador de las plantillas (%s): se hace al compilar con Java\n", KOLIBRA_PDF_BORRADOR);
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(KOLIBRA_PDF_IMPRESOS, ec))
        if (e.is_regular_file() && e.path().extension() == ".pdf")
            reales.push_back(e.path());
    for (const char *nombre : kFixtures)
        reales.push_back(fs::path(KOLIBRA_PDF_FIXTURES) / nombre);
    for (const fs::path &ruta : reales)
        archivos.emplace_back(ruta, fs::file_size(ruta) < kPequeno && !rapido ? std::max(repeticiones, gVecesArranque)
                                                                               : repeticiones);

    // Start-up alone: pdf-roundtrip without arguments, qpdf printing its version.
    std::vector<double> arranqueNuestro, arranqueQpdf;
    double megasArranque = 0;
    for (int i = 0; i < gVecesArranque; ++i) {
        const banco::Medida nuestra = Medir({KOLIBRA_PDF_ROUNDTRIP}, {2});
        arranqueNuestro.push_back(nuestra.segundos);
        megasArranque = std::max(megasArranque, nuestra.megas);
        arranqueQpdf.push_back(Medir({qpdf, "--version"}, {0}).segundos);
    }
    const double arranqueSuyo = banco::Mediana(arranqueQpdf);
    std::printf("Arranque sin trabajo: pdf-roundtrip %.1f ms y %.1f MiB, qpdf %.1f ms\n",
                1000 * banco::Mediana(arranqueNuestro), megasArranque, 1000 * arranqueSuyo);

    std::printf("%-20s %9s | %9s %9s %6s | %9s %9s %6s\n", "archivo", "tamano", "t nuestro", "t qpdf", "ratio",
                "mem nues.", "mem qpdf", "ratio");
    std::vector<Objetivo> objetivos;
    char texto[160];
    for (const auto &[ruta, veces] : archivos) {
        const int paginas = Paginas(qpdf, ruta);
        std::array<Programa, 2> programas{
            Programa{"pdf-roundtrip", {}, {0}, carpeta / "salida_nuestra.pdf", {}, 0},
            Programa{"qpdf", {}, {0, 3}, carpeta / "salida_qpdf.pdf", {}, 0},
        };
        programas[0].orden = {KOLIBRA_PDF_ROUNDTRIP, ruta.string(), programas[0].salida.string()};
        programas[1].orden = {qpdf, "--stream-data=preserve", "--object-streams=disable", ruta.string(),
                              programas[1].salida.string()};
        Alternar(programas, veces, qpdf, paginas);
        const double nuestro = banco::Mediana(programas[0].tiempos);
        const double suyo = banco::Mediana(programas[1].tiempos);
        const double ratioTiempo = nuestro / suyo;
        const double megas = programas[0].megas;
        const double ratioMemoria = megas / programas[1].megas;
        const std::string nombre = ruta.filename().string();
        const bool arranque = suyo < kTrabajoMinimo * arranqueSuyo;
        const std::size_t antes = objetivos.size();
        const auto objetivo = [&](bool alcanzado, const char *formato, double valor, double limite) {
            std::snprintf(texto, sizeof texto, formato, valor, limite);
            objetivos.push_back({nombre, texto, alcanzado});
        };
        if (!arranque)
            objetivo(ratioTiempo <= kRatioTiempo, "tiempo %.2f x qpdf (objetivo <= %.2f)", ratioTiempo, kRatioTiempo);
        objetivo(ratioMemoria <= kRatioMemoria, "memoria %.2f x qpdf (objetivo <= %.1f)", ratioMemoria, kRatioMemoria);
        if (nombre == nombreFlujo)
            objetivo(megas <= kMegasMaximos, "pico %.1f MiB (objetivo <= %.0f MiB)", megas, kMegasMaximos);
        if (nombre == nombreObjetos)
            objetivo(megas <= gMegasObjetos, "pico %.1f MiB (objetivo <= %.1f MiB)", megas, gMegasObjetos);
        std::string fallos;
        for (std::size_t i = antes; i < objetivos.size(); ++i)
            if (!objetivos[i].alcanzado)
                fallos += "  <-- FUERA: " + objetivos[i].texto;
        std::printf("%-20s %8.1fM | %8.3fs %8.3fs %6.2f | %8.1fM %8.1fM %6.2f%s%s\n", nombre.substr(0, 20).c_str(),
                    static_cast<double>(fs::file_size(ruta)) / (1 << 20), nuestro, suyo, ratioTiempo, megas,
                    programas[1].megas, ratioMemoria, arranque ? "  (arranque)" : "", conObjetivos ? fallos.c_str() : "");
        if (nombre == nombreObjetos)
            std::printf("%-20s %9s   memoria por objeto: %.0f bytes ((%.1f - %.1f MiB de arranque) / %d objetos)\n", "",
                        "", (megas - megasArranque) * (1 << 20) / gObjetos, megas, megasArranque, gObjetos);
    }
    std::printf("Medianas de %d ejecuciones alternas (%d con el flujo de %d MB, %d con las de menos de 1 MiB), "
                "salidas comprobadas con qpdf --check\n",
                repeticiones, vecesFlujo, gMegasFlujo, rapido ? repeticiones : std::max(repeticiones, gVecesArranque));
    fs::remove_all(carpeta);
    if (!conObjetivos) {
        std::printf("Objetivos: no se comprueban en modo rapido\n");
        return 0;
    }
    std::printf("Objetivos (el de tiempo, sin las de arranque, donde qpdf tarda menos de %.0f veces su arranque):\n",
                kTrabajoMinimo);
    int fuera = 0;
    for (const Objetivo &o : objetivos) {
        fuera += !o.alcanzado;
        std::printf("  %-20s %-52s %s\n", o.archivo.substr(0, 20).c_str(), o.texto.c_str(),
                    o.alcanzado ? "alcanzado" : "NO ALCANZADO");
    }
    std::printf("%d de %zu objetivos alcanzados%s\n", static_cast<int>(objetivos.size()) - fuera, objetivos.size(),
                fuera == 0 ? "" : "; los demas, fuera");
    return fuera == 0 ? 0 : 2;
}
