#pragma once

#include <functional>

class QWidget;

// The program's start, once the application object exists: the code lists,
// the start-up forms and the main window, shown maximised. `antesDeMostrar`
// sees the main window just before it is shown (the start-up benchmark puts
// its probe there).
namespace Arranque {

void Iniciar(const std::function<void(QWidget *)> &antesDeMostrar = {});

} // namespace Arranque
