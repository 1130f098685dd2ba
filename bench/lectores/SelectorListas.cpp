#include "SelectorListas.h"

#include "appform/TFseleccion.h"
#include "listas/UXMLseleccion.h"
#include "platformui/ServicioMensajes.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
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
    };
}

bool EsSuyo(const std::string &tipo)
{
    return tipo == kAbrir || tipo == kOrdenar;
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
        ventana->reject();
    };
    QTimer::singleShot(0, cerrar);
    TFseleccion::Elegir(nullptr, nombre, QString());
    if (!avisos->mensajes().isEmpty()) {
        std::fprintf(stderr, "%s\n", avisos->textos().join(QLatin1Char('\n')).toStdString().c_str());
        return 3;
    }
    return mostrado ? 0 : 1;
}

} // namespace selector
