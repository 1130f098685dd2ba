/*
 * Generic list chooser driven by a named selection list. Elegir reads the list, builds a modal
 * window and fills it with CargarXML. It then lets the caller adjust the window, selects the
 * current value and returns the first exported column of the accepted row. CargarXML sizes the
 * columns and window to the screen, records the exported and searchable columns, sets button texts
 * by language and colours the rows. The search bar appears only when some column is searchable and
 * moves the selection by prefix. The radio buttons re-sort the rows. TomarResultado fills Valores
 * with one entry per exported column.
 */
#include "appform/TFseleccion.h"

#include "appform/RejillaLista.h"
#include "platformui/ServicioMensajes.h"

#include <QAction>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <array>

namespace {

// Exported cells holding this text are returned as empty.
const QString kVacio = QStringLiteral("(vacio)");

// The row colours of every selection chooser: cream, white.
const std::array<QColor, 2> ColoresFila = {coloreslista::Crema, QColor(Qt::white)};

} // namespace

TFseleccion::TFseleccion(QWidget *parent) : VentanaEleccion(parent)
{
    setObjectName(QStringLiteral("Fseleccion"));
    setWindowTitle(QStringLiteral("CNAE"));
    // Fixed until a list gives its width (and the form its height): a window
    // manager offers to maximise a window it may resize.
    setFixedSize(400, 400);

    barraBusqueda_ = new QWidget(this);
    barraBusqueda_->setObjectName(QStringLiteral("Panel1"));
    auto *barra = new QHBoxLayout(barraBusqueda_);
    barra->setContentsMargins(6, 4, 6, 4);
    label1_ = new QLabel(QStringLiteral("Codi"), barraBusqueda_);
    label1_->setObjectName(QStringLiteral("Label1"));
    abuscar_ = new QLineEdit(barraBusqueda_);
    abuscar_->setObjectName(QStringLiteral("abuscar"));
    abuscar_->setMaxLength(52);
    abuscar_->setMinimumWidth(160);
    label1_->setBuddy(abuscar_);
    a1_ = new QRadioButton(QStringLiteral("Per codi"), barraBusqueda_);
    a1_->setObjectName(QStringLiteral("a1"));
    a1_->setChecked(true);
    a2_ = new QRadioButton(QStringLiteral("Per activitat"), barraBusqueda_);
    a2_->setObjectName(QStringLiteral("a2"));
    barra->addStretch(1);
    barra->addWidget(label1_);
    barra->addWidget(abuscar_);
    barra->addSpacing(4);
    barra->addWidget(a1_);
    barra->addWidget(a2_);
    barra->addStretch(1);
    Cuerpo()->addWidget(barraBusqueda_);

    RejillaLista::Estilo estilo;
    estilo.letraFija = false;
    estilo.ajustarTexto = false;
    estilo.sangria = 3;
    estilo.ocultarRepetidos = true;
    StringGrid1()->SetEstilo(estilo);

    connect(abuscar_, &QLineEdit::textChanged, this, &TFseleccion::abuscarChange);
    // The search only moves the selection: Enter takes the row it found, as
    // Enter in the grid does.
    connect(abuscar_, &QLineEdit::returnPressed, this, &TFseleccion::aceptarExecute);
    connect(a1_, &QRadioButton::clicked, this, &TFseleccion::a1Click);
    connect(a2_, &QRadioButton::clicked, this, &TFseleccion::a1Click);
}

std::optional<QString> TFseleccion::Elegir(QWidget *propietario, const QString &lista, const QString &actual,
                                            const std::function<void(TFseleccion &)> &preparar)
{
    const seleccion::TXMLFormType leida = seleccion::LeerListaSeleccion(lista);
    // An unreadable list gives a warning and no window.
    if (!leida.leido) {
        platform::aviso(propietario, leida.error);
        return std::nullopt;
    }
    TFseleccion ventana(propietario);
    ventana.CargarXML(leida);
    // The height is fixed after CargarXML has fixed the width.
    ventana.setFixedHeight(500);
    // The callback runs before positioning and exec, so its changes hold whether the user accepts
    // or cancels.
    if (preparar)
        preparar(ventana);
    if (!actual.isEmpty())
        ventana.Posicionar(actual);
    ventana.exec();
    // A cancel, or a list with no exported column, gives nothing.
    if (!ventana.Aceptado || ventana.Valores.isEmpty())
        return std::nullopt;
    return ventana.Valores.first();
}

