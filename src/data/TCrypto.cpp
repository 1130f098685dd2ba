#include "data/TCrypto.h"

#include "data/ClaveCifrado.h"
#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int kSal = 8;
constexpr int kIV = 16;
constexpr int kCabecera = kSal + kIV;
constexpr int kBloque = 16;
// EVP takes an int length: long buffers go through it in pieces.
constexpr qsizetype kMaxLlamada = qsizetype(1) << 20;
// Files go through the cipher in pieces of this size, a multiple of the block
// size: the memory used stays the same whatever the file's size, and pieces
// from 64 KiB to 1 MiB measure alike (bench_crypto).
constexpr qsizetype kTrozoFichero = qsizetype(256) << 10;

Excepcion danado()
{
    return Excepcion(QStringLiteral("El fitxer xifrat està malmès o incomplet."),
                     QStringLiteral("El fichero cifrado está dañado o incompleto."));
}

// Key material that wipes itself whatever way the operation ends.
struct Clave {
    std::array<unsigned char, 32> bytes{};
    ~Clave() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

struct LiberarCtx {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};
using CtxCifrado = std::unique_ptr<EVP_CIPHER_CTX, LiberarCtx>;
using CtxDigest = std::unique_ptr<EVP_MD_CTX, LiberarCtx>;

[[noreturn]] void falloCifrado()
{
    throw Excepcion(QStringLiteral("Error intern de xifratge."), QStringLiteral("Error interno de cifrado."));
}

const unsigned char *u(const char *p) { return reinterpret_cast<const unsigned char *>(p); }
unsigned char *u(char *p) { return reinterpret_cast<unsigned char *>(p); }

void derivarClave(const char *sal, const QByteArray &frase, Clave &clave)
{
    CtxDigest ctx(EVP_MD_CTX_new());
    unsigned int largo = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1
        || EVP_DigestUpdate(ctx.get(), sal, kSal) != 1
        || EVP_DigestUpdate(ctx.get(), frase.constData(), size_t(frase.size())) != 1
        || EVP_DigestFinal_ex(ctx.get(), clave.bytes.data(), &largo) != 1 || largo != clave.bytes.size())
        falloCifrado();
}

CtxCifrado nuevoCtx(const EVP_CIPHER *cifra, const Clave &clave, const unsigned char *iv, bool cifrar)
{
    CtxCifrado ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cifra, nullptr, clave.bytes.data(), iv, cifrar ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        falloCifrado();
    return ctx;
}

void actualizar(EVP_CIPHER_CTX *ctx, const char *entrada, char *salida, qsizetype n)
{
    for (qsizetype hecho = 0; hecho < n; hecho += kMaxLlamada) {
        const int trozo = int(std::min(kMaxLlamada, n - hecho));
        int escrito = 0;
        if (EVP_CipherUpdate(ctx, u(salida + hecho), &escrito, u(entrada + hecho), trozo) != 1 || escrito != trozo)
            falloCifrado();
    }
}

void comprobarCabecera(const QByteArray &cifrado)
{
    if (cifrado.size() < kCabecera)
        throw danado();
}

void sortearCabecera(char *cabecera)
{
    if (RAND_bytes(u(cabecera), kCabecera) != 1)
        throw Excepcion(QStringLiteral("No s'han pogut obtenir bytes aleatoris per xifrar."),
                        QStringLiteral("No se pueden obtener bytes aleatorios para el cifrado."));
}

// The cipher over a sequence of calls, so that a file can go through it piece
// by piece with the same result as in one piece: full blocks by CBC in any
// number of steps, then at most one final partial block, which in both
// directions is masked with AES-Encrypt(last ciphertext block, or the IV).
// Input and output of a step are either the same buffer or disjoint.
class CadenaCbc {
public:
    CadenaCbc(bool cifrar, const Clave &clave, const char *iv)
        : cifrar_(cifrar), clave_(clave), ctx_(nuevoCtx(EVP_aes_256_cbc(), clave, u(iv), cifrar))
    {
        std::copy_n(iv, kBloque, ultimo_.data());
    }
    ~CadenaCbc() { OPENSSL_cleanse(ultimo_.data(), ultimo_.size()); }
    CadenaCbc(const CadenaCbc &) = delete;
    CadenaCbc &operator=(const CadenaCbc &) = delete;

