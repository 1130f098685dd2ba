// The form's grid commands: rows are added and changed only through their
// row editors and removed here; every command brings the grid's totals up to
// date, and the budget totals run on into the planned cost through the
// change rules of the total fields.

#include "appform/TFVELDCoop.h"

#include "appform/DibujoRejilla.h"
#include "appform/EditorFila.h"
#include "appform/TFCapital.h"
#include "appform/TFGridEditor.h"
#include "appform/TFmem2_5.h"
#include "appform/TFmem2_6.h"
#include "data/Excepcion.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/UMenErr.h"
#include "form/Uoperaciones_grids.h"
#include "platformui/ServicioMensajes.h"
#include "solicitud/LimitesSolicitud.h"

#include <QKeyEvent>
#include <QLabel>

#include <memory>

using namespace inventario;
using enum Campo;

namespace {

// Returns a new modal row editor for each of the five budget grids and null for any other grid;
// ComandoPresupuesto calls it only after esPresupuesto has held for the grid.
std::unique_ptr<TFGridEditor> editorPresupuesto(Campo rejilla, TFVELDCoop *form)
{
    switch (rejilla) {
    case dpc:
        return std::make_unique<TFGridPersonalPropi>(form);
    case dcd2:
        return std::make_unique<TFGridColaboracion>(form);
    case dmi:
        return std::make_unique<TFGridmaterial>(form);
    case dad:
        return std::make_unique<TFGridAltres>(form);
    case as2:
        return std::make_unique<TFGridAssistent>(form);
    default:
        return nullptr;
    }
}

// The same five grids editorPresupuesto knows. It chooses the command path in EjecutarComando and
// the shortcut in AtajoRejilla, and whether AtajosRejilla also watches the grid's own key presses.
bool esPresupuesto(Campo rejilla)
{
    return rejilla == dpc || rejilla == dcd2 || rejilla == dmi || rejilla == dad || rejilla == as2;
}

// Returns the current-row editor of the capital grid, of mem2_5 or of either de minimis grid, or
// null otherwise. One class serves mem2_6 and mem2_7 and is told which by the grid passed.
std::unique_ptr<EditorFilaActual> editorFilaActual(Campo rejilla, TFVELDCoop *form)
{
    switch (rejilla) {
    case GridCapital:
        return std::make_unique<TFCapital>(form);
    case mem2_5:
        return std::make_unique<TFmem2_5>(form);
    case mem2_6:
    case mem2_7:
        return std::make_unique<TFmem2_6>(form, rejilla);
    default:
        return nullptr;
    }
}

// Removes the current row of a capital or declaration grid: the rows below
// move up; the only data row is emptied once its key cell is filled.
void quitarFila(TStringAlignGrid *grid, int columnaClave)
{
    const int fila = grid->Row();
    // Row 0 is the header. With two or more data rows, every row after the current one moves up
    // one place and the count drops. For example, with four rows and row 1 current, rows 2 and 3
    // become 1 and 2, and the count becomes 3.
    if (grid->RowCount() > 2 && fila > 0) {
        for (int f = fila; f < grid->RowCount() - 1; ++f)
            for (int col = 0; col <= grid->ColCount(); ++col)
                grid->SetCells(col, f, grid->Cells(col, f + 1));
        grid->SetRowCount(grid->RowCount() - 1);
    } else if (grid->RowCount() == 2 && !grid->Cells(columnaClave, 1).isEmpty()) {
        for (int col = 0; col <= grid->ColCount(); ++col)
            grid->SetCells(col, 1, QString());
    }
}

// Double click and Enter on a grid.
class AtajosRejilla : public QObject {
public:
    // The filter is parented to the grid and goes with it, so ConectarRejillas can create it with
    // new and keep no pointer.
    AtajosRejilla(TFVELDCoop *form, Campo rejilla) : QObject(form->Rejilla(rejilla)), form_(form), rejilla_(rejilla)
    {
        TStringAlignGrid *grid = form->Rejilla(rejilla);
        // Double clicks reach the viewport, not the grid widget. Only budget grids also have the
        // grid's own key presses filtered, so Enter on the other grids stays with the grid.
        grid->viewport()->installEventFilter(this);
        if (esPresupuesto(rejilla))
            grid->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        const bool doble = event->type() == QEvent::MouseButtonDblClick;
        const bool intro = event->type() == QEvent::KeyPress
            && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return
                || static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter);
        // Other events pass on unchanged. A double click or Return/Enter is consumed, so the grid
        // does not also handle it.
        if (!doble && !intro)
            return QObject::eventFilter(objeto, event);
        form_->AtajoRejilla(rejilla_);
        return true;
    }

private:
    TFVELDCoop *form_;
    Campo rejilla_;
};

} // namespace

