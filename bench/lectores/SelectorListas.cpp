#include "SelectorListas.h"

#include "Banco.h"
#include "appform/RejillaLista.h"
#include "appform/TFseleccion.h"
#include "data/UCadenas.h"
#include "listas/LimitesListas.h"
#include "listas/UXMLseleccion.h"
#include "platformui/ServicioMensajes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace selector {

namespace {

// form, config, caption, idioma, duplicados, columnas and datos.
constexpr int kMarco = 7;
// A column with all five values: six elements.
constexpr int kColumnaEntera = 6;

QByteArray documento(const QByteArray &columnas, const QByteArray &filas)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><form><config><caption>Llista</caption><idioma>cat</idioma>"
           "<duplicados>N</duplicados><columnas>"
           + columnas + "</columnas></config><datos>" + filas + "</datos></form>";
}

// A column shown, searched and returned, as the real lists have them.
QByteArray columna(const QByteArray &nombre, int ancho)
{
    return "<columna><nombre>" + nombre + "</nombre><tamanyo>" + QByteArray::number(ancho)
           + "</tamanyo><exportacion>S</exportacion><busqueda>S</busqueda><oculto>N</oculto></columna>";
}

QByteArray repetido(const QByteArray &pieza, int veces)
{
    return pieza.repeated(std::max(veces, 0));
}

// `veces` copies of `abre` + a text + `cierra`, each text as long as
// `bytes` in all allows.
QByteArray llenas(const QByteArray &abre, const QByteArray &cierra, int veces, qint64 bytes)
{
    const qint64 texto = bytes / veces - abre.size() - cierra.size();
    return repetido(abre + QByteArray(static_cast<qsizetype>(std::max<qint64>(texto, 0)), 'v') + cierra, veces);
}

// Rows of `columnas` cells, as many as `bytes` allow, each cell the row's
// number in six digits and `relleno` after it: no row repeats the one
// before, so the chooser draws every cell.
int filasEn(int columnas, const QByteArray &relleno, qint64 bytes)
{
    return static_cast<int>(bytes / (13 + columnas * (11 + 6 + relleno.size())));
}

QByteArray filasDe(int columnas, const QByteArray &relleno, qint64 bytes)
{
    QByteArray filas;
    for (int i = 0; i < filasEn(columnas, relleno, bytes); ++i) {
        const QByteArray celda = "<col>" + QByteArray::number(i).rightJustified(6, '0') + relleno + "</col>";
        filas += "<fila>" + celda.repeated(columnas) + "</fila>";
    }
    return filas;
}

// The widest cluster a value may hold: a letter and 30 combining acute
// accents, as many of them as fit in `caracteres`.
QByteArray racimos(qsizetype caracteres)
{
    const QByteArray racimo = "e" + QByteArray("\xcc\x81").repeated(kMaxMarcasSeguidas);
    return racimo.repeated(caracteres / (kMaxMarcasSeguidas + 1));
}

std::string miles(int n)
{
    std::string texto = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(texto.size()) - 3; i > 0; i -= 3)
        texto.insert(static_cast<std::size_t>(i), ".");
    return texto;
}

} // namespace

