#pragma once

#include "data/Excepcion.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>
#include <string>
#include <utility>

// The message of the Excepcion that `f` raises, or "(no exception)".
template <typename F>
std::string mensajeDe(F &&f)
{
    try {
        f();
    } catch (const Excepcion &e) {
        return e.mensaje().toStdString();
    }
    return "(no exception)";
}

// The same message as a QString, for comparing with the program's texts.
template <typename F>
QString textoExcepcion(F &&f)
{
    return QString::fromStdString(mensajeDe(std::forward<F>(f)));
}

// Sets an environment variable, or removes it when given no value, for one
// scope; the previous state comes back at the end of the scope.
class VariableEntorno {
public:
    VariableEntorno(const char *nombre, const std::optional<QByteArray> &valor)
        : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre)), anterior_(qgetenv(nombre))
    {
        if (valor)
            qputenv(nombre, *valor);
        else
            qunsetenv(nombre);
    }
    ~VariableEntorno()
    {
        if (habia_)
            qputenv(nombre_, anterior_);
        else
            qunsetenv(nombre_);
    }
    VariableEntorno(const VariableEntorno &) = delete;
    VariableEntorno &operator=(const VariableEntorno &) = delete;

private:
    const char *nombre_;
    bool habia_;
    QByteArray anterior_;
};

// Whether `codigo` has the shape of a local reference made from the clock:
// 15 digits once the time of day makes the number long enough, 11 or fewer
// in the small hours.
inline bool esReferenciaLocal(const QString &codigo)
{
    static const QRegularExpression forma(QStringLiteral("^\\d{1,11}$|^\\d{15}$"));
    return forma.match(codigo).hasMatch();
}
