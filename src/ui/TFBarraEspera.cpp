#include "ui/TFBarraEspera.h"


#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>

namespace {

constexpr int kIntervaloMs = 25;
constexpr int kBisel = 1;

QColor caraBoton()
{
    return QApplication::palette().color(QPalette::Button);
}

void bisel(QPainter &p, const QRect &r, const QColor &claro, const QColor &oscuro)
{
    p.setPen(oscuro);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(claro);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The background: silver to button face and back, with a lowered bevel.
class Fondo : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QLinearGradient degradado(0, 0, 0, height());
        const QColor plata(0xC0, 0xC0, 0xC0);
        degradado.setColorAt(0.0, plata);
        degradado.setColorAt(0.5, caraBoton());
        degradado.setColorAt(1.0, plata);
        p.fillRect(rect(), degradado);
        bisel(p, rect().adjusted(1, 1, -1, -1), Qt::white, Qt::gray);
    }
};

} // namespace

PanelBarra::PanelBarra(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelBarra::Aceptar(bool aceptar)
{
    aceptando_ = aceptar;
    if (!aceptar)
        fotograma_ = QImage();
}

void PanelBarra::RecibirFotograma(const QImage &imagen)
{
    if (!aceptando_)
        return;
    fotograma_ = imagen;
    update(RectanguloPintura());
}

QRect PanelBarra::RectanguloPintura() const
{
    const int margen = kBisel + 1;
    return rect().adjusted(margen, margen, -margen, -margen);
}

void PanelBarra::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), caraBoton());
    // Lowered outer bevel, raised inner one.
    bisel(p, rect(), Qt::white, Qt::gray);
    bisel(p, rect().adjusted(1, 1, -1, -1), Qt::gray, Qt::white);
    if (!fotograma_.isNull()) {
        p.drawImage(RectanguloPintura().topLeft(), fotograma_);
        ++pinturas_;
    }
}

TFBarraEspera::TFBarraEspera(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      fondo_(new Fondo(this)), LabelEspera_(new QLabel(QStringLiteral("Actualizando...."), fondo_)),
      panel_(new PanelBarra(fondo_))
{
    setObjectName(QStringLiteral("FBarraEspera"));
    setFixedSize(350, 66);
    fondo_->setGeometry(rect());
    LabelEspera_->setObjectName(QStringLiteral("LabelEspera"));
    LabelEspera_->move(8, 8);
    LabelEspera_->setAttribute(Qt::WA_TranslucentBackground);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(8, 37, 335, 20);
}

TFBarraEspera::~TFBarraEspera()
{
    PararAnimacion();
}

void TFBarraEspera::Mostrar(const QString &mensaje)
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSize(10);
    fuente.setBold(true);
    LabelEspera_->setFont(fuente);
    LabelEspera_->setText(mensaje);
    LabelEspera_->adjustSize();

    panel_->show();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    if (!hilo_) {
        const ColoresBarra colores{caraBoton(), QColor(0, 0, 255), QColor(166, 202, 240), QColor(0, 0, 255),
                                   QColor(166, 202, 240)};
        hilo_ = new TAnimationThread(panel_->RectanguloPintura().size(), colores, kIntervaloMs, panel_->width() / 3);
        connect(hilo_, &TAnimationThread::fotograma, panel_, &PanelBarra::RecibirFotograma, Qt::QueuedConnection);
        panel_->Aceptar(true);
        hilo_->start(QThread::TimeCriticalPriority);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    QWidget *sobre = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect zona = sobre ? sobre->frameGeometry() : screen()->availableGeometry();
    move(zona.center() - rect().center());
    show();
    raise();
    repaint();
}

void TFBarraEspera::Ocultar()
{
    PararAnimacion();
    panel_->repaint();
    panel_->hide();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    close();
}

void TFBarraEspera::PararAnimacion()
{
    panel_->Aceptar(false);
    // Waiting costs at most one frame and spares the program a thread that
    // outlives its window.
    delete hilo_;
    hilo_ = nullptr;
}

QString TFBarraEspera::Mensaje() const
{
    return LabelEspera_->text();
}

bool TFBarraEspera::Animando() const
{
    return hilo_ && hilo_->isRunning();
}
