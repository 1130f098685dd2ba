#pragma once

#include "ui/TFVentanaTexto.h"

// The notice on the privacy of the user's data.
class TFSalir : public TFVentanaTexto {
    Q_OBJECT

public:
    explicit TFSalir(QWidget *parent = nullptr);

protected:
    void Llenar() override;
};