void TFseleccion::CargarXML(const seleccion::TXMLFormType &lista)
{
    // Earlier results are cleared. Valores gets one empty slot per exported column, and
    // TomarResultado fills the slots in the same order.
    ColumnasExportacion.clear();
    Valores.clear();
    ColumnasBusqueda.clear();
    barraBusqueda_->hide();
    setWindowTitle(lista.config.caption);

    QStringList cabeceras;
    QList<int> anchos;
    // The widths come from the list's file: no column and no window wider
    // than the screen, whose memory would grow with them.
    const int maximo = screen()->availableGeometry().width();
    int total = 0;
    for (int i = 0; i < lista.config.columnas.size(); ++i) {
        const seleccion::TXMLColumnaType &c = lista.config.columnas[i];
        cabeceras.append(c.nombre);
        // Hidden columns get width 0. A visible column without a width gets 0, and others are
        // clamped to the screen width. The running total is capped at each step. For example,
        // widths 88 and 300 on a 1920-pixel screen give 388, so the window is 413.
        const int ancho = c.Visible() ? std::clamp(c.Ancho().value_or(0), 0, maximo) : 0;
        anchos.append(ancho);
        total = std::min(total + ancho, maximo);
        if (c.Exportada()) {
            ColumnasExportacion.append(i);
            Valores.append(QString());
        }
        if (c.DeBusqueda())
            ColumnasBusqueda.append(i);
    }
    StringGrid1()->SetColumnas(cabeceras, anchos);

    QString prefijo;
    // Any other language leaves the button texts and an empty prefix, and ponerBarraBusqueda then
    // blanks the radio texts.
    if (lista.config.idioma == QLatin1String("es")) {
        aceptar()->setText(QStringLiteral("&Aceptar"));
        cancelar()->setText(QStringLiteral("&Cancelar"));
        prefijo = QStringLiteral("Por ");
    } else if (lista.config.idioma == QLatin1String("cat")) {
        aceptar()->setText(QStringLiteral("&Accepta"));
        cancelar()->setText(QStringLiteral("&Cancel·la"));
        prefijo = QStringLiteral("Per ");
    }

    const int ancho = std::min(total + 25, maximo);
    setFixedWidth(ancho);
    // For example, a width of 413 gives g = 10 and a gap of 28. Any width up to 200 gives g = -5
    // and a gap of -2.
    const int g = ancho > 200 ? ancho / 40 : -5;
    SetSeparacionBotones(2 * (g + 4));
    ponerBarraBusqueda(prefijo);

    StringGrid1()->SetFilas(lista.datos);
    const int filas = StringGrid1()->Filas();
    // For example, first-column values A, A, B colour cream, white, cream. The first row is
    // compared with column 0's header.
    if (lista.config.Duplicados()) {
        colorearPorParidad();
    } else {
        // A row that starts a new value is cream, one that repeats it white.
        for (int f = 0; f < filas; ++f) {
            const QString anterior = f == 0 ? StringGrid1()->Cabecera(0) : StringGrid1()->Texto(f - 1, 0);
            StringGrid1()->SetColorFila(f, StringGrid1()->Texto(f, 0) != anterior ? ColoresFila[0] : ColoresFila[1]);
        }
    }
    StringGrid1()->IrAFila(0, true);

    // A list that was read but is not ok is still loaded and shown, followed by its warning.
    if (!lista.ok())
        platform::aviso(this, lista.error);
}

