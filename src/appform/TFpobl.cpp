/*
 * Municipality chooser: a search line above a three-column list of postal code, municipality and
 * comarca. CargarMunicipios fills the list. Typing moves the selection to the first municipality
 * that matches, and Enter or a double click on the search line accepts. TomarResultado, the base
 * class's hook for the chosen row, stores that row's municipality and comarca and clears the
 * search.
 */
#include "appform/TFpobl.h"

#include "appform/RejillaLista.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Texts compared over the length of the shorter one, so a municipality
// also matches when the typed text goes on past its name.
bool coinciden(const QString &municipio, const QString &escrito)
{
    // For example, municipality "Sant Joan" and typed "sant j" compare their first six characters
    // and match, and "Sant Joan Despí" typed against "Sant Joan" compares nine and matches too.
    const qsizetype n = std::min(municipio.size(), escrito.size());
    return QStringView(municipio).left(n).compare(QStringView(escrito).left(n), Qt::CaseInsensitive) == 0;
}

} // namespace

TFpobl::TFpobl(QWidget *parent) : VentanaEleccion(parent)
{
    setObjectName(QStringLiteral("Fpobl"));
    setWindowTitle(QStringLiteral("Municipis"));
    setFixedSize(425, 170);

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(6, 4, 6, 4);
    auto *etiqueta = new QLabel(QStringLiteral("Municipi:"), this);
    buscar_ = new QLineEdit(this);
    buscar_->setObjectName(QStringLiteral("Edit1"));
    etiqueta->setBuddy(buscar_);
    barra->addWidget(etiqueta);
    barra->addWidget(buscar_, 1);
    Cuerpo()->addLayout(barra);

    RejillaLista::Estilo estilo;
    estilo.alternarColores = false;
    estilo.letraFija = false;
    estilo.ajustarTexto = false;
    estilo.sangria = 3;
    StringGrid1()->SetEstilo(estilo);
    StringGrid1()->verticalHeader()->setDefaultSectionSize(20);
    StringGrid1()->SetColumnas({QStringLiteral("CP"), QStringLiteral("Municipis"), QStringLiteral("Comarca")},
                               {88, 197, 117});

    connect(buscar_, &QLineEdit::textChanged, this, &TFpobl::Edit1Change);
    connect(buscar_, &QLineEdit::returnPressed, this, &TFpobl::aceptarExecute);
    buscar_->installEventFilter(this);
}

void TFpobl::CargarMunicipios(const QList<listas::Municipio> &municipios)
{
    QList<QStringList> filas;
    for (const listas::Municipio &m : municipios)
        filas.append({m.codigo, m.municipio, m.comarca});
    StringGrid1()->SetFilas(filas);
    // The first row starts selected.
    StringGrid1()->IrAFila(0, true);
}

void TFpobl::Edit1Change()
{
    const QString escrito = buscar_->text();
    // Clearing the search leaves the selection where it is. This also covers the clear in
    // TomarResultado, which fires textChanged.
    if (escrito.isEmpty())
        return;
    // Rows are scanned in list order, so the first match wins; with no match the selection stays.
    for (int f = 0; f < StringGrid1()->Filas(); ++f)
        if (coinciden(StringGrid1()->Texto(f, 1), escrito)) {
            StringGrid1()->IrAFila(f);
            return;
        }
}

void TFpobl::TomarResultado(int fila)
{
    // Whichever column was clicked.
    Municipio = StringGrid1()->Texto(fila, 1);
    Comarca = StringGrid1()->Texto(fila, 2);
    buscar_->clear();
}

QWidget *TFpobl::FocoInicial() const
{
    return buscar_;
}

bool TFpobl::eventFilter(QObject *objeto, QEvent *event)
{
    // A double click on the search line accepts the selected row.
    if (objeto == buscar_ && event->type() == QEvent::MouseButtonDblClick) {
        aceptarExecute();
        return true;
    }
    return VentanaEleccion::eventFilter(objeto, event);
}
