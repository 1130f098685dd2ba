#pragma once

#include <QString>

#include <functional>

class QWidget;

// The postal-code lookup that leaving the postal-code field runs on a valid
// five-digit code. It fills the municipality and the comarca of the code
// (both empty when the code is not in the list) and answers how many
// municipalities share it; with two or more it has already let the user pick
// one. It answers SinResultado when there is nothing to write: the user
// cancelled the choice, or the list could not be read (the lookup has said
// why).
namespace municipios {

constexpr int SinResultado = -1;

using Buscador = std::function<int(QWidget *padre, const QString &codigoPostal, QString &municipio,
                                   QString &comarca)>;

// The program's own lookup: the postal-code list, and the municipality
// chooser when a code has several.
int BuscarMunicipio(QWidget *padre, const QString &codigoPostal, QString &municipio, QString &comarca);

// Replaces the lookup (tests); an empty one puts the program's own back.
void InstalarBuscador(Buscador buscador);
const Buscador &BuscadorInstalado();

} // namespace municipios
