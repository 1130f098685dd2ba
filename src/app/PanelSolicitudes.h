#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TFSolicitud;

// What the main window calls to manage the stored applications.

// Makes a new, empty application form for the main window `principal`; the
// form may come back without a parent, and is then placed in the main
// window's area of open applications once its application has loaded. The
// application form's owner passes its own; without one (or when it gives
// null) the application form is made with empty activity lists.
using CreadorFormulario = std::function<TFSolicitud *(QWidget *principal)>;

// The manager of saved applications, shown modally and freed: the command
// "Panell de control" and the first activation of the main window, with
// nothing selected, and the command "Nova", with the new application
// (`seleccion`) selected.
void AbrirPanelSolicitudes(QWidget *principal, const CreadorFormulario &crear = {},
                           const QString &seleccion = {});

// The new-application dialog alone, shown modally; the new application's
// name when it ended with OK (the application file and its folder exist),
// else empty.
QString MostrarDialogoNuevaSolicitud(QWidget *principal);

// The command "Nova": the new-application dialog and, when it ends with OK,
// the manager with the new application selected. Answers whether the
// dialog ended with OK.
bool NuevaSolicitudDesdeMenu(QWidget *principal, const CreadorFormulario &crear = {});

// The open application forms of the main window.
QList<TFSolicitud *> FormulariosAbiertos(QWidget *principal);
