#pragma once

class QWidget;
class TFSolicitud;

// Entry points of windows and steps that other areas provide. Each body in
// Ganchos.cpp is the one place to connect the real window or step; until
// then the commands that need one say it is not available yet, or do
// nothing where the program reaches them on its own (start-up).
namespace Ganchos {

// Loads the two activity-code lists at start-up; a list that cannot be read
// is reported and left empty.
void CargarListados();

// The new-application dialog, shown modally; true when it ended with OK.
bool MostrarNuevaSolicitud(QWidget *principal);
// A new, empty application form (not yet shown), or null; the main window
// wires it to itself, and the manager then uses its own stand-in.
TFSolicitud *CrearFormulario(QWidget *principal);

// The Java settings dialog.
void MostrarConfiguracionJava(QWidget *principal);

// The submission: confirmation, the two requests, and the form's steps
// around a code (local reference and final print, discarding a code, the
// failure dialog).
bool ConfirmarObtencionCodigo(QWidget *principal);
int ObtenerCodigo(TFSolicitud *solicitud);
void EnviarDatos(TFSolicitud *solicitud);
void PresentarSinCodigo(TFSolicitud *solicitud);
void BorrarCodigo(TFSolicitud *solicitud);
void MostrarErrorCodigo(TFSolicitud *solicitud);

// The box shown by a command whose window or step is not there yet.
void NoDisponible(QWidget *padre);

} // namespace Ganchos
