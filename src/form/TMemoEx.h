#pragma once

#include "form/ControlCampo.h"

#include <QPlainTextEdit>

// The field memo. Its stored text separates lines with CR LF. The maximum
// length limits what the user types, pastes or drops, counted as stored (a
// line break is two characters); a text set from code is kept whole, and the
// user may then shorten it but not make it longer. No edit of the user's, a
// deletion included, may leave a longer run of combining characters than a
// file may hold.
class TMemoEx : public QPlainTextEdit, public ControlCampo, public MetadatosCampo {
    Q_OBJECT

public:
    explicit TMemoEx(QWidget *parent = nullptr);

    // The text with CR LF line breaks, every character kept as typed.
    QString Texto() const;
    // Shows a text whose line breaks may be CR LF, LF or CR.
    void SetTexto(const QString &texto);

    // 0: no limit.
    int LongitudMaxima() const { return longitudMaxima_; }
    void SetLongitudMaxima(int longitud) { longitudMaxima_ = longitud; }

    void SetCodPuntos(TCodPuntos *grupo) { MetadatosCampo::SetCodPuntos(grupo, this); }

Q_SIGNALS:
    void OnEnter();
    void OnExit();

protected:
    void AplicarColor(const QColor &color) override;
    void EmitirEnter() override { Q_EMIT OnEnter(); }
    void EmitirExit() override { Q_EMIT OnExit(); }

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void dropEvent(QDropEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Runs an edit of the user's that brings in `entra`, and undoes it when
    // it leaves too long a run of combining characters.
    template <typename F>
    void comoUsuario(QStringView entra, F &&edicion);

    // How much of a text fits in place of the selection; empty when nothing
    // does (and the user hears it).
    QString LoQueCabe(const QString &texto) const;

    int longitudMaxima_ = 0;
    bool enEdicion_ = false;
};
