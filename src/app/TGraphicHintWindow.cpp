#include "app/TGraphicHintWindow.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kBanda = 18;
constexpr int kTextoX = 20;
constexpr int kVisibleMs = 10000;

QFont fuenteHint()
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setBold(true);
    return fuente;
}

// The hint of a widget; a tool button of an action that has no hint has none.
QString hintDe(QWidget *widget)
{
    if (auto *boton = qobject_cast<QToolButton *>(widget))
        if (QAction *accion = boton->defaultAction(); accion && accion->property("sinHint").toBool())
            return {};
    return widget->toolTip();
}

} // namespace

TGraphicHintWindow::TGraphicHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("GraphicHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(fuenteHint());
}

QRect TGraphicHintWindow::Colocar(const QRect &rectangulo, const QRect &escritorio)
{
    QRect r(rectangulo.topLeft(), QSize(rectangulo.width() + 20, rectangulo.height() + 14));
    const int fondo = escritorio.y() + escritorio.height();
    const int derecha = escritorio.x() + escritorio.width();
    if (r.y() + r.height() > fondo)
        r.moveTop(fondo - r.height());
    if (r.x() + r.width() > derecha)
        r.moveLeft(derecha - r.width());
    if (r.x() < escritorio.x())
        r.moveLeft(escritorio.x());
    return r;
}

void TGraphicHintWindow::ActivateHint(const QRect &rectangulo, const QString &texto)
{
    setWindowTitle(texto);
    const QScreen *pantalla = QGuiApplication::screenAt(rectangulo.topLeft());
    if (!pantalla)
        pantalla = QGuiApplication::primaryScreen();
    setGeometry(Colocar(rectangulo, pantalla ? pantalla->virtualGeometry() : rectangulo));
    show();
    raise();
    update();
}

void TGraphicHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QColor cara = palette().color(QPalette::Button);
    p.fillRect(QRect(0, 0, kBanda + 1, height()), cara);
    p.setPen(Qt::darkGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    const QString texto = QLatin1Char(' ') + windowTitle();
    const int alto = fontMetrics().height();
    p.drawText(QPoint(kTextoX, height() / 2 - alto / 2 + fontMetrics().ascent()), texto);
}

void TGraphicHintWindow::Instalar(QApplication *aplicacion)
{
    static QPointer<FiltroHints> instalado;
    if (instalado)
        return;
    instalado = new FiltroHints(aplicacion);
    aplicacion->installEventFilter(instalado);
}

FiltroHints::FiltroHints(QObject *parent)
    : QObject(parent), ventana_(new TGraphicHintWindow), ocultar_(new QTimer(this))
{
    ocultar_->setSingleShot(true);
    connect(ocultar_, &QTimer::timeout, ventana_, &QWidget::hide);
}

FiltroHints::~FiltroHints()
{
    delete ventana_;
}

bool FiltroHints::eventFilter(QObject *objeto, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *widget = qobject_cast<QWidget *>(objeto);
        if (!widget)
            break;
        const QString texto = hintDe(widget);
        if (texto.isEmpty()) {
            ventana_->hide();
            // Widgets without a hint of their own may still draw one (the
            // rows of the error list).
            return !widget->toolTip().isEmpty();
        }
        const QPoint punto = static_cast<QHelpEvent *>(event)->globalPos() + QPoint(0, 20);
        const QFontMetrics medidas(fuenteHint());
        const QSize tamano(medidas.horizontalAdvance(QLatin1Char(' ') + texto) + 6, medidas.height() + 2);
        ventana_->ActivateHint(QRect(punto, tamano), texto);
        ocultar_->start(kVisibleMs);
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        if (ventana_->isVisible() && objeto->isWidgetType())
            ventana_->hide();
        break;
    default:
        break;
    }
    return false;
}
