#include "form/TMemoEx.h"

#include "form/ColoresCampo.h"

#include <QTextDocument>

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
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    setPlainText(normal);
}

void TMemoEx::AplicarColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    setPalette(p);
}
