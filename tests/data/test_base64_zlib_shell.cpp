#include "data/DIMime.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/UUtilB64.h"
#include "data/UUtilShell.h"
#include "AyudaPruebas.h"
#include "RegistroAvisos.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string s(const QString &texto)
{
    return texto.toStdString();
}

std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

QByteArray aleatorios(qsizetype n, quint32 semilla)
{
    QRandomGenerator gen(semilla);
    QByteArray datos(n, Qt::Uninitialized);
    for (char &c : datos)
        c = static_cast<char>(gen.bounded(256));
    return datos;
}

QByteArray todosLosBytes()
{
    QByteArray datos;
    for (int i = 0; i < 256; ++i)
        datos.append(static_cast<char>(i));
    return datos;
}

const std::string kPrefijoZlib = "Error al descomprimir cadena ZLIB:";

// ---- Base64 --------------------------------------------------------------------------

TEST(DIMimeTest, EncodesBothAlphabets)
{
    struct Caso { QByteArray datos; const char *estandar; const char *alternativo; };
    const std::vector<Caso> casos{
        // RFC 4648, section 10
        {"", "", ""},
        {"f", "Zg==", "Zg.."},
        {"fo", "Zm8=", "Zm8."},
        {"foo", "Zm9v", "Zm9v"},
        {"foob", "Zm9vYg==", "Zm9vYg.."},
        {"fooba", "Zm9vYmE=", "Zm9vYmE."},
        {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
        // the alphabets differ only in values 62 and 63 and the padding
        {"abc", "YWJj", "YWJj"},
        {"a", "YQ==", "YQ.."},
        {QByteArray::fromHex("fbff"), "+/8=", "-*8."},
        {QByteArray::fromHex("fbefbe"), "++++", "----"},
        {QByteArray::fromHex("ffffff"), "////", "****"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(hex(c.datos));
        EXPECT_EQ(s(CodificarBase64(c.datos)), c.estandar);
        EXPECT_EQ(s(CodificarBase64Alt(c.datos)), c.alternativo);
        EXPECT_EQ(hex(DecodificarBase64(c.estandar)), hex(c.datos));
    }

    for (qsizetype n : {255, 256, 257, 4096}) {
        SCOPED_TRACE(n);
        const QByteArray datos = n == 256 ? todosLosBytes() : aleatorios(n, 7);
        const QString texto = CodificarBase64(datos);
        EXPECT_EQ(texto.size(), 4 * ((n + 2) / 3));
        EXPECT_EQ(s(texto), datos.toBase64().toStdString());
        EXPECT_EQ(DecodificarBase64(texto), datos);
        QString alternativo = texto;
        alternativo.replace('+', '-').replace('/', '*').replace('=', '.');
        EXPECT_EQ(s(CodificarBase64Alt(datos)), s(alternativo));
    }
}

TEST(DIMimeTest, DecoderSkipsUnknownCharactersAndReadsUnpaddedTails)
{
    struct Caso { QString texto; QByteArray datos; };
    const std::vector<Caso> casos{
        {"Zm9v\r\nYmFy", "foobar"},
        {" Z m 9 v\t", "foo"},
        {"Zm9vYg", "foob"},  // two left over: one byte
        {"Zm9vYmE", "fooba"}, // three left over: two bytes
        {"Zm9vY", "foo"},    // one left over: nothing
        {"Z", ""},
        {"", ""},
        {"====", ""},
        {"Zm-9*v..", "foo"}, // the second alphabet's extra characters are skipped
        {QString::fromUtf8("Zm\u00e99\u20acv"), "foo"},
        {"Zg==Zg==", QByteArray::fromHex("660660")}, // padding inside is skipped, not an end
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.texto));
        EXPECT_EQ(hex(DecodificarBase64(c.texto)), hex(c.datos));
    }
}

// ---- memory streams ------------------------------------------------------------------

