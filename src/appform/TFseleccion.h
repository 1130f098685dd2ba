#pragma once

#include "appform/VentanaEleccion.h"
#include "listas/UXMLseleccion.h"

#include <functional>
#include <optional>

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

    // Offers a list of the lists folder as every field that takes its value
    // from one does: the chooser over `propietario`, 500 pixels high, on the
    // row of the field's text `actual`; `preparar` adjusts the window once
    // the list is in it. Answers the first value chosen; nothing when the
    // user cancelled, or when the list could not be read (a box says why
    // and no window opens).
    static std::optional<QString> Elegir(QWidget *propietario, const QString &lista, const QString &actual,
                                         const std::function<void(TFseleccion &)> &preparar = {});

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
