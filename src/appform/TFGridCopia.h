#pragma once

#include "appform/VentanaEleccion.h"

#include <optional>

// The expense-type chooser: the list "tipusdespesa" (code, type), each row
// as high as its wrapped texts need.
class TFGridCopia : public VentanaEleccion {
    Q_OBJECT

public:
    explicit TFGridCopia(QWidget *parent = nullptr);

    // Loads the expense types; a list that cannot be read leaves the grid
    // empty and says why.
    void CargarTipos();

    // Opens the chooser as the row editors do (code and type columns 60 and
    // 430 pixels wide); the chosen code, or nothing when the user cancelled.
    static std::optional<QString> Elegir(QWidget *padre);

    QString Codigo;
    QString Descripcion;
    int Fila = -1;  // the chosen data row

private:
    void TomarResultado(int fila) override;
    int AltoFila(const QString &codigo, const QString &texto) const;
};