std::vector<Lista> Listas()
{
    const int elementos = seleccion::kFormato.elementos;
    // What the frame leaves of the size bound, the salt, the IV and the
    // cipher's padding of the enciphered file counted.
    const qint64 bytes = seleccion::kFormato.bytes - 24 - 16 - documento(columna("Codi", 60), {}).size();
    const QByteArray una = columna("Codi", 60);
    const QByteArray dos = una + columna("Nom", 300);
    QByteArray real;
    for (int i = 0; i < 60; ++i)
        real += "<fila><col>" + QByteArray::number(i) + "</col><col>Tecnologia habilitadora " + QByteArray::number(i)
                + "</col></fila>";
    // Columns and rows in equal numbers, the first two columns as the real
    // lists have them: the most cells a list can name.
    const int filasCuadrada = (elementos - kMarco - 2 * kColumnaEntera) / 2;
    const int columnasCuadrada = elementos - kMarco - 2 * kColumnaEntera - filasCuadrada + 2;
    // A shown column (three elements) for every empty row.
    const int visibles = (elementos - kMarco) / 4;
    const QByteArray visible = "<columna><tamanyo>380</tamanyo><oculto>N</oculto></columna>";
    const int filas = elementos - kMarco - kColumnaEntera;
    const int celdas = elementos - kMarco - kColumnaEntera - 1;
    const std::string cuadrada = miles(columnasCuadrada) + " x " + miles(filasCuadrada);

    // Every value at its bound: cells of 444 characters, headings of 64; the
    // same as clusters of 30 combining characters.
    const QByteArray celda(listas::kMaximoCelda - 6, 'v');
    const QByteArray cabecera(listas::kMaximoCabecera, 'v');
    const QByteArray celdaMarcas = racimos(listas::kMaximoCelda - 6);
    const QByteArray dosLlenas = columna(cabecera, 60) + columna(cabecera, 300);
    QByteArray veinticinco;
    QByteArray veinticincoMarcas;
    for (int i = 0; i < 25; ++i) {
        veinticinco += columna(cabecera, 30);
        veinticincoMarcas += columna(racimos(listas::kMaximoCabecera), 30);
    }
    const auto libres = [&](const QByteArray &columnas) {
        return seleccion::kFormato.bytes - 24 - 16 - documento(columnas, {}).size();
    };
    const QByteArray cabeceraEntera = columna(cabecera, 380);
    const int cabeceras = static_cast<int>(libres({}) / cabeceraEntera.size());
    const std::string dosFilas = miles(filasEn(2, celda, libres(dosLlenas)));
    const std::string filas25 = miles(filasEn(25, celda, libres(veinticinco)));
    const std::string filasMarcas = miles(filasEn(25, celdaMarcas, libres(veinticincoMarcas)));
    // Past the bounds, as they stood before there were any.
    const QByteArray megaCabecera(static_cast<qsizetype>(libres({}) - 200), 'v');
    const int marcasMega = static_cast<int>((libres(una) - 40) / 2);
    return {
        {"selector: base, lista sin filas", kAbrir, kBase, documento(una, {})},
        {"selector: real, 60 filas", kAbrir, QStringLiteral("sel_real"), documento(dos, real)},
        {"selector: real, ordenada", kOrdenar, QStringLiteral("sel_real"), {}},
        {"selector: 2.000 x 2.000 vacias", kAbrir, QStringLiteral("sel_2000"),
         documento(repetido("<columna/>", 2000), repetido("<fila/>", 2000))},
        {"selector: " + cuadrada + " vacias", kAbrir, QStringLiteral("sel_cuadrada"),
         documento(dos + repetido("<columna/>", columnasCuadrada - 2), repetido("<fila/>", filasCuadrada))},
        {"selector: " + cuadrada + ", ordenada", kOrdenar, QStringLiteral("sel_cuadrada"), {}},
        {"selector: " + miles(visibles) + " visibles x " + miles(visibles), kAbrir, QStringLiteral("sel_visibles"),
         documento(repetido(visible, visibles), repetido("<fila/>", visibles))},
        {"selector: " + miles(filas) + " filas vacias", kAbrir, QStringLiteral("sel_larga"),
         documento(una, repetido("<fila/>", filas))},
        {"selector: " + miles(filas / 2) + " filas llenas", kAbrir, QStringLiteral("sel_filas"),
         documento(una, llenas("<fila><col>", "</col></fila>", filas / 2, bytes))},
        {"selector: fila de " + miles(celdas) + " celdas llenas", kAbrir, QStringLiteral("sel_ancha"),
         documento(una, "<fila>" + llenas("<col>", "</col>", celdas, bytes - 13) + "</fila>")},
        {"selector: columna de 1.000.000 px", kAbrir, QStringLiteral("sel_enorme"),
         documento(una + columna("Nom", 1000000), real)},
        {"selector: real, 10 teclas", kTeclas, QStringLiteral("sel_real"), {}},
        {"selector: " + dosFilas + " x 2 celdas de 444", kAbrir, QStringLiteral("sel_celdas"),
         documento(dosLlenas, filasDe(2, celda, libres(dosLlenas)))},
        {"selector: las mismas, ordenadas", kOrdenar, QStringLiteral("sel_celdas"), {}},
        {"selector: las mismas, 10 teclas", kTeclas, QStringLiteral("sel_celdas"), {}},
        {"selector: 25 x " + filas25 + " celdas de 444", kAbrir, QStringLiteral("sel_25"),
         documento(veinticinco, filasDe(25, celda, libres(veinticinco)))},
        {"selector: las mismas, 10 teclas", kTeclas, QStringLiteral("sel_25"), {}},
        {"selector: 25 x " + filasMarcas + " de e + 30 marcas", kAbrir, QStringLiteral("sel_marcas"),
         documento(veinticincoMarcas, filasDe(25, celdaMarcas, libres(veinticincoMarcas)))},
        {"selector: las mismas, 10 teclas", kTeclas, QStringLiteral("sel_marcas"), {}},
        {"selector: " + miles(cabeceras) + " cabeceras de 64", kAbrir, QStringLiteral("sel_cabeceras"),
         documento(repetido(cabeceraEntera, cabeceras), {})},
        // Refused now: the chooser says why and shows what came before.
        {"selector: cabecera de 1 MiB", kAbrir, QStringLiteral("sel_mega"),
         documento(columna(megaCabecera, 300), {}), false},
        {"selector: 25 celdas de 40 KB", kAbrir, QStringLiteral("sel_40k"),
         documento(una, filasDe(1, QByteArray(40000, 'v'), 25 * (40000 + 30))), false},
        {"selector: las mismas, 10 teclas", kTeclas, QStringLiteral("sel_40k"), {}, false},
        {"selector: celda de e + " + miles(marcasMega) + " marcas", kAbrir, QStringLiteral("sel_marcas_mega"),
         documento(una, "<fila><col>e" + QByteArray("\xcc\x81").repeated(marcasMega) + "</col></fila>"), false},
    };
}

