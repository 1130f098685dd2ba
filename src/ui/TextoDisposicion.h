#pragma once

#include <QString>
#include <QStringList>

// Layout texts of the docking frame: a list of Name=Value lines written as
// one comma text. A line holding a blank, a comma, a double quote or a
// control character is written between double quotes with inner quotes
// doubled, so a value may itself be a whole layout text.
namespace TextoDisposicion {

QString Escribir(const QStringList &lineas);
QStringList Leer(const QString &texto);

// The value of the first line named `nombre` (case-insensitive), or empty.
QString Valor(const QStringList &lineas, const QString &nombre);
// Sets a value; an empty value removes the line.
void PonerValor(QStringList &lineas, const QString &nombre, const QString &valor);

// Exactly "FALSE" is false; anything else, a missing key too, is true.
bool Booleano(const QStringList &lineas, const QString &nombre);
QString TextoBooleano(bool valor);
// A missing or unreadable integer takes the default.
int Entero(const QStringList &lineas, const QString &nombre, int porDefecto);

} // namespace TextoDisposicion
