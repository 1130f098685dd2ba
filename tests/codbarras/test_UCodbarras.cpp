/*
 * Tests the Code 128 barcode code: the width table, the symbol values chosen for a text (start,
 * set switches, check character, stop), the module string, the drawn picture and its JPEG
 * encoding. A small reader, leerFila, turns one pixel row back into text, so the drawing and JPEG
 * tests can check that what was drawn decodes to the input. An external reader repeats that check
 * when it is installed. Texts outside Code 128 must raise Excepcion.
 */
#include "codbarras/UCodbarras.h"

#include "data/Excepcion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

// Reads a barcode back from one row of a picture: bar and space widths from
// the first dark pixel, symbols through the width table, then the check
// character and the code sets. Empty result with a reason on any fault.
struct Lectura {
    QString texto;
    QString fallo;
    int inicioX = -1;
};

// Takes each run of like pixels as one width in modules, which holds only when a module is one
// pixel wide, as the drawing tests expect; runs start at the first dark pixel, and the white tail
// after the last bar is counted but never read.
Lectura leerFila(const QImage &imagen, int y)
{
    Lectura r;
    std::vector<int> anchos;
    bool oscuro = false;
    for (int x = 0; x < imagen.width(); ++x) {
        // Gray below 128 is a bar; the midpoint threshold lets the JPEG test read bars whose edges
        // compression has softened.
        const bool px = qGray(imagen.pixel(x, y)) < 128;
        if (anchos.empty() && !px)
            continue;
        if (anchos.empty()) {
            r.inicioX = x;
            anchos.push_back(0);
            oscuro = true;
        }
        if (px != oscuro) {
            anchos.push_back(0);
            oscuro = px;
        }
        ++anchos.back();
    }
    // Reverse of the width table, from width string to value; the entries are distinct, as
    // TablaDeAnchosBienFormada checks, so this map is one-to-one.
    std::map<std::string, int> valores;
    for (int v = 0; v < 107; ++v)
        valores[std::string(code128::Patrones[static_cast<std::size_t>(v)])] = v;

    std::vector<int> simbolos;
    std::size_t i = 0;
    while (true) {
        // The stop is tried first on seven widths because it is the one symbol with seven, and the
        // six-width lookup below cannot match it.
        if (i + 7 <= anchos.size()) {
            std::string p;
            for (std::size_t k = i; k < i + 7; ++k)
                p += static_cast<char>('0' + anchos[k]);
            if (p == code128::Patrones[code128::Stop]) {
                simbolos.push_back(code128::Stop);
                break;
            }
        }
        if (i + 6 > anchos.size()) {
            r.fallo = "no stop";
            return r;
        }
        std::string p;
        for (std::size_t k = i; k < i + 6; ++k)
            p += static_cast<char>('0' + anchos[k]);
        const auto it = valores.find(p);
        if (it == valores.end()) {
            r.fallo = QString::fromStdString("unknown pattern " + p);
            return r;
        }
        simbolos.push_back(it->second);
        i += 6;
    }
    // At least start, check and stop must be read; the empty text gives exactly these three,
    // {StartA, 0, Stop}.
    if (simbolos.size() < 3 || (simbolos[0] != code128::StartA && simbolos[0] != code128::StartB)) {
        r.fallo = "no start";
        return r;
    }
    // Check character: the start value plus each data value times its position, modulo 103; for
    // "A", 103 + 1*33 = 136 and 136 % 103 = 33, the symbol read just before the stop.
    long suma = simbolos[0];
    for (std::size_t k = 1; k + 2 < simbolos.size(); ++k)
        suma += static_cast<long>(k) * simbolos[k];
    if (suma % 103 != simbolos[simbolos.size() - 2]) {
        r.fallo = "bad check character";
        return r;
    }
    // Only sets A and B are decoded, and CodeA and CodeB switch between them without adding text;
    // in set A values below 64 map from space onward and higher ones to control characters (65
    // gives 1), while in set B a value is the character minus 32 (65 gives 'a').
    bool a = simbolos[0] == code128::StartA;
    for (std::size_t k = 1; k + 2 < simbolos.size(); ++k) {
        const int v = simbolos[k];
        if (a && v == code128::CodeB)
            a = false;
        else if (!a && v == code128::CodeA)
            a = true;
        else if (a)
            r.texto += QChar(v < 64 ? v + 32 : v - 64);
        else
            r.texto += QChar(v + 32);
    }
    return r;
}

const QString CodigoTipico = QStringLiteral("KLB19-201900000012345");

} // namespace

