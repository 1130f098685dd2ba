// Times the draft command of a fully filled application in a copy of the
// program folder, on the real Java runtime, and reports how much of it is
// the program's own work.
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "export/TXMLPLECS.h"
#include "listas/UListadosInicio.h"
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

#include "CaminoUsuario.h"
#include "SolicitudTecleada.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

void copiarArbol(const QString &origen, const QString &destino)
{
    QDirIterator it(origen, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString nueva = destino + QLatin1Char('/') + QDir(origen).relativeFilePath(ruta);
        if (it.fileInfo().isDir())
            QDir().mkpath(nueva);
        else
            QFile::copy(ruta, nueva);
    }
}

struct Medida {
    qint64 total;
    qint64 relleno;
    impresion::TiemposPDF java;
    qint64 propio() const { return total - java.Java(); }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    const int ejecuciones = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir carpeta;
    copiarArbol(QStringLiteral(KOLIBRA_DIST_DIR), carpeta.path());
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
    listas::CargarListados();
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), NuevaSolicitud());
    {
        TFVELDCoop escrito;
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
    int paginas = 0;

    QList<Medida> medidas;
    for (int i = 0; i <= ejecuciones; ++i) {
        QFile::remove(salida);
        QElapsedTimer reloj;
        reloj.start();
        formulario.ImprimirFormulario(true, nullptr);
        const qint64 total = reloj.elapsed();
        if (!mensajes->mensajes().isEmpty() || !QFile::exists(salida)) {
            std::fprintf(stderr, "the draft failed: %s\n", qPrintable(mensajes->textos().join(QLatin1Char('\n'))));
            return 1;
        }
        const impresion::TiemposPDF java = impresion::UltimaGeneracion();
        // The filling alone, outside the command, for the split of our share.
        reloj.restart();
        const std::shared_ptr<TXMLPLECS> paquete = formulario.GenerarPLECS(true, QString());
        const qint64 relleno = reloj.elapsed();
        paginas = paquete->NumDocumentos();
        if (i > 0) // the first run warms the runtime's caches
            medidas.append({total, relleno, java});
    }

    std::printf("Draft of a fully filled application (%d pages, %lld bytes of PDF), %d runs after one warm-up\n",
                paginas, static_cast<long long>(QFileInfo(salida).size()), ejecuciones);
    std::printf("%4s %9s %9s %9s %9s %9s %9s %9s %7s\n", "run", "total", "filling", "own rest", "converter", "merger",
                "post", "Java", "own %");
    for (int i = 0; i < medidas.size(); ++i) {
        const Medida &m = medidas[i];
        std::printf("%4d %9lld %9lld %9lld %9lld %9lld %9lld %9lld %6.1f%%\n", i + 1, m.total, m.relleno,
                    m.propio() - m.relleno, m.java.convertidor, m.java.union_, m.java.postproceso, m.java.Java(),
                    100.0 * static_cast<double>(m.propio()) / static_cast<double>(m.total));
    }
    std::sort(medidas.begin(), medidas.end(), [](const Medida &a, const Medida &b) { return a.total < b.total; });
    const Medida &mediana = medidas[medidas.size() / 2];
    const double parte = 100.0 * static_cast<double>(mediana.propio()) / static_cast<double>(mediana.total);
    std::printf("median: %lld ms, of which own work %lld ms (filling and package %lld ms) = %.1f%%, Java runs %lld ms\n",
                mediana.total, mediana.propio(), mediana.relleno, parte, mediana.java.Java());
    std::printf("own share %s the 10%% limit\n", parte < 10.0 ? "within" : "ABOVE");
    return 0;
}
