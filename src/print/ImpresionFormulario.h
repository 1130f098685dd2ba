#pragma once

#include "print/GenerarPDF.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;
class Solicitud;
class TXMLPLECS;

// The print commands of the application form: the draft and the annex of
// an application as a PDF in "PDF/", opened in the PDF viewer.
namespace impresion {

// The form's wait window, shown while the PDF is made (the main window is
// disabled meanwhile).
struct EsperaImpresion {
    std::function<void(const QString &)> Mostrar;
    std::function<void()> Ocultar;
};

// Builds the package to print. Called once the checks have passed, with the
// wait window showing; no package: nothing to print.
using HacerPaquete = std::function<std::shared_ptr<TXMLPLECS>()>;

// Prints the draft (`Borrador`, "PDF/Esborrany_<name>.pdf", no code) or the
// annex ("PDF/<name>.pdf", code "KOLIBRA " + the file's code) of the
// application `datos`, whose name and code are read from it. Its messages
// belong to `ventana` and speak Catalan or Spanish as `catalan` says.
// Checks the viewer, the Java runtime and the templates first; every
// failure is shown to the user, none is raised. Answers the Java runs'
// times (none when nothing was printed).
TiemposPDF Imprimir(const Solicitud &datos, QWidget *ventana, bool catalan, bool Borrador, const HacerPaquete &paquete,
                    const EsperaImpresion &espera);

// The output files of an application's draft and annex.
QString RutaBorrador(const QString &nombreSolicitud);
QString RutaAnexo(const QString &nombreSolicitud);

} // namespace impresion
