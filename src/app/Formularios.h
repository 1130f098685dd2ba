#pragma once

class TFAyuda00;
class TFConfirmacion;
class TFErrores;
class TFPrincipal;
class TFSalir;
class TFimprimir;
class TFsensecodi;

// The forms the program creates at start-up and keeps until it ends.
namespace Formularios {

// Creates them in the program's order; the first is the main window.
void CrearFormulariosInicio();
// Frees them, the main window last.
void LiberarFormulariosInicio();

TFPrincipal *FPrincipal();
// A second error list that nothing uses; the program's list is the main window's.
TFErrores *FErrores();
TFimprimir *Fimprimir();
TFSalir *FSalir();
TFAyuda00 *FAyuda00();
// A confirmation that nothing uses: the code command asks with one of its own.
TFConfirmacion *FConfirmacion();
// The notice before printing without a code, kept for the program's life.
TFsensecodi *Fsensecodi();

} // namespace Formularios
