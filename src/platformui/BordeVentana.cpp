#include "platformui/BordeVentana.h"

namespace platform {

Qt::WindowFlags BordeDialogo(bool minimizar)
{
    Qt::WindowFlags banderas = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint;
    if (minimizar)
        banderas |= Qt::WindowMinimizeButtonHint;
    return banderas;
}

} // namespace platform
