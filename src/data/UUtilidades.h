#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

// Numbers, amounts and dates in the Spanish and Catalan notation ("1.234,56",
// "dd/mm/yyyy"), whatever the machine's regional settings: everything here is
// formatted and parsed by hand and no process-wide locale is touched.

// Letter of a personal tax id for its number (number mod 23 in the table).
QChar LetraNIF(int numero);

// "dd/mm/yyyy".
QString FechaATexto(const QDate &fecha);

// "1.234,56" gives 1234.56. Every "." is a thousands separator (12.5 gives
// 125); an empty text gives 0. Raises Excepcion("1001") when not a number.
double TextoAImporte(const QString &texto);

// Up to 15 significant digits, "," as decimal separator, no trailing zeros.
QString NumeroATexto(double numero);

// Two decimals, "." every three integer digits: -1234.567 gives "-1.234,57".
// Rounds the decimal value the number stands for, halves away from zero.
QString ImporteATexto(double numero);

// Reads "d/m/y" ("-" also separates); two numbers take the current year and
// a year of one or two digits falls in the hundred years that start 50 years
// before the current one. Raises Excepcion("1002") when not a date.
QDate TextoAFecha(const QString &texto);
// The same, with the year taken as current given.
QDate TextoAFecha(const QString &texto, int anyoActual);

// Prefixes "0" up to the length; an empty text leaves "resultado" as it was.
void RellenarCeros(const QString &texto, int longitud, QString &resultado);

// Years between two "dd/mm/yyyy" dates, rounded to two decimals; "-1" when
// either is empty or not a valid date from 1900 on.
QString AnyosEntreFechas(const QString &fin, const QString &inicio);

// True for an empty text or a date from 01/01/1900 (or 01/01/2000) on.
// Otherwise false with "codigo" "2007" (earlier date) or "2008" (not a date).
// A date, also an earlier one, is rewritten as "dd/mm/yyyy".
bool ValidarFecha1900(QString &fecha, QString &codigo);
bool ValidarFecha2000(QString &fecha, QString &codigo);

// Appends folder + "/" + name for each file of the folder whose name matches
// the mask ("*" and "?", case-insensitive; "*.*" also takes names without a
// dot). Sub-folders are left out; the order is the file system's. The last
// argument is kept for the callers and does not change the result.
void ListarFicheros(const QString &carpeta, const QString &mascara, QStringList &lista,
                    bool opcion = false);

// Cuts every line to what follows its last "/".
void QuitarRutas(QStringList &lista);

// The first four dotted numbers of a version ("7.1.x.3" gives 7, 1, 0, 3);
// missing or non-numeric parts are "0", further parts are ignored.
QStringList PartesVersion(const QString &version);

// -1, 0 or 1 as version a is lower than, equal to or higher than b.
int CompararVersiones(const QString &a, const QString &b);

// Joins a first name and two surnames with one blank, each part trimmed.
QString UnirNombre(const QString &parte1, const QString &parte2, const QString &parte3);
