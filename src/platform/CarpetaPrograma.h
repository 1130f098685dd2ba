#pragma once

#include <QString>

namespace platform {

// The program folder: the folder of the executable, or the folder named by
// KOLIBRA_HOME when that variable is set. Always ends with "/".
QString carpetaPrograma();

// A path inside the program folder. Each part of `relativa` is looked up
// without regard to case when the exact spelling does not exist, because the
// system spells some folders in two cases ("Llistats", "llistats").
QString rutaPrograma(const QString &relativa);

// Looks `relativa` up under `base` part by part, case-insensitively where the
// exact name is missing. Parts that exist in no case are kept as written.
QString resolverSinMayusculas(const QString &base, const QString &relativa);

} // namespace platform
