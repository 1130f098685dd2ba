#pragma once

// The interface language, chosen once by the main window when it is created
// and read by the windows and messages of every area.
namespace Principal {

// True for the Catalan interface.
bool Catalan();
void SetCatalan(bool valor);

} // namespace Principal