// Every entry holds widths 1 to 4 summing to 11 modules, or 13 for the stop, and no two are equal,
// which leerFila's reverse map relies on.
TEST(UCodbarras, TablaDeAnchosBienFormada)
{
    std::set<std::string_view> distintos;
    for (std::size_t v = 0; v < code128::Patrones.size(); ++v) {
        const std::string_view p = code128::Patrones[v];
        const bool stop = static_cast<int>(v) == code128::Stop;
        ASSERT_EQ(p.size(), stop ? 7u : 6u) << v;
        int total = 0, barras = 0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const int ancho = p[k] - '0';
            EXPECT_TRUE(ancho >= 1 && ancho <= 4) << v;
            total += ancho;
            if (k % 2 == 0)
                barras += ancho;
        }
        EXPECT_EQ(total, stop ? 13 : 11) << v;
        // Code 128's own parity: the bars of a symbol cover an even number of modules.
        EXPECT_EQ(barras % 2, 0) << v;
        EXPECT_TRUE(distintos.insert(p).second) << v;
    }
}

TEST(UCodbarras, SimbolosConInicioCambiosYControl)
{
    using namespace code128;
    struct Esperado {
        QString texto;
        std::vector<int> simbolos;
    };
    // "A" is value 33 in set A, and its check is 33 too, since 103 + 33 = 136 = 103 + 33; for
    // "PJJ123C", 103 + 48 + 2*42 + 3*42 + 4*17 + 5*18 + 6*19 + 7*35 = 878 = 8*103 + 54.
    const Esperado casos[] = {
        {"A", {StartA, 33, 33, Stop}},
        // 103 + 43 + 2*44 + 3*34 + 4*17 + 5*25 + 6*13 + 7*17 + 8*18 + 9*19 = 1041 = 10*103 + 11
        {"KLB19-123", {StartA, 43, 44, 34, 17, 25, 13, 17, 18, 19, 11, Stop}},
        {"PJJ123C", {StartA, 48, 42, 42, 17, 18, 19, 35, 54, Stop}},
        // Lower case is outside set A: one switch, then set B for the rest.
        // 103 + 43 + 88 + 102 + 68 + 125 + 78 + 7*100 + 8*65 + 9*66 + 10*67 = 3091 = 30*103 + 1
        {"KLB19-abc", {StartA, 43, 44, 34, 17, 25, 13, CodeB, 65, 66, 67, 1, Stop}},
        // Starting outside set A begins in set B.
        {"abc", {StartB, 65, 66, 67, 90, Stop}},
        // A control character is only in set A, "b" only in set B.
        // 104 + 65 + 2*101 + 3*73 + 4*100 + 5*66 = 1320 = 12*103 + 84
        {QStringLiteral("a\tb"), {StartB, 65, CodeA, 73, CodeB, 66, 84, Stop}},
        {"", {StartA, 0, Stop}},
    };
    for (const Esperado &c : casos)
        EXPECT_EQ(Simbolos(c.texto), c.simbolos) << c.texto.toStdString();
}

TEST(UCodbarras, CaracterFueraDeCode128)
{
    // An accented e and the euro sign are outside sets A and B, so both Simbolos and the whole
    // picture generation must throw.
    EXPECT_THROW(code128::Simbolos(QStringLiteral("KLB19-\u00e9")), Excepcion);
    EXPECT_THROW(GenerarCodigoBarras(QStringLiteral("\u20ac"), TamanoCodigoBarrasImpresion), Excepcion);
}

TEST(UCodbarras, ModulosDeUnCaracter)
{
    // In the module string '1' is a dark module and '0' a light one; the four symbols of 11, 11,
    // 11 and 13 give 46 modules.
    EXPECT_EQ(code128::Modulos("A"), "11010000100"     // start A
                                     "10100011000"     // "A"
                                     "10100011000"     // check 33
                                     "1100011101011"); // stop
    // Start, 21 characters and the check of 11 modules each, stop of 13.
    EXPECT_EQ(code128::Modulos(CodigoTipico).size(), 266u);
}

