#include "app/SelectorCarpeta.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

SelectorCarpeta::SelectorCarpeta(QWidget *parent) : QWidget(parent)
{
    modelo_ = new QFileSystemModel(this);
    modelo_->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    modelo_->setRootPath(QDir::rootPath());

    ArbolDir = new QTreeView(this);
    ArbolDir->setObjectName(QStringLiteral("ArbolDir"));
    ArbolDir->setModel(modelo_);
    ArbolDir->setHeaderHidden(true);
    for (int columna = 1; columna < modelo_->columnCount(); ++columna)
        ArbolDir->hideColumn(columna);
    ArbolDir->scrollTo(modelo_->index(QDir::homePath()));

    Ruta = new QLineEdit(this);
    Ruta->setObjectName(QStringLiteral("Ruta"));

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(ArbolDir, 1);
    capa->addWidget(Ruta);

    // The view makes a row current on its own when it takes the focus; only a
    // folder the user selects replaces a typed path.
    connect(ArbolDir->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList elegidas = ArbolDir->selectionModel()->selectedRows();
        if (!elegidas.isEmpty())
            Ruta->setText(QDir::toNativeSeparators(modelo_->filePath(elegidas.first())));
    });
}

QString SelectorCarpeta::ruta() const
{
    return Ruta->text();
}

void SelectorCarpeta::setRuta(const QString &ruta)
{
    Ruta->setText(ruta);
}