void TFVELDCoop::ConectarRejillas()
{
    for (const EspecRejilla &r : Rejillas) {
        InstalarDibujo(Rejilla(r.rejilla), r);
        new AtajosRejilla(this, r.rejilla);
    }
}

void TFVELDCoop::EjecutarComando(Campo rejilla, ComandoRejilla comando)
{
    // Nothing may leave a command: a cell that is no amount (a stored file
    // may hold one) is reported with its message.
    try {
        if (esPresupuesto(rejilla))
            ComandoPresupuesto(rejilla, comando);
        else
            ComandoFilaActual(rejilla, comando);
    } catch (const Excepcion &e) {
        // Excepcion messages, such as the one ActualizarTotales throws, are shown as information;
        // any other standard exception is shown as an error.
        platform::informacion(this, TextoError(e.mensaje()));
    } catch (const std::exception &e) {
        platform::error(this, TextoDeExcepcion(e));
    }
}

void TFVELDCoop::AtajoRejilla(Campo rejilla)
{
    const EspecRejilla &r = *especRejilla(rejilla);
    // For a non-budget grid the shortcut always asks for an edit, and ComandoFilaActual ignores it
    // on a row without a key.
    if (!esPresupuesto(rejilla)) {
        EjecutarComando(rejilla, ComandoRejilla::Editar);
        return;
    }
    // A budget grid edits when its first data row has a key in the shortcut's column and adds
    // otherwise, so an empty grid opens the add editor.
    const bool lleno = !Rejilla(rejilla)->Cells(r.columnaClaveAtajo, 1).isEmpty();
    EjecutarComando(rejilla, lleno ? ComandoRejilla::Editar : ComandoRejilla::Afegir);
}

void TFVELDCoop::ActualizarTotales(Campo rejilla)
{
    TStringAlignGrid *grid = Rejilla(rejilla);
    QString fallo;
    // Every total field is written, even after a column fails. Only the first failure is kept, and
    // it is thrown after all fields are set, so EjecutarComando shows one message.
    for (const Total &t : especRejilla(rejilla)->totales) {
        QString texto;
        const QString falloColumna = SumarColumnaLegible(grid, t.columna, texto);
        if (fallo.isEmpty())
            fallo = falloColumna;
        Edicion(t.campo)->setText(texto);
    }
    if (!fallo.isEmpty())
        throw Excepcion(fallo);
}

bool TFVELDCoop::CabeOtraFila(Campo rejilla)
{
    // A grid whose only row is empty takes the new one there.
    if (GridVacio(Rejilla(rejilla)))
        return true;
    // FilaNoCabe gives a reason when the application's limits leave no room. The reason is shown
    // and false returned, so the add is dropped before any editor opens.
    const std::optional<QString> motivo = limites::FilaNoCabe(Datos(), rejilla, {}, 0);
    if (motivo)
        platform::informacion(this, QStringLiteral("No es pot afegir cap fila més: ") + *motivo
                                        + QStringLiteral(". Elimini alguna fila de les taules per poder-ne afegir."));
    return !motivo;
}

