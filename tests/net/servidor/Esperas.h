#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Keeps the main thread's events flowing until `condicion` holds or `maxMs`
// have passed; answers whether it held.
template <typename F>
bool esperarHasta(F condicion, int maxMs)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!condicion()) {
        if (reloj.elapsed() > maxMs)
            return false;
        QEventLoop paso;
        QTimer::singleShot(2, &paso, &QEventLoop::quit);
        paso.exec();
    }
    return true;
}
