// Whole-form validation: the application's data is checked without the
// widgets; each problem becomes one row of the error list, bound to the
// control to correct. No box is shown; the caller reads the list.

#include "appform/TFVELDCoop.h"

#include "form/TPBEditEx.h"
#include "solicitud/ValidacionSolicitud.h"
#include "ui/TFErrores.h"

#include <QScrollArea>

using namespace inventario;

QWidget *TFVELDCoop::ControlDeError(Campo campo) const
{
    // An input filled by a chooser takes its required-field error at the
    // chooser's button.
    if (const TPBEditEx *edit = Edicion(campo); edit && edit->CompoFoco())
        return edit->CompoFoco();
    return Control(campo);
}

void TFVELDCoop::IrAControlNombre(const QString &nombre)
{
    if (const std::optional<Campo> campo = campoPorNombre(nombre)) {
        IrAControl(Control(*campo));
        return;
    }
    for (const inventario::Control &c : Controles)
        if (c.compoFoco && qtexto(inventario::nombre(*c.compoFoco)) == nombre)
            IrAControl(ControlDeError(c.id));
}

void TFVELDCoop::ValidarSolicitud()
{
    SalirCampo();
    TFErrores *lista = ListaErrores();
    // The order a user tabs through a page's inputs.
    const OrdenPagina orden = [&](Pagina pagina) {
        VectorControles controles;
        ControlesOrdenados(Contenedor(pagina), controles);
        QList<Campo> enOrden;
        for (const QPointer<QWidget> &w : controles)
            if (const std::optional<Campo> campo = CampoDeControl(w.data()))
                enOrden.append(*campo);
        return enOrden;
    };
    ComprobarSolicitud(
        Datos(),
        [&](const QString &mensaje, Campo campo, bool obligatorio) {
            if (lista)
                lista->AnadirError(NombreSolicitud(), mensaje, obligatorio ? ControlDeError(campo) : Control(campo));
        },
        orden);
}

double TFVELDCoop::SumaParticipacion() const
{
    return TotalParticipacion(Datos().Filas(Campo::GridCapital));
}
