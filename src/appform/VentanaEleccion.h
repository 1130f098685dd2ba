#pragma once

#include <QDialog>

class QAction;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;
class RejillaLista;

// What the list choosers share: a modal window made for one choice, with a
// list grid and a bottom bar of the tool buttons "&Accepta" (action
// `aceptar`) and "&Cancel·la" (action `cancelar`). Accepting takes the
// current row's values; with no current row (an empty list) nothing is
// chosen and the window closes as cancelled. Showing the window resets
// `Aceptado`, so closing it by its border counts as a cancel.
class VentanaEleccion : public QDialog {
    Q_OBJECT

public:
    RejillaLista *StringGrid1() const { return rejilla_; }
    QAction *aceptar() const { return aceptar_; }
    QAction *cancelar() const { return cancelar_; }
    QToolButton *BotonAceptar() const { return botonAceptar_; }
    QToolButton *BotonCancelar() const { return botonCancelar_; }

    bool Aceptado = false;

    void aceptarExecute();
    void cancelarExecute();

protected:
    explicit VentanaEleccion(QWidget *parent);

    // Widgets above the grid go here.
    QVBoxLayout *Cuerpo() const { return cuerpo_; }
    QHBoxLayout *BarraInferior() const { return barra_; }
    // The gap between the two buttons of the bottom bar.
    void SetSeparacionBotones(int pixeles);

    // Takes the results from a current data row.
    virtual void TomarResultado(int fila) = 0;
    // The control that has the focus when the window shows.
    virtual QWidget *FocoInicial() const;

    void showEvent(QShowEvent *event) override;

private:
    RejillaLista *rejilla_;
    QAction *aceptar_;
    QAction *cancelar_;
    QToolButton *botonAceptar_;
    QToolButton *botonCancelar_;
    QVBoxLayout *cuerpo_;
    QHBoxLayout *barra_;
    QWidget *separacion_;
};
