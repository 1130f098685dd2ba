#pragma once

#include <QString>

class QAction;
class QMainWindow;
class QMdiArea;

// What the windows of every area reach of the main window: the window
// itself, its language and close-refused flags, its actions by name and the
// area that holds the open applications. The main window registers itself
// here when it is created.
namespace Principal {

// The main window, or null before it exists and after it is gone.
QMainWindow *Ventana();
void SetVentana(QMainWindow *ventana);

// Language flag: true for the Catalan interface.
bool Catalan();
void SetCatalan(bool valor);

// Written by each closing application window: true when it refused to close.
bool CierreCancelado();
void SetCierreCancelado(bool valor);

// An action of the main window by its name ("Editar", "Action3", "Imprimir"),
// or null.
QAction *Accion(const QString &nombre);

// The area of the application windows, or null.
QMdiArea *AreaHijos();

} // namespace Principal
