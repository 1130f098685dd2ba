#pragma once

#include "appform/EditorFilaActual.h"

// The shareholder editor of the capital grid (GridCapital): name,
// workforce, turnover and share, with the shares of all shareholders held
// to 100%.
class TFCapital : public EditorFilaActual {
    Q_OBJECT

public:
    TFCapital(TFVELDCoop *form, TStringAlignGrid *grid);

    // The shares the shareholders would reach with the value typed in
    // `participacio` (the row being modified does not count twice).
    double CalculaParticipacio() const;

protected:
    QList<Obligatorio> Obligatorios() const override;
    void AjustarFilas() override;
    void DespuesDeSalir(TPBEditEx *campo, bool aceptado) override;
    void AlEntrar(TPBEditEx *campo) override;
};

// The shares of the capital grid: `desde` plus column 3 of every data row
// that holds one, except row `filaExcluida`. The total passes through its
// 15-digit text, so 33,33 + 33,33 + 33,34 is exactly 100; none above 0
// gives 0.
double TotalParticipacion(const TStringAlignGrid *grid, double desde = 0, int filaExcluida = -1);
