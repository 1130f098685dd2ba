// bench_print: the draft command of a fully filled application, from the
// click to the PDF on disk, on the real Java runtime in a copy of the program
// folder, against three bare starts of the same runtime ("java -version")
// timed in the same run: a print runs the Java tools three times, so three
// starts are the floor it cannot go below. The print and the three starts
// take turns (which goes first alternates); the first round only warms the
// disk cache. Prints each round, then the medians, the ratio (the target is
// at most 5) and the split of the print into the three Java runs and the
// program's own work.
//
// Usage: bench_print [rounds]     (default 9)
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "export/TXMLPLECS.h"
#include "listas/UListadosInicio.h"
#include "pdf/Diccionario.h"
#include "pdf/LibPDF.h"
#include "pdf/PDF.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioMensajes.h"
#include "print/GenerarPDF.h"
#include "print/ImpresionFormulario.h"

#include "Banco.h"
#include "CaminoUsuario.h"
#include "CopiaCarpeta.h"
#include "SolicitudTecleada.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Medida {
    qint64 total;
    qint64 relleno;
    impresion::TiemposPDF java;
    qint64 arranques; // three bare starts of the runtime
    qint64 propio() const { return total - java.Java(); }
};

// Three bare starts of the runtime, in milliseconds.
qint64 tresArranques(const QString &java)
{
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < 3; ++i) {
        QProcess proceso;
        proceso.setStandardOutputFile(QProcess::nullDevice());
        proceso.setStandardErrorFile(QProcess::nullDevice());
        proceso.start(java, {QStringLiteral("-version")});
        proceso.waitForFinished(-1);
    }
    return reloj.elapsed();
}

