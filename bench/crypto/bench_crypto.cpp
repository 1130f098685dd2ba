// bench_crypto: kolibra-cifra against `openssl enc -aes-256-cbc`, both file
// to file on the same 256 MiB file (plus 5 bytes: a partial final block) with
// the same key and IV. Each round runs the programs in turn, in an order that
// rotates from round to round; the table shows median times and the largest
// peak memory of each. The target is at least 0.9 x openssl's speed.
//
// Before timing, the full blocks of our ciphertext are checked against
// openssl's; afterwards every deciphered file must equal the original.
//
// Usage: bench_crypto [--carpeta DIR] [--repeticiones N] [--anterior PROGRAMA]
// --anterior adds another build of kolibra-cifra (an older one, say) to the
// same rounds. The files go to DIR (default: the system's temporary folder,
// on disk, where our durable replace pays for its flush to disk). The peak
// memory of a child is its maximum resident set, which starts from this
// program's own (a few MiB, no Qt) for every program.

#include "Banco.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kTamano = (std::uintmax_t(256) << 20) + 5;
constexpr int kCabecera = 24;
const char *const kFrase = "frase del banc de proves";

[[noreturn]] void abortar(const std::string &motivo)
{
    std::fprintf(stderr, "bench_crypto: %s\n", motivo.c_str());
    std::exit(1);
}

// One run of a child: wall time and peak resident memory.
banco::Medida medir(const std::vector<std::string> &orden)
{
    const banco::Medida m = banco::Medir(orden, false);
    if (m.codigo != 0)
        abortar("failed: " + orden[0] + " " + orden[1]);
    return m;
}

struct Programa {
    std::string nombre;
    std::vector<std::string> cifrar;
    std::vector<std::string> descifrar;
    fs::path cifrado;
    fs::path vuelta;
    std::vector<double> tCifrar;
    std::vector<double> tDescifrar;
    double megas = 0;

    void anotar(std::vector<double> &tiempos, const banco::Medida &m)
    {
        tiempos.push_back(m.segundos);
        megas = std::max(megas, m.megas);
    }
};

Programa nuestro(const std::string &nombre, const std::string &ejecutable, const fs::path &carpeta,
                 const fs::path &plano, const std::string &prefijo)
{
    const fs::path cifrado = carpeta / (prefijo + ".bd");
    const fs::path vuelta = carpeta / (prefijo + ".vuelta");
    return {nombre, {ejecutable, "encrypt", plano, cifrado}, {ejecutable, "decrypt", cifrado, vuelta},
            cifrado, vuelta, {}, {}, 0};
}

Programa openssl(const std::string &claveHex, const std::string &ivHex, const fs::path &carpeta,
                 const fs::path &plano)
{
    const fs::path cifrado = carpeta / "openssl.enc";
    const fs::path vuelta = carpeta / "openssl.vuelta";
    const std::vector<std::string> comun{"openssl", "enc", "-aes-256-cbc", "-K", claveHex, "-iv", ivHex};
    std::vector<std::string> cifrar = comun;
    cifrar.insert(cifrar.end(), {"-in", plano, "-out", cifrado});
    std::vector<std::string> descifrar = comun;
    descifrar.insert(descifrar.end(), {"-d", "-in", cifrado, "-out", vuelta});
    return {"openssl enc -aes-256-cbc", cifrar, descifrar, cifrado, vuelta, {}, {}, 0};
}

void generar(const fs::path &ruta)
{
    std::ofstream f(ruta, std::ios::binary);
    std::mt19937_64 azar(2024);
    std::vector<std::uint64_t> trozo(1 << 17);
    for (std::uintmax_t escrito = 0; escrito < kTamano;) {
        for (std::uint64_t &v : trozo)
            v = azar();
        const std::uintmax_t n = std::min<std::uintmax_t>(trozo.size() * 8, kTamano - escrito);
        f.write(reinterpret_cast<const char *>(trozo.data()), std::streamsize(n));
        escrito += n;
    }
    if (!f)
        abortar("cannot write " + ruta.string());
}

// Whether `a` from byte `desdeA` and `b` from byte `desdeB` hold the same
// `n` bytes, read piece by piece.
bool iguales(const fs::path &a, std::uintmax_t desdeA, const fs::path &b, std::uintmax_t desdeB, std::uintmax_t n)
{
    std::ifstream fa(a, std::ios::binary);
    std::ifstream fb(b, std::ios::binary);
    fa.seekg(std::streamoff(desdeA));
    fb.seekg(std::streamoff(desdeB));
    std::vector<char> ta(1 << 20);
    std::vector<char> tb(1 << 20);
    while (n > 0) {
        const std::streamsize pieza = std::streamsize(std::min<std::uintmax_t>(n, ta.size()));
        fa.read(ta.data(), pieza);
        fb.read(tb.data(), pieza);
        if (!fa || !fb || std::memcmp(ta.data(), tb.data(), size_t(pieza)) != 0)
            return false;
        n -= std::uintmax_t(pieza);
    }
    return true;
}

