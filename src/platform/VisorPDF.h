#pragma once

#include <QString>

namespace platform {

class RegistroMapa;

// The registry keys through which the print finds its PDF viewer.
inline const QString kClaveAppPathsVisor =
    QStringLiteral("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\AcroRd32.exe");
inline const QString kClaveReader = QStringLiteral("\\SOFTWARE\\Adobe\\Acrobat Reader");
inline const QString kClaveAcrobat = QStringLiteral("\\SOFTWARE\\Adobe\\Acrobat");
inline const QString kClaveAdobeAcrobat = QStringLiteral("\\SOFTWARE\\Adobe\\Adobe Acrobat");

// The PDF viewer program installed here (evince, else okular), or empty.
QString VisorPDFInstalado();
// The desktop's opener of a file by its type (xdg-open), or empty.
QString AbridorEscritorio();

// Writes the viewer keys as this system answers them. A viewer program is
// registered as the application path, its "Path" naming the program itself
// (the search appends nothing here). With only the desktop's opener, the
// keys of a full installation say "open PDFs through their file type".
// With neither, nothing is written.
void AnadirClavesVisorPDF(RegistroMapa &mapa, const QString &visor, const QString &abridor);

// Starts `programa` with `fichero` as its one argument and leaves it running
// on its own; false when it could not be started.
bool AbrirConPrograma(const QString &programa, const QString &fichero);

} // namespace platform
