#include "inventario/InventarioCampos.h"

#include <QHash>

namespace inventario {

namespace {

template <typename Id, typename Tabla>
QHash<QString, Id> indicePorNombre(const Tabla &tabla, std::string_view Tabla::value_type::*campo)
{
    QHash<QString, Id> indice;
    indice.reserve(static_cast<qsizetype>(tabla.size()));
    for (const auto &fila : tabla)
        indice.insert(qtexto(fila.*campo), fila.id);
    return indice;
}

} // namespace

QString qtexto(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::vector<Campo> miembros(Grupo g)
{
    std::vector<Campo> cajas;
    for (const Control &c : Controles)
        if (c.grupo == g)
            cajas.push_back(c.id);
    return cajas;
}

std::optional<Campo> campoPorNombre(QStringView nombre)
{
    static const QHash<QString, Campo> indice = indicePorNombre<Campo>(Controles, &Control::nombre);
    const auto it = indice.constFind(nombre.toString());
    if (it == indice.constEnd())
        return std::nullopt;
    return *it;
}

const Control *controlPorNombre(QStringView nombre)
{
    const std::optional<Campo> c = campoPorNombre(nombre);
    return c ? &control(*c) : nullptr;
}

std::optional<Grupo> grupoPorNombre(QStringView nombre)
{
    static const QHash<QString, Grupo> indice = indicePorNombre<Grupo>(Grupos, &EspecGrupo::componente);
    const auto it = indice.constFind(nombre.toString());
    if (it == indice.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace inventario
