#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class QTabWidget;

// Raises the enter and exit notifications of the field controls. Each form
// (a window, or a child window of the main window's document area) keeps its
// active control; only a change of that control is an exit and an enter.
// The window itself holding the keyboard (minimised, or moved by its title
// bar) is no control: the one it came from stays active.
// While one form handles its change, focus moves inside it (an exit check
// putting the focus back, a message box closing and returning it) are not
// new changes: once the handlers return, the control that then holds the
// form's focus becomes active, and is entered unless it is the one left.
//
// A focus change made by the user or by Qt is handled once Qt has finished
// it, never from inside it: the handlers may open modal windows, and Qt's own
// followers of the change (the document area, a page switch, the mouse press
// that gave the focus) would otherwise go on with a focus that the modal
// window already moved. The next key waits for that handling, so what the
// user types lands in the field the handlers left the focus in.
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

    // Runs the changes that wait for their handling.
    static void Atender();

    // To be called before a page control changes its page. Qt would move a
    // focus left on the page that goes into some field of the new page (the
    // first one, or the one last used there), entering it on its own; here
    // the focus goes to the page control instead, as a click on a tab takes
    // it, and the field's exit check runs. Answers false when the field kept
    // the focus: its page must stay.
    static bool SoltarPagina(QTabWidget *paginas);

protected:
    // Holds each key until the pending changes are handled, lets a page
    // control's click or wheel turn change its page only through
    // SoltarPagina, and moves between the shown pages with Ctrl+PgDn and
    // Ctrl+PgUp.
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // Each form's active control.
    struct Registro;

    explicit SeguimientoFoco(QObject *parent);
    // The application's one follower, made on first use; none without an
    // application.
    static SeguimientoFoco *Instancia(bool crear);
    void CambioFoco(QWidget *anterior, QWidget *actual);
    void AtenderPendientes();
    void Notificar(QWidget *actual);
    std::shared_ptr<Registro> RegistroDe(QWidget *formulario);

    QList<QPointer<QWidget>> pendientes_;
    bool programado_ = false;
    QHash<QWidget *, std::shared_ptr<Registro>> registros_;
};
