/*
 * Provides a table view for list choosers over a ModeloLista, with section rows that never stay
 * current, per-row colours, Enter or double click to choose, and its own cell painter. PintorLista
 * reads the view's style, section predicate, colours and current row at each paint, so each setter
 * ends by updating the viewport. Moves by key, wheel and click skip section rows through
 * Seleccionable and seleccionableHacia.
 */
#include "appform/RejillaLista.h"

#include "appform/ModeloLista.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

class PintorLista : public QStyledItemDelegate {
public:
    explicit PintorLista(RejillaLista *rejilla) : QStyledItemDelegate(rejilla), rejilla_(rejilla) {}

    void paint(QPainter *p, const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        const int fila = indice.row();
        const int col = indice.column();
        const RejillaLista::Estilo &estilo = rejilla_->estilo_;
        const bool seccion = rejilla_->EsSeccion(fila);
        const bool actual = fila == rejilla_->currentIndex().row();

        // Black first: what the cell leaves uncovered are the grid lines.
        p->fillRect(opcion.rect, Qt::black);
        // The first column gives up its left pixel and every cell its right and bottom ones, so
        // the black shows through as the lines between cells.
        const QRect celda = opcion.rect.adjusted(col == 0 ? 1 : 0, 0, -1, -1);
        QColor fondo = rejilla_->ColorFila(fila);
        // The current row's colour wins over a section's, and both win over the row's own colour.
        if (actual)
            fondo = coloreslista::Actual;
        else if (seccion)
            fondo = coloreslista::Seccion;
        p->fillRect(celda, fondo);

        QString texto = indice.data().toString();
        if (seccion && col == 0)
            texto.clear();
        // A repeated first value shows only on the first row of its run.
        if (estilo.ocultarRepetidos && col == 0 && fila > 0 && texto == rejilla_->Texto(fila - 1, 0))
            texto.clear();
        if (texto.isEmpty())
            return;

        QFont letra = rejilla_->LetraDatos();
        if (seccion)
            letra.setFamily(QStringLiteral("Tahoma"));
        letra.setBold(seccion || actual);
        p->save();
        p->setFont(letra);
        p->setPen(Qt::black);
        // Section text always stands 4 pixels in; other rows take the style's indent.
        const int sangria = seccion ? 4 : estilo.sangria;
        const QRect zona = celda.adjusted(sangria, 2, -2, 0);
        // A line that does not wrap shows no more characters than its cell
        // has pixels; laying out what lies out of sight (a cluster of many
        // combining characters above all) would cost time at every paint.
        if (!estilo.ajustarTexto && texto.size() > zona.width()) {
            // Example: a 50-pixel zone keeps 50 characters of an 80-character text, or 49 when the
            // 50th is the first half of a surrogate pair, so no pair is split.
            qsizetype corte = std::max(zona.width(), 0);
            if (corte > 0 && texto.at(corte - 1).isHighSurrogate())
                --corte;
            texto.truncate(corte);
        }
        const int flags = Qt::AlignLeft | Qt::AlignTop | (estilo.ajustarTexto ? Qt::TextWordWrap : Qt::TextSingleLine);
        p->drawText(zona, flags, texto);
        p->restore();
    }

private:
    RejillaLista *rejilla_;
};

