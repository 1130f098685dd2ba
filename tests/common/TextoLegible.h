#pragma once

#include <QString>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