// One figure over the rounds: the middle one, or the upper of the two middle ones.
qint64 mediana(const QList<Medida> &medidas, qint64 (*valor)(const Medida &))
{
    std::vector<double> valores;
    valores.reserve(size_t(medidas.size()));
    for (const Medida &m : medidas)
        valores.push_back(static_cast<double>(valor(m)));
    return static_cast<qint64>(banco::Central(std::move(valores)));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const int ejecuciones = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir carpeta;
    CopiarCarpetaPrograma(QStringLiteral(KOLIBRA_DIST_DIR), carpeta.path());
    qputenv("KOLIBRA_HOME", QFile::encodeName(carpeta.path()));

    const QString javaHome = platform::RegistroLinux::CarpetaJavaInstalada();
    if (javaHome.isEmpty()) {
        std::fprintf(stderr, "no Java runtime\n");
        return 1;
    }
    auto *registro = new platform::RegistroMapa;
    registro->PonerValor(QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17"), QStringLiteral("JavaHome"),
                         javaHome);
    // A viewer that opens nothing, so that only the print is timed.
    registro->PonerValor(platform::kClaveAppPathsVisor, QStringLiteral("Path"), QStringLiteral("/bin/true"));
    platform::RegistroVista::instalar(std::unique_ptr<platform::RegistroVista>(registro));
    auto *mensajes = new platform::ServicioMensajesGuion;
    platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(mensajes));

    // The application entered through the window as a user enters it,
    // saved and opened again.
    const camino::SolicitudTecleada solicitud = camino::SolicitudCompletaTecleada();
    const QString nombre = solicitud.nombre;
    // The activity-code lists, as the program's start hands them to every form:
    // the road chooses its activity codes from them.
    const listas::CargaListados listados = listas::CargarListados();
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), NuevaSolicitud());
    {
        TFVELDCoop escrito;
        escrito.SetListados(listados.listados);
        escrito.CargarSolicitud(nombre);
        escrito.resize(1280, 900);
        escrito.show();
        escrito.activateWindow();
        const QStringList problemas = camino::CaminoUsuario(escrito, *mensajes).Rellenar(solicitud);
        if (!problemas.isEmpty()) {
            std::fprintf(stderr, "the application could not be entered:\n%s\n", qPrintable(problemas.join(QLatin1Char('\n'))));
            return 1;
        }
        escrito.GuardarSolicitud();
    }
    // The help windows the declaration boxes open close at once.
    QTimer modales;
    QObject::connect(&modales, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    modales.start(5);

    TFVELDCoop formulario;
    formulario.CargarSolicitud(nombre);
    formulario.resize(1280, 900);
    formulario.show();
    QApplication::processEvents();
    const QString salida = impresion::RutaBorrador(nombre);
    int documentos = 0;

    const QString java = platform::EjecutableJava(javaHome);
    QList<Medida> medidas;
    for (int i = 0; i <= ejecuciones; ++i) {
        Medida m{};
        const auto imprimir = [&] {
            QFile::remove(salida);
            QElapsedTimer reloj;
            reloj.start();
            // What the form's draft command runs.
            m.java = impresion::Imprimir(formulario.Datos(), &formulario, formulario.Catalan(), true,
                                         [&] { return formulario.GenerarPLECS(true, QString()); },
                                         formulario.EsperaDeImpresion());
            m.total = reloj.elapsed();
        };
        if (i % 2 == 0) {
            imprimir();
            m.arranques = tresArranques(java);
        } else {
            m.arranques = tresArranques(java);
            imprimir();
        }
        if (!mensajes->mensajes().isEmpty() || !QFile::exists(salida)) {
            std::fprintf(stderr, "the draft failed: %s\n", qPrintable(mensajes->textos().join(QLatin1Char('\n'))));
            return 1;
        }
        // The filling alone, outside the command, for the split of our share.
        QElapsedTimer reloj;
        reloj.start();
        const std::shared_ptr<TXMLPLECS> paquete = formulario.GenerarPLECS(true, QString());
        m.relleno = reloj.elapsed();
        documentos = paquete->NumDocumentos();
        if (i > 0) // the first round warms the disk cache
            medidas.append(m);
    }

    // A page document may run on to more than one page of the PDF.
    const int paginas =
        static_cast<int>(TLibPDF::Create(QFile::encodeName(salida).toStdString())->Documento().Paginas().Numero("Count"));
    std::printf("Draft of a fully filled application (%d page documents, %d pages, %lld bytes of PDF), %d rounds "
                "after one warm-up\n",
                documentos, paginas, static_cast<long long>(QFileInfo(salida).size()), ejecuciones);
    std::printf("%5s %8s %8s %8s %8s %8s %8s %9s %7s\n", "round", "draft", "convert", "merge", "post", "own",
                "filling", "3 starts", "ratio");
    for (int i = 0; i < medidas.size(); ++i) {
        const Medida &m = medidas[i];
        std::printf("%5d %8lld %8lld %8lld %8lld %8lld %8lld %9lld %6.1fx\n", i + 1, m.total, m.java.convertidor,
                    m.java.union_, m.java.postproceso, m.propio(), m.relleno, m.arranques,
                    static_cast<double>(m.total) / static_cast<double>(m.arranques));
    }
    const qint64 total = mediana(medidas, [](const Medida &m) { return m.total; });
    const qint64 arranques = mediana(medidas, [](const Medida &m) { return m.arranques; });
    std::printf("medians (ms): draft %lld = converter %lld + merger %lld + post-processor %lld + own work %lld "
                "(filling and package %lld)\n",
                total, mediana(medidas, [](const Medida &m) { return m.java.convertidor; }),
                mediana(medidas, [](const Medida &m) { return m.java.union_; }),
                mediana(medidas, [](const Medida &m) { return m.java.postproceso; }),
                mediana(medidas, [](const Medida &m) { return m.propio(); }),
                mediana(medidas, [](const Medida &m) { return m.relleno; }));
    const double ratio = static_cast<double>(total) / static_cast<double>(arranques);
    std::printf("three bare starts of %s: %lld ms; the draft takes %.1f times that (target at most 5)\n",
                qPrintable(java), arranques, ratio);
    return 0;
}