    // `n` is a multiple of the block size.
    void bloques(const char *entrada, char *salida, qsizetype n)
    {
        if (n == 0)
            return;
        // Deciphering in place overwrites the last ciphertext block: keep it first.
        std::array<char, kBloque> cifrado{};
        if (!cifrar_)
            std::copy_n(entrada + n - kBloque, kBloque, cifrado.data());
        actualizar(ctx_.get(), entrada, salida, n);
        std::copy_n(cifrar_ ? salida + n - kBloque : cifrado.data(), kBloque, ultimo_.data());
    }

    // The last `r` bytes, fewer than a block.
    void cola(const char *entrada, char *salida, qsizetype r) const
    {
        if (r == 0)
            return;
        std::array<char, kBloque> mascara{};
        CtxCifrado ecb = nuevoCtx(EVP_aes_256_ecb(), clave_, nullptr, true);
        actualizar(ecb.get(), ultimo_.data(), mascara.data(), kBloque);
        for (qsizetype i = 0; i < r; ++i)
            salida[i] = char(entrada[i] ^ mascara[size_t(i)]);
        OPENSSL_cleanse(mascara.data(), mascara.size());
    }

private:
    bool cifrar_;
    const Clave &clave_;
    CtxCifrado ctx_;
    std::array<char, kBloque> ultimo_{};
};

void transformar(bool cifrar, const Clave &clave, const char *iv, const char *entrada, char *salida, qsizetype n)
{
    const qsizetype completos = n - n % kBloque;
    CadenaCbc cadena(cifrar, clave, iv);
    cadena.bloques(entrada, salida, completos);
    cadena.cola(entrada + completos, salida + completos, n - completos);
}

// A piece of a file in memory, wiped afterwards: it holds plain text in
// either direction.
struct Trozo {
    std::unique_ptr<char[]> datos{new char[size_t(kTrozoFichero)]};
    ~Trozo() { OPENSSL_cleanse(datos.get(), size_t(kTrozoFichero)); }
};

// Enciphers or deciphers `origen` into `destino` one piece at a time, so that
// the memory used does not depend on the file's size.
void transformarFichero(bool cifrar, const QByteArray &frase, const QString &origen, const QString &destino)
{
    LectorFichero lector(origen);
    std::array<char, kCabecera> cabecera{};
    if (cifrar)
        sortearCabecera(cabecera.data());
    else if (lector.leer(cabecera.data(), kCabecera) < kCabecera)
        throw danado();
    Clave clave;
    derivarClave(cabecera.data(), frase, clave);
    CadenaCbc cadena(cifrar, clave, cabecera.data() + kSal);

    EscritorAtomico escritor(destino);
    if (cifrar)
        escritor.escribir(cabecera.data(), kCabecera);
    Trozo trozo;
    char *datos = trozo.datos.get();
    for (;;) {
        const qsizetype n = lector.leer(datos, kTrozoFichero);
        const qsizetype completos = n - n % kBloque;
        cadena.bloques(datos, datos, completos);
        const bool ultimo = n < kTrozoFichero;
        if (ultimo)
            cadena.cola(datos + completos, datos + completos, n - completos);
        escritor.escribir(datos, n);
        if (ultimo)
            break;
    }
    escritor.confirmar();
}

QString hexMayusculas(const unsigned char *bytes, unsigned int n)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), int(n)).toHex().toUpper());
}

QString resumen(const EVP_MD *algoritmo, const QByteArray &datos)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int largo = 0;
    if (EVP_Digest(datos.constData(), size_t(datos.size()), md.data(), &largo, algoritmo, nullptr) != 1)
        return {};
    return hexMayusculas(md.data(), largo);
}

// The digest of what `alimentar` hands to the function it is given, piece
// by piece.
QString resumenPorPiezas(const EVP_MD *algoritmo,
                         const std::function<void(const std::function<void(const char *, qsizetype)> &)> &alimentar)
{
    CtxDigest ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), algoritmo, nullptr) != 1)
        falloCifrado();
    alimentar([&ctx](const char *datos, qsizetype n) {
        if (EVP_DigestUpdate(ctx.get(), datos, size_t(n)) != 1)
            falloCifrado();
    });
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int largo = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md.data(), &largo) != 1)
        falloCifrado();
    return hexMayusculas(md.data(), largo);
}

QString resumenFichero(const EVP_MD *algoritmo, const QString &ruta)
{
    LectorFichero lector(ruta);
    return resumenPorPiezas(algoritmo, [&lector](const auto &anadir) {
        Trozo trozo;
        for (qsizetype n = kTrozoFichero; n == kTrozoFichero;) {
            n = lector.leer(trozo.datos.get(), kTrozoFichero);
            anadir(trozo.datos.get(), n);
        }
    });
}

