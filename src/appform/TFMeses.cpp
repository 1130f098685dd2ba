#include "appform/TFMeses.h"

#include "appform/RejillaLista.h"
#include "data/UCadenas.h"
#include "listas/LectorListas.h"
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
    const listas::Lectura lectura = listas::LeerLineas(QStringLiteral("mesos"));
    if (!lectura.ok())
        platform::aviso(parentWidget(), lectura.error);
    meses_.clear();
    for (const QString &linea : lectura.lineas) {
        QString clave, mes;
        SepararTabulador2(clave, mes, linea);
        meses_.append({mes + QLatin1Char(' '), clave + QLatin1Char(' ')});
    }
    std::stable_sort(meses_.begin(), meses_.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    QList<QStringList> filas;
    for (const auto &[mes, clave] : meses_)
        filas.append({mes.chopped(1), clave.chopped(1)});
    StringGrid1()->SetFilas(filas);
    StringGrid1()->IrAFila(0, true);
}

void TFMeses::TomarResultado(int fila)
{
    Mes = meses_[fila].first;
    ClaveMes = meses_[fila].second;
}

void TFMeses::mouseDoubleClickEvent(QMouseEvent *event)
{
    VentanaEleccion::mouseDoubleClickEvent(event);
    aceptarExecute();
}
