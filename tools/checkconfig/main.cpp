// CheckConfig: the configuration checker. The program starts it on its
// request "check.xml" and waits for it; it shows the user what it checked
// (Java runtime, PDF viewer, proxy, a connection to each address) in a
// window. With --informe it shows no window and writes the same lines on
// standard output. Exit status: 0 when every check passed, 1 when one
// failed, 2 when the request could not be read.
#include "Comprobador.h"
#include "VentanaComprobacion.h"

#include "data/Excepcion.h"
#include "platform/ServicioMensajes.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace {

constexpr int kCorrecta = 0;
constexpr int kConErrores = 1;
constexpr int kSinPeticion = 2;

void escribir(FILE *salida, const QString &texto)
{
    std::fputs(texto.toUtf8().constData(), salida);
    std::fputc('\n', salida);
}

int informe(Comprobador &comprobador)
{
    bool todas = true;
    for (const Comprobador::Paso &paso : comprobador.Pasos()) {
        const Comprobador::Resultado r = paso.ejecutar();
        todas = todas && r.correcto;
        const QString estado = r.correcto ? comprobador.Texto(u"correcte", u"correcto") : QStringLiteral("error");
        escribir(stdout, QLatin1Char('[') + estado + QStringLiteral("] ") + paso.titulo + QStringLiteral(": ")
                             + r.detalle);
    }
    std::fflush(stdout);
    return todas ? kCorrecta : kConErrores;
}

} // namespace

int main(int argc, char **argv)
{
    bool sinVentana = false;
    QString fichero;
    for (int i = 1; i < argc; ++i) {
        const QString argumento = QString::fromLocal8Bit(argv[i]);
        if (argumento == QLatin1String("--informe"))
            sinVentana = true;
        else
            fichero = argumento;
    }
    std::unique_ptr<QCoreApplication> app =
        sinVentana ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    if (fichero.isEmpty()) {
        escribir(stderr, QStringLiteral("Uso: CheckConfig [--informe] check.xml"));
        return kSinPeticion;
    }

    std::unique_ptr<Comprobador> comprobador;
    try {
        comprobador = Comprobador::DeFichero(fichero);
    } catch (const Excepcion &e) {
        const QString texto = QStringLiteral("No s'ha pogut llegir la petició de comprovació: ") + e.mensaje();
        escribir(stderr, texto);
        if (!sinVentana)
            platform::error(nullptr, texto);
        return kSinPeticion;
    }
    if (sinVentana)
        return informe(*comprobador);

    VentanaComprobacion ventana(*comprobador);
    ventana.exec();
    return ventana.Terminada() && ventana.Correcta() ? kCorrecta : kConErrores;
}
