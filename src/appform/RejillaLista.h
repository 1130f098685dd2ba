#pragma once

#include <QColor>
#include <QHash>
#include <QTableView>

#include <functional>

class ModeloLista;

// The grid of the list choosers, a view over the list's rows (ModeloLista):
// nothing is made per cell. The heading row is the table's header, so
// no move can select it; data rows are numbered from 0 and painted by the
// grid itself: black grid lines, rows in their colour (by default white and
// cream in turn) in a fixed-pitch font, the current row lavender and bold.
//
// Section rows (headings inside a list) are painted apart and never become
// current: a key or a wheel step that would land on one goes past it the
// same way, a click on one takes the row below, and nothing leaves the data
// rows. Enter and a double click on a data row ask for the choice.
class RejillaLista : public QTableView {
    Q_OBJECT

public:
    struct Estilo {
        bool alternarColores = true;  // white and cream rows; else white
        bool letraFija = true;        // fixed-pitch data rows; else the window's font
        bool ajustarTexto = true;     // wrap within the cell
        int sangria = 10;             // left margin of the text
        bool ocultarRepetidos = false;  // column 0 shows a value only on its first row of a run
    };

    explicit RejillaLista(QWidget *parent = nullptr);

    void SetEstilo(const Estilo &estilo);
    // Columns with their headings and widths in pixels (0 hides a column).
    void SetColumnas(const QStringList &cabeceras, const QList<int> &anchos);
    QString Cabecera(int col) const;
    // Replaces every data row; a row with fewer texts leaves the rest empty.
    // No row is current afterwards until IrAFila or a move makes one.
    void SetFilas(const QList<QStringList> &filas);
    int Filas() const;
    int Columnas() const;
    // The rows as given, for a caller that reorders them.
    const QList<QStringList> &FilasDadas() const;
    // A cell's text; empty past the end of its row.
    QString Texto(int fila, int col) const;

    // Which data rows are section rows; none by default.
    void SetSeccion(std::function<bool(int fila)> esSeccion);
    bool EsSeccion(int fila) const;
    // A row's own background; an invalid colour gives the default.
    void SetColorFila(int fila, const QColor &color);
    QColor ColorFila(int fila) const;
    // The font of an ordinary data row (not current).
    QFont LetraDatos() const;

    // The current data row, or -1 when there is none (an empty list).
    int Actual() const;
    // Makes a row current (a section row passes it on as a click does) and
    // shows it, at the top when asked.
    void IrAFila(int fila, bool arriba = false);
    // The first row that may be current at or after `fila` going by `paso`
    // (+1 or -1), then the other way; -1 when there is none.
    int Seleccionable(int fila, int paso = 1) const;

Q_SIGNALS:
    // Enter, or a double click on a data row.
    void Elegida();

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override;
    void currentChanged(const QModelIndex &actual, const QModelIndex &anterior) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void updateGeometries() override;

private:
    friend class PintorLista;

    // The first row that may be current from `fila` going by `paso` only.
    int seleccionableHacia(int fila, int paso) const;

    ModeloLista *modelo_;
    Estilo estilo_;
    std::function<bool(int)> esSeccion_;
    QHash<int, QColor> colores_;
    int restoRueda_ = 0;
    bool redirigiendo_ = false;
};

// Colours and fonts of the list windows.
namespace coloreslista {
inline const QColor Crema{255, 251, 240};
inline const QColor Actual{216, 213, 249};
inline const QColor Seccion{227, 207, 206};
} // namespace coloreslista
