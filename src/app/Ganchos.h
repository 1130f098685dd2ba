#pragma once

class QWidget;
class TFSolicitud;

// Entry points of windows and steps that other areas provide. Each body in
// Ganchos.cpp is the one place to connect the real window or step; until
// then the commands that need one say it is not available yet, or do
// nothing where the program reaches them on its own (start-up).
namespace Ganchos {

// Loads the two activity-code lists at start-up.
void CargarListados();

// The manager of saved applications, shown modally.
void MostrarPanelSolicitudes(QWidget *principal);
// The new-application dialog, shown modally; true when it ended with OK.
bool MostrarNuevaSolicitud(QWidget *principal);
// A new, empty application form (not yet shown), or null; the manager then
// uses its own stand-in.
TFSolicitud *CrearFormulario(QWidget *principal);

// The Java settings dialog, the connection settings, the configuration panel
// and the configuration check.
void MostrarConfiguracionJava(QWidget *principal);
void MostrarConexionInternet(QWidget *principal);
void MostrarConfcentral(QWidget *principal);
void ComprobarConfiguracion(QWidget *principal);

// The box shown by a command whose window or step is not there yet.
void NoDisponible(QWidget *padre);

} // namespace Ganchos
