#pragma once

#include <QDialog>

class QLabel;
class QTextBrowser;

// The help page of the program, in a window of its own.
class TFAjudaWeb : public QDialog {
    Q_OBJECT

public:
    explicit TFAjudaWeb(QWidget *parent = nullptr);

    // Mode 1 shows the page "Ajuda/Ayuda.htm"; any other mode does nothing.
    void CargarPagina(int modo);

    QTextBrowser *Navegador() const { return navegador_; }
    QLabel *Titulo() const { return titulo_; }

private:
    QTextBrowser *navegador_;
    QLabel *titulo_;
};
