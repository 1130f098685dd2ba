#pragma once

#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QTreeView;

// A folder tree of the file system with an editable path below it: choosing
// a folder in the tree writes its path into the field, and the user may type
// any path there instead.
class SelectorCarpeta : public QWidget {
    Q_OBJECT

public:
    explicit SelectorCarpeta(QWidget *parent = nullptr);

    QString ruta() const;
    void setRuta(const QString &ruta);

    QTreeView *arbol() const { return ArbolDir; }
    QLineEdit *campo() const { return Ruta; }

private:
    QFileSystemModel *modelo_ = nullptr;
    QTreeView *ArbolDir = nullptr;
    QLineEdit *Ruta = nullptr;
};