RejillaLista::RejillaLista(QWidget *parent) : QTableView(parent), modelo_(new ModeloLista(this))
{
    // The painter draws every cell, grid lines included, which is why the view's own grid is
    // turned off.
    setModel(modelo_);
    setItemDelegate(new PintorLista(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(true);
    setMouseTracking(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setMinimumSectionSize(0);
    QFont cabecera(QStringLiteral("Tahoma"));
    cabecera.setPointSize(8);
    cabecera.setBold(true);
    horizontalHeader()->setFont(cabecera);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCursor(Qt::PointingHandCursor);
}

void RejillaLista::SetEstilo(const Estilo &estilo)
{
    estilo_ = estilo;
    viewport()->update();
}

void RejillaLista::SetColumnas(const QStringList &cabeceras, const QList<int> &anchos)
{
    // Without updates the header resizes a section without placing every
    // section again, which would make many columns cost their square.
    setUpdatesEnabled(false);
    modelo_->SetCabeceras(cabeceras);
    // Example: three headings with widths {100, 0} show column 0 at 100 pixels and hide columns 1
    // and 2, since a missing width reads as 0.
    for (int c = 0; c < Columnas(); ++c) {
        const int ancho = anchos.value(c);
        setColumnHidden(c, ancho <= 0);
        if (ancho > 0)
            setColumnWidth(c, ancho);
    }
    setUpdatesEnabled(true);
}

QString RejillaLista::Cabecera(int col) const
{
    return modelo_->Cabecera(col);
}

void RejillaLista::SetFilas(const QList<QStringList> &filas)
{
    setUpdatesEnabled(false);
    // Colours are kept by row number, so they are dropped along with the rows they belonged to.
    colores_.clear();
    modelo_->SetFilas(filas);
    setCurrentIndex(QModelIndex());
    setUpdatesEnabled(true);
}

int RejillaLista::Filas() const
{
    return modelo_->rowCount();
}

int RejillaLista::Columnas() const
{
    return modelo_->columnCount();
}

const QList<QStringList> &RejillaLista::FilasDadas() const
{
    return modelo_->Filas();
}

QString RejillaLista::Texto(int fila, int col) const
{
    return modelo_->Texto(fila, col);
}

void RejillaLista::SetSeccion(std::function<bool(int)> esSeccion)
{
    esSeccion_ = std::move(esSeccion);
    viewport()->update();
}

bool RejillaLista::EsSeccion(int fila) const
{
    // Without a predicate, or for a row outside the list, no row is a section.
    return esSeccion_ && fila >= 0 && fila < Filas() && esSeccion_(fila);
}

void RejillaLista::SetColorFila(int fila, const QColor &color)
{
    colores_.insert(fila, color);
    viewport()->update();
}

QColor RejillaLista::ColorFila(int fila) const
{
    const QColor propio = colores_.value(fila);
    if (propio.isValid())
        return propio;
    // The heading is row 0 of the list: the first data row is odd, white.
    return estilo_.alternarColores && fila % 2 == 1 ? coloreslista::Crema : QColor(Qt::white);
}

QFont RejillaLista::LetraDatos() const
{
    QFont letra = font();
    if (estilo_.letraFija) {
        // Tries the fixed-pitch families in order, and the monospace hint covers a system that has
        // none of them.
        letra.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                           QStringLiteral("DejaVu Sans Mono")});
        letra.setStyleHint(QFont::Monospace);
        letra.setPointSize(8);
    }
    return letra;
}

int RejillaLista::Actual() const
{
    const int fila = currentIndex().row();
    return fila >= 0 && fila < Filas() && !EsSeccion(fila) ? fila : -1;
}

int RejillaLista::seleccionableHacia(int fila, int paso) const
{
    // Walks from `fila` by `paso` and stops at the list's ends; answers -1 when only sections lie
    // that way.
    for (; fila >= 0 && fila < Filas(); fila += paso)
        if (!EsSeccion(fila))
            return fila;
    return -1;
}

int RejillaLista::Seleccionable(int fila, int paso) const
{
    const int destino = seleccionableHacia(fila, paso);
    // Tries the given direction first and then the opposite one, so a trailing section row gives
    // the row above it; answers -1 when neither direction has a selectable row.
    return destino >= 0 ? destino : seleccionableHacia(fila, -paso);
}

void RejillaLista::IrAFila(int fila, bool arriba)
{
    // An empty list clamps to row 0, finds nothing selectable, and leaves the current row as it
    // is.
    const int destino = Seleccionable(std::clamp(fila, 0, std::max(0, Filas() - 1)));
    if (destino < 0)
        return;
    const QModelIndex indice = model()->index(destino, 0);
    setCurrentIndex(indice);
    // With `arriba` the row is scrolled to the top of the view; otherwise the view scrolls only as
    // far as needed.
    scrollTo(indice, arriba ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

QModelIndex RejillaLista::moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex base = QTableView::moveCursor(accion, modificadores);
    if (!base.isValid())
        return base;
    const int desde = currentIndex().row();
    // The direction of the base move decides which way a section is skipped: moving up past a
    // section lands above it, and moving down lands below it.
    const int destino = Seleccionable(base.row(), base.row() < desde ? -1 : 1);
    // Nowhere to go: the current row stays.
    if (destino < 0)
        return currentIndex();
    return model()->index(destino, std::max(0, currentIndex().column()));
}

void RejillaLista::currentChanged(const QModelIndex &actual, const QModelIndex &anterior)
{
    QTableView::currentChanged(actual, anterior);
    // A click (or a drag) onto a section row takes the row below it.
    if (!redirigiendo_ && EsSeccion(actual.row())) {
        // The guard stops the setCurrentIndex below from redirecting again through its own
        // currentChanged.
        redirigiendo_ = true;
        const int destino = Seleccionable(actual.row());
        setCurrentIndex(destino >= 0 ? model()->index(destino, actual.column()) : QModelIndex());
        redirigiendo_ = false;
    }
    // The painter highlights the whole current row, so the whole viewport is repainted, not only
    // the two changed indexes.
    viewport()->update();
}

void RejillaLista::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Q_EMIT Elegida();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RejillaLista::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex indice = indexAt(event->position().toPoint());
    // A double click on a section row or on empty space gets the view's usual handling and chooses
    // nothing.
    if (!indice.isValid() || EsSeccion(indice.row())) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (indice.row() != currentIndex().row())
        setCurrentIndex(indice);
    Q_EMIT Elegida();
}

void RejillaLista::wheelEvent(QWheelEvent *event)
{
    // A wheel step moves the current row, as the keys do; the view follows.
    event->accept();
    restoRueda_ += event->angleDelta().y();
    // Every 120 units of wheel angle move one row, and the remainder carries over: two upward
    // events of 60 move one row up. A positive angle moves up.
    while (std::abs(restoRueda_) >= 120) {
        const int paso = restoRueda_ > 0 ? -1 : 1;
        restoRueda_ += paso * 120;
        const int desde = Actual();
        if (desde < 0) {
            // With no current row, the step lands on the first selectable row.
            IrAFila(0);
            continue;
        }
        const int destino = seleccionableHacia(desde + paso, paso);
        // At either end no row is found, and the step is used up without moving.
        if (destino >= 0)
            IrAFila(destino);
    }
}

void RejillaLista::updateGeometries()
{
    QTableView::updateGeometries();
    // No scroll bar across, so no scrolling across either: a click in a wide
    // column and the arrow keys would otherwise shift every column sideways.
    horizontalScrollBar()->setRange(0, 0);
}
