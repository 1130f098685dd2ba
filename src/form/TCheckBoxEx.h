#pragma once

#include "form/ControlCampo.h"
#include "form/TGrupoEx.h"

#include <QCheckBox>
#include <QPointer>

// The field check box. It has no requiredness of its own: that belongs to
// its group. ObligadoSi is stored only.
class TCheckBoxEx : public QCheckBox, public ControlCampo {
    Q_OBJECT

public:
    explicit TCheckBoxEx(QWidget *parent = nullptr);

    TGrupoEx *Grupo() const { return grupo_; }
    // Joins the group's member list; none clears the reference only.
    void SetGrupo(TGrupoEx *grupo);

Q_SIGNALS:
    void OnEnter();
    void OnExit();

protected:
    void AplicarColor(const QColor &color) override;
    void EmitirEnter() override { Q_EMIT OnEnter(); }
    void EmitirExit() override { Q_EMIT OnExit(); }

private:
    QPointer<TGrupoEx> grupo_;
};
