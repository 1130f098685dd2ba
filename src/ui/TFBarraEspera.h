#pragma once

#include "ui/TAnimationThread.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

// The panel the wait bar runs in; it paints the last frame it was handed.
class PanelBarra : public QWidget {
    Q_OBJECT

public:
    explicit PanelBarra(QWidget *parent = nullptr);

    // Frames are taken only while the bar runs.
    void Aceptar(bool aceptar);
    void RecibirFotograma(const QImage &imagen);
    // Paints that showed a frame (for checks).
    int Pinturas() const { return pinturas_; }
    // The area inside the bevels where the frames go.
    QRect RectanguloPintura() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage fotograma_;
    bool aceptando_ = false;
    int pinturas_ = 0;
};

// The small borderless window with a message and an animated bar, shown
// while the program does a long piece of work.
class TFBarraEspera : public QWidget {
    Q_OBJECT

public:
    explicit TFBarraEspera(QWidget *parent = nullptr);
    ~TFBarraEspera() override;

    // Shows the message and starts the bar; a window already running keeps
    // its one animation.
    void Mostrar(const QString &mensaje);
    // Stops the bar, hides it and closes the window.
    void Ocultar();

    QString Mensaje() const;
    PanelBarra *Panel1() const { return panel_; }
    bool Animando() const;

private:
    void PararAnimacion();

    QWidget *fondo_;
    QLabel *LabelEspera_;
    PanelBarra *panel_;
    TAnimationThread *hilo_ = nullptr;
};
