#pragma once

#include "data/UCadenas.h"

#include <QStringView>

// Whether an edit of the user's that turns `antes` into `despues` leaves a
// run of combining characters longer than an application file may hold.
// A text set from code may hold a longer one: the user may shorten it, but
// never lengthen it.
inline bool AlargaMarcasSeguidas(QStringView antes, QStringView despues)
{
    const qsizetype racha = RachaMarcasMasLarga(despues);
    return racha > kMaxMarcasSeguidas && racha > RachaMarcasMasLarga(antes);
}
