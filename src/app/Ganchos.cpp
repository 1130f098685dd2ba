#include "app/Ganchos.h"

#include "app/PanelSolicitudes.h"
#include "appform/TFVELDCoop.h"
#include "form/TFSolicitud.h"
#include "listas/UListadosInicio.h"
#include "platform/ServicioMensajes.h"
#include "print/TFJava.h"

#include <QWidget>

namespace Ganchos {

void CargarListados()
{
    // The program goes on without them: the activity-code choosers open
    // empty and choose nothing.
    const QStringList errores = listas::CargarListados();
    if (!errores.isEmpty())
        platform::aviso(nullptr, QStringLiteral("No s'han pogut carregar les llistes de codis d'activitat (CCAE i "
                                                "IAE); els seus selectors es mostraran buits.\n\n")
                                     + errores.join(QLatin1Char('\n')));
}

void MostrarPanelSolicitudes(QWidget *principal)
{
    AbrirPanelSolicitudes(principal, [](QWidget *p) { return CrearFormulario(p); });
}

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

} // namespace Ganchos
