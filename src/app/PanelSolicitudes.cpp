#include "app/PanelSolicitudes.h"

#include "app/TNsolicitud.h"
#include "app/TUPanel.h"
#include "form/TFSolicitud.h"

#include <QWidget>

namespace {

void mostrarPanel(QWidget *principal, const CreadorFormulario &crear, const QString &seleccion)
{
    TUPanel panel(principal, crear);
    panel.SeleccionInicial = seleccion;
    panel.exec();
}

// The name of the application the dialog created, or none.
QString nuevaSolicitud(QWidget *principal)
{
    TNsolicitud dialogo(principal);
    return dialogo.exec() == QDialog::Accepted ? dialogo.Edit1()->text() : QString();
}

} // namespace

void AbrirPanelSolicitudes(QWidget *principal, const CreadorFormulario &crear)
{
    mostrarPanel(principal, crear, QString());
}

bool MostrarDialogoNuevaSolicitud(QWidget *principal)
{
    return !nuevaSolicitud(principal).isEmpty();
}

bool NuevaSolicitudDesdeMenu(QWidget *principal, const CreadorFormulario &crear)
{
    const QString nombre = nuevaSolicitud(principal);
    if (nombre.isEmpty())
        return false;
    // The manager comes up with the new application selected: Enter opens it.
    mostrarPanel(principal, crear, nombre);
    return true;
}

QList<TFSolicitud *> FormulariosAbiertos(QWidget *principal)
{
    return principal ? principal->findChildren<TFSolicitud *>() : QList<TFSolicitud *>();
}