std::string hex(const unsigned char *bytes, size_t n)
{
    std::string texto;
    char par[3];
    for (size_t i = 0; i < n; ++i) {
        std::snprintf(par, sizeof par, "%02x", bytes[i]);
        texto += par;
    }
    return texto;
}

// Key and IV of one of our enciphered files: SHA-256(salt + passphrase) and
// the 16 bytes after the salt.
std::pair<std::string, std::string> claveEIV(const fs::path &cifrado)
{
    std::array<unsigned char, kCabecera> cabecera{};
    std::ifstream f(cifrado, std::ios::binary);
    if (!f.read(reinterpret_cast<char *>(cabecera.data()), kCabecera))
        abortar("short file " + cifrado.string());
    std::string material(reinterpret_cast<const char *>(cabecera.data()), 8);
    material += kFrase;
    std::array<unsigned char, 32> clave{};
    unsigned int largo = 0;
    if (EVP_Digest(material.data(), material.size(), clave.data(), &largo, EVP_sha256(), nullptr) != 1)
        abortar("SHA-256");
    return {hex(clave.data(), clave.size()), hex(cabecera.data() + 8, 16)};
}

fs::path carpetaDeTrabajo(const std::string &elegida)
{
    const fs::path base = elegida.empty() ? fs::temp_directory_path() : fs::path(elegida);
    const fs::path carpeta = banco::CarpetaNueva(base, "bench-crypto");
    if (carpeta.empty())
        abortar("cannot create a folder in " + base.string());
    return carpeta;
}

} // namespace

int main(int argc, char **argv)
{
    const char *const opcionCarpeta = banco::Opcion(argc, argv, "--carpeta");
    const std::string elegida = opcionCarpeta ? opcionCarpeta : "";
    const int repeticiones = banco::OpcionVeces(argc, argv, "--repeticiones", 5);
    const char *const opcionAnterior = banco::Opcion(argc, argv, "--anterior");
    const std::string anterior = opcionAnterior ? fs::absolute(opcionAnterior).string() : "";
    setenv("KOLIBRA_PASSPHRASE", kFrase, 1);
    const fs::path carpeta = carpetaDeTrabajo(elegida);
    const fs::path plano = carpeta / "plano.bin";
    generar(plano);

    std::vector<Programa> programas{nuestro("kolibra-cifra", KOLIBRA_CIFRA, carpeta, plano, "nuestro")};
    // Our first run, untimed, gives the key and IV that openssl then uses.
    medir(programas[0].cifrar);
    const auto [clave, iv] = claveEIV(programas[0].cifrado);
    programas.push_back(openssl(clave, iv, carpeta, plano));
    medir(programas[1].cifrar);
    const std::uintmax_t completos = kTamano - kTamano % 16;
    if (!iguales(programas[0].cifrado, kCabecera, programas[1].cifrado, 0, completos))
        abortar("our full blocks differ from openssl's");
    if (!anterior.empty())
        programas.push_back(nuestro("kolibra-cifra (--anterior)", anterior, carpeta, plano, "anterior"));

    for (int ronda = 0; ronda < repeticiones; ++ronda) {
        for (size_t i = 0; i < programas.size(); ++i) {
            Programa &p = programas[(i + size_t(ronda)) % programas.size()];
            p.anotar(p.tCifrar, medir(p.cifrar));
        }
        for (size_t i = 0; i < programas.size(); ++i) {
            Programa &p = programas[(i + size_t(ronda)) % programas.size()];
            p.anotar(p.tDescifrar, medir(p.descifrar));
        }
    }
    for (const Programa &p : programas) {
        if (fs::file_size(p.vuelta) != kTamano || !iguales(p.vuelta, 0, plano, 0, kTamano))
            abortar(p.nombre + ": the deciphered file differs from the original");
    }

    const double megas = double(kTamano) / double(1 << 20);
    std::printf("%s: 256 MiB + 5 bytes, file to file, median of %d alternating runs\n", carpeta.c_str(),
                repeticiones);
    std::printf("%-28s %18s %18s %12s\n", "", "encrypt", "decrypt", "peak memory");
    for (const Programa &p : programas) {
        const double c = banco::Central(p.tCifrar);
        const double d = banco::Central(p.tDescifrar);
        std::printf("%-28s %6.3f s %5.0f MB/s %6.3f s %5.0f MB/s %9.1f MB\n", p.nombre.c_str(), c, megas / c, d,
                    megas / d, p.megas);
    }
    const double rCifrar = banco::Central(programas[1].tCifrar) / banco::Central(programas[0].tCifrar);
    const double rDescifrar = banco::Central(programas[1].tDescifrar) / banco::Central(programas[0].tDescifrar);
    std::printf("speed kolibra-cifra / openssl: encrypt %.2f, decrypt %.2f (target >= 0.90): %s\n", rCifrar,
                rDescifrar, std::min(rCifrar, rDescifrar) >= 0.9 ? "met" : "NOT met");
    fs::remove_all(carpeta);
    return 0;
}
