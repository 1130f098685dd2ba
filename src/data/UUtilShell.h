#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QObject;
class QProcessEnvironment;

// Show commands the callers pass to EjecutarYEsperar.
inline constexpr int kVentanaOculta = 0;
inline constexpr int kVentanaNormal = 1;

// Starts a program with its arguments (no shell) and returns when it has
// ended, running the event loop meanwhile: timers, repaints and other
// actions go on, so a caller disables its window where it must not be used.
// Nothing is read back. A hidden run (kVentanaOculta) discards the program's
// output; a normal one lets it through to ours. "padre" is the window the
// run belongs to; nothing on this platform needs it. Raises "Error
// ejecutando comando." when the program cannot be started.
void EjecutarYEsperar(QObject *padre, const QString &programa, const QStringList &argumentos,
                      int mostrar, const QString &carpetaTrabajo);
// The same with the program's environment given whole.
void EjecutarYEsperar(QObject *padre, const QString &programa, const QStringList &argumentos,
                      int mostrar, const QString &carpetaTrabajo, const QProcessEnvironment &entorno);

// The system folder that holds the fonts folder ("/usr/share"), without a
// trailing separator.
QString DirWindows();
// DirWindows() + "/fonts/".
QString DirFuentes();