TEST(UCodbarras, DibujoEnLaImagenYLecturaDeVuelta)
{
    // Both sizes must place the bars the same way: rows 1 to 30, starting at column 1, one pixel
    // per module, everything else white.
    for (const QSize tamano : {TamanoCodigoBarrasImpresion, TamanoCodigoBarrasFormulario}) {
        for (const QString &texto : {CodigoTipico, QStringLiteral("KLB19-abc"), QStringLiteral("a\tb z~{}")}) {
            const QImage imagen = GenerarCodigoBarras(texto, tamano);
            ASSERT_EQ(imagen.size(), tamano);
            const std::string modulos = code128::Modulos(texto);
            for (int y = 0; y < imagen.height(); ++y) {
                const bool conBarras = y >= 1 && y <= 30;
                for (int x = 0; x < imagen.width(); ++x) {
                    // Column x shows module x - 1, leaving column 0 as a white margin; for
                    // CodigoTipico, modules 0 to 265 land on columns 1 to 266.
                    const int m = x - 1;
                    const bool barra = conBarras && m >= 0 && m < static_cast<int>(modulos.size()) &&
                                       modulos[static_cast<std::size_t>(m)] == '1';
                    ASSERT_EQ(imagen.pixel(x, y), barra ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                        << texto.toStdString() << " x=" << x << " y=" << y;
                }
            }
            // The first, a middle and the last bar row must each decode to the input, starting at
            // column 1.
            for (const int y : {1, 15, 30}) {
                const Lectura l = leerFila(imagen, y);
                EXPECT_EQ(l.fallo, QString()) << texto.toStdString();
                EXPECT_EQ(l.texto, texto);
                EXPECT_EQ(l.inicioX, 1);
            }
        }
    }
}

TEST(UCodbarras, DibujarConservaLoQueQuedaFuera)
{
    QImage imagen(40, 40, QImage::Format_RGB32);
    imagen.fill(Qt::red);
    // "A" takes columns 1 to 46 on a picture 40 wide, so its end falls past the edge.
    DibujarCodigoBarras(imagen, "A");
    // Column 0 and row 31 lie outside the bar area and keep the red fill, while (1, 1) is the
    // first module of the start, a bar.
    EXPECT_EQ(imagen.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(imagen.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(imagen.pixel(1, 31), qRgb(255, 0, 0));
    // Modules beyond the right edge are cut, the picture keeps its size.
    EXPECT_EQ(imagen.size(), QSize(40, 40));

    // A null picture is left null rather than drawn into or resized.
    QImage vacia;
    DibujarCodigoBarras(vacia, "A");
    EXPECT_TRUE(vacia.isNull());
}

TEST(UCodbarras, JPEGEnColorBaselineQueSeLee)
{
    const QByteArray jpeg = CodificarJPEG(GenerarCodigoBarras(CodigoTipico, TamanoCodigoBarrasImpresion));
    ASSERT_GT(jpeg.size(), 4);
    // A JPEG file begins with FF D8 and ends with FF D9.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[jpeg.size() - 2]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[jpeg.size() - 1]), 0xD9);
    // Baseline frame header: FF C0, length, precision, height, width, components.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    // No progressive frame marker may appear, only the baseline one found above.
    EXPECT_EQ(jpeg.indexOf(QByteArray("\xFF\xC2", 2)), -1);
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(jpeg[sof + i]); };
    // Offsets from the FF C0 marker: bytes 5 and 6 are the height, 7 and 8 the width, 9 the
    // component count. With the size check below, the print size must be 300 wide and 37 high, and
    // 3 components means colour rather than grayscale.
    EXPECT_EQ(byte(5) * 256 + byte(6), 37);
    EXPECT_EQ(byte(7) * 256 + byte(8), 300);
    EXPECT_EQ(byte(9), 3);

    const QImage leida = QImage::fromData(jpeg, "JPG");
    ASSERT_EQ(leida.size(), TamanoCodigoBarrasImpresion);
    // Row 15 lies inside the bars; reading it after lossy compression relies on the gray threshold
    // in leerFila.
    const Lectura l = leerFila(leida, 15);
    EXPECT_EQ(l.fallo, QString());
    EXPECT_EQ(l.texto, CodigoTipico);
}

// A reader of our own proves little about the width table; zbarimg, when
// installed, reads the JPEG as a scanner would.
TEST(UCodbarras, LectorExternoLeeElJPEG)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    if (zbarimg.isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &texto : {CodigoTipico, QStringLiteral("KLB19-abc")}) {
        // One path serves every text; opening WriteOnly replaces the previous JPEG.
        const QString ruta = QDir(dir.path()).filePath("codigobarras.jpg");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CodificarJPEG(GenerarCodigoBarras(texto, TamanoCodigoBarrasImpresion)));
        f.close();
        QProcess p;
        // All zbar symbologies are disabled and then Code 128 alone is enabled, so only a Code 128
        // read can print the text; --raw prints the data without a symbology prefix.
        p.start(zbarimg, {"--raw", "-q", "-Sdisable", "-Scode128.enable", ruta});
        // A 30-second limit keeps a stuck reader from hanging the run.
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        // Trimmed so that a trailing line end in the output does not count.
        EXPECT_EQ(QString::fromLatin1(p.readAllStandardOutput()).trimmed(), texto);
    }
}
