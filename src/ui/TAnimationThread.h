#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QThread>

class QPainter;

// Colours of the wait bar: the background, and the block's colours A to D
// (its left half runs A to B while it travels right, its right half D to C).
struct ColoresBarra {
    QColor fondo;
    QColor a;
    QColor b;
    QColor c;
    QColor d;
};

// Position of the sweeping block: its left and right edges from the bar's
// left, and the phase (0 entering from the left, 1 leaving at the right,
// 2 entering from the right, 3 leaving at the left).
struct EstadoBarra {
    int L = 0;
    int R = 0;
    int fase = 0;
};

// The program's one worker thread: it renders the frames of the wait bar and
// hands each one to the GUI thread through `fotograma`. It never touches a
// widget, so a window closed meanwhile is never painted from here.
class TAnimationThread : public QThread {
    Q_OBJECT

public:
    TAnimationThread(const QSize &tamano, const ColoresBarra &colores, int intervaloMs, int anchoBloque,
                     QObject *parent = nullptr);
    // Asks the thread to stop after its current frame and waits for it.
    ~TAnimationThread() override;

    // One step of the block on a bar `ancho` pixels wide.
    static void Avanzar(EstadoBarra &estado, int ancho, int anchoBloque);
    // Renders the block at its position over the background.
    static void PintarFotograma(QImage &imagen, const EstadoBarra &estado, const ColoresBarra &colores);
    // A horizontal gradient of 128 bands from `inicio` to `fin` over [x0, x1).
    static void Degradado(QPainter &painter, const QColor &inicio, const QColor &fin, int x0, int x1, int alto);

    // Animation threads running now.
    static int Vivos();

Q_SIGNALS:
    void fotograma(const QImage &imagen);

protected:
    void run() override;

private:
    QSize tamano_;
    ColoresBarra colores_;
    int intervaloMs_;
    int anchoBloque_;
};
