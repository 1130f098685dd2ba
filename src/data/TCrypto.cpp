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
#include <memory>

namespace {

constexpr int kSal = 8;
constexpr int kIV = 16;
constexpr int kCabecera = kSal + kIV;
constexpr int kBloque = 16;
// Large chunks keep the EVP call overhead out of the profile; a multiple of
// the block size, so chaining carries over unchanged.
constexpr qsizetype kTrozo = qsizetype(1) << 20;

const QString kDanado = QStringLiteral("Fichero cifrado dañado o incompleto");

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
    throw Excepcion(QStringLiteral("Error interno de cifrado"));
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
    for (qsizetype hecho = 0; hecho < n; hecho += kTrozo) {
        const int trozo = int(std::min(kTrozo, n - hecho));
        int escrito = 0;
        if (EVP_CipherUpdate(ctx, u(salida + hecho), &escrito, u(entrada + hecho), trozo) != 1 || escrito != trozo)
            falloCifrado();
    }
}

// Transforms n bytes from `entrada` into `salida`, which are either the same
// buffer or disjoint: full blocks by CBC, then the partial-block rule, which
// in both directions masks with AES encryption of the last ciphertext block.
void transformar(bool cifrar, const Clave &clave, const char *iv, const char *entrada, char *salida, qsizetype n)
{
    const qsizetype completos = n - n % kBloque;
    const qsizetype resto = n - completos;
    std::array<char, kBloque> ultimo{};
    auto guardarUltimo = [&](const char *cifrado) {
        std::copy_n(completos == 0 ? iv : cifrado + completos - kBloque, kBloque, ultimo.data());
    };
    // Deciphering in place overwrites the last ciphertext block: keep it first.
    if (!cifrar && resto > 0)
        guardarUltimo(entrada);
    if (completos > 0) {
        CtxCifrado ctx = nuevoCtx(EVP_aes_256_cbc(), clave, u(iv), cifrar);
        actualizar(ctx.get(), entrada, salida, completos);
    }
    if (resto == 0)
        return;
    if (cifrar)
        guardarUltimo(salida);
    std::array<char, kBloque> mascara{};
    CtxCifrado ecb = nuevoCtx(EVP_aes_256_ecb(), clave, nullptr, true);
    actualizar(ecb.get(), ultimo.data(), mascara.data(), kBloque);
    for (qsizetype i = 0; i < resto; ++i)
        salida[completos + i] = char(entrada[completos + i] ^ mascara[size_t(i)]);
    OPENSSL_cleanse(mascara.data(), mascara.size());
}

void comprobarCabecera(const QByteArray &cifrado)
{
    if (cifrado.size() < kCabecera)
        throw Excepcion(kDanado);
}

void sortearCabecera(char *cabecera)
{
    if (RAND_bytes(u(cabecera), kCabecera) != 1)
        throw Excepcion(QStringLiteral("No se pueden obtener bytes aleatorios para el cifrado"));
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

// The file operations work in the buffer they read into: large files then
// cost one allocation and no extra copy.
bool TCrypto::EncriptarFichero(const QString &origen, const QString &destino) const
{
    QByteArray datos = leerFichero(origen, kCabecera);
    sortearCabecera(datos.data());
    cifrar(datos.constData() + kCabecera, datos);
    escribirFicheroAtomico(destino, datos);
    return true;
}

bool TCrypto::DesencriptarFichero(const QString &origen, const QString &destino) const
{
    QByteArray datos = leerFichero(origen);
    comprobarCabecera(datos);
    descifrar(datos, datos.data() + kCabecera);
    escribirFicheroAtomico(destino, QByteArray::fromRawData(datos.constData() + kCabecera, datos.size() - kCabecera),
                           {}, true);
    return true;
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

QString TCrypto::HashSHA256(const QString &texto)
{
    return HashSHA256(cp1252::codificar(texto));
}

QString TCrypto::HashSHA256(const QByteArray &datos)
{
    return resumen(EVP_sha256(), datos);
}

QString TCrypto::HashMD5(const QByteArray &datos)
{
    const QString hex = resumen(EVP_md5(), datos);
    qsizetype ceros = 0;
    while (ceros < hex.size() && hex.at(ceros) == QLatin1Char('0'))
        ++ceros;
    return hex.mid(ceros);
}
