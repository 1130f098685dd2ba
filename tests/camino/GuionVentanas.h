#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Plays the user in front of the modal windows that open while it lives.
// The windows the user only reads (help, notices, the viewer notice) are
// accepted with their button as soon as they show; the connection window is
// watched until it closes by itself. Any other window runs
// the next scripted step, which should work it with keys and clicks and
// close it. A window nobody expected, or one a step left open, becomes a
// problem and is closed. Windows may open over one another: each step runs
// from a timer of its own, so a window opened by a step is seen too.
//
// While no modal window is open and no window is active, the window
// `escritorio` is activated again, as a desktop's window manager does when
// a window shown over it goes (the headless platform leaves none active).
class GuionVentanas : public QObject {
    Q_OBJECT

public:
    using Paso = std::function<void(QWidget *)>;

    GuionVentanas(QStringList &problemas, QWidget *escritorio);
    ~GuionVentanas() override;

    // The step for the next window that is not read-only; `que` names it in
    // problems.
    void Siguiente(const QString &que, Paso paso);
    // Steps whose window has not opened yet.
    int Pendientes() const { return static_cast<int>(pasos_.size()); }
    // Forgets the steps whose window never opened, each a problem.
    void DescartarPendientes(const QString &motivo);

    // Captions of every window that opened, in order.
    QStringList Titulos;

    // Runs the events until no focus change waits for its handling, no
    // modal window is open over `ventana` (none at all for the desktop's
    // window) and that window is active.
    void Reposar(QWidget *ventana = nullptr);

    // A window's class name and caption, for problems.
    static QString Describir(const QWidget *w);

private:
    struct EnPantalla {
        QPointer<QWidget> ventana;
        int esperas = 0;
        bool trabaja = false;
    };

    void Revisar();
    bool Leer(QWidget *w);

    QStringList &problemas_;
    QPointer<QWidget> escritorio_;
    std::deque<std::pair<QString, Paso>> pasos_;
    QList<EnPantalla> vistas_;
    // Windows whose step is at work.
    QList<QPointer<QWidget>> trabajando_;
    QTimer reloj_;
};