TEST(UUtilB64Test, StreamsAreRewoundAndReplacedWhole)
{
    QBuffer stream;
    CadenaAStream(stream, "contenido largo anterior");
    CadenaAStream(stream, "nuevo");
    EXPECT_EQ(stream.pos(), 0);
    EXPECT_EQ(stream.size(), 5);

    stream.seek(3);
    EXPECT_EQ(StreamACadena(stream), QByteArray("nuevo"));
    EXPECT_EQ(stream.pos(), 0);

    CadenaAStream(stream, QByteArray::fromHex("fbff"));
    stream.seek(1);
    EXPECT_EQ(s(StreamABase64(stream)), "+/8=");
    EXPECT_EQ(s(StreamABase64Alt(stream)), "-*8.");
    EXPECT_EQ(s(CadenaABase64(QByteArray::fromHex("fbff"))), "+/8=");

    QBuffer destino;
    destino.setData("resto que desaparece");
    Base64AStream("Zm9v\nYmFy", destino);
    EXPECT_EQ(destino.pos(), 0);
    EXPECT_EQ(destino.readAll(), QByteArray("foobar"));
}

TEST(UUtilB64Test, ComprimirStreamBase64TakesTheStreamFromItsPosition)
{
    QBuffer stream;
    CadenaAStream(stream, "CABECERA|datos del paquete");
    stream.seek(9);
    EXPECT_EQ(DescomprimirBase64(ComprimirStreamBase64(stream)), QByteArray("datos del paquete"));
}

// ---- zlib ----------------------------------------------------------------------------

TEST(UUtilB64Test, CompressionRoundTrips)
{
    const std::vector<QByteArray> casos{
        "",
        "a",
        QByteArray(100000, 'x'),
        aleatorios(100000, 42),
        QByteArray(8 * 1024 * 1024, '\0'), // inflates far beyond its first buffer
    };
    for (const auto &datos : casos) {
        SCOPED_TRACE(datos.size());
        const QByteArray comprimido = ComprimirCadena(datos);
        ASSERT_GE(comprimido.size(), 2);
        // zlib header of deflate at the default level
        EXPECT_EQ(hex(comprimido.left(2)), "78 9c");
        const QString texto = ComprimirBase64(datos);
        EXPECT_EQ(s(texto), s(CodificarBase64(comprimido)));
        EXPECT_EQ(DescomprimirBase64(texto), datos);
    }
}

