/*
 * Serves a list's headings and rows to Qt views exactly as given. The number of headings fixes the
 * column count. Each setter replaces its list through cambiarCuenta, which reports the change as
 * an insertion or removal at the end, and then signals that the kept headings or cells changed.
 */
#include "appform/ModeloLista.h"

ModeloLista::ModeloLista(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloLista::SetCabeceras(const QStringList &cabeceras)
{
    const int despues = static_cast<int>(cabeceras.size());
    cambiarCuenta(Qt::Horizontal, columnCount(), despues, [&] { cabeceras_ = cabeceras; });
    if (despues > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, despues - 1);
}

void ModeloLista::SetFilas(const QList<QStringList> &filas)
{
    const int despues = static_cast<int>(filas.size());
    cambiarCuenta(Qt::Vertical, rowCount(), despues, [&] { filas_ = filas; });
    if (despues > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(despues - 1, columnCount() - 1));
}

void ModeloLista::cambiarCuenta(Qt::Orientation sentido, int antes, int despues, const std::function<void()> &cambiar)
{
    const bool filas = sentido == Qt::Vertical;
    if (despues < antes) {
        // Example: 5 rows replaced by 3 report rows 3 to 4 as removed; 3 rows replaced by 5 report
        // rows 3 to 4 as inserted.
        filas ? beginRemoveRows({}, despues, antes - 1) : beginRemoveColumns({}, despues, antes - 1);
        cambiar();
        filas ? endRemoveRows() : endRemoveColumns();
    } else if (despues > antes) {
        filas ? beginInsertRows({}, antes, despues - 1) : beginInsertColumns({}, antes, despues - 1);
        cambiar();
        filas ? endInsertRows() : endInsertColumns();
    } else {
        cambiar();
    }
}

QString ModeloLista::Texto(int fila, int col) const
{
    // A row or column out of range answers an empty text.
    return fila >= 0 && fila < filas_.size() ? filas_[fila].value(col) : QString();
}

int ModeloLista::rowCount(const QModelIndex &padre) const
{
    // The table is flat: only the invisible root has rows.
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloLista::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(cabeceras_.size());
}

QVariant ModeloLista::data(const QModelIndex &indice, int rol) const
{
    if (rol != Qt::DisplayRole || !indice.isValid())
        return {};
    const QStringList &fila = filas_[indice.row()];
    // A short row gives an empty variant for the columns past its end.
    return indice.column() < fila.size() ? QVariant(fila[indice.column()]) : QVariant();
}

QVariant ModeloLista::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    // The heading stands one blank in, as the painted cells do.
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < cabeceras_.size())
        return QString(QLatin1Char(' ') + cabeceras_[seccion]);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex &indice) const
{
    // Cells can be selected, but no flag lets a view edit them.
    return indice.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
