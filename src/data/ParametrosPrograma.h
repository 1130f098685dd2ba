#pragma once

#include <QString>

// The fixed program settings. They never change while the program runs;
// folders are relative to the program folder and end with "/".
namespace ParametrosPrograma {

inline QString DirAjuda() { return QStringLiteral("Ajuda/"); }
inline QString DirLlistats() { return QStringLiteral("Llistats/"); }
inline QString DirSolicituds() { return QStringLiteral("Sol·licituds/"); }
// The program folder followed by the applications folder.
QString RutaSolicituds();
inline bool Cifrado() { return true; }
inline QString ExtensionDatos() { return QStringLiteral(".mrx"); }
inline QString IdProyecto() { return QStringLiteral("MERIX_2010"); }
inline QString IdAplicacion() { return QStringLiteral("KLB19"); }
inline QString FechaVersion() { return QStringLiteral("09/07/2019"); }
inline QString VersionPrograma() { return QStringLiteral("1.0"); }

} // namespace ParametrosPrograma
