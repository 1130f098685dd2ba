#include "netui/IndicadorActividad.h"

#include <QPainter>
#include <QtMath>

namespace {
constexpr int puntos = 8;
constexpr int intervaloMs = 100;
} // namespace

IndicadorActividad::IndicadorActividad(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(32, 32);
    connect(&paso_, &QTimer::timeout, this, [this] {
        fase_ = (fase_ + 1) % puntos;
        update();
    });
}

void IndicadorActividad::Iniciar()
{
    paso_.start(intervaloMs);
}

void IndicadorActividad::Detener()
{
    paso_.stop();
    update();
}

void IndicadorActividad::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centro(width() / 2.0, height() / 2.0);
    const double radio = width() / 2.0 - 5;
    for (int i = 0; i < puntos; ++i) {
        // The dot at the current phase is darkest; the ones behind it fade.
        const int distancia = (fase_ - i + puntos) % puntos;
        const int tono = Animando() ? 60 + distancia * 24 : 150;
        p.setBrush(QColor(tono, tono, std::min(255, tono + 60)));
        const double angulo = 2 * M_PI * i / puntos;
        p.drawEllipse(centro + QPointF(radio * qCos(angulo), radio * qSin(angulo)), 3.2, 3.2);
    }
}
