#pragma once

#include <QLineEdit>

#include <functional>

class QValidator;

// The single-line edit that the field edits build on. Enter, Escape and the
// euro sign cannot be typed (a beep answers them); Tab moves the focus as
// usual. What the user puts in, typed, pasted (Ctrl+V, Shift+Insert, the
// context menu, the middle button) or dropped, passes one filter character
// by character, and the maximum length limits it; a text set from code is
// kept whole (QLineEdit::setMaxLength would cut it, so the edit's own limit
// is kept out of the way). No edit of the user's, a deletion included, may
// leave a longer run of combining characters than a file may hold.
class TPBEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TPBEdit(QWidget *parent = nullptr);

    // 0: no limit.
    int LongitudMaxima() const { return longitudMaxima_; }
    void SetLongitudMaxima(int longitud) { longitudMaxima_ = longitud; }

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }

    // Filter for each character the user types, pastes or drops: setting it
    // to a null character discards it. `texto` is the field's text as it
    // would stand without it, with the characters accepted before it.
    using FiltroTecla = std::function<void(QChar &tecla, const QString &texto)>;
    void SetOnKeyPress(FiltroTecla filtro) { onKeyPress_ = std::move(filtro); }

protected:
    // Adjusts every new text before it is shown: with `porUsuario` it comes
    // from typing, pasting or dropping, otherwise from code (or an undo,
    // which brings back what was there). Answers false to refuse a user's
    // change altogether.
    virtual bool FiltrarTexto(QString &texto, int &cursor, bool porUsuario);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    class Filtro;
    // Runs the character filter over what the user inserted.
    bool FiltrarInsertado(QString &texto, int &cursor) const;
    // Cuts what the user inserted to the maximum length.
    bool CortarALaLongitud(QString &texto, int &cursor) const;
    friend class Filtro;
    template <typename F>
    void comoUsuario(F &&f);

    int longitudMaxima_ = 0;
    bool autoSelect_ = true;
    int edicionUsuario_ = 0;
    QString textoAnterior_;
    FiltroTecla onKeyPress_;
};
