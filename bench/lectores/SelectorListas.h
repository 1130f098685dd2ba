#pragma once

// The selection chooser for bench_lectores: the lists it opens (a real one,
// and the widest, longest and densest the list reader admits, every value
// at its bound) and the child that opens one as a field's button does.

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace selector {

struct Lista {
    std::string titulo;
    std::string tipo;  // the child's work: kAbrir, or kOrdenar after it
    QString nombre;    // the list's name in Llistats/
    QByteArray plano;  // its plain document; empty: the list stays as the entry before wrote it
    bool admitida = true;  // false: the reader must refuse it, and the chooser shows what came before the fault
};

inline const std::string kAbrir = "selector";
inline const std::string kOrdenar = "selector+orden";
// Opened, then ten Down keys, each painted: the child writes the median
// seconds of a key.
inline const std::string kTeclas = "selector+teclas";
// The list whose chooser is the base the lists are measured above: one
// column, no rows.
inline const QString kBase = QStringLiteral("sel_base");

// Every list, the base's first.
std::vector<Lista> Listas();

// Whether a child's work is the chooser's.
bool EsSuyo(const std::string &tipo);

// In the child: opens the chooser of the list `nombre`, waits until it is
// painted (and, with kOrdenar, sorted by its second option and painted
// again; with kTeclas, moved by ten keys) and closes it. 0 when it showed;
// 3 when the list was refused, with the reason on standard error.
int Abrir(int argc, char **argv, const std::string &tipo, const QString &nombre);

} // namespace selector
