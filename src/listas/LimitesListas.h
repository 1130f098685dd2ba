#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

// How long a value of the lists of Llistats/ may be: four times the longest
// one of the program's own lists (data/Llistats), so that another list in
// the same format fits with room to spare while the choosers cost what real
// lists cost. A longer value, or one with a run of more combining
// characters than kMaxMarcasSeguidas, makes the list refused with its name,
// the line or row, and the reason. What a chooser takes from a list goes
// into a field of the application: these are also the longest values the
// choosers can put there.
namespace listas {

inline constexpr qsizetype kMargenListas = 4;

// Selection lists: their longest heading and caption have 16 characters.
// Each of the program's lists fills one field, whose bound is at least four
// times the list's longest cell: a list's cells are bounded by its own
// longest, so that no value chosen from it makes the application refused
// when it is opened again. Any other list takes the longest of them.
struct ListaSeleccion {
    std::string_view nombre;
    qsizetype celda;
};
inline constexpr ListaSeleccion kListasSeleccion[] = {
    {"TipoEmpresa", 44 * kMargenListas},     {"Serveis", 111 * kMargenListas},
    {"Tecnologies", 45 * kMargenListas},     {"AmbitSectorial", 51 * kMargenListas},
    {"tipuajutminimis", 30 * kMargenListas},
};
inline constexpr qsizetype kMaximoCelda = [] {
    qsizetype mayor = 0;
    for (const ListaSeleccion &l : kListasSeleccion)
        mayor = std::max(mayor, l.celda);
    return mayor;
}();
inline constexpr qsizetype kMaximoCabecera = 16 * kMargenListas;
inline constexpr qsizetype kMaximoTitulo = 16 * kMargenListas;

// The longest cell of the selection list of that name.
constexpr qsizetype MaximoCelda(std::string_view lista)
{
    for (const ListaSeleccion &l : kListasSeleccion)
        if (l.nombre == lista)
            return l.celda;
    return kMaximoCelda;
}

// One column of a code list: what its values are, for a message, and how
// long one may be.
struct ColumnaCodigos {
    const char *que;  // "el text"
    qsizetype maximo;
};

// A code list and its columns in line order, split at TABs as its readers
// split a line (the last column takes the rest of the line).
struct ListaCodigos {
    const char *nombre;
    std::array<ColumnaCodigos, 3> columnas;  // those past the list's last: {nullptr, 0}

    qsizetype Columnas() const;
};

// The longest of the real ones: IAE 6 and 428, CCAE 4 and 158, months 2 and
// 8, expense types 2 and 75, postal codes 5, municipalities 43, comarques 17.
inline constexpr ListaCodigos kListasCodigos[] = {
    {"IAE98", {{{"el codi", 6 * kMargenListas}, {"el text", 428 * kMargenListas}}}},
    {"cnae", {{{"el codi", 4 * kMargenListas}, {"el text", 158 * kMargenListas}}}},
    {"mesos", {{{"la clau", 2 * kMargenListas}, {"el mes", 8 * kMargenListas}}}},
    {"tipusdespesa", {{{"el codi", 2 * kMargenListas}, {"el tipus de despesa", 75 * kMargenListas}}}},
    {"cp",
     {{{"el codi postal", 5 * kMargenListas}, {"el municipi", 43 * kMargenListas}, {"la comarca", 17 * kMargenListas}}}},
};

// The code list of that name; null for any other list.
const ListaCodigos *ListaDeCodigos(const QString &nombre);

// Whether a value of a list is within `maximo` characters and its runs of
// combining characters within the stream-safe bound.
bool ValorCabe(QStringView valor, qsizetype maximo);

// Why a value of a list is refused, as a sentence ("El text de la línia 12
// té més de 632 caràcters, molts més que cap llista real."), `que` naming
// the value; nothing when it fits.
std::optional<QString> ValorExcesivo(QStringView valor, qsizetype maximo, const QString &que);

// Why a data line of a code list is refused (`linea` is its number in the
// file, the header being line 1), or nothing when no value is longer than
// its column allows.
std::optional<QString> LineaExcesiva(const ListaCodigos &lista, QStringView texto, qsizetype linea);

} // namespace listas
