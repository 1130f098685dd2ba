#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The choosers that the row editors' hidden list buttons open: the aid-type
// selection list "tipuajutminimis" of the de minimis editor and the expense
// types "tipusdespesa" of the budget editors. The list choosers install the
// opener; until one is installed the buttons say that no list can be shown.
namespace listas {

// Shows the list's chooser owned by `propietario`, positioned on `actual`,
// and answers the chosen value, or nothing when the user cancelled.
using Elector = std::function<std::optional<QString>(QWidget *propietario, const QString &lista,
                                                     const QString &actual)>;

void InstalarElector(Elector elector);
const Elector &ElectorInstalado();

// The installed chooser's answer; without one the user is told that the
// list is not available and nothing is chosen.
std::optional<QString> Elegir(QWidget *propietario, const QString &lista, const QString &actual);

} // namespace listas
