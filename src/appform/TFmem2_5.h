#pragma once

#include "appform/EditorFilaActual.h"

// The editor of the sheet of other aid received or requested for the same
// costs (grid mem2_5): one row per aid, with its five amount totals.
class TFmem2_5 : public EditorFilaActual {
    Q_OBJECT

public:
    explicit TFmem2_5(TFVELDCoop *form);

protected:
    QList<Obligatorio> Obligatorios() const override;
    void EscribirTotales() override;
    void AjustarFilas() override;
};
