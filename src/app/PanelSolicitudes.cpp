#include "app/PanelSolicitudes.h"

#include "app/TNsolicitud.h"
#include "app/TUPanel.h"
#include "form/TFSolicitud.h"

#include <QWidget>

void AbrirPanelSolicitudes(QWidget *principal, const CreadorFormulario &crear)
{
    TUPanel panel(principal, crear);
    panel.exec();
}

bool MostrarDialogoNuevaSolicitud(QWidget *principal)
{
    TNsolicitud dialogo(principal);
    return dialogo.exec() == QDialog::Accepted;
}

bool NuevaSolicitudDesdeMenu(QWidget *principal, const CreadorFormulario &crear)
{
    if (!MostrarDialogoNuevaSolicitud(principal))
        return false;
    AbrirPanelSolicitudes(principal, crear);
    return true;
}

QList<TFSolicitud *> FormulariosAbiertos(QWidget *principal)
{
    return principal ? principal->findChildren<TFSolicitud *>() : QList<TFSolicitud *>();
}
