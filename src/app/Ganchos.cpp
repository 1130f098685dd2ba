#include "app/Ganchos.h"

#include "listas/UListadosInicio.h"
#include "platformui/ServicioMensajes.h"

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

} // namespace Ganchos
