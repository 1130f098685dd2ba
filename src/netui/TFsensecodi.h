#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The notice shown before an application is printed without an online
// code: it recommends trying again later. OK goes on with the print.
class TFsensecodi : public QDialog {
    Q_OBJECT

public:
    explicit TFsensecodi(QWidget *parent = nullptr);

    // The two lines of the notice.
    static QStringList Lineas();

    QPlainTextEdit *mensaje() const { return mensaje_; }
    QPushButton *Btaceptar() const { return aceptar_; }
    QPushButton *BtCancelar() const { return cancelar_; }

private:
    QLabel *Image1_;
    QPlainTextEdit *mensaje_;
    QPushButton *aceptar_;
    QPushButton *cancelar_;
};
