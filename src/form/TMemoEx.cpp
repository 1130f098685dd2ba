#include "form/TMemoEx.h"

#include "form/ColoresCampo.h"
#include "form/MarcasSeguidas.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

QString conSaltosLf(const QString &texto)
{
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    return normal;
}

// Length as stored: each line break is CR LF.
qsizetype longitudGuardada(const QString &texto)
{
    QString t = texto;
    t.replace(QChar::ParagraphSeparator, u'\n');
    t.replace(QChar::LineSeparator, u'\n');
    return t.size() + t.count(u'\n');
}

// The longest run of the text in which no line may break.
qsizetype tramoSinCorte(const QString &texto)
{
    QTextBoundaryFinder cortes(QTextBoundaryFinder::Line, texto);
    qsizetype tramo = 0;
    for (qsizetype anterior = 0, corte; (corte = cortes.toNextBoundary()) >= 0; anterior = corte)
        tramo = std::max(tramo, corte - anterior);
    return tramo;
}

// As long as the memos' maximum length: whatever a user can type still
// breaks its lines at words.
constexpr qsizetype kTramoLargo = 4000;

} // namespace

TMemoEx::TMemoEx(QWidget *parent) : QPlainTextEdit(parent), ControlCampo(this)
{
    SetColorEdit(ColoresCampo::Foco);
    SetColor(ColoresCampo::Crema);
}

QString TMemoEx::Texto() const
{
    // toPlainText() would turn non-breaking spaces into blanks.
    QString texto = document()->toRawText();
    texto.replace(QChar::ParagraphSeparator, u'\n');
    texto.replace(QChar::LineSeparator, u'\n');
    return texto.replace(u'\n', QStringLiteral("\r\n"));
}

void TMemoEx::SetTexto(const QString &texto)
{
    // At each line it makes, Qt looks ahead to the next place where a line
    // may break: through a run of a million characters with none (only a
    // file brings one) its lines would take the square of the run. Such a
    // memo breaks anywhere, as Qt breaks that run anyway.
    const QString lineas = conSaltosLf(texto);
    setWordWrapMode(tramoSinCorte(lineas) > kTramoLargo ? QTextOption::WrapAnywhere
                                                         : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(lineas);
}

void TMemoEx::AplicarColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    setPalette(p);
}

QString TMemoEx::LoQueCabe(const QString &texto) const
{
    if (longitudMaxima_ <= 0)
        return texto;
    const qsizetype actual = Texto().size();
    const qsizetype permitida = std::max<qsizetype>(longitudMaxima_, actual);
    qsizetype libre = permitida - (actual - longitudGuardada(textCursor().selectedText()));
    QString cabe;
    for (QChar c : texto) {
        libre -= c == u'\n' ? 2 : 1;
        if (libre < 0)
            break;
        cabe.append(c);
    }
    if (cabe.size() < texto.size())
        QApplication::beep();
    return cabe;
}

template <typename F>
void TMemoEx::comoUsuario(QStringView entra, F &&edicion)
{
    QTextDocument *documento = document();
    const QString antes = documento->toRawText();
    // Without a combining character on either side no edit makes a run, and
    // typing keeps its undo steps of whole words.
    if (enEdicion_ || (RachaMarcasMasLarga(entra) == 0 && RachaMarcasMasLarga(antes) == 0)) {
        edicion();
        return;
    }
    const int ancla = textCursor().anchor();
    const int posicion = textCursor().position();
    const int pasos = documento->availableUndoSteps();
    // One undo step of its own, so that undoing it undoes nothing else; an
    // undo puts the cursor back where the edit began.
    QTextCursor bloque = textCursor();
    enEdicion_ = true;
    bloque.beginEditBlock();
    edicion();
    bloque.endEditBlock();
    enEdicion_ = false;
    // An undo from the menu adds no step: it brings back what the memo held.
    if (!AlargaMarcasSeguidas(antes, documento->toRawText()) || documento->availableUndoSteps() <= pasos)
        return;
    undo();
    // Nor may redo bring it back.
    documento->clearUndoRedoStacks(QTextDocument::RedoStack);
    QTextCursor cursor(documento);
    cursor.setPosition(ancla);
    cursor.setPosition(posicion, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    QApplication::beep();
}

void TMemoEx::keyPressEvent(QKeyEvent *event)
{
    const int tecla = event->key();
    const bool salto = (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !(event->modifiers() & Qt::ControlModifier);
    const QString texto = salto ? QStringLiteral("\n") : event->text();
    if (!texto.isEmpty() && (salto || texto.at(0).isPrint()) && LoQueCabe(texto).isEmpty())
        return;
    // An undo or redo brings back a text the memo held.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    comoUsuario(texto, [&] { QPlainTextEdit::keyPressEvent(event); });
}

void TMemoEx::inputMethodEvent(QInputMethodEvent *event)
{
    const QString entra = event->commitString();
    const QString cabe = LoQueCabe(SoloLoQueCabeEnXml(entra));
    if (cabe.size() < entra.size())
        event->setCommitString(cabe, event->replacementStart(), event->replacementLength());
    comoUsuario(cabe, [&] { QPlainTextEdit::inputMethodEvent(event); });
}

// Pasting, dropping and the middle button all come here.
void TMemoEx::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Nothing the application's file could not hold.
    const QString texto = SoloLoQueCabeEnXml(source->text());
    const QString cabe = longitudMaxima_ > 0 ? LoQueCabe(conSaltosLf(texto)) : texto;
    if (cabe.isEmpty())
        return;
    QMimeData recortado;
    recortado.setText(cabe);
    comoUsuario(cabe, [&] { QPlainTextEdit::insertFromMimeData(&recortado); });
}

// A text moved within the memo leaves its place before it is inserted.
void TMemoEx::dropEvent(QDropEvent *event)
{
    const QString entra = event->mimeData() ? event->mimeData()->text() : QString();
    comoUsuario(entra, [&] { QPlainTextEdit::dropEvent(event); });
}

// A text dragged out and moved elsewhere leaves its place here.
void TMemoEx::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        QPlainTextEdit::mouseMoveEvent(event);
    else
        comoUsuario({}, [&] { QPlainTextEdit::mouseMoveEvent(event); });
}

// Cut, delete and paste from the menu.
void TMemoEx::contextMenuEvent(QContextMenuEvent *event)
{
    comoUsuario(QApplication::clipboard()->text(), [&] { QPlainTextEdit::contextMenuEvent(event); });
}
