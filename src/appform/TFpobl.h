#pragma once

#include "appform/VentanaEleccion.h"
#include "listas/UMunicipi.h"

class QLineEdit;

// The municipality chooser of a postal code that belongs to several
// municipalities. One is made for each lookup, so its results start empty.
class TFpobl : public VentanaEleccion {
    Q_OBJECT

public:
    explicit TFpobl(QWidget *parent = nullptr);

    // The rows of the searched code, in the list's order, its code as the
    // list writes it.
    void CargarMunicipios(const QList<listas::Municipio> &municipios);

    QLineEdit *Edit1() const { return buscar_; }

    QString CodigoPostal;
    QString Municipio;
    QString Comarca;

protected:
    void TomarResultado(int fila) override;
    QWidget *FocoInicial() const override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // Selects the first row whose municipality matches the typed text.
    void Edit1Change();

    QLineEdit *buscar_;
};
