#include "print/FuenteFormulario.h"

#include "plantillas/LineasMemo.h"

#include "data/AlmacenSolicitudes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>

using inventario::Campo;

FuenteFormulario::FuenteFormulario(const QWidget &formulario, QString nombreSolicitud, QString codigoFichero)
    : formulario_(&formulario), nombre_(std::move(nombreSolicitud)), codigo_(std::move(codigoFichero))
{
}

QWidget *FuenteFormulario::control(Campo campo) const
{
    if (!formulario_)
        return nullptr;
    return formulario_->findChild<QWidget *>(inventario::qnombre(campo));
}

QString FuenteFormulario::Texto(Campo campo) const
{
    QWidget *w = control(campo);
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    return {};
}

bool FuenteFormulario::Marcada(Campo campo) const
{
    auto *boton = qobject_cast<QAbstractButton *>(control(campo));
    return boton && boton->isChecked();
}

QList<QStringList> FuenteFormulario::Filas(Campo rejilla) const
{
    auto *tabla = qobject_cast<QTableWidget *>(control(rejilla));
    if (!tabla)
        return {};
    QList<QStringList> filas;
    for (int r = 0; r < tabla->rowCount(); ++r) {
        QStringList fila;
        for (int c = 0; c < tabla->columnCount(); ++c) {
            const QTableWidgetItem *celda = tabla->item(r, c);
            fila.append(celda ? celda->text() : QString());
        }
        filas.append(fila);
    }
    return filas;
}

bool FuenteFormulario::Habilitada(Campo campo) const
{
    // The form's own state: the main window is disabled while a print runs.
    QWidget *w = control(campo);
    return w && formulario_ && w->isEnabledTo(formulario_);
}

// The width the memo breaks its lines at, worked out from its geometry so
// that it holds for a memo on a page never shown (whose viewport is not laid
// out): the frame's inside, less the document margins and the vertical
// scroll bar when the memo shows one for this text.
AspectoMemo FuenteFormulario::Aspecto(Campo memo) const
{
    auto *m = qobject_cast<QPlainTextEdit *>(control(memo));
    if (!m)
        return {};
    AspectoMemo aspecto;
    aspecto.fuente = m->font();
    if (m->lineWrapMode() == QPlainTextEdit::NoWrap) {
        aspecto.ajuste = QTextOption::NoWrap;
        return aspecto;
    }
    aspecto.ajuste = m->wordWrapMode();
    const int interior = m->contentsRect().width();
    const int margenDocumento = qRound(2 * m->document()->documentMargin());
    const int barra = m->verticalScrollBar()->sizeHint().width();
    aspecto.ancho = interior - margenDocumento;

    switch (m->verticalScrollBarPolicy()) {
    case Qt::ScrollBarAlwaysOn: aspecto.ancho -= barra; break;
    case Qt::ScrollBarAlwaysOff: break;
    case Qt::ScrollBarAsNeeded: {
        const int alto = m->contentsRect().height();
        const int lineas = static_cast<int>(LineasMostradas(m->toPlainText(), aspecto).size());
        if (lineas * QFontMetrics(aspecto.fuente).lineSpacing() > alto)
            aspecto.ancho -= barra;
        break;
    }
    }
    return aspecto;
}

QString FuenteFormulario::CarpetaSolicitud() const
{
    return AlmacenSolicitudes::RutaCarpeta(nombre_);
}