bool EsSuyo(const std::string &tipo)
{
    return tipo == kAbrir || tipo == kOrdenar || tipo == kTeclas;
}

int Abrir(int argc, char **argv, const std::string &tipo, const QString &nombre)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto guion = std::make_unique<platform::ServicioMensajesGuion>();
    const platform::ServicioMensajesGuion *avisos = guion.get();
    platform::ServicioMensajes::instalar(std::move(guion));

    bool mostrado = false;
    double lenta = 0;
    // Runs in the chooser's modal loop, once the window is there.
    std::function<void()> cerrar = [&] {
        TFseleccion *ventana = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TFseleccion *>(w); v && v->isVisible())
                ventana = v;
        if (!ventana) {
            QTimer::singleShot(10, cerrar);
            return;
        }
        mostrado = true;
        for (int i = 0; i < 200 && !ventana->windowHandle()->isExposed(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        ventana->repaint();
        if (tipo == kOrdenar) {
            ventana->a2()->click();
            ventana->repaint();
        }
        if (tipo == kTeclas) {
            // Down and Page Down in turn, each until what it changed is
            // painted; the slowest counts.
            for (int i = 0; i < 10; ++i) {
                const auto inicio = std::chrono::steady_clock::now();
                QKeyEvent tecla(QEvent::KeyPress, i % 2 == 0 ? Qt::Key_Down : Qt::Key_PageDown, Qt::NoModifier);
                QApplication::sendEvent(ventana->StringGrid1(), &tecla);
                QApplication::processEvents();
                const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
                lenta = std::max(lenta, t);
            }
        }
        ventana->reject();
    };
    QTimer::singleShot(0, cerrar);
    TFseleccion::Elegir(nullptr, nombre, QString());
    if (!avisos->mensajes().isEmpty()) {
        std::fprintf(stderr, "%s\n", avisos->textos().join(QLatin1Char('\n')).toStdString().c_str());
        return 3;
    }
    if (tipo == kTeclas)
        std::printf("%.6f\n", lenta);
    return mostrado ? 0 : 1;
}

} // namespace selector
