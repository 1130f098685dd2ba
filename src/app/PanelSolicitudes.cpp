#include "app/PanelSolicitudes.h"

#include "app/TNsolicitud.h"
#include "app/TUPanel.h"
#include "form/TFSolicitud.h"

#include <QWidget>

#include <utility>

namespace {

// The application the new-application dialog made last, until the next
// manager shows it selected: the main window's "Nova" shows the manager
// right after the dialog.
QString gNuevaSinMostrar;

void mostrarPanel(QWidget *principal, const CreadorFormulario &crear, const QString &seleccion)
{
    TUPanel panel(principal, crear);
    panel.SeleccionInicial = seleccion;
    panel.exec();
}

} // namespace

void AbrirPanelSolicitudes(QWidget *principal, const CreadorFormulario &crear)
{
    mostrarPanel(principal, crear, std::exchange(gNuevaSinMostrar, QString()));
}

bool MostrarDialogoNuevaSolicitud(QWidget *principal)
{
    TNsolicitud dialogo(principal);
    gNuevaSinMostrar = dialogo.exec() == QDialog::Accepted ? dialogo.Edit1()->text() : QString();
    return !gNuevaSinMostrar.isEmpty();
}

bool NuevaSolicitudDesdeMenu(QWidget *principal, const CreadorFormulario &crear)
{
    if (!MostrarDialogoNuevaSolicitud(principal))
        return false;
    // The manager comes up with the new application selected: Enter opens it.
    AbrirPanelSolicitudes(principal, crear);
    return true;
}

QList<TFSolicitud *> FormulariosAbiertos(QWidget *principal)
{
    return principal ? principal->findChildren<TFSolicitud *>() : QList<TFSolicitud *>();
}
