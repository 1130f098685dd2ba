#pragma once

#include <QList>

#include <functional>

class QWidget;
class TFSolicitud;

// What the main window calls to manage the stored applications.

// Makes a new, empty application form for the main window `principal`; the
// form may come back without a parent, and is then placed in the main
// window's area of open applications. The application form's owner passes
// its own; without one (or when it gives null) a plain form of the base
// class stands in.
using CreadorFormulario = std::function<TFSolicitud *(QWidget *principal)>;

// The manager of saved applications, shown modally and freed: the command
// "Panell de control" and the first activation of the main window. The
// first manager shown after the new-application dialog made an application
// comes up with that application selected.
void AbrirPanelSolicitudes(QWidget *principal, const CreadorFormulario &crear = {});

// The new-application dialog alone, shown modally; true when it ended with
// OK (the application file and its folder exist).
bool MostrarDialogoNuevaSolicitud(QWidget *principal);

// The command "Nova": the new-application dialog and, when it ends with OK,
// the manager. Answers whether the dialog ended with OK.
bool NuevaSolicitudDesdeMenu(QWidget *principal, const CreadorFormulario &crear = {});

// The open application forms of the main window.
QList<TFSolicitud *> FormulariosAbiertos(QWidget *principal);
