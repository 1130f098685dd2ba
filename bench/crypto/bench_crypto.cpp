// Measures TCrypto on a 64 MiB buffer and file, and `openssl enc
// -aes-256-cbc` (and -d) on the same file, and prints MB/s and the ratio.
#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr qsizetype kTamano = qsizetype(64) << 20;
constexpr int kRepeticiones = 5;

// Best of a few runs: the least disturbed by the rest of the machine.
double segundos(const std::function<void()> &trabajo)
{
    double mejor = 1e9;
    for (int i = 0; i < kRepeticiones; ++i) {
        QElapsedTimer t;
        t.start();
        trabajo();
        mejor = std::min(mejor, double(t.nsecsElapsed()) / 1e9);
    }
    return mejor;
}

double mbs(double s) { return double(kTamano) / (1024.0 * 1024.0) / s; }

void openssl(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "openssl failed: %s\n", p.readAllStandardError().constData());
        std::exit(1);
    }
}

void escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(ruta));
        std::exit(1);
    }
}

void fila(const char *que, double s) { std::printf("%-40s %8.1f MB/s  (%.3f s)\n", que, mbs(s), s); }

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    QByteArray plano(kTamano, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(plano.data()), kTamano / 4);
    // A partial final block, as real files have.
    plano.chop(5);

    const TCrypto crypto(QByteArrayLiteral("bench-passphrase"));
    QByteArray cifrado;
    const double encMem = segundos([&] { cifrado = crypto.EncriptarStream(plano); });
    QByteArray vuelta;
    const double decMem = segundos([&] { vuelta = crypto.DesencriptarStream(cifrado); });
    if (vuelta != plano) {
        std::fprintf(stderr, "round trip failed\n");
        return 1;
    }

    const QString fPlano = dir.filePath(QStringLiteral("plano.bin"));
    const QString fCifrado = dir.filePath(QStringLiteral("cifrado.bin"));
    const QString fVuelta = dir.filePath(QStringLiteral("vuelta.bin"));
    escribir(fPlano, plano);
    const double encFich = segundos([&] { crypto.EncriptarFichero(fPlano, fCifrado); });
    const double decFich = segundos([&] { crypto.DesencriptarFichero(fCifrado, fVuelta); });

    // The file operations replace their target durably (flush to disk, then
    // rename); openssl does neither, so this share of the gap is by design.
    const QString fEscrito = dir.filePath(QStringLiteral("escrito.bin"));
    const double escritura = segundos([&] { escribirFicheroAtomico(fEscrito, plano); });

    const QString clave = QString::fromLatin1(QByteArray(32, '\x5a').toHex());
    const QString iv = QString::fromLatin1(QByteArray(16, '\x3c').toHex());
    const QStringList comun{QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), clave,
                            QStringLiteral("-iv"), iv};
    const QString fOssl = dir.filePath(QStringLiteral("ossl.bin"));
    const QString fOsslVuelta = dir.filePath(QStringLiteral("ossl-vuelta.bin"));
    const double encOssl = segundos([&] {
        openssl(comun + QStringList{QStringLiteral("-in"), fPlano, QStringLiteral("-out"), fOssl});
    });
    const double decOssl = segundos([&] {
        openssl(comun + QStringList{QStringLiteral("-d"), QStringLiteral("-in"), fOssl, QStringLiteral("-out"), fOsslVuelta});
    });

    std::printf("64 MiB, best of %d runs\n", kRepeticiones);
    fila("TCrypto::EncriptarStream (memory)", encMem);
    fila("TCrypto::DesencriptarStream (memory)", decMem);
    fila("TCrypto::EncriptarFichero (file)", encFich);
    fila("TCrypto::DesencriptarFichero (file)", decFich);
    fila("  of which atomic durable write alone", escritura);
    fila("openssl enc -aes-256-cbc (file)", encOssl);
    fila("openssl enc -aes-256-cbc -d (file)", decOssl);
    std::printf("speed ratio TCrypto/openssl, encrypt: memory %.2f, file %.2f\n", encOssl / encMem, encOssl / encFich);
    std::printf("speed ratio TCrypto/openssl, decrypt: memory %.2f, file %.2f\n", decOssl / decMem, decOssl / decFich);
    return 0;
}
