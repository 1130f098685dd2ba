#pragma once

#include <Qt>

namespace platform {

// The title bar of a dialog: its caption and a close box, a minimise button
// only where the window has one, never a maximise button. X11 window
// managers offer every button, minimise and maximise included, on a window
// that asks for no close, minimise or maximise function, so a dialog keeps
// its close box; closing it is its cancelling answer.
Qt::WindowFlags BordeDialogo(bool minimizar = false);

} // namespace platform
