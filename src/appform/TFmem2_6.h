#pragma once

#include "appform/EditorFilaActual.h"


// The editor of the de minimis aid sheets: mem2_6, or mem2_7 for the
// fishing sector, whose captions and messages say so.
class TFmem2_6 : public EditorFilaActual {
    Q_OBJECT

public:
    // `rejilla` is mem2_6 or mem2_7.
    TFmem2_6(TFVELDCoop *form, inventario::Campo rejilla);

    // The hidden aid-type button: the aid type chosen from its list.
    void BitBtntajutClick();

protected:
    QList<Obligatorio> Obligatorios() const override;
    void EscribirTotales() override;
    void AjustarFilas() override;
    void PrepararVentana() override;

private:
    bool Pesca() const;
};
