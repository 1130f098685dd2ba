#pragma once

#include <QTimer>
#include <QWidget>

// The small turning wheel of the connection window: it moves while a request
// is under way and stands still otherwise.
class IndicadorActividad : public QWidget {
    Q_OBJECT

public:
    explicit IndicadorActividad(QWidget *parent = nullptr);

    void Iniciar();
    void Detener();
    bool Animando() const { return paso_.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer paso_;
    int fase_ = 0;
};
