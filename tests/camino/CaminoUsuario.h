#pragma once

#include "SolicitudTecleada.h"

#include <QStringList>

class GuionVentanas;
class QWidget;
class TFVELDCoop;

namespace platform {
class ServicioMensajesGuion;
}

namespace camino {

// Fills an open, shown application form only as a user can: page by page,
// clicking a page's tab and its first field, then typing into each field
// and moving on with Tab (boxes ticked with the space bar, the list chosen
// with the arrow keys); the choosers and row editors opened with a click
// on their button and worked with keys and clicks; the help windows that
// entering a field or ticking a box shows read and closed. No value is set
// from code: every field, cell and total comes from the form's own rules.
//
// Every message box (through the scripted service `mensajes`), every window
// nobody expected, every field that no Tab reaches, every Tab that goes
// back up the sheet and every value the form does not show as expected is
// a problem of the road; Rellenar answers them all (empty: a user can enter
// the whole application).
class CaminoUsuario {
public:
    CaminoUsuario(TFVELDCoop &form, platform::ServicioMensajesGuion &mensajes);

    QStringList Rellenar(const SolicitudTecleada &s);

    // A click on a button as the user makes it: its page shown, the sheet
    // scrolled to it, the mouse on it.
    static void Pulsar(QWidget *boton);
    // Brings a control into view as a user does: the tabs of its page
    // clicked, the sheet scrolled to it (as the wheel would).
    static void Mostrar(QWidget *w);
    // Keys typed into the widget, a line break as Return
    // (tests/common/TeclearTexto.h).
    static void Teclear(QWidget *w, const QString &texto);

private:
    struct Accion;

    void Pagina(inventario::Pagina pagina, const SolicitudTecleada &s);
    void CaminarConTab(inventario::Pagina pagina, QList<Accion> pendientes);
    void Actuar(const Accion &a);
    void Elegir(const CampoElegido &e);
    // Works an open chooser: the search typed, the row clicked, accepted.
    void ElegirEnVentana(QWidget *ventana, const Eleccion &e, const QString &que);
    // Works an open row editor: each row's fields clicked into and typed,
    // the row accepted; Esc once every row is in.
    void TeclearFilas(QWidget *ventana, const RejillaTecleada &r, int &hechas);
    void Filas(const RejillaTecleada &r);
    void Comprobar(const SolicitudTecleada &s);
    // The message boxes shown since the last look, each a problem after
    // `que`.
    void Mensajes(const QString &que);
    void Reposar();
    QWidget *Foco() const;

    TFVELDCoop &form_;
    platform::ServicioMensajesGuion &mensajes_;
    const SolicitudTecleada *s_ = nullptr;
    qsizetype vistos_ = 0;
    QStringList problemas_;
    GuionVentanas *ventanas_ = nullptr;
};

} // namespace camino
