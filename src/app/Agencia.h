#pragma once

#include <QString>

// The agency's own details that the program shows or opens. They are the
// agency's to give; the addresses below use the reserved example domain until
// it does, so that nothing points at somebody else's site.
namespace Agencia {

inline QString Web() { return QStringLiteral("http://www.palto.example/"); }
inline QString PortalPuntGestio() { return QStringLiteral("http://puntgestio.palto.example/"); }
inline QString CorreoProteccionDatos() { return QStringLiteral("protecciodades@palto.example"); }
inline QString Nombre() { return QStringLiteral("Agència PALTO"); }
inline QString Direccion() { return QStringLiteral("Plaça de l'Agència, 1, 00000"); }

} // namespace Agencia
