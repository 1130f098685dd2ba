#pragma once

// Support shared by the benchmarks: one timed run of a child program, the
// median of a series, a fresh work folder and the "--name value" options.

#include <filesystem>
#include <string>
#include <vector>

namespace banco {

struct Medida {
    double segundos = 0; // wall time from the fork to the child's end
    double megas = 0;    // the child's peak resident set, in MiB
    int codigo = -1;     // its exit code; -1 when it did not exit normally
};

// In a child: becomes the program of orden (orden[0] is looked up in PATH
// when it holds no slash); exits with 127 when it cannot.
[[noreturn]] void Reemplazar(const std::vector<std::string> &orden);

// Runs orden to its end. With silenciar its standard output and error go to
// /dev/null; with salida its standard output is kept there instead. Exits
// the benchmark when it cannot fork.
Medida Medir(const std::vector<std::string> &orden, bool silenciar, std::string *salida = nullptr);

// The middle value of the sorted values; with an even count, the mean of
// the two middle ones.
double Mediana(std::vector<double> valores);

// The middle value of the sorted values; with an even count, the upper of
// the two middle ones.
double Central(std::vector<double> valores);

// A new, empty folder prefijo-XXXXXX in base; empty (errno set) when it
// cannot be made.
std::filesystem::path CarpetaNueva(const std::filesystem::path &base, const std::string &prefijo);

// The values after every "nombre" on the command line, in their order;
// options without a value (flags) may stand anywhere among them.
std::vector<const char *> Opciones(int argc, char **argv, const char *nombre);

// The value after the last "nombre", or nullptr when there is none.
const char *Opcion(int argc, char **argv, const char *nombre);

// The same, as a whole number of at least 1, or porDefecto.
int OpcionVeces(int argc, char **argv, const char *nombre, int porDefecto);

} // namespace banco
