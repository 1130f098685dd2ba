#include "form/TPBEdit.h"

#include "data/UCadenas.h"
#include "form/MarcasSeguidas.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include <algorithm>
#include <limits>

// Every change of the text passes through here before Qt takes it.
class TPBEdit::Filtro : public QValidator {
public:
    explicit Filtro(TPBEdit *edit) : QValidator(edit), edit_(edit) {}

    State validate(QString &texto, int &cursor) const override
    {
        return edit_->FiltrarTexto(texto, cursor, edit_->edicionUsuario_ > 0) ? Acceptable : Invalid;
    }

private:
    TPBEdit *edit_;
};

TPBEdit::TPBEdit(QWidget *parent) : QLineEdit(parent)
{
    // Texts from code are never cut; the field's own limit is in FiltrarTexto.
    QLineEdit::setMaxLength(std::numeric_limits<int>::max() / 2);
    setValidator(new Filtro(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { textoAnterior_ = t; });
}

bool TPBEdit::FiltrarInsertado(QString &texto, int &cursor) const
{
    // What was inserted ends at the cursor; before it and after it the text
    // is the one the edit held.
    const QString &antes = textoAnterior_;
    const qsizetype cola = texto.size() - cursor;
    const qsizetype tope = std::clamp<qsizetype>(antes.size() - cola, 0, cursor);
    qsizetype inicio = 0;
    while (inicio < tope && texto.at(inicio) == antes.at(inicio))
        ++inicio;
    if (inicio == cursor)
        return true;
    const QString prefijo = texto.left(inicio);
    const QString sufijo = texto.mid(cursor);
    QString aceptado;
    for (QChar c : QStringView(texto).mid(inicio, cursor - inicio)) {
        // Nor does a field take what its application's file could not hold.
        if (c == QChar(0x20AC) || !CabeEnXml(c)) {
            QApplication::beep();
            continue;
        }
        if (onKeyPress_)
            onKeyPress_(c, prefijo + aceptado + sufijo);
        if (!c.isNull())
            aceptado.append(c);
    }
    // Nothing of it passed: the field stays as it was (a selection too).
    if (aceptado.isEmpty())
        return false;
    texto = prefijo + aceptado + sufijo;
    cursor = static_cast<int>(prefijo.size() + aceptado.size());
    return true;
}

bool TPBEdit::CortarALaLongitud(QString &texto, int &cursor) const
{
    if (longitudMaxima_ <= 0)
        return true;
    // A text set from code may already be longer than the limit; the user
    // may shorten it but not make it longer.
    const qsizetype permitida = std::max<qsizetype>(longitudMaxima_, textoAnterior_.size());
    const qsizetype sobra = texto.size() - permitida;
    if (sobra <= 0)
        return true;
    // What was inserted ends at the cursor: its tail is what does not fit.
    const qsizetype inicio = std::max<qsizetype>(0, cursor - sobra);
    texto.remove(inicio, cursor - inicio);
    cursor = static_cast<int>(inicio);
    if (texto.size() > permitida || texto == textoAnterior_) {
        QApplication::beep();
        return false;
    }
    return true;
}

bool TPBEdit::FiltrarTexto(QString &texto, int &cursor, bool porUsuario)
{
    if (!porUsuario)
        return true;
    if (!FiltrarInsertado(texto, cursor) || !CortarALaLongitud(texto, cursor))
        return false;
    if (AlargaMarcasSeguidas(textoAnterior_, texto)) {
        QApplication::beep();
        return false;
    }
    return true;
}

template <typename F>
void TPBEdit::comoUsuario(F &&f)
{
    ++edicionUsuario_;
    f();
    --edicionUsuario_;
}

void TPBEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        QApplication::beep();
        event->ignore(); // a dialog may still take it as its default or cancel key
        return;
    default:
        break;
    }
    // An undo brings back a text the field held before.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    comoUsuario([&] { QLineEdit::keyPressEvent(event); });
}

void TPBEdit::inputMethodEvent(QInputMethodEvent *event)
{
    comoUsuario([&] { QLineEdit::inputMethodEvent(event); });
}

void TPBEdit::dropEvent(QDropEvent *event)
{
    comoUsuario([&] { QLineEdit::dropEvent(event); });
}

// A text dragged out and moved elsewhere leaves its place here.
void TPBEdit::mouseMoveEvent(QMouseEvent *event)
{
    comoUsuario([&] { QLineEdit::mouseMoveEvent(event); });
}

void TPBEdit::mouseReleaseEvent(QMouseEvent *event)
{
    comoUsuario([&] { QLineEdit::mouseReleaseEvent(event); });
}

void TPBEdit::contextMenuEvent(QContextMenuEvent *event)
{
    comoUsuario([&] { QLineEdit::contextMenuEvent(event); });
}

void TPBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!autoSelect_ && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        deselect();
}
