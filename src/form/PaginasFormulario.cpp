#include "form/PaginasFormulario.h"

#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QWheelEvent>

namespace {

class BarraPaginas : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
            QTabBar::keyPressEvent(event);
            return;
        }
        Avanzar((event->key() == Qt::Key_Left) != isRightToLeft() ? -1 : 1);
    }

    void wheelEvent(QWheelEvent *event) override
    {
        // A precise touch pad scrolls the bar itself, as Qt does.
        if (!style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, this)
            || event->device()->capabilities().testFlag(QInputDevice::Capability::PixelScroll)) {
            QTabBar::wheelEvent(event);
            return;
        }
        const QPoint giro = event->angleDelta();
        const int delta = qAbs(giro.y()) > qAbs(giro.x()) ? giro.y() : giro.x();
        if (delta != 0)
            Avanzar(delta > 0 ? -1 : 1);
        event->accept();
    }

private:
    void Avanzar(int paso)
    {
        if (const int vecina = PaginasFormulario::PaginaVecina(this, currentIndex(), paso); vecina >= 0)
            setCurrentIndex(vecina);
    }
};

} // namespace

PaginasFormulario::PaginasFormulario(QWidget *parent) : QTabWidget(parent)
{
    setTabBar(new BarraPaginas(this));
}

int PaginasFormulario::PaginaVecina(const QTabBar *barra, int desde, int paso)
{
    for (int i = desde + paso; i >= 0 && i < barra->count(); i += paso)
        if (barra->isTabVisible(i) && barra->isTabEnabled(i))
            return i;
    return -1;
}

void PaginasFormulario::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QTabWidget::keyPressEvent(event);
}
