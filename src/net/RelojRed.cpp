#include "net/RelojRed.h"

#include <QtMath>

#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> milisegundos{1000};
}

namespace reloj_red {

int msPorSegundo()
{
    return milisegundos.load();
}

void establecerMsPorSegundo(int ms)
{
    milisegundos.store(std::max(1, ms));
}

int ms(double segundos)
{
    return std::max(1, qRound(segundos * milisegundos.load()));
}

} // namespace reloj_red
