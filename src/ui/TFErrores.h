#pragma once

#include "ui/DockPanel.h"

#include <QColor>
#include <QLabel>
#include <QStringList>

#include <functional>

class QTableWidget;
class QTimer;

// The hint of the error rows: Arial italic on yellow.
class THintConFont : public QLabel {
    Q_OBJECT

public:
    explicit THintConFont(QWidget *parent = nullptr);
    // Shows the text at a screen point for at most `ms` milliseconds.
    void Mostrar(const QPoint &punto, const QString &texto, int ms);

private:
    QTimer *temporizador_;
};

// The list of errors found by validating an application form: a dockable
// window, one row per error, each row bound to the control in error.
class TFErrores : public TDockableForm {
    Q_OBJECT

public:
    explicit TFErrores(QWidget *parent = nullptr);

    // "cat" or "es": chooses the row suffix and how a row's application is found.
    QString Idioma = QStringLiteral("cat");

    // Appends the row "[Error] " + mensaje + "-Sol·licitud: " + solicitud,
    // bound to the control in error.
    void AnadirError(const QString &solicitud, const QString &mensaje, QWidget *control);
    void LimpiarErrores();
    // Text of column 0 of a row (row 0 is empty when the list has no errors).
    QString Celda(int fila) const;
    int Filas() const;

    // Name of the control a row is bound to.
    QString CeldaControl(int fila) const;
    int AlturaFila(int fila) const;
    QColor ColorFila(int fila) const;
    QTableWidget *grid() const { return grid_; }

    // Goes to the control of the current row: the application name is cut
    // from the row's text, and the jump itself is the main window's, which
    // knows the open applications.
    void gridDblClick();
    std::function<void(const QString &solicitud, const QString &control)> IrAlError;

    // Writes the rows to "errores.html" in the program folder and prints it;
    // with no printer the page is opened with the desktop's program instead.
    // A failure is reported in a box; answers whether the page went out.
    bool Imprimir1Click();

    // The HTML table of the given rows, as written to "errores.html".
    static QString TablaHtml(const QStringList &filas);
    // Characters per line for a grid width: (width - 25) / 7.2, toward zero.
    static int CaracteresPorLinea(int anchoGrid);
    // The lines a row text is shown in, at most `maxCol` characters each,
    // breaking after a blank, comma, hyphen or full stop. Quotes count as
    // ordinary characters.
    static QStringList LineasFila(const QString &texto, int maxCol);
    // The application name of a row text for a language, as the jump reads it.
    static QString NombreSolicitudDeFila(const QString &texto, const QString &idioma);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    void FormResize();
    void AjustarFilas();
    void MostrarHint(const QPoint &posicion, const QPoint &global);

    QTableWidget *grid_;
    THintConFont *hint_ = nullptr;
    int filaHint_ = -1;
};

// The program's one error list, created by the main window.
TFErrores *ListaErrores();
void SetListaErrores(TFErrores *lista);
