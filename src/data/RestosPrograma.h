#pragma once

#include <QString>

// What the program leaves behind when it is cut short (a crash, a kill)
// in its own folders: the atomic writer's temporary files, the work copies
// and set-aside folders of the store's operations ("X.~nova", "X.~vella",
// "X.~esborrada") and their journals. They go where the program left them,
// by one rule: a name only the program gives, untouched for ten minutes (a
// younger one may belong to another copy of the program at work), and no
// part of an operation still running; an application's companion folder is
// never one, whatever its name. Journals are finished or undone first.
// Anything a user named is theirs, however much it looks like a leftover.
// A folder of the user's (an export's) is never cleared so: there only
// what a journal names goes (Colocacion::Recuperar).
namespace restos {

// The applications folder: journals, work folders and the writer's
// temporary files, and the writer's temporary files in the companion
// folders in it.
void LimpiarAlmacen();

// The writer's temporary files in the program folder, beside the settings
// and the error list.
void LimpiarCarpetaPrograma();

} // namespace restos
