#pragma once

#include <QString>

// The open of a stored application as the user does it: the program started
// as its main() starts it, the manager that its first activation shows, the
// application's row chosen and Enter pressed on it. Runs in a child of the
// benchmark, in the program folder `carpeta` (its own passphrase), on the
// offscreen platform. Writes to standard output, one figure a line:
//
//   apertura S        seconds from the Enter to the form shown with the
//                     program idle (its event loop about to wait)
//   pico_apertura M   the process's peak resident memory then, in MiB
//
// and then, in the mode Usar, the seconds of each use of the shown form,
// each until the program is idle again: "tecla S S" (a letter typed, then
// BackSpace, in the input `tecla`, reached as the program's own jump to a
// field reaches it; "foco NAME" says where the keyboard was), "pagina S ..."
// (Ctrl+PgDn on the page's tabs through every shown page, then Ctrl+PgUp
// back to the first) and "ventana S S" (the main window made smaller and
// back); in the mode Desar, "desa S" (the command Desa with the keyboard in
// `tecla`), after which closing the application must ask nothing. A window
// a use opens over the form (a field's help) is closed. Any message after
// the open is written as "aviso TEXT". Exits with 0; with 3 when the open
// is refused (its message as "rechazo TEXT", the manager back); with 4 when
// the save shows a message or the close asks; ended by an alarm when none
// of these comes within minutes.
namespace apertura {

enum class Modo { Usar, Desar };

int Abrir(int argc, char **argv, const QString &carpeta, const QString &nombre, Modo modo, const QString &tecla);

} // namespace apertura
