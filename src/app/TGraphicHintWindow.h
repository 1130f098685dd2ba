#pragma once

#include <QPointer>
#include <QWidget>

class QApplication;
class QTimer;

// The program's hint window: a grey band at the left and the text in bold
// Arial on white, kept inside the desktop.
class TGraphicHintWindow : public QWidget {
    Q_OBJECT

public:
    TGraphicHintWindow();

    // Shows `texto` in `rectangulo` (grown for the band and the margins and
    // moved inside the desktop), on top and without taking the focus.
    void ActivateHint(const QRect &rectangulo, const QString &texto);

    // Where a hint for `rectangulo` goes: 20 pixels wider and 14 higher,
    // moved up or left so it does not pass the desktop's bottom or right
    // edge, and never left of the desktop's left edge.
    static QRect Colocar(const QRect &rectangulo, const QRect &escritorio);

    // Makes this window show the hints of every widget of the program.
    static void Instalar(QApplication *aplicacion);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Shows the hints of the program's widgets in one TGraphicHintWindow.
class FiltroHints : public QObject {
    Q_OBJECT

public:
    explicit FiltroHints(QObject *parent = nullptr);
    ~FiltroHints() override;

    TGraphicHintWindow *Ventana() const { return ventana_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    TGraphicHintWindow *ventana_;
    QTimer *ocultar_;
};
