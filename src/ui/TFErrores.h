#pragma once

#include "ui/DockPanel.h"

#include <QColor>
#include <QLabel>
#include <QList>
#include <QPointer>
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

// One problem that validating an application found: the application, the
// field to correct (the name of its control, empty when no field is at
// fault) and the text shown to the user.
struct ErrorValidacion {
    QString solicitud;
    QString campo;
    QString mensaje;
};

// The list of errors found by validating an application form: a dockable
// window, one row per error. Each row keeps its record, and a double click
// asks for the jump to the record's field.
class TFErrores : public TDockableForm {
    Q_OBJECT

public:
    explicit TFErrores(QWidget *parent = nullptr);

    // "cat" or "es": chooses the row suffix.
    QString Idioma = QStringLiteral("cat");

    // Appends the row "[Error] " + mensaje + "-Sol·licitud: " + solicitud.
    void AnadirError(const ErrorValidacion &error);
    // The same for an error bound to a control, which names the field.
    void AnadirError(const QString &solicitud, const QString &mensaje, QWidget *control);
    void LimpiarErrores();
    // Text of a row (row 0 is empty when the list has no errors).
    QString Celda(int fila) const;
    int Filas() const;
    // Whether the list holds any error.
    bool HayErrores() const { return !errores_.isEmpty(); }

    // The field a row is bound to.
    QString CeldaControl(int fila) const;
    int AlturaFila(int fila) const;
    QColor ColorFila(int fila) const;
    QTableWidget *grid() const { return grid_; }

    // Asks for the jump to the field of the current row (IrAlError); a
    // double click or Enter on a row.
    void gridDblClick();
    // Gives the keyboard to the rows, one of them current.
    void Enfocar();

    // The panel the list docks into when it shows errors, and the showing.
    void SetPanelAcoplado(TDockPanel *panel) { panelAcoplado_ = panel; }
    void MostrarAcoplada();

    // Writes the rows to "errores.html" in the program folder and prints it;
    // with no printer the page is opened with the desktop's program instead,
    // and where nothing takes the page, the list goes as "errores.pdf" to
    // the PDF viewer (SetVisorPDF), from which the user prints it; with no
    // viewer either the user is told where the files are. A page that
    // cannot be written is reported in a box. Answers whether the list was
    // printed or shown.
    bool Imprimir1Click();

    // How a PDF is shown: the prints' viewer, which the main window knows.
    // Answers whether the PDF was opened.
    using VisorPDF = std::function<bool(const QString &pdf)>;
    void SetVisorPDF(VisorPDF visor) { visorPDF_ = std::move(visor); }

    // The HTML table of the given rows, as written to "errores.html".
    static QString TablaHtml(const QStringList &filas);
    // Characters per line for a grid width: (width - 25) / 7.2, toward zero.
    static int CaracteresPorLinea(int anchoGrid);
    // The lines a row text is shown in, at most `maxCol` characters each,
    // breaking after a blank, comma, hyphen or full stop. Quotes count as
    // ordinary characters.
    static QStringList LineasFila(const QString &texto, int maxCol);

Q_SIGNALS:
    // The jump to a field of an application, which the main window makes:
    // it knows the open applications. The list may be rebuilt meanwhile.
    void IrAlError(const QString &solicitud, const QString &campo);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // The list as a PDF at ruta; false when it could not be written.
    bool EscribirPDF(const QString &html, const QString &ruta);
    void FormResize();
    void AjustarFilas();
    void MostrarHint(const QPoint &posicion, const QPoint &global);

    QTableWidget *grid_;
    QList<ErrorValidacion> errores_;
    QPointer<TDockPanel> panelAcoplado_;
    THintConFont *hint_ = nullptr;
    int filaHint_ = -1;
    VisorPDF visorPDF_;
};
