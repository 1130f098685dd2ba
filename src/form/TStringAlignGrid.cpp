/*
 * Presents a QTableWidget as a grid addressed by (column, row), where, with one fixed row, logical
 * row 0 is the horizontal header and data row f is table row f - 1. Texts set beyond the last
 * column wait in fuera_ and return to cells when the column count grows. aplicarFormato puts the
 * column alignment and row colour on cells, storing only what differs from the default. Model
 * signals reach ContenidoCambiado through avisarCambio unless enLote_ is set, which SetFilas holds
 * to emit once per fill.
 */
#include "form/TStringAlignGrid.h"

#include "data/UCadenas.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>

#include <array>

TStringAlignGrid::TStringAlignGrid(QWidget *parent) : QTableWidget(parent)
{
    // Cells change only through SetCells; the user selects rows but cannot edit them.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next field: whole rows are selected, so moving
    // from cell to cell would show nothing and hold the keyboard user here.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(altoCabecera_);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultAlignment(Qt::Alignment::fromInt(Qt::AlignCenter | Qt::TextWordWrap));
    // SetColCount also fills anchos_ with the default width 64 for each new column, which
    // SetColWidths relies on.
    SetColCount(5);
    SetRowCount(5);
    // Any change to the model's shape or data goes through avisarCambio, so callers hear of it as
    // ContenidoCambiado.
    for (auto senal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved,
                       &QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model(), senal, this, &TStringAlignGrid::avisarCambio);
    connect(model(), &QAbstractItemModel::dataChanged, this, &TStringAlignGrid::avisarCambio);
    connect(model(), &QAbstractItemModel::modelReset, this, &TStringAlignGrid::avisarCambio);
}

void TStringAlignGrid::avisarCambio()
{
    if (!enLote_)
        Q_EMIT ContenidoCambiado();
}

void TStringAlignGrid::SetFixedRows(int filas)
{
    // At most one fixed row is kept: any positive count becomes 1.
    filas = filas > 0 ? 1 : 0;
    if (filas == filasFijas_)
        return;
    // Read under the old mapping: with one fixed row, Cells(c, 0) reads the header items.
    QList<QString> cabecera;
    for (int c = 0; c < ColCount(); ++c)
        cabecera.append(Cells(c, 0));
    if (filas == 0) {
        // The heading becomes the first ordinary row.
        filasFijas_ = 0;
        insertRow(0);
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, 0, cabecera.at(c));
        horizontalHeader()->hide();
    } else {
        filasFijas_ = 1;
        // filasFijas_ is set to 1 first, so SetCells(c, 0) writes the header items, read from
        // table row 0 before removeRow drops it.
        for (int c = 0; c < ColCount(); ++c)
            SetCells(c, 0, QTableWidget::item(0, c) ? QTableWidget::item(0, c)->text() : QString());
        removeRow(0);
        horizontalHeader()->show();
    }
}

void TStringAlignGrid::SetRowCount(int filas)
{
    // The table holds only data rows: SetRowCount(5) with one fixed row gives 4 table rows, and a
    // count below filasFijas_ gives none.
    filas = std::max(filas, filasFijas_);
    setRowCount(filas - filasFijas_);
    // Texts held beyond the last column for rows that no longer exist are dropped, so a later grow
    // brings back none of them.
    for (auto it = fuera_.begin(); it != fuera_.end();)
        it = it.key().first >= filas ? fuera_.erase(it) : std::next(it);
}

void TStringAlignGrid::SetColCount(int columnas)
{
    columnas = std::max(columnas, 1);
    const int antes = ColCount();
    // Texts of columns that go keep their value out of view, and come back
    // when the column does.
    for (int c = columnas; c < antes; ++c)
        for (int f = 0; f < RowCount(); ++f)
            if (const QString t = Cells(c, f); !t.isEmpty())
                fuera_.insert({f, c}, t);
    setColumnCount(columnas);
    // anchos_ never shrinks, so a column that comes back gets the width it last had.
    while (anchos_.size() < columnas)
        anchos_.append(64);
    for (int c = 0; c < columnas; ++c)
        SetColWidths(c, anchos_.at(c));
    // Each entry is erased before SetCells, which for a column now in view writes an item and
    // leaves fuera_ alone.
    for (auto it = fuera_.begin(); it != fuera_.end();) {
        if (it.key().second < columnas) {
            const auto [f, c] = it.key();
            const QString t = it.value();
            it = fuera_.erase(it);
            SetCells(c, f, t);
        } else {
            ++it;
        }
    }
}

QTableWidgetItem *TStringAlignGrid::itemDe(int col, int fila) const
{
    // With one fixed row, logical row 0 is the header item and logical row f is table row f - 1.
    if (fila < filasFijas_)
        return horizontalHeaderItem(col);
    return QTableWidget::item(fila - filasFijas_, col);
}