QString sinCerosIniciales(const QString &hex)
{
    qsizetype ceros = 0;
    while (ceros < hex.size() && hex.at(ceros) == QLatin1Char('0'))
        ++ceros;
    return hex.mid(ceros);
}

} // namespace

TCrypto::TCrypto()
    : frase_(ClaveCifrado::frase())
{
}

TCrypto::TCrypto(QByteArray frase)
    : frase_(std::move(frase))
{
}

QByteArray TCrypto::EncriptarStream(const QByteArray &plano) const
{
    QByteArray cifrado(kCabecera + plano.size(), Qt::Uninitialized);
    sortearCabecera(cifrado.data());
    cifrar(plano.constData(), cifrado);
    return cifrado;
}

QByteArray TCrypto::encriptarCon(const QByteArray &plano, const QByteArray &sal, const QByteArray &iv) const
{
    if (sal.size() != kSal || iv.size() != kIV)
        falloCifrado();
    QByteArray cifrado(kCabecera + plano.size(), Qt::Uninitialized);
    std::copy_n(sal.constData(), kSal, cifrado.data());
    std::copy_n(iv.constData(), kIV, cifrado.data() + kSal);
    cifrar(plano.constData(), cifrado);
    return cifrado;
}

void TCrypto::cifrar(const char *plano, QByteArray &cifrado) const
{
    char *salida = cifrado.data();
    Clave clave;
    derivarClave(salida, frase_, clave);
    transformar(true, clave, salida + kSal, plano, salida + kCabecera, cifrado.size() - kCabecera);
}

void TCrypto::descifrar(const QByteArray &cifrado, char *plano) const
{
    const char *entrada = cifrado.constData();
    Clave clave;
    derivarClave(entrada, frase_, clave);
    transformar(false, clave, entrada + kSal, entrada + kCabecera, plano, cifrado.size() - kCabecera);
}

QByteArray TCrypto::DesencriptarStream(const QByteArray &cifrado) const
{
    comprobarCabecera(cifrado);
    QByteArray plano(cifrado.size() - kCabecera, Qt::Uninitialized);
    descifrar(cifrado, plano.data());
    return plano;
}

void TCrypto::EncriptarFichero(const QString &origen, const QString &destino) const
{
    transformarFichero(true, frase_, origen, destino);
}

void TCrypto::DesencriptarFichero(const QString &origen, const QString &destino) const
{
    transformarFichero(false, frase_, origen, destino);
}

std::optional<QByteArray> TCrypto::EncriptarStreamRelleno(QByteArray &plano) const
{
    try {
        const int k = kBloque - int(plano.size() % kBloque);
        plano.append(k, char(k));
        return EncriptarStream(plano);
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QByteArray> TCrypto::DesencriptarStreamRelleno(const QByteArray &cifrado) const
{
    try {
        QByteArray plano = DesencriptarStream(cifrado);
        if (plano.isEmpty())
            return plano;
        const int k = static_cast<unsigned char>(plano.back());
        if (k < 1 || k > kBloque)
            return plano;
        // Padding longer than the data cannot come from the padded encryption.
        if (k > plano.size())
            return std::nullopt;
        plano.chop(k);
        return plano;
    } catch (...) {
        return std::nullopt;
    }
}

void TCrypto::Preparar()
{
    // A fetched algorithm stays in the library's store: the first file
    // read then finds it there.
    for (const char *cifra : {"AES-256-CBC", "AES-256-ECB"})
        EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, cifra, nullptr));
    for (const char *resumen : {"SHA256", "MD5"})
        EVP_MD_free(EVP_MD_fetch(nullptr, resumen, nullptr));
}

QString TCrypto::HashSHA256(const QString &texto)
{
    return HashSHA256(cp1252::codificar(texto));
}

QString TCrypto::HashSHA256(const QByteArray &datos)
{
    return resumen(EVP_sha256(), datos);
}

QString TCrypto::HashSHA256(const Piezas &texto)
{
    return resumenPorPiezas(EVP_sha256(), [&texto](const auto &anadir) {
        texto([&anadir](const QString &pieza) {
            const QByteArray bytes = cp1252::codificar(pieza);
            anadir(bytes.constData(), bytes.size());
        });
    });
}

QString TCrypto::HashMD5(const QByteArray &datos)
{
    return sinCerosIniciales(resumen(EVP_md5(), datos));
}

QString TCrypto::HashSHA256Fichero(const QString &ruta)
{
    return resumenFichero(EVP_sha256(), ruta);
}

QString TCrypto::HashMD5Fichero(const QString &ruta)
{
    return sinCerosIniciales(resumenFichero(EVP_md5(), ruta));
}
