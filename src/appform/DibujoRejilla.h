#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace inventario {
struct EspecRejilla;
}
class TStringAlignGrid;

// The cells of a form grid as the paper form shows them: one-pixel black
// lines between cells, white data rows in the grid's font, amounts
// right-aligned, dates centred, other texts wrapped, and the current row in
// the grid's highlight colour and bold (white while a grid that asks for it
// is locked).
class DibujoCelda : public QStyledItemDelegate {
    Q_OBJECT

public:
    DibujoCelda(TStringAlignGrid *grid, const inventario::EspecRejilla &espec);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The fill of a data row: white, or the highlight of the current row.
    QColor Fondo(int fila) const;

private:
    TStringAlignGrid *grid_;
    const inventario::EspecRejilla &espec_;
};

// The heading row: light grey, bold Tahoma, wrapped, centred or to the
// left as the grid asks.
class CabeceraRejilla : public QHeaderView {
    Q_OBJECT

public:
    CabeceraRejilla(const inventario::EspecRejilla &espec, QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    const inventario::EspecRejilla &espec_;
};

// Puts both on a grid, keeping its column widths and heading height.
void InstalarDibujo(TStringAlignGrid *grid, const inventario::EspecRejilla &espec);

// The colour of the heading row.
inline constexpr QColor ColorCabeceraRejilla(0xF0, 0xF0, 0xF0);
