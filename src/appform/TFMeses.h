#pragma once

#include "appform/VentanaEleccion.h"
#include "listas/UListadosInicio.h"

// The months chooser: the list "mesos" (key, month) ordered by key, showing
// the months. Its results keep the blank that follows each stored text.
class TFMeses : public VentanaEleccion {
    Q_OBJECT

public:
    explicit TFMeses(QWidget *parent = nullptr);

    // Loads the months; a list that cannot be read leaves the grid empty and
    // says why.
    void cargarDatosMeses();

    QString Mes;       // month text and a blank
    QString ClaveMes;  // key and a blank

protected:
    void TomarResultado(int fila) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    listas::L_registros meses_;  // key and month, each with its blank
};