void TFseleccion::ponerBarraBusqueda(const QString &prefijo)
{
    const int n = static_cast<int>(ColumnasBusqueda.size());
    barraBusqueda_->setVisible(n > 0);
    // No searchable column hides the bar. More than two keep the default texts and both radios.
    // One gives a label from its header and no radios. Two label the radios with prefix plus
    // header, or leave them blank without a prefix.
    if (n == 0 || n > 2) {
        // Shown as designed.
        label1_->setText(QStringLiteral("Codi"));
        a1_->setText(QStringLiteral("Per codi"));
        a2_->setText(QStringLiteral("Per activitat"));
        a1_->setVisible(n > 2);
        a2_->setVisible(n > 2);
        return;
    }
    label1_->setText(StringGrid1()->Cabecera(ColumnasBusqueda[0]) + QLatin1Char(':'));
    a1_->setVisible(n == 2);
    a2_->setVisible(n == 2);
    if (n == 2) {
        const bool conPrefijo = !prefijo.isEmpty();
        a1_->setText(conPrefijo ? prefijo + StringGrid1()->Cabecera(ColumnasBusqueda[0]) : QString());
        a2_->setText(conPrefijo ? prefijo + StringGrid1()->Cabecera(ColumnasBusqueda[1]) : QString());
    }
}

void TFseleccion::colorearPorParidad()
{
    // Even rows are white and odd rows cream, whatever the values.
    for (int f = 0; f < StringGrid1()->Filas(); ++f)
        StringGrid1()->SetColorFila(f, ColoresFila[f % 2 == 0 ? 1 : 0]);
}

bool TFseleccion::Posicionar(const QString &texto)
{
    // Only an exact match on column 0, ignoring case, is accepted, and the first one wins. On no
    // match the selection stays, and the false result is ignored by Elegir.
    for (int f = 0; f < StringGrid1()->Filas(); ++f)
        if (StringGrid1()->Texto(f, 0).compare(texto, Qt::CaseInsensitive) == 0) {
            StringGrid1()->IrAFila(f, true);
            return true;
        }
    return false;
}

void TFseleccion::abuscarChange()
{
    const QString texto = abuscar_->text();
    // The first radio searches the first searchable column and the second radio the second. With
    // fewer searchable columns, or an empty text, nothing moves.
    const qsizetype i = a1_->isChecked() ? 0 : 1;
    if (texto.isEmpty() || i >= ColumnasBusqueda.size())
        return;
    const int col = ColumnasBusqueda[i];
    for (int f = 0; f < StringGrid1()->Filas(); ++f)
        if (StringGrid1()->Texto(f, col).startsWith(texto, Qt::CaseInsensitive)) {
            StringGrid1()->IrAFila(f, true);
            return;
        }
}

void TFseleccion::a1Click()
{
    // The sort key is grid column 0 or 1, while the label names the searchable column at the same
    // position. The stable sort keeps list order for equal keys.
    const int col = a1_->isChecked() ? 0 : 1;
    RejillaLista *g = StringGrid1();
    // The rows as the list gives them: a short row sorts as if padded.
    QList<QStringList> filas = g->FilasDadas();
    std::stable_sort(filas.begin(), filas.end(),
                     [col](const QStringList &a, const QStringList &b) { return a.value(col) < b.value(col); });
    g->SetFilas(filas);
    const qsizetype i = col;
    if (i < ColumnasBusqueda.size())
        label1_->setText(g->Cabecera(ColumnasBusqueda[i]) + QLatin1Char(':'));
    // After a sort, the colouring is by parity, replacing colouring by value.
    colorearPorParidad();
    g->IrAFila(0, true);
}

void TFseleccion::TomarResultado(int fila)
{
    for (qsizetype k = 0; k < ColumnasExportacion.size(); ++k) {
        const QString celda = StringGrid1()->Texto(fila, ColumnasExportacion[k]);
        // Valores[k] belongs to ColumnasExportacion[k].
        Valores[k] = celda == kVacio ? QString() : celda;
    }
}

QWidget *TFseleccion::FocoInicial() const
{
    // Focus starts in the search field when the bar is shown, and in the grid otherwise.
    return barraBusqueda_->isVisible() ? static_cast<QWidget *>(abuscar_) : StringGrid1();
}
