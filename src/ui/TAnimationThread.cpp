#include "ui/TAnimationThread.h"

#include <QPainter>

#include <atomic>
#include <cmath>

namespace {

std::atomic<int> gVivos{0};

int redondear(double valor)
{
    return static_cast<int>(std::nearbyint(valor));
}

int canal(int inicio, int fin, int banda)
{
    return inicio + redondear(banda * (fin - inicio) / 128.0);
}

} // namespace

TAnimationThread::TAnimationThread(const QSize &tamano, const ColoresBarra &colores, int intervaloMs, int anchoBloque,
                                   QObject *parent)
    : QThread(parent), tamano_(tamano), colores_(colores), intervaloMs_(intervaloMs), anchoBloque_(anchoBloque)
{
}

TAnimationThread::~TAnimationThread()
{
    requestInterruption();
    wait();
}

int TAnimationThread::Vivos()
{
    return gVivos.load();
}

void TAnimationThread::Avanzar(EstadoBarra &e, int ancho, int anchoBloque)
{
    const int paso = ancho / 50;
    switch (e.fase) {
    case 0:
        e.R += paso;
        if (e.R > anchoBloque)
            e.L += paso;
        if (e.R > ancho) {
            e.R = ancho;
            e.fase = 1;
        }
        break;
    case 1:
        e.L += paso;
        if (e.L >= e.R) {
            e.L = e.R;
            e.fase = 2;
        }
        break;
    case 2:
        e.L -= paso;
        if (e.L < ancho - anchoBloque)
            e.R -= paso;
        if (e.L <= 0) {
            e.L = 0;
            e.fase = 3;
        }
        break;
    default:
        e.R -= paso;
        if (e.R <= 0) {
            e.R = 0;
            e.fase = 0;
        }
        break;
    }
}

void TAnimationThread::Degradado(QPainter &painter, const QColor &inicio, const QColor &fin, int x0, int x1, int alto)
{
    const double f = (x1 - x0) / 128.0;
    for (int n = 0; n < 128; ++n) {
        const int desde = x0 + redondear(n * f);
        const int hasta = std::min(desde + static_cast<int>(std::trunc(f)) + 1, x1);
        if (hasta <= desde)
            continue;
        const QColor color(canal(inicio.red(), fin.red(), n), canal(inicio.green(), fin.green(), n),
                           canal(inicio.blue(), fin.blue(), n));
        painter.fillRect(QRect(desde, 0, hasta - desde, alto), color);
    }
}

void TAnimationThread::PintarFotograma(QImage &imagen, const EstadoBarra &e, const ColoresBarra &c)
{
    imagen.fill(c.fondo);
    if (e.R <= e.L)
        return;
    QPainter painter(&imagen);
    const int medio = e.L + (e.R - e.L) / 2;
    const int alto = imagen.height();
    if (e.fase < 2) {
        Degradado(painter, c.a, c.b, e.L, medio, alto);
        Degradado(painter, c.d, c.c, medio, e.R, alto);
    } else {
        Degradado(painter, c.b, c.a, e.L, medio, alto);
        Degradado(painter, c.c, c.d, medio, e.R, alto);
    }
}

void TAnimationThread::run()
{
    ++gVivos;
    EstadoBarra estado;
    while (!isInterruptionRequested()) {
        QImage imagen(tamano_, QImage::Format_RGB32);
        Avanzar(estado, tamano_.width(), anchoBloque_);
        PintarFotograma(imagen, estado, colores_);
        Q_EMIT fotograma(imagen);
        msleep(static_cast<unsigned long>(intervaloMs_));
    }
    --gVivos;
}
