#pragma once

#include "appform/VentanaEleccion.h"
#include "listas/UXMLseleccion.h"

#include <QColor>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The selection chooser: a window that a selection list describes whole,
// its caption, columns (shown, searched, returned) and rows.
class TFseleccion : public VentanaEleccion {
    Q_OBJECT

public:
    explicit TFseleccion(QWidget *parent = nullptr);

    // Fills the window from a list. A list read with a fault shows its
    // reason; the window keeps what was read before it.
    void CargarXML(const seleccion::TXMLFormType &lista);

    // Makes the first row whose column-0 cell reads `texto` (any case) the
    // current and top row; false when there is none.
    bool Posicionar(const QString &texto);

    QLineEdit *abuscar() const { return abuscar_; }
    QLabel *Label1() const { return label1_; }
    QRadioButton *a1() const { return a1_; }
    QRadioButton *a2() const { return a2_; }
    QWidget *BarraBusqueda() const { return barraBusqueda_; }

    QList<int> ColumnasExportacion;
    QStringList Valores;
    QList<int> ColumnasBusqueda;
    // The row colours: cream, white.
    std::array<QColor, 2> ColoresFila;

    // Sorts by column 0 (a1) or 1 (a2) and searches the matching column.
    void a1Click();

protected:
    void TomarResultado(int fila) override;
    QWidget *FocoInicial() const override;

private:
    void abuscarChange();
    void colorearPorParidad();
    void ponerBarraBusqueda(const QString &prefijo);

    QWidget *barraBusqueda_;
    QLabel *label1_;
    QLineEdit *abuscar_;
    QRadioButton *a1_;
    QRadioButton *a2_;
};