void TFVELDCoop::ComandoPresupuesto(Campo rejilla, ComandoRejilla comando)
{
    TStringAlignGrid *grid = Rejilla(rejilla);
    const EspecRejilla &r = *especRejilla(rejilla);
    if (comando == ComandoRejilla::Eliminar) {
        const int fila = grid->Row();
        // No current data row: nothing is removed and the totals are not recomputed.
        if (fila < 1)
            return;
        if (rejilla == as2)
            ConCarrecAs2Visible(grid, [&] { EliminarFila(grid, fila); });
        else
            EliminarFila(grid, fila);
    } else {
        const bool modificar = comando == ComandoRejilla::Editar;
        // Editing needs a key in the first data row, so an empty grid returns at once. Adding
        // first checks the limits.
        if (modificar && grid->Cells(r.columnaClave, 1).isEmpty())
            return;
        if (!modificar && !CabeOtraFila(rejilla))
            return;
        // The editor lives until the end of this block, after its modal exec has returned.
        const std::unique_ptr<TFGridEditor> editor = editorPresupuesto(rejilla, this);
        editor->AsignarGrid(grid);
        // dmi takes its own title only when adding; dad takes the form's label text on both add
        // and edit.
        if (rejilla == dmi && !modificar)
            editor->setWindowTitle(QStringLiteral("Despeses d'adquisició d'equipaments del projecte"));
        if (rejilla == dad)
            editor->setWindowTitle(Label_dad_->text());
        editor->AsignarModo(modificar ? TFGridEditor::Modo::Modificar : TFGridEditor::Modo::Afegir);
        editor->exec();
    }
    // Totals are recomputed after every removal and every editor session, accepted or cancelled; a
    // bad amount throws to EjecutarComando.
    ActualizarTotales(rejilla);
}

void TFVELDCoop::ComandoFilaActual(Campo rejilla, ComandoRejilla comando)
{
    TStringAlignGrid *grid = Rejilla(rejilla);
    const int clave = especRejilla(rejilla)->columnaClave;
    switch (comando) {
    case ComandoRejilla::Afegir: {
        // A row is appended only when the first data row already has a key; otherwise the empty
        // first data row is reused. For example, three rows with row 1 filled become four, and row
        // 3 is current.
        if (grid->RowCount() > 1 && !grid->Cells(clave, 1).isEmpty()) {
            if (!CabeOtraFila(rejilla))
                return;
            grid->SetRowCount(grid->RowCount() + 1);
        }
        // The editor writes into the current row, so the last row must be current before Anadir.
        grid->SetRow(grid->RowCount() - 1);
        const bool aceptado = editorFilaActual(rejilla, this)->Anadir();
        // The empty row left for the next entry goes; a filled one stays.
        const int ultima = grid->RowCount() - 1;
        // On cancel, the last row is dropped when still empty, but never the only data row
        // (RowCount above 2).
        if (!aceptado && grid->RowCount() > 2 && FilaVacia(grid, ultima))
            grid->SetRowCount(ultima);
        break;
    }
    case ComandoRejilla::Editar: {
        const int fila = grid->Row();
        // Only a data row with a key opens the editor; otherwise the command just adjusts rows and
        // totals.
        if (fila > 0 && !grid->Cells(clave, fila).isEmpty())
            editorFilaActual(rejilla, this)->Modificar();
        break;
    }
    case ComandoRejilla::Eliminar:
        quitarFila(grid, clave);
        break;
    }
    // After every command the grid's rows are adjusted by its own rule: capital, mem2_5, or de
    // minimis for the remaining grids.
    if (rejilla == GridCapital)
        AjustarFilasCapital();
    else if (rejilla == mem2_5)
        AjustarFilasMem2_5();
    else
        AjustarFilasMinimis(grid);
    ActualizarTotales(rejilla);
}
