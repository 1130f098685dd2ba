#pragma once

#include <QString>

// The open of a stored application as the user does it: the program started
// as its main() starts it, the manager that its first activation shows, the
// application's row chosen and Enter pressed on it. Runs in a child of the
// benchmark, in the program folder `carpeta` (its own passphrase), on the
// offscreen platform. Writes to standard output the seconds from the Enter
// to the form shown with the program idle (its event loop about to wait),
// and exits with 0; with 3 when the program shows a message instead (the
// message on standard error), with 2 when no manager shows.
namespace apertura {

int Abrir(int argc, char **argv, const QString &carpeta, const QString &nombre);

} // namespace apertura
