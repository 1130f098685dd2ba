#pragma once

#include "ui/TFVentanaTexto.h"

// The about box.
class TFQuant : public TFVentanaTexto {
    Q_OBJECT

public:
    explicit TFQuant(QWidget *parent = nullptr);

protected:
    void Llenar() override;
};
