#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Raises the enter and exit notifications of the field controls. Each form
// (a window, or a child window of the main window's document area) keeps its
// active control; only a change of that control is an exit and an enter.
// While one form handles its change, focus moves inside it (an exit check
// putting the focus back, a message box closing and returning it) are not
// new changes: once the handlers return, the control that then holds the
// form's focus becomes active, and is entered unless it is the one left.
class SeguimientoFoco : public QObject {
    Q_OBJECT

public:
    // Starts following the application's focus (idempotent).
    static void Asegurar();

    // The form a widget belongs to.
    static QWidget *FormularioDe(QWidget *widget);

    // Moves the focus to a control of its form and runs the change at once,
    // also when the form's window is not the active one (then no focus
    // signal comes). Answers whether the control holds the form's focus
    // afterwards.
    static bool MoverFoco(QWidget *destino);

    // The control that holds the form's focus.
    static QWidget *FocoDe(QWidget *formulario);

    // Whether a control (or its focus proxy) holds its form's focus.
    static bool TieneFoco(QWidget *control);

private:
    explicit SeguimientoFoco(QObject *parent);
    void CambioFoco(QWidget *anterior, QWidget *actual);
    static void Notificar(QWidget *actual);
};
