#pragma once

#include "appform/EditorFilaActual.h"

// The shareholder editor of the capital grid (GridCapital): name,
// workforce, turnover and share, with the shares of all shareholders held
// to 100%.
class TFCapital : public EditorFilaActual {
    Q_OBJECT

public:
    explicit TFCapital(TFVELDCoop *form);

    // The shares the shareholders would reach with the value typed in
    // `participacio` (the row being modified does not count twice).
    double CalculaParticipacio() const;

protected:
    QList<Obligatorio> Obligatorios() const override;
    void AjustarFilas() override;
    void DespuesDeSalir(TPBEditEx *campo, bool aceptado) override;
    void AlEntrar(TPBEditEx *campo) override;
};
