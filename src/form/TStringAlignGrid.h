#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QTableWidget>

#include <algorithm>

// The form's string grid, addressed as the system's grids are: Cells(col,
// row) with row 0 the fixed heading row (shown as the table's header) when
// FixedRows is 1, RowCount counting that row. Cells to the right of the last
// column keep their text without being shown; cells below the last row read
// empty and take nothing. Not editable in place.
class TStringAlignGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TStringAlignGrid(QWidget *parent = nullptr);

    // 1 (a heading row, the default) or 0.
    int FixedRows() const { return filasFijas_; }
    void SetFixedRows(int filas);

    int RowCount() const { return rowCount() + filasFijas_; }
    void SetRowCount(int filas);
    int ColCount() const { return columnCount(); }
    void SetColCount(int columnas);

    QString Cells(int col, int fila) const;
    void SetCells(int col, int fila, const QString &texto);
    // Every data row at once, each with its cells from column 0 on (a cell
    // past the last column kept out of view, more dropped): the grid gets
    // as many data rows and tells one change.
    void SetFilas(const QList<QStringList> &filas);

    // Width in pixels; 0 hides the column.
    int ColWidths(int col) const;
    void SetColWidths(int col, int ancho);
    int RowHeights(int fila) const;
    void SetRowHeights(int fila, int alto);

    // Current data row (the first data row when none is chosen).
    int Row() const;
    void SetRow(int fila);

    // Background of a whole row; an invalid colour gives the grid's own.
    QColor ColorFila(int fila) const { return coloresFila_.value(fila); }
    void SetColorFila(int fila, const QColor &color);
    Qt::Alignment AlineacionColumna(int col) const;
    void SetAlineacionColumna(int col, Qt::Alignment alineacion);
    void SetColorTexto(const QColor &color);
    // How many leading columns decide a row's height (LineasFila): all, or
    // the first ones when told (0 again for all).
    int ColumnasAltura() const { return columnasAltura_ > 0 ? std::min(columnasAltura_, ColCount()) : ColCount(); }
    void SetColumnasAltura(int columnas) { columnasAltura_ = columnas; }

    // The grid as an HTML table: one <tr> per row (the heading row first),
    // each cell with its alignment and, when it differs from the grid's, its
    // background colour; texts escaped, Latin-1 letters as named entities.
    QString ExportarHTML() const;

Q_SIGNALS:
    // Some cell's text or the number of rows or columns changed.
    void ContenidoCambiado();

protected:
    // With the keyboard, the current row is framed in the highlight colour:
    // whole rows are chosen and the cells draw no focus of their own.
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Tells a change unless a bulk change is under way.
    void avisarCambio();
    QTableWidgetItem *itemDe(int col, int fila) const;
    QTableWidgetItem *asegurarItem(int col, int fila);
    void aplicarFormato(QTableWidgetItem *item, int col, int fila) const;

    bool enLote_ = false;
    int filasFijas_ = 1;
    int altoCabecera_ = 24;
    int columnasAltura_ = 0;
    QList<int> anchos_;
    QHash<int, QColor> coloresFila_;
    QHash<int, Qt::Alignment> alineaciones_;
    // Cells to the right of the last column, by (row, column).
    QHash<QPair<int, int>, QString> fuera_;
};
