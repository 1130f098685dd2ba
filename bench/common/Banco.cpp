#include "Banco.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace banco {

void Reemplazar(const std::vector<std::string> &orden)
{
    std::vector<char *> argv;
    for (const std::string &argumento : orden)
        argv.push_back(const_cast<char *>(argumento.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
}

Medida Medir(const std::vector<std::string> &orden, bool silenciar, std::string *salida)
{
    int tubo[2] = {-1, -1};
    if (salida && pipe(tubo) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto inicio = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == -1) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        if (silenciar) {
            const int nulo = open("/dev/null", O_WRONLY);
            dup2(nulo, 1);
            dup2(nulo, 2);
        }
        if (salida) {
            dup2(tubo[1], 1);
            close(tubo[0]);
            close(tubo[1]);
        }
        Reemplazar(orden);
    }
    if (salida) {
        // Read to its end before the wait: a child that fills the pipe
        // would otherwise never end.
        close(tubo[1]);
        salida->clear();
        char trozo[512];
        for (ssize_t n; (n = read(tubo[0], trozo, sizeof trozo)) != 0;) {
            if (n > 0)
                salida->append(trozo, static_cast<std::size_t>(n));
            else if (errno != EINTR)
                break;
        }
        close(tubo[0]);
    }
    int estado = 0;
    struct rusage uso {};
    const bool esperado = wait4(pid, &estado, 0, &uso) == pid;
    const std::chrono::duration<double> duracion = std::chrono::steady_clock::now() - inicio;
    return {duracion.count(), static_cast<double>(uso.ru_maxrss) / 1024.0,
            esperado && WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
}

double Mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const std::size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

double Central(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}

std::filesystem::path CarpetaNueva(const std::filesystem::path &base, const std::string &prefijo)
{
    std::string plantilla = (base / (prefijo + "-XXXXXX")).string();
    if (!mkdtemp(plantilla.data()))
        return {};
    return plantilla;
}

std::vector<const char *> Opciones(int argc, char **argv, const char *nombre)
{
    std::vector<const char *> valores;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], nombre) == 0)
            valores.push_back(argv[++i]);
    }
    return valores;
}

const char *Opcion(int argc, char **argv, const char *nombre)
{
    const std::vector<const char *> valores = Opciones(argc, argv, nombre);
    return valores.empty() ? nullptr : valores.back();
}

int OpcionVeces(int argc, char **argv, const char *nombre, int porDefecto)
{
    const char *valor = Opcion(argc, argv, nombre);
    return valor ? std::max(1, std::atoi(valor)) : porDefecto;
}

} // namespace banco
