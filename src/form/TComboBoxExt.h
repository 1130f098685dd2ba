#pragma once

#include "form/ControlCampo.h"

#include <QComboBox>

// The field combo box. Its text is the chosen item's, empty with none chosen.
// A list-only box is drawn as a field in its field colour, as the edits
// beside it are, not as a button.
class TComboBoxExt : public QComboBox, public ControlCampo, public MetadatosCampo {
    Q_OBJECT

public:
    explicit TComboBoxExt(QWidget *parent = nullptr);

    void SetCodPuntos(TCodPuntos *grupo) { MetadatosCampo::SetCodPuntos(grupo, this); }

Q_SIGNALS:
    void OnEnter();
    void OnExit();

protected:
    void AplicarColor(const QColor &color) override;
    void EmitirEnter() override { Q_EMIT OnEnter(); }
    void EmitirExit() override { Q_EMIT OnExit(); }
    void paintEvent(QPaintEvent *event) override;
};
