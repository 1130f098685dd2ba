#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// The applications that bench_lectores opens in the form: an empty one, a
// real one at its fullest, the worst the load's bounds admit (every value
// at its bound, plain, in combining marks and in mixed scripts; memos of
// long unbroken runs; grids at their row bound, alone and sharing it, in
// bare and full rows; a locked application with the longest code; the
// densest mix of all) and some just past the bounds. Every length and
// every row count comes from the field inventory and the load's own count
// (solicitud/LimitesSolicitud), so the files follow the bounds when these
// change.
namespace formularios {

struct Formulario {
    std::string titulo;
    QString nombre;    // the file's name in the applications folder
    QByteArray plano;  // the document as stored
    bool admitido = true;
    // The input a key is typed in (its stored name); empty: wherever the
    // open leaves the keyboard.
    QString tecla;
    // The one the quick run saves.
    bool desaRapida = false;
};

// The empty application first, then the admitted ones, then those the
// open must refuse.
std::vector<Formulario> Todos();

} // namespace formularios
