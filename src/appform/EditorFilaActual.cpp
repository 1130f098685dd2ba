/*
 * Opens a row editor modally and writes its fields straight into the form's grid. In add mode each
 * accept checks the required fields, writes them into an empty row and leaves the window open for
 * the next row; in modify mode the accept rewrites the row loaded at opening and closes the
 * window. FilaPrevista names the target row without touching the grid, and FilaDestino grows the
 * grid when that row is new.
 */
#include "appform/EditorFilaActual.h"

#include "appform/TFVELDCoop.h"
#include "data/Excepcion.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/Uoperaciones_grids.h"

#include <QAction>
#include <QGroupBox>

using namespace editores;

bool FilaVacia(const TStringAlignGrid *grid, int fila)
{
    for (int col = 0; col <= grid->ColCount(); ++col)
        if (!grid->Cells(col, fila).isEmpty())
            return false;
    return true;
}

EditorFilaActual::EditorFilaActual(TFVELDCoop *form, inventario::Campo rejilla, std::span<const EspecCampo> campos,
                                   const Opciones &opciones, const QString &textoAnadir)
    : EditorFila(form, rejilla, campos, opciones), grid_(form->Rejilla(rejilla)),
      columnaClave_(inventario::especRejilla(rejilla)->columnaClave), textoAnadir_(textoAnadir)
{
}

bool EditorFilaActual::Anadir()
{
    Mostrar(false);
    return aceptado_;
}

bool EditorFilaActual::Modificar()
{
    // Kept so that the accept writes back this row, whatever the grid's current row is by then.
    fila_ = grid_->Row();
    for (QWidget *w : Campos())
        if (auto *edit = qobject_cast<TPBEditEx *>(w); edit && Espec(w)->columna >= 0)
            edit->setText(grid_->Cells(Espec(w)->columna, fila_));
    Mostrar(true);
    return aceptado_;
}

void EditorFilaActual::Mostrar(bool modificar)
{
    aceptado_ = false;
    modificar_ = modificar;
    AccionAceptar()->setText(modificar ? QStringLiteral("Modificar") : textoAnadir_);
    // exec blocks until the window closes, so Anadir and Modificar read the flag that the last
    // accept or cancel left.
    PrepararVentana();
    exec();
}

int EditorFilaActual::FilaPrevista() const
{
    if (modificar_)
        return fila_;
    // A row that already holds something is never written over: the new
    // row goes after the last one.
    const int actual = grid_->Row();
    // Example: an empty current row 3 answers 3; a filled row 3, or the heading row 0, answers 0.
    return actual >= 1 && FilaVacia(grid_, actual) ? actual : 0;
}

int EditorFilaActual::FilaDestino()
{
    if (const int prevista = FilaPrevista(); prevista > 0)
        return prevista;
    // Example: a grid of only its heading row (RowCount 1) grows to 2 and answers 1; a grid of 5
    // rows grows to 6 and answers 5.
    grid_->SetRowCount(std::max(grid_->RowCount(), 1) + 1);
    return grid_->RowCount() - 1;
}

void EditorFilaActual::AceptarExecute()
{
    // A field with `siLleno` is checked only while that other field holds text; the first empty
    // required field stops the accept and gets the focus.
    for (const Obligatorio &o : Obligatorios()) {
        if (o.siLleno && Edicion(*o.siLleno)->text().isEmpty())
            continue;
        TPBEditEx *campo = Edicion(o.campo);
        if (campo->text().isEmpty()) {
            Informar(o.mensaje);
            campo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The field left runs its check; a refused value keeps the focus there.
    if (!MoverFoco(GroupBox1()))
        return;

    QStringList valores;
    for (QWidget *w : Campos())
        if (const int col = Espec(w)->columna; col >= 0) {
            while (valores.size() <= col)
                valores.append(QString());
            if (auto *edit = qobject_cast<TPBEditEx *>(w))
                valores[col] = edit->text();
        }
    // Checked against the planned row before FilaDestino can add one, so a refused row leaves the
    // grid unchanged.
    if (!FilaCabe(valores, FilaPrevista()))
        return;
    const int fila = FilaDestino();
    // A true answer from ModificarFila is taken as a failure, as is a row outside the grid.
    if (fila < 1 || fila >= grid_->RowCount() || ModificarFila(grid_, fila, valores)) {
        // The fields keep what was typed.
        Informar(QStringLiteral("No s'ha pogut escriure la fila a la taula: les dades continuen a la finestra."));
        return;
    }
    try {
        EscribirTotales();
    } catch (const Excepcion &) {
        // Every total is written; the grid's command reports the cell that
        // is no amount once, when the editor has closed.
    }

    if (modificar_) {
        VaciarCampos();
        aceptado_ = true;
        QDialog::accept();
        AjustarFilas();
        return;
    }
    // A new last row is added only once row 1 holds a key value; either way the current row moves
    // to the last row for the next entry.
    if (grid_->RowCount() > 1 && !grid_->Cells(columnaClave_, 1).isEmpty()) {
        grid_->SetRowCount(grid_->RowCount() + 1);
        AjustarFilas();
    }
    grid_->SetRow(grid_->RowCount() - 1);
    grid_->viewport()->update();
    VaciarCampos();
    for (QWidget *w : Campos())
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            break;
        }
}

void EditorFilaActual::CancelarExecute()
{
    aceptado_ = false;
    EditorFila::CancelarExecute();
    AjustarFilas();
}
