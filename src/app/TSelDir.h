#pragma once

#include <QDialog>

class SelectorCarpeta;
class QAction;

// "Exportar": picks an existing folder, with keys alone as well as with the
// mouse. It opens on the folder last accepted in this run, or the user's
// home folder. Accept (the default button, so Enter) with a path that is not
// an existing folder says so and keeps the dialog open; Escape, Cancel or
// closing it any other way counts as Cancel.
class TSelDir : public QDialog {
    Q_OBJECT

public:
    explicit TSelDir(QWidget *parent = nullptr);

    bool Aceptado = false;
    QString Ruta() const;
    SelectorCarpeta *selector() const { return selector_; }
    QAction *accionAceptar() const { return aceptar_; }
    QAction *accionCancelar() const { return cancelar_; }

private:
    void Aceptar();

    SelectorCarpeta *selector_ = nullptr;
    QAction *aceptar_ = nullptr;
    QAction *cancelar_ = nullptr;
};
