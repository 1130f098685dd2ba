#pragma once

#include <QWidget>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QTreeView;

// A folder tree of the file system with a labelled, editable path below it:
// choosing a folder in the tree writes its path into the field, and the
// user may type any path there instead. What is typed while the tree has
// the keyboard goes into the field too, in place of the path shown: the
// tree's own search would choose some folder (the root for a "/") and
// rewrite the path behind the user's back.
class SelectorCarpeta : public QWidget {
    Q_OBJECT

public:
    explicit SelectorCarpeta(QWidget *parent = nullptr);

    QString ruta() const;
    void setRuta(const QString &ruta);
    // Chooses a folder in the tree, opened down to it and kept in view as
    // the tree loads, and so writes its path.
    void elegir(const QString &carpeta);

    QTreeView *arbol() const { return ArbolDir; }
    QLineEdit *campo() const { return Ruta; }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // Chooses the folder given to elegir again, as the tree loads.
    void Reponer();

    QFileSystemModel *modelo_ = nullptr;
    QTreeView *ArbolDir = nullptr;
    QLabel *rotulo_ = nullptr;
    QLineEdit *Ruta = nullptr;
    // The folder given to elegir, until the user moves in the tree or types.
    QString pendiente_;
};
