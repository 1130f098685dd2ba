#include "app/SelectorCarpeta.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// A key that writes a character, as the tree's search would take it; the
// space bar keeps choosing the tree's row.
bool escribe(const QKeyEvent *tecla)
{
    const QString texto = tecla->text();
    return !texto.isEmpty() && texto.front().isPrint() && texto != QLatin1String(" ")
        && !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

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
    ArbolDir->installEventFilter(this);
    ArbolDir->viewport()->installEventFilter(this);

    Ruta = new QLineEdit(this);
    Ruta->setObjectName(QStringLiteral("Ruta"));
    rotulo_ = new QLabel(QStringLiteral("&Carpeta:"), this);
    rotulo_->setBuddy(Ruta);

    auto *fila = new QHBoxLayout;
    fila->addWidget(rotulo_);
    fila->addWidget(Ruta, 1);
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(ArbolDir, 1);
    capa->addLayout(fila);

    // The view makes a row current on its own when it takes the focus; only a
    // folder selected in the tree replaces the path, never one being typed.
    connect(ArbolDir->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList elegidas = ArbolDir->selectionModel()->selectedRows();
        if (!elegidas.isEmpty() && !Ruta->hasFocus())
            Ruta->setText(QDir::toNativeSeparators(modelo_->filePath(elegidas.first())));
    });
    connect(Ruta, &QLineEdit::textEdited, this, [this] { pendiente_.clear(); });
    // The folders load and sort in the background, which may move the
    // choice: the folder given stays chosen, and in view, as they come.
    connect(modelo_, &QFileSystemModel::directoryLoaded, this, &SelectorCarpeta::Reponer);
    connect(modelo_, &QAbstractItemModel::layoutChanged, this, &SelectorCarpeta::Reponer);
}

QString SelectorCarpeta::ruta() const
{
    return Ruta->text();
}

void SelectorCarpeta::setRuta(const QString &ruta)
{
    Ruta->setText(ruta);
}

void SelectorCarpeta::elegir(const QString &carpeta)
{
    pendiente_ = carpeta;
    Reponer();
}

void SelectorCarpeta::Reponer()
{
    const QModelIndex indice = pendiente_.isEmpty() ? QModelIndex() : modelo_->index(pendiente_);
    if (!indice.isValid())
        return;
    if (ArbolDir->currentIndex() != indice)
        ArbolDir->setCurrentIndex(indice);
    ArbolDir->scrollTo(indice);
}

bool SelectorCarpeta::eventFilter(QObject *objeto, QEvent *event)
{
    if ((objeto == ArbolDir || objeto == ArbolDir->viewport())
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        pendiente_.clear();
    if (objeto == ArbolDir && event->type() == QEvent::KeyPress && escribe(static_cast<QKeyEvent *>(event))) {
        Ruta->setFocus(Qt::OtherFocusReason);
        Ruta->selectAll();
        QApplication::sendEvent(Ruta, event);
        return true;
    }
    return QWidget::eventFilter(objeto, event);
}
