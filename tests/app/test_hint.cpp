/*
 * Checks where TGraphicHintWindow::Colocar puts a hint. Each expected rectangle is the hint grown
 * by 20 wide and 14 high, then shifted back inside the desktop.
 */
#include "app/TGraphicHintWindow.h"

#include <gtest/gtest.h>

TEST(GraphicHintTest, HintStaysInsideTheDesktop)
{
    struct Caso {
        const char *descripcion;
        QRect hint;
        QRect escritorio;
        QRect esperado;
    };
    const QRect pantalla(0, 0, 1280, 800);
    // At the right edge, x 1250 plus the grown width 100 gives 1350, past 1280, so the hint moves
    // to 1280 − 100 = 1180. A hint wider than the desktop keeps the desktop's left edge, 0.
    const Caso casos[] = {
        {"inside: only grown for the band", QRect(100, 100, 80, 16), pantalla, QRect(100, 100, 100, 30)},
        {"at the right edge: moved left", QRect(1250, 100, 80, 16), pantalla, QRect(1180, 100, 100, 30)},
        {"at the bottom: moved up", QRect(100, 790, 80, 16), pantalla, QRect(100, 770, 100, 30)},
        {"in the corner: both", QRect(1275, 795, 80, 16), pantalla, QRect(1180, 770, 100, 30)},
        {"wider than the desktop: kept at its left", QRect(50, 10, 1400, 16), pantalla, QRect(0, 10, 1420, 30)},
        {"desktop not at the origin", QRect(2500, 100, 80, 16), QRect(1280, 0, 1280, 1024), QRect(2460, 100, 100, 30)},
        {"exactly fitting", QRect(1180, 770, 80, 16), pantalla, QRect(1180, 770, 100, 30)},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TGraphicHintWindow::Colocar(c.hint, c.escritorio), c.esperado) << c.descripcion;
}
