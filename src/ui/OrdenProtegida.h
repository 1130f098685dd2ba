#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Nothing a window's handler raises may cross the event loop. These run a
// handler and catch what it raises as the text the user is to read: the
// program's own message, or a standard exception's.

// The failure's text, or nothing when the handler ran through.
std::optional<QString> FalloDe(const std::function<void()> &orden);

// Runs a handler; its failure is shown in an error box over `ventana`.
// True when the handler ran through.
bool EjecutarProtegido(QWidget *ventana, const std::function<void()> &orden);
