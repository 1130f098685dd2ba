#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// The part of bench_lectores that opens applications in the form
// (FormulariosAlLimite): each one from the manager into the shown form,
// taking turns with an empty application, then a key, a page change and a
// resize of the main window on it (AperturaFormulario); each saved with
// Desa, closed, opened again, and saved again to the same bytes; those
// past the bounds refused.
namespace formularios {

// In a child of the bench (--abrir or --desar FILE [--tecla INPUT]): the
// child's exit code; none in the bench itself.
std::optional<int> Hijo(int argc, char **argv);

// Writes the applications into `programa` (a copy of the program folder,
// whose passphrase is `frase`) and measures them, `veces` rounds; with
// `rapido` one round, one save, and no verdict. Answers how many goals were
// missed.
int Medir(const std::string &yo, const QString &programa, const QByteArray &frase, int veces, bool rapido);

} // namespace formularios
