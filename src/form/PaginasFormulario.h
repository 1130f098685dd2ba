#pragma once

#include <QTabWidget>

class QTabBar;

// The page control of a form. Its pages may have hidden tabs, and Qt 6.4's
// tab bar steps onto those with the arrow keys and the wheel: here both
// walk the shown, enabled pages only. Ctrl+Tab is left to the window around
// it (the document area switches applications with it).
class PaginasFormulario : public QTabWidget {
    Q_OBJECT

public:
    explicit PaginasFormulario(QWidget *parent = nullptr);

    // The shown, enabled page next to `desde` in the direction of `paso`
    // (1 or -1), or -1 when there is none.
    static int PaginaVecina(const QTabBar *barra, int desde, int paso);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
