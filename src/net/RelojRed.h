#pragma once

#include <QtGlobal>

// The length of one second for the runner's time-outs and pauses and for the
// connection window's clock and closing timers. It is 1000 ms; tests shorten
// it so that a time-out of 20 seconds passes in a fraction of one.
namespace reloj_red {

int msPorSegundo();
void establecerMsPorSegundo(int ms);

// `segundos` in milliseconds of this clock (at least 1).
int ms(double segundos);

} // namespace reloj_red
