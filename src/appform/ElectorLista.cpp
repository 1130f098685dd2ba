/*
 * Keeps one chooser for the whole process in a function-local static. Elegir calls it, or, when
 * none is installed, tells the user the list is unavailable and answers nothing.
 */
#include "appform/ElectorLista.h"

#include "platformui/ServicioMensajes.h"

namespace listas {

namespace {
Elector &instalado()
{
    static Elector elector;
    return elector;
}
} // namespace

void InstalarElector(Elector elector)
{
    instalado() = std::move(elector);
}

const Elector &ElectorInstalado()
{
    return instalado();
}

std::optional<QString> Elegir(QWidget *propietario, const QString &lista, const QString &actual)
{
    if (!instalado()) {
        platform::informacion(propietario, QStringLiteral("La llista ") + lista + QStringLiteral(" no està disponible."));
        return std::nullopt;
    }
    return instalado()(propietario, lista, actual);
}

} // namespace listas
