#pragma once

#include "form/ControlCampo.h"

#include <QPlainTextEdit>

// The field memo. Its stored text separates lines with CR LF.
class TMemoEx : public QPlainTextEdit, public ControlCampo, public MetadatosCampo {
    Q_OBJECT

public:
    explicit TMemoEx(QWidget *parent = nullptr);

    // The text with CR LF line breaks, every character kept as typed.
    QString Texto() const;
    // Shows a text whose line breaks may be CR LF, LF or CR.
    void SetTexto(const QString &texto);

    void SetCodPuntos(TCodPuntos *grupo) { MetadatosCampo::SetCodPuntos(grupo, this); }

Q_SIGNALS:
    void OnEnter();
    void OnExit();

protected:
    void AplicarColor(const QColor &color) override;
    void EmitirEnter() override { Q_EMIT OnEnter(); }
    void EmitirExit() override { Q_EMIT OnExit(); }
};
