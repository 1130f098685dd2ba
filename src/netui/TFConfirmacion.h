#pragma once

#include <QDialog>

class QAction;
class QTextBrowser;

// Asks the user to confirm before the application's code is requested from
// the agency's server. Created for one question: Aceptado tells the answer.
class TFConfirmacion : public QDialog {
    Q_OBJECT

public:
    // `catalan` chooses the texts (the main window's language flag).
    explicit TFConfirmacion(bool catalan = true, QWidget *parent = nullptr);

    // True only once "Acceptar" was chosen.
    bool Aceptado() const { return aceptado_; }

    QTextBrowser *ayuda() const { return ayuda_; }
    QAction *Aceptar() const { return aceptar_; }
    QAction *Cancelar() const { return cancelar_; }

    void AceptarExecute();
    void CancelarExecute();

protected:
    // Enter typed in the text accepts, Escape cancels.
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(bool catalan);

    QTextBrowser *ayuda_;
    QAction *aceptar_;
    QAction *cancelar_;
    bool aceptado_ = false;
};
