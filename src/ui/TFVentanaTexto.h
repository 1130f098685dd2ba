#pragma once

#include <QDialog>
#include <QTextCharFormat>

class QAction;
class QFrame;
class QTextBrowser;
class QToolBar;

// The layout shared by the small text windows (help, about and the two
// notices): a read-only text view over a lowered panel with one "Accepta"
// button. The button and Enter in the view close the window.
class TFVentanaTexto : public QDialog {
    Q_OBJECT

public:
    TFVentanaTexto(QWidget *parent, const QString &titulo, const QSize &cliente);

    QTextBrowser *Memo() const { return memo_; }
    QAction *Action1() const { return accion_; }
    QFrame *PanelInferior() const { return panel_; }
    QToolBar *BarraAceptar() const { return barra_; }

    // The fonts of the text styles the documents refer to.
    static QTextCharFormat EstiloNormal();
    // The style sheet that gives HTML documents those styles.
    static QString HojaEstilos();

protected:
    // Called on each showing; windows that build their text in code do it here.
    virtual void Llenar() {}
    void LimpiarVista();
    // Adds one justified paragraph.
    void AnadirParrafo(const QString &texto, const QTextCharFormat &formato);
    void CentrarBarra();

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    QTextBrowser *memo_;
    QFrame *panel_;
    QToolBar *barra_;
    QAction *accion_;
    bool vacia_ = true;
};