QTableWidgetItem *TStringAlignGrid::asegurarItem(int col, int fila)
{
    if (QTableWidgetItem *item = itemDe(col, fila))
        return item;
    auto *item = new QTableWidgetItem;
    aplicarFormato(item, col, fila);
    if (fila < filasFijas_)
        setHorizontalHeaderItem(col, item);
    else
        setItem(fila - filasFijas_, col, item);
    return item;
}

void TStringAlignGrid::aplicarFormato(QTableWidgetItem *item, int col, int fila) const
{
    // A data cell stores only what differs from the cells' default (left,
    // no colour of its own): a grid of thousands of rows holds little more
    // than its texts.
    const auto poner = [item](int rol, const QVariant &valor, bool porDefecto) {
        // A default value is not stored, and one stored earlier is cleared: a left-aligned data
        // cell ends with no alignment role, a right-aligned one holds AlignRight | AlignVCenter.
        if (!porDefecto || item->data(rol).isValid())
            item->setData(rol, porDefecto ? QVariant() : valor);
    };
    const Qt::Alignment alineacion = AlineacionColumna(col);
    const bool cabecera = fila < filasFijas_;
    // Header cells always store their alignment; the left default applies to data cells only.
    poner(Qt::TextAlignmentRole, (alineacion | Qt::AlignVCenter).toInt(),
          !cabecera && alineacion == Qt::AlignLeft);
    if (!cabecera) {
        const QColor color = coloresFila_.value(fila);
        poner(Qt::BackgroundRole, QBrush(color), !color.isValid());
    }
}

QString TStringAlignGrid::Cells(int col, int fila) const
{
    if (col < 0 || fila < 0 || fila >= RowCount())
        return {};
    if (col >= ColCount())
        return fuera_.value({fila, col});
    const QTableWidgetItem *item = itemDe(col, fila);
    return item ? item->text() : QString();
}

void TStringAlignGrid::SetCells(int col, int fila, const QString &texto)
{
    if (col < 0 || fila < 0 || fila >= RowCount())
        return;
    if (col >= ColCount()) {
        // Texts beyond view keep only non-empty values; no model signal fires for them, so the
        // notice is sent here.
        if (texto.isEmpty())
            fuera_.remove({fila, col});
        else
            fuera_.insert({fila, col}, texto);
        avisarCambio();
        return;
    }
    asegurarItem(col, fila)->setText(texto);
}

void TStringAlignGrid::SetFilas(const QList<QStringList> &filas)
{
    // A handler of each cell's change that reads the whole grid would make
    // a fill of many rows take their square.
    {
        // enLote_ returns to its previous value when the block ends, before the single emit below.
        const QScopedValueRollback<bool> lote(enLote_, true);
        SetRowCount(static_cast<int>(filas.size()) + filasFijas_);
        for (int i = 0; i < filas.size(); ++i) {
            const int fila = i + filasFijas_;
            // The pass goes one column past the last, so a row's text for that column is kept or
            // cleared in fuera_; later entries of a row are not read.
            for (int col = 0; col <= ColCount(); ++col) {
                const QString texto = filas[i].value(col);
                // An empty cell needs no item of its own.
                if (col == ColCount() || !texto.isEmpty() || itemDe(col, fila))
                    SetCells(col, fila, texto);
            }
        }
    }
    Q_EMIT ContenidoCambiado();
}

int TStringAlignGrid::ColWidths(int col) const
{
    return anchos_.value(col, 64);
}

void TStringAlignGrid::SetColWidths(int col, int ancho)
{
    if (col < 0 || col >= ColCount())
        return;
    // A width of 0 or less hides the column and is stored as 0; anchos_ already has an entry for
    // every column in range.
    anchos_[col] = std::max(ancho, 0);
    setColumnHidden(col, ancho <= 0);
    if (ancho > 0)
        setColumnWidth(col, ancho);
}

int TStringAlignGrid::RowHeights(int fila) const
{
    if (fila < filasFijas_)
        return altoCabecera_;
    return rowHeight(fila - filasFijas_);
}

void TStringAlignGrid::SetRowHeights(int fila, int alto)
{
    if (fila < 0 || fila >= RowCount())
        return;
    if (fila < filasFijas_) {
        altoCabecera_ = alto;
        horizontalHeader()->setFixedHeight(alto);
    }
    else
        setRowHeight(fila - filasFijas_, alto);
}

int TStringAlignGrid::Row() const
{
    const int actual = currentRow();
    if (actual >= 0)
        return actual + filasFijas_;
    // With no current cell, the first data row, or 0 when there is none; with one fixed row, table
    // row 2 is reported as 3.
    return RowCount() > filasFijas_ ? filasFijas_ : 0;
}