// Runs a Python snippet with bytes on its standard input; empty optional when
// Python is not there.
std::optional<QByteArray> python(const QString &codigo, const QByteArray &entrada)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), codigo});
    if (!p.waitForStarted())
        return std::nullopt;
    p.write(entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

TEST(UUtilB64Test, CompressedDataIsPythonsZlibFormat)
{
    const QByteArray datos = aleatorios(50000, 3) + QByteArray(50000, 'k');
    const auto leidoPorPython = python(
        "import sys,zlib; sys.stdout.buffer.write(zlib.decompress(sys.stdin.buffer.read()))",
        ComprimirCadena(datos));
    if (!leidoPorPython)
        GTEST_SKIP() << "python3 is not available";
    EXPECT_EQ(*leidoPorPython, datos);

    for (int nivel : {-1, 1, 9}) {
        SCOPED_TRACE(nivel);
        const auto dePython = python(
            QStringLiteral("import sys,zlib; sys.stdout.buffer.write(zlib.compress(sys.stdin.buffer.read(), %1))")
                .arg(nivel),
            datos);
        ASSERT_TRUE(dePython);
        EXPECT_EQ(DescomprimirBase64(CodificarBase64(*dePython)), datos);
    }
}

TEST(UUtilB64Test, DescomprimirBase64RejectsWhatIsNotZlibData)
{
    const QByteArray bueno = ComprimirCadena(QByteArray(1000, 'z') + "fin");
    QByteArray sumaMala = bueno;
    sumaMala[sumaMala.size() - 1] = static_cast<char>(sumaMala.back() ^ 1);

    struct Caso { const char *nombre; QString texto; std::string motivo; };
    const std::vector<Caso> casos{
        {"plain text", CodificarBase64("esto no es zlib"), "incorrect header check"},
        {"empty", "", ""},
        {"cut short", CodificarBase64(bueno.left(bueno.size() / 2)), ""},
        {"without its check", CodificarBase64(bueno.chopped(4)), ""},
        {"bad check", CodificarBase64(sumaMala), "incorrect data check"},
        {"gzip", "H4sIAAAAAAAAA0vLzwcAIWVzjAMAAAA=", "incorrect header check"},
        {"raw deflate", CodificarBase64(bueno.mid(2)), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string mensaje = mensajeDe([&] { DescomprimirBase64(c.texto); });
        EXPECT_EQ(mensaje.rfind(kPrefijoZlib, 0), 0u) << mensaje;
        EXPECT_GT(mensaje.size(), kPrefijoZlib.size()) << "zlib's reason follows the prefix";
        if (!c.motivo.empty()) {
            EXPECT_EQ(mensaje, kPrefijoZlib + c.motivo);
        }
    }
}

TEST(UUtilB64Test, InflatingStopsAtTheLimit)
{
    const qint64 tamano = 4 * 1024 * 1024;
    const QByteArray bomba = ComprimirCadena(QByteArray(tamano, '\0'));
    EXPECT_EQ(detalle::descomprimirZlib(bomba, tamano).size(), tamano);
    for (qint64 limite : {tamano - 1, qint64(1024 * 1024), qint64(1)}) {
        SCOPED_TRACE(limite);
        const std::string mensaje = mensajeDe([&] { detalle::descomprimirZlib(bomba, limite); });
        EXPECT_EQ(mensaje.rfind(kPrefijoZlib, 0), 0u) << mensaje;
    }
    EXPECT_EQ(kLimiteDescompresion, qint64(1) << 30);
}

// ---- files ---------------------------------------------------------------------------

TEST(UUtilShellTest, LeerFicheroReadsEveryByteOrNamesThePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ruta = dir.filePath("datos.bin");
    const QByteArray datos = todosLosBytes() + QByteArray("\0\r\n\x1a", 4) + todosLosBytes();
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    }
    EXPECT_EQ(leerFichero(ruta), datos);
    EXPECT_EQ(DescomprimirBase64(ComprimirFicheroBase64(ruta)), datos);

    for (const QString &mala : {dir.filePath("no-existe.txt"), dir.path()}) {
        SCOPED_TRACE(s(mala));
        EXPECT_NE(mensajeDe([&] { leerFichero(mala); }).find(s(mala)), std::string::npos);
        RegistroAvisos registro;
        EXPECT_EQ(mensajeDe([&] { ComprimirFicheroBase64(mala); }), "Error leyendo archivo: " + s(mala));
        // The general text keeps the reader's own reason in the log.
        ASSERT_EQ(registro.lineas.size(), 1);
        EXPECT_TRUE(registro.lineas[0].startsWith(QStringLiteral("Error leyendo archivo: ") + mala
                                                  + QStringLiteral(" Causa: ") + textoExcepcion([&] { leerFichero(mala); })));
    }
}

// ---- program runs --------------------------------------------------------------------

TEST(UUtilShellTest, EjecutarYEsperarFailsWhenTheProgramCannotStart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso { QString programa, carpeta; };
    const std::vector<Caso> casos{
        {"/no/existe/programa", ""},
        {"programa-que-no-existe-en-el-path", ""},
        {dir.path(), ""}, // a folder is not a program
        {"/bin/true", dir.filePath("carpeta-que-no-existe")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(s(c.programa + " in " + c.carpeta));
        EXPECT_EQ(mensajeDe([&] { EjecutarYEsperar(nullptr, c.programa, {}, kVentanaOculta, c.carpeta); }),
                  "Error ejecutando comando.");
    }
}

TEST(UUtilShellTest, EjecutarYEsperarWaitsWithTheEventLoopRunning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    bool temporizador = false;
    QTimer::singleShot(50, [&] { temporizador = true; });

    QElapsedTimer reloj;
    reloj.start();
    // "marca" is relative: it lands in the working folder.
    EjecutarYEsperar(nullptr, "/bin/sh", {"-c", "sleep 0.3; touch marca"}, kVentanaOculta, dir.path());

    EXPECT_GE(reloj.elapsed(), 280);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("marca"))) << "returned before the program ended";
    EXPECT_TRUE(temporizador) << "the event loop did not run during the wait";
}

TEST(UUtilShellTest, EjecutarYEsperarPassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString argumento = "a b; touch inyectado \"$(touch inyectado2)\" 'c' *";
    EjecutarYEsperar(nullptr, "/bin/sh", {"-c", "printf '%s' \"$1\" > salida", "sh", argumento},
                     kVentanaOculta, dir.path());
    EXPECT_EQ(s(QString::fromUtf8(leerFichero(dir.filePath("salida")))), s(argumento));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("inyectado")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("inyectado2")));

    // The exit code is not looked at, and a normal window changes nothing here.
    EjecutarYEsperar(nullptr, "/bin/sh", {"-c", "exit 3"}, kVentanaNormal, dir.path());
}

} // namespace
