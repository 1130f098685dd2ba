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

// The longest start of `texto` that fits in `ancho` pixels, in time that
// grows with what fits, not with the whole text.
QString cabeEnAncho(const QString &texto, const QFontMetrics &fm, int ancho)
{
    const auto cabe = [&](qsizetype n) { return fm.horizontalAdvance(texto.left(n)) <= ancho; };
    // Prefixes twice as long each time until one does not fit: what is
    // measured stays within twice what fits, however long the text (a run
    // of characters with no width included), and its width grows with the
    // prefix.
    qsizetype dentro = 0;
    qsizetype fuera = 16;
    while (fuera < texto.size() && cabe(fuera)) {
        dentro = fuera;
        fuera *= 2;
    }
    if (fuera >= texto.size()) {
        if (cabe(texto.size()))
            return texto;
        fuera = texto.size();
    }
    while (fuera - dentro > 1) {
        const qsizetype medio = dentro + (fuera - dentro) / 2;
        (cabe(medio) ? dentro : fuera) = medio;
    }
    // Never half a character.
    if (dentro > 0 && texto.at(dentro - 1).isHighSurrogate())
        --dentro;
    return texto.left(dentro);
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
    // The font of the window around it, as its caption has: one family for
    // captions and inputs.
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
// TextDisabled instead, cut at its end when it does not fit. A flat, light
// frame tells a locked or computed field from an input without shouting.
void TPBEditEx::pintarDeshabilitado()
{
    static const QColor kMarco(0xB8, 0xB8, 0xB8);
    QPainter p(this);
    const int ancho = width(), alto = height();
    p.fillRect(0, 0, ancho, alto, Color());
    if (hasFrame()) {
        p.setPen(kMarco);
        p.drawRect(0, 0, ancho - 1, alto - 1);
    }
    p.setFont(font());
    p.setPen(textDisabled_);
    const QFontMetrics fm(font());
    const int margen = hasFrame() ? 5 : 1;
    const QString texto = cabeEnAncho(text(), fm, ancho - 2 * margen);
    const int anchoTexto = fm.horizontalAdvance(texto);
    const Qt::Alignment h = alignment() & Qt::AlignHorizontal_Mask;
    int x = margen;
    if (h & Qt::AlignHCenter)
        x = ancho / 2 - anchoTexto / 2;
    else if (h & Qt::AlignRight)
        x = ancho - anchoTexto - margen;
    // Centred in height, as an input's text is.
    p.drawText(x, (alto - fm.height()) / 2 + fm.ascent(), texto);
}
