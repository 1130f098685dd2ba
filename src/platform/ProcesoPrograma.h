#pragma once

// What the program's process sets for itself before anything else runs.
namespace platform {

// Everything the program and the programs it starts create is their owner's
// alone from the first moment (a mask of 077), and a write beyond the
// process's file-size limit fails with its reason (EFBIG) instead of ending
// the program by a signal.
void PrepararProceso();

} // namespace platform
