#include "codbarras/UCodbarras.h"

#include "data/Excepcion.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace code128 {

const std::array<std::string_view, 107> Patrones = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

namespace {

constexpr char16_t UltimoDeA = 95;   // "_"
constexpr char16_t PrimeroDeB = 32;  // blank
constexpr char16_t Ultimo = 127;     // DEL

bool enA(char16_t c) { return c <= UltimoDeA; }
bool enB(char16_t c) { return c >= PrimeroDeB && c <= Ultimo; }
int valorA(char16_t c) { return c < 32 ? c + 64 : c - 32; }
int valorB(char16_t c) { return c - 32; }

} // namespace

std::vector<int> Simbolos(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() > Ultimo)
            throw Excepcion(QStringLiteral("El carácter \"%1\" no se puede representar en Code 128").arg(c));

    std::vector<int> simbolos;
    simbolos.reserve(static_cast<std::size_t>(texto.size()) + 3);
    bool conjuntoA = texto.isEmpty() || enA(texto.front().unicode());
    simbolos.push_back(conjuntoA ? StartA : StartB);
    for (const QChar qc : texto) {
        const char16_t c = qc.unicode();
        if (conjuntoA && !enA(c)) {
            simbolos.push_back(CodeB);
            conjuntoA = false;
        } else if (!conjuntoA && !enB(c)) {
            simbolos.push_back(CodeA);
            conjuntoA = true;
        }
        simbolos.push_back(conjuntoA ? valorA(c) : valorB(c));
    }
    // The start counts with weight 1, as does the first symbol after it.
    long suma = simbolos.front();
    for (std::size_t i = 1; i < simbolos.size(); ++i)
        suma += static_cast<long>(i) * simbolos[i];
    simbolos.push_back(static_cast<int>(suma % 103));
    simbolos.push_back(Stop);
    return simbolos;
}

std::string Modulos(const QString &texto)
{
    std::string modulos;
    for (const int s : Simbolos(texto)) {
        bool barra = true;
        for (const char ancho : Patrones[static_cast<std::size_t>(s)]) {
            modulos.append(static_cast<std::size_t>(ancho - '0'), barra ? '1' : '0');
            barra = !barra;
        }
    }
    return modulos;
}

} // namespace code128

void DibujarCodigoBarras(QImage &imagen, const QString &texto, Simbologia)
{
    if (imagen.isNull())
        return;
    const std::string modulos = code128::Modulos(texto);
    QPainter pintor(&imagen);
    for (std::size_t i = 0; i < modulos.size(); ++i) {
        if (modulos[i] == '1')
            pintor.fillRect(code128::Izquierda + static_cast<int>(i) * code128::Modulo, code128::Arriba,
                            code128::Modulo, code128::Alto, Qt::black);
    }
}

QImage GenerarCodigoBarras(const QString &texto, const QSize &tamanoControl)
{
    QImage imagen(tamanoControl, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    DibujarCodigoBarras(imagen, texto, Simbologia::bcCode128A);
    return imagen;
}

QByteArray CodificarJPEG(const QImage &imagen)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpg");
    escritor.setQuality(90);
    escritor.setOptimizedWrite(false);
    escritor.setProgressiveScanWrite(false);
    // A grey-scale picture would be written with one component.
    if (!escritor.write(imagen.convertToFormat(QImage::Format_RGB32)))
        throw Excepcion(QStringLiteral("No se puede codificar la imagen JPEG: ") + escritor.errorString());
    return bytes;
}
