#include "ui/TAnimationThread.h"
#include "ui/TFBarraEspera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Narrow halves draw bands over each other, so an edge pixel is within a
// few steps of its colour.
bool cerca(QRgb pixel, const QColor &color)
{
    const QColor c(pixel);
    return std::abs(c.red() - color.red()) <= 4 && std::abs(c.green() - color.green()) <= 4
           && std::abs(c.blue() - color.blue()) <= 4;
}

void esperar(int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(AnimacionTest, TheBlockSweepsRightThenLeftAndStartsAgain)
{
    // The panel's 335 pixels less the bevels: 331 wide, step 6, block 111.
    const int ancho = 331;
    const int bloque = 335 / 3;
    EstadoBarra e;
    QList<int> fases{0};
    int mayorBloque = 0;
    for (int i = 0; i < 1000 && !(fases.size() > 1 && e.fase == 0 && e.R == 0 && i > 0); ++i) {
        const int antes = e.fase;
        TAnimationThread::Avanzar(e, ancho, bloque);
        ASSERT_LE(0, e.L);
        ASSERT_LE(e.L, e.R);
        ASSERT_LE(e.R, ancho);
        mayorBloque = std::max(mayorBloque, e.R - e.L);
        if (e.fase != antes)
            fases.append(e.fase);
    }
    EXPECT_EQ(fases, QList<int>({0, 1, 2, 3, 0}));
    // The left edge starts moving once the right edge passes the block width.
    EXPECT_NEAR(mayorBloque, bloque, 6);
}

TEST(AnimacionTest, ABarNarrowerThanFiftyPixelsStaysEmpty)
{
    EstadoBarra e;
    for (int i = 0; i < 100; ++i) {
        TAnimationThread::Avanzar(e, 49, 16);
        ASSERT_EQ(e.L, 0);
        ASSERT_EQ(e.R, 0);
    }
}

TEST(AnimacionTest, GradientRunsFromTheStartColourToOneStepShortOfTheEnd)
{
    QImage imagen(256, 4, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    QPainter p(&imagen);
    TAnimationThread::Degradado(p, QColor(0, 0, 255), QColor(128, 128, 255), 0, 256, 4);
    p.end();
    EXPECT_EQ(QColor(imagen.pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(imagen.pixel(255, 3)), QColor(127, 127, 255));
    EXPECT_EQ(QColor(imagen.pixel(128, 1)), QColor(64, 64, 255));
}

TEST(AnimacionTest, AFrameShowsTheBlockOverTheBackground)
{
    const ColoresBarra colores{QColor(240, 240, 240), QColor(0, 0, 255), QColor(166, 202, 240), QColor(0, 0, 255),
                               QColor(166, 202, 240)};
    QImage imagen(331, 16, QImage::Format_RGB32);
    TAnimationThread::PintarFotograma(imagen, EstadoBarra{100, 200, 0}, colores);
    EXPECT_EQ(QColor(imagen.pixel(50, 8)), colores.fondo);
    EXPECT_TRUE(cerca(imagen.pixel(100, 8), colores.a)); // blue at the left edge
    EXPECT_TRUE(cerca(imagen.pixel(150, 8), colores.d)); // sky blue in the middle
    EXPECT_TRUE(cerca(imagen.pixel(199, 8), colores.c)); // blue again at the right edge
    EXPECT_EQ(QColor(imagen.pixel(250, 8)), colores.fondo);
    TAnimationThread::PintarFotograma(imagen, EstadoBarra{100, 200, 2}, colores);
    EXPECT_TRUE(cerca(imagen.pixel(100, 8), colores.b)); // sky blue at the edge on the way back
    EXPECT_TRUE(cerca(imagen.pixel(150, 8), colores.c)); // blue in the middle
}

TEST(BarraEsperaTest, ShowsTheMessageAnimatesAndHides)
{
    {
        TFBarraEspera espera;
        espera.Mostrar(QStringLiteral("Generant PDF"));
        EXPECT_TRUE(espera.isVisible());
        EXPECT_EQ(espera.Mensaje(), QStringLiteral("Generant PDF"));
        EXPECT_EQ(espera.size(), QSize(350, 66));
        EXPECT_EQ(espera.Panel1()->geometry(), QRect(8, 37, 335, 20));
        EXPECT_TRUE(espera.Animando());
        esperar(150);
        EXPECT_GT(espera.Panel1()->Pinturas(), 0);

        // A second show changes the message and keeps the one animation.
        espera.Mostrar(QStringLiteral("Preparant dades"));
        EXPECT_EQ(espera.Mensaje(), QStringLiteral("Preparant dades"));
        esperar(60);
        EXPECT_EQ(TAnimationThread::Vivos(), 1);

        espera.Ocultar();
        EXPECT_FALSE(espera.isVisible());
        EXPECT_TRUE(espera.Panel1()->isHidden());
        EXPECT_FALSE(espera.Animando());
        EXPECT_EQ(TAnimationThread::Vivos(), 0);

        // Frames already on their way are not painted into the closed window.
        const int pinturas = espera.Panel1()->Pinturas();
        esperar(150);
        EXPECT_EQ(espera.Panel1()->Pinturas(), pinturas);
    }
    EXPECT_EQ(TAnimationThread::Vivos(), 0);
}

TEST(BarraEsperaTest, DestroyingARunningWindowStopsItsThread)
{
    {
        TFBarraEspera espera;
        espera.Mostrar(QStringLiteral("Adjuntant"));
        esperar(60);
        EXPECT_EQ(TAnimationThread::Vivos(), 1);
    }
    EXPECT_EQ(TAnimationThread::Vivos(), 0);
    esperar(60); // frames queued for the deleted panel are dropped
}
