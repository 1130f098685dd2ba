#include "appform/TFGridCopia.h"

#include "appform/RejillaLista.h"
#include "listas/UListadosInicio.h"
#include "platformui/ServicioMensajes.h"

#include <QFontMetrics>

TFGridCopia::TFGridCopia(QWidget *parent) : VentanaEleccion(parent)
{
    setObjectName(QStringLiteral("FGridCopia"));
    setFixedSize(492, 207);
}

void TFGridCopia::CargarTipos()
{
    setWindowTitle(QStringLiteral("Tipus de despesa"));
    StringGrid1()->SetColumnas({QStringLiteral("Codi"), QStringLiteral("Tipus de despesa")}, {50, 390});
    listas::L_registros tipos;
    const QString error = listas::CargarListado(tipos, QStringLiteral("tipusdespesa"));
    if (!error.isEmpty())
        platform::aviso(parentWidget(), error);
    // The grid shows the texts without the blank the list adds.
    QList<QStringList> filas;
    for (const listas::registro &tipo : tipos)
        filas.append({tipo.codigo.chopped(1), tipo.texto.chopped(1)});
    StringGrid1()->SetFilas(filas);
    for (int f = 0; f < filas.size(); ++f)
        StringGrid1()->setRowHeight(f, AltoFila(filas[f][0], filas[f][1]));
    StringGrid1()->IrAFila(0, true);
}

int TFGridCopia::AltoFila(const QString &codigo, const QString &texto) const
{
    // Measured in the font the rows are drawn with.
    const QFontMetrics medida(StringGrid1()->LetraDatos());
    auto alto = [&medida](const QString &t, int ancho) {
        return medida.boundingRect(QRect(0, 0, ancho, 100000), Qt::TextWordWrap, t).height();
    };
    return std::max(alto(codigo, 50), alto(texto, 370)) + 2;
}

std::optional<QString> TFGridCopia::Elegir(QWidget *padre)
{
    TFGridCopia ventana(padre);
    ventana.CargarTipos();
    ventana.StringGrid1()->setColumnWidth(0, 60);
    ventana.StringGrid1()->setColumnWidth(1, 430);
    if (ventana.exec() != QDialog::Accepted)
        return std::nullopt;
    return ventana.Codigo;
}

void TFGridCopia::TomarResultado(int fila)
{
    Codigo = StringGrid1()->Texto(fila, 0);
    Descripcion = StringGrid1()->Texto(fila, 1);
    Fila = fila;
}
