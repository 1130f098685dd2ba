#pragma once

#include <QString>

// Copies the program folder `origen` into `destino` as a user copies it,
// keeping the files' times: the Java tools' class-data archives hold only
// while the jars they were made from keep theirs. The archives themselves
// (megabytes each, never written in place: a new one replaces the old) are
// linked rather than copied when both folders are on one file system.
void CopiarCarpetaPrograma(const QString &origen, const QString &destino);
