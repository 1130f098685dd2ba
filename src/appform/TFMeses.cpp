/*
 * Fills the month chooser from the list "mesos", ordered by key, showing each text and each key
 * without its last character, the blank every stored text ends with. A chosen row is read back
 * from meses_ by the same index, so the grid's rows and meses_ must stay in step, and the results
 * keep their blanks.
 */
#include "appform/TFMeses.h"

#include "appform/RejillaLista.h"
#include "listas/UListadosInicio.h"
#include "platformui/ServicioMensajes.h"

#include <algorithm>

TFMeses::TFMeses(QWidget *parent) : VentanaEleccion(parent)
{
    setObjectName(QStringLiteral("FMeses"));
    setWindowTitle(QStringLiteral("Mesos"));
    setFixedSize(166, 207);
    // The second column holds the keys, hidden.
    StringGrid1()->SetColumnas({QStringLiteral("Mesos"), QString()}, {142, 0});
}

void TFMeses::cargarDatosMeses()
{
    const QString error = listas::CargarListado(meses_, QStringLiteral("mesos"));
    if (!error.isEmpty())
        platform::aviso(parentWidget(), error);
    // stable_sort keeps equal keys in the order the list gives them.
    std::stable_sort(meses_.begin(), meses_.end(),
                     [](const listas::registro &a, const listas::registro &b) { return a.codigo < b.codigo; });
    QList<QStringList> filas;
    for (const listas::registro &mes : meses_)
        filas.append({mes.texto.chopped(1), mes.codigo.chopped(1)});
    StringGrid1()->SetFilas(filas);
    StringGrid1()->IrAFila(0, true);
}

void TFMeses::TomarResultado(int fila)
{
    Mes = meses_[fila].texto;
    ClaveMes = meses_[fila].codigo;
}

void TFMeses::mouseDoubleClickEvent(QMouseEvent *event)
{
    VentanaEleccion::mouseDoubleClickEvent(event);
    // A double click runs the accept step on the row it landed on, so one double click chooses a
    // month.
    aceptarExecute();
}
