#pragma once

#include <QString>

#include <functional>

class QWidget;

// The postal-code lookup that leaving the postal-code field runs on a valid
// five-digit code. It fills the municipality and the comarca of the code
// (both empty when the code is not in the list) and answers how many
// municipalities share it; with two or more it has already let the user pick
// one. The municipality chooser installs it; until one is installed, leaving
// the field checks the code only.
namespace municipios {

using Buscador = std::function<int(QWidget *padre, const QString &codigoPostal, QString &municipio,
                                   QString &comarca)>;

void InstalarBuscador(Buscador buscador);
const Buscador &BuscadorInstalado();

} // namespace municipios
