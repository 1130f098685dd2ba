#pragma once

#include <QLineEdit>

#include <functional>

class QValidator;

// The single-line edit that the field edits build on. Enter, Escape and the
// euro sign cannot be typed (a beep answers them); Tab moves the focus as
// usual. The maximum length limits what the user types or pastes only: a
// text set from code is kept whole (QLineEdit::setMaxLength would cut it, so
// the edit's own limit is kept out of the way).
class TPBEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TPBEdit(QWidget *parent = nullptr);

    // 0: no limit.
    int LongitudMaxima() const { return longitudMaxima_; }
    void SetLongitudMaxima(int longitud) { longitudMaxima_ = longitud; }

    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool v) { autoSelect_ = v; }

    // Key filter for each typed character: setting it to a null character
    // discards it.
    using FiltroTecla = std::function<void(QChar &tecla)>;
    void SetOnKeyPress(FiltroTecla filtro) { onKeyPress_ = std::move(filtro); }

protected:
    // Adjusts every new text before it is shown: with `porUsuario` it comes
    // from typing, pasting, dropping or undoing, otherwise from code. Answers
    // false to refuse a user's change altogether.
    virtual bool FiltrarTexto(QString &texto, int &cursor, bool porUsuario);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    class Filtro;
    friend class Filtro;
    template <typename F>
    void comoUsuario(F &&f);

    int longitudMaxima_ = 0;
    bool autoSelect_ = true;
    int edicionUsuario_ = 0;
    QString textoAnterior_;
    FiltroTecla onKeyPress_;
};
