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

// The manager of saved applications, shown modally.
void MostrarPanelSolicitudes(QWidget *principal);
// The new-application dialog, shown modally; true when it ended with OK.
bool MostrarNuevaSolicitud(QWidget *principal);
// A new, empty application form (not yet shown), or null; the manager then
// uses its own stand-in.
TFSolicitud *CrearFormulario(QWidget *principal);

// The Java settings dialog.
void MostrarConfiguracionJava(QWidget *principal);

} // namespace Ganchos
