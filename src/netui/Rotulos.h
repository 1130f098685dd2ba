#pragma once

#include <span>

class QWidget;

// A caption of a control of a window, in its two languages: the Spanish one
// is the window's own, the Catalan one replaces it with the Catalan
// interface (none: the same text in both).
struct Rotulo {
    const char *control; // object name; the window's own name for its title
    const char16_t *castellano;
    const char16_t *catalan;
};

// Puts each caption on the control (label, button, group, action) or the
// window title it names, in Catalan when `catalan` and the row has a Catalan
// text.
void PonerRotulos(QWidget *ventana, std::span<const Rotulo> rotulos, bool catalan);
