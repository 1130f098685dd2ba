#pragma once

#include "ui/TFVentanaTexto.h"

// The notice "Informació Important" shown before the annex is printed.
class TFimprimir : public TFVentanaTexto {
    Q_OBJECT

public:
    explicit TFimprimir(QWidget *parent = nullptr);

    // The six sentences of the notice, in order.
    static QStringList Textos();

protected:
    void Llenar() override;
};
