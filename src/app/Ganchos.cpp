#include "app/Ganchos.h"

#include "app/PanelSolicitudes.h"
#include "appform/TFVELDCoop.h"
#include "form/TFSolicitud.h"
#include "platformui/ServicioMensajes.h"
#include "print/TFJava.h"

#include <QWidget>

namespace Ganchos {

void NoDisponible(QWidget *padre)
{
    platform::informacion(padre, QStringLiteral("Aquesta funció encara no està disponible."));
}

void CargarListados() {}

bool MostrarNuevaSolicitud(QWidget *principal)
{
    return MostrarDialogoNuevaSolicitud(principal);
}

TFSolicitud *CrearFormulario(QWidget *)
{
    return appform::NuevoFormulario();
}

void MostrarConfiguracionJava(QWidget *principal)
{
    TFJava::Mostrar(principal);
}

void MostrarConexionInternet(QWidget *principal)
{
    NoDisponible(principal);
}

void MostrarConfcentral(QWidget *principal)
{
    NoDisponible(principal);
}

void ComprobarConfiguracion(QWidget *principal)
{
    NoDisponible(principal);
}

bool ConfirmarObtencionCodigo(QWidget *principal)
{
    NoDisponible(principal);
    return false;
}

int ObtenerCodigo(TFSolicitud *)
{
    return 0;
}

void EnviarDatos(TFSolicitud *) {}

void PresentarSinCodigo(TFSolicitud *solicitud)
{
    appform::PresentarSinCodigo(solicitud);
}

void BorrarCodigo(TFSolicitud *solicitud)
{
    appform::BorrarCodigo(solicitud);
}

void MostrarErrorCodigo(TFSolicitud *solicitud)
{
    NoDisponible(solicitud);
}

} // namespace Ganchos
