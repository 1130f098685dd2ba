#include "app/Formularios.h"

#include "app/TFPrincipal.h"
#include "app/TFSalir.h"
#include "app/TFimprimir.h"
#include "netui/TFConfirmacion.h"
#include "netui/TFsensecodi.h"
#include "ui/TFAyuda00.h"
#include "ui/TFErrores.h"

#include <QPointer>

namespace Formularios {

namespace {
QPointer<TFPrincipal> gPrincipal;
QPointer<TFErrores> gErrores;
QPointer<TFimprimir> gImprimir;
QPointer<TFSalir> gSalir;
QPointer<TFAyuda00> gAyuda;
QPointer<TFConfirmacion> gConfirmacion;
QPointer<TFsensecodi> gSensecodi;
} // namespace

void CrearFormulariosInicio()
{
    // The forms of the program's order that other areas have not built yet
    // join here in their places: TForm4 after the error list, TFpobl after
    // TFSalir, TFmem2_5 after the help window, then TFJava,
    // TFGridInstrumental, TFConfcentral, TFGridAltres and TFGridColaboracion
    // after the notice without a code.
    gPrincipal = new TFPrincipal;
    gErrores = new TFErrores;
    gImprimir = new TFimprimir;
    gSalir = new TFSalir;
    gAyuda = new TFAyuda00;
    gConfirmacion = new TFConfirmacion;
    gSensecodi = new TFsensecodi;
}

void LiberarFormulariosInicio()
{
    delete gSensecodi;
    delete gConfirmacion;
    delete gAyuda;
    delete gSalir;
    delete gImprimir;
    delete gErrores;
    delete gPrincipal;
}

TFPrincipal *FPrincipal() { return gPrincipal; }
TFErrores *FErrores() { return gErrores; }
TFimprimir *Fimprimir() { return gImprimir; }
TFSalir *FSalir() { return gSalir; }
TFAyuda00 *FAyuda00() { return gAyuda; }
TFConfirmacion *FConfirmacion() { return gConfirmacion; }
TFsensecodi *Fsensecodi() { return gSensecodi; }

} // namespace Formularios