void TStringAlignGrid::SetRow(int fila)
{
    if (fila >= filasFijas_ && fila < RowCount())
        setCurrentCell(fila - filasFijas_, std::max(currentColumn(), 0));
}

void TStringAlignGrid::SetColorFila(int fila, const QColor &color)
{
    // The colour is kept by logical row even for a row not present yet, and asegurarItem puts it
    // on cells created there later.
    if (color.isValid())
        coloresFila_.insert(fila, color);
    else
        coloresFila_.remove(fila);
    if (fila < filasFijas_ || fila >= RowCount())
        return;
    // Every column of the row gets an item, so empty cells show the colour too.
    for (int c = 0; c < ColCount(); ++c)
        aplicarFormato(asegurarItem(c, fila), c, fila);
}

Qt::Alignment TStringAlignGrid::AlineacionColumna(int col) const
{
    return alineaciones_.value(col, Qt::AlignLeft);
}

void TStringAlignGrid::SetAlineacionColumna(int col, Qt::Alignment alineacion)
{
    // Only horizontal bits are kept; aplicarFormato adds AlignVCenter, and data cells with no item
    // take it when created.
    alineaciones_.insert(col, alineacion & Qt::AlignHorizontal_Mask);
    for (int f = filasFijas_; f < RowCount(); ++f)
        if (QTableWidgetItem *item = itemDe(col, f))
            aplicarFormato(item, col, f);
}

void TStringAlignGrid::SetColorTexto(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::Text, color);
    setPalette(p);
}

namespace {

QString hex(const QColor &color)
{
    // Six uppercase hex digits, red then green then blue, each padded to two: red 10 gives 0A.
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QChar(u'0'))
        .arg(color.green(), 2, 16, QChar(u'0'))
        .arg(color.blue(), 2, 16, QChar(u'0'))
        .toUpper();
}

QString atributoAlineacion(Qt::Alignment a)
{
    // Right wins over centre when both bits are set; anything else is exported as left.
    if (a & Qt::AlignRight)
        return QStringLiteral(" align=right");
    if (a & Qt::AlignHCenter)
        return QStringLiteral(" align=center");
    return QStringLiteral(" align=left");
}

} // namespace

QString TStringAlignGrid::ExportarHTML() const
{
    const QColor fondo = palette().color(QPalette::Base);
    QString html = QStringLiteral("<table bgcolor=#") + hex(fondo) + QStringLiteral(">\r\n");
    for (int f = 0; f < RowCount(); ++f) {
        html += QStringLiteral(" <tr>\r\n");
        // Only data rows carry a row colour, and only when it differs from the table's background.
        const QColor colorFila = f >= filasFijas_ ? coloresFila_.value(f) : QColor();
        for (int c = 0; c < ColCount(); ++c) {
            html += QStringLiteral("  <td") + atributoAlineacion(AlineacionColumna(c));
            if (colorFila.isValid() && colorFila != fondo)
                html += QStringLiteral(" bgcolor=#") + hex(colorFila);
            html += QStringLiteral(">\r\n") + EscaparHTML(Cells(c, f)) + QStringLiteral("  </td>\r\n");
        }
        html += QStringLiteral(" </tr>\r\n");
    }
    return html + QStringLiteral("</table>\r\n");
}

void TStringAlignGrid::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    if (!hasFocus() || rowCount() == 0 || columnCount() == 0)
        return;
    // Row() counts the fixed row; subtracting filasFijas_ gives the table row the frame goes
    // around.
    const int fila = Row() - filasFijas_;
    int izquierda = -1;
    int derecha = -1;
    // The frame runs from the left edge of the first visible column to the right edge of the last,
    // skipping hidden or zero-width ones.
    for (int c = 0; c < columnCount(); ++c)
        if (!isColumnHidden(c) && columnWidth(c) > 0) {
            if (izquierda < 0)
                izquierda = columnViewportPosition(c);
            derecha = columnViewportPosition(c) + columnWidth(c);
        }
    if (izquierda < 0)
        return;
    // Just inside the lines between the cells, which stay as they are.
    const int arriba = rowViewportPosition(fila);
    QPainter pintor(viewport());
    pintor.setPen(palette().color(QPalette::Highlight));
    pintor.drawRect(izquierda + 1, arriba + 1, derecha - izquierda - 3, rowHeight(fila) - 3);
}

void TStringAlignGrid::focusInEvent(QFocusEvent *event)
{
    QTableWidget::focusInEvent(event);
    // Repaints so the row frame, drawn only while focused, shows or goes away.
    viewport()->update();
}

void TStringAlignGrid::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    viewport()->update();
}
