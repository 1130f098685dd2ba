// Times the draft command of a fully filled application in a copy of the
// program folder, on the real Java runtime, and reports how much of it is
// the program's own work.
#include "data/FicheroDatos.h"
#include "form/TFSolicitud.h"
#include "platform/RegistroVista.h"
#include "platform/ServicioMensajes.h"
#include "platform/VisorPDF.h"
#include "print/GenerarPDF.h"
#include "print/GenerarPLECS.h"
#include "print/ImpresionFormulario.h"

#include "SolicitudCompleta.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

class FormularioMedido : public TFSolicitud {
public:
    explicit FormularioMedido(const FuenteValoresMapa &fuente) : fuente_(fuente)
    {
        NombreSolicitud = QStringLiteral("Sol·licitud completa");
        Documento = NuevaSolicitud();
        NodoSolicitud().cabecera().setCodigoMERIX(QString::fromLatin1(kCodigoCompleta));
    }
    void ValidarSolicitud() override {}
    bool SalirCampo() override { return true; }
    std::shared_ptr<TXMLPLECS> GenerarPLECS(bool Borrador, const QString &Codigo) override
    {
        QElapsedTimer reloj;
        reloj.start();
        std::shared_ptr<TXMLPLECS> paquete = impresion::GenerarPLECS(fuente_, Borrador, Codigo);
        relleno = reloj.elapsed();
        paginas = paquete->NumDocumentos();
        return paquete;
    }

    qint64 relleno = 0;
    int paginas = 0;

private:
    const FuenteValoresMapa &fuente_;
};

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

    FuenteValoresMapa fuente = SolicitudCompleta();
    FormularioMedido formulario(fuente);
    const QString salida = impresion::RutaBorrador(formulario.NombreSolicitud);

    QList<Medida> medidas;
    for (int i = 0; i <= ejecuciones; ++i) {
        QFile::remove(salida);
        QElapsedTimer reloj;
        reloj.start();
        impresion::ImprimirFormulario(formulario, true, nullptr, {});
        const qint64 total = reloj.elapsed();
        if (!mensajes->mensajes().isEmpty() || !QFile::exists(salida)) {
            std::fprintf(stderr, "the draft failed: %s\n", qPrintable(mensajes->textos().join(QLatin1Char('\n'))));
            return 1;
        }
        if (i > 0) // the first run warms the runtime's caches
            medidas.append({total, formulario.relleno, impresion::UltimaGeneracion()});
    }

    std::printf("Draft of a fully filled application (%d pages, %lld bytes of PDF), %d runs after one warm-up\n",
                formulario.paginas, static_cast<long long>(QFileInfo(salida).size()), ejecuciones);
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
