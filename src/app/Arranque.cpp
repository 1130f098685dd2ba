#include "app/Arranque.h"

#include "app/Formularios.h"
#include "app/Ganchos.h"
#include "app/TFPrincipal.h"
#include "data/PermisosPrivados.h"
#include "data/RestosPrograma.h"
#include "data/TCrypto.h"
#include "listas/UListadosInicio.h"
#include "platform/FuentesSistema.h"
#include "platform/ProcesoPrograma.h"
#include "ui/EntornoVentanas.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QThread>

#include <future>
#include <thread>

namespace Arranque {

namespace {
std::future<void> gConfiguracionFuentes;
std::future<void> gCifra;

// Qt reads its own style's pictures (the overflow arrows of the menu bar
// and tool bars, the docked list's buttons) through its image-format
// plugins, and a reader of any format loads them all: milliseconds of
// loading that the main window's construction would otherwise wait for.
void CargarFormatosImagen()
{
    QBuffer vacio;
    vacio.open(QIODevice::ReadOnly);
    QImageReader(&vacio, "png").canRead();
}
} // namespace

void Preparar()
{
    platform::PrepararProceso();
    // Each takes milliseconds: the font configuration, the cipher's
    // algorithms and the two activity-code lists.
    if (gCifra.valid())
        return;
    // Qt takes the first thread that uses it for its main thread: this one,
    // before any worker below makes an object of its own.
    QThread::currentThread();
    gConfiguracionFuentes = std::async(std::launch::async, platform::CargarConfiguracionFuentes);
    gCifra = std::async(std::launch::async, TCrypto::Preparar);
    listas::AdelantarListados();
}

void Iniciar(const std::function<void(QWidget *)> &antesDeMostrar)
{
    Preparar();
    // Qt's font list is readied on another thread while the main window is
    // built; its first text waits, on Qt's own lock, only for what is not
    // done yet.
    const std::jthread fuentes([] {
        gConfiguracionFuentes.wait();
        QFontDatabase::families();
    });
    // Qt loads its plugins only once its application object exists: a
    // worker that reads images before then can crash the start.
    const std::jthread formatosImagen(CargarFormatosImagen);
    // A program folder laid out by an older build left the user's data
    // readable by others.
    permisos::RestringirCarpetaPrograma();
    // A write of the settings or of the error list cut short left its
    // temporary file beside them.
    restos::LimpiarCarpetaPrograma();
    EntornoVentanas::Preparar(TFPrincipal::kCatalan);
    Formularios::CrearFormulariosInicio(Ganchos::CargarListados());
    if (antesDeMostrar)
        antesDeMostrar(Formularios::FPrincipal());
    Formularios::FPrincipal()->showMaximized();
    Formularios::FPrincipal()->activateWindow();
    gCifra.wait();
}

} // namespace Arranque
