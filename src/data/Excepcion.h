#pragma once

#include <QString>

#include <stdexcept>

// The exception the program's own layers raise: it carries the message text
// that a window shows to the user (a code such as "1001", or a sentence).
class Excepcion : public std::runtime_error {
public:
    explicit Excepcion(const QString &mensaje)
        : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

    const QString &mensaje() const noexcept { return mensaje_; }

private:
    QString mensaje_;
};
