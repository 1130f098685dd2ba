#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>

// The rows of a list chooser as given: a view reads a cell from its row, and
// a cell past the end of a short row is no cell at all. Nothing is kept per
// cell, so a list costs what its own rows cost however wide its columns go.
class ModeloLista : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ModeloLista(QObject *parent = nullptr);

    // The headings; their number is the number of columns.
    void SetCabeceras(const QStringList &cabeceras);
    QString Cabecera(int col) const { return cabeceras_.value(col); }
    // Rows kept stay rows (their heights with them); the rest come or go at
    // the end, as a grid whose row count changes.
    void SetFilas(const QList<QStringList> &filas);
    const QList<QStringList> &Filas() const { return filas_; }
    QString Texto(int fila, int col) const;

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    // Replaces the rows (Qt::Vertical) or the columns, telling the views
    // which of them came or went at the end.
    void cambiarCuenta(Qt::Orientation sentido, int antes, int despues, const std::function<void()> &cambiar);

    QStringList cabeceras_;
    QList<QStringList> filas_;
};
