#include "form/TPBEditEx.h"

#include "data/Cp1252.h"
#include "form/ColoresCampo.h"

#include <QPainter>

namespace {

template <typename Cambio>
QString cambiarCaso(const QString &texto, Cambio cambio)
{
    QString salida = texto;
    for (QChar &c : salida) {
        const QChar otro = cambio(c);
        if (otro != c && (cp1252::aByte(c.unicode()) < 0 || cp1252::aByte(otro.unicode()) >= 0))
            c = otro;
    }
    return salida;
}

} // namespace

QString MayusculasCaracter(const QString &texto)
{
    return cambiarCaso(texto, [](QChar c) { return c.toUpper(); });
}

QString MinusculasCaracter(const QString &texto)
{
    return cambiarCaso(texto, [](QChar c) { return c.toLower(); });
}

TPBEditEx::TPBEditEx(QWidget *parent) : TPBEdit(parent), ControlCampo(this)
{
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setPointSize(8);
    setFont(fuente);
    resize(width(), 14);
    SetColorEdit(ColoresCampo::Foco);
    SetColor(ColoresCampo::Crema);
}

void TPBEditEx::SetCaracteres(TTipoCaracter v)
{
    caracteres_ = v;
}

void TPBEditEx::SetTextDisabled(const QColor &v)
{
    if (v == textDisabled_)
        return;
    textDisabled_ = v;
    if (!isEnabled())
        update();
}

bool TPBEditEx::FiltrarTexto(QString &texto, int &cursor, bool porUsuario)
{
    if (!TPBEdit::FiltrarTexto(texto, cursor, porUsuario))
        return false;
    if (caracteres_ == tcMayusculas)
        texto = MayusculasCaracter(texto);
    else if (caracteres_ == tcMinusculas)
        texto = MinusculasCaracter(texto);
    return true;
}

void TPBEditEx::AplicarColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Base, color);
    setPalette(p);
}

void TPBEditEx::paintEvent(QPaintEvent *event)
{
    if (isEnabled())
        TPBEdit::paintEvent(event);
    else
        pintarDeshabilitado();
}

// The system's dimmed text is hard to read on a locked form: draw the text in
// TextDisabled instead, cut at its end when it does not fit.
void TPBEditEx::pintarDeshabilitado()
{
    QPainter p(this);
    const int ancho = width(), alto = height();
    if (hasFrame()) {
        p.fillRect(0, 0, ancho, alto, Qt::black);
        p.fillRect(1, 1, ancho - 2, alto - 2, Color());
    } else {
        p.fillRect(0, 0, ancho, alto, Color());
    }
    p.setFont(font());
    p.setPen(textDisabled_);
    const QFontMetrics fm(font());
    const int yBase = 1 + fm.ascent();
    QString texto = text();
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    auto xPara = [&](int anchoTexto, bool cortado) {
        if (h & Qt::AlignHCenter)
            return ancho / 2 - anchoTexto / 2;
        if (h & Qt::AlignRight)
            return ancho - anchoTexto - ((hasFrame() && !cortado) ? 5 : 1);
        return 1;
    };
    if (fm.horizontalAdvance(texto) <= ancho) {
        p.drawText(xPara(fm.horizontalAdvance(texto), false), yBase, texto);
        return;
    }
    while (!texto.isEmpty() && fm.horizontalAdvance(texto) > ancho)
        texto.chop(1);
    const int anchoTexto = fm.horizontalAdvance(texto);
    const int x = xPara(anchoTexto, true);
    p.fillRect(x, 1, anchoTexto, fm.height(), Color());
    p.drawText(x, yBase, texto);
}
