#include "ui/TFErrores.h"

#include "data/UCadenas.h"

#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "platform/CarpetaPrograma.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"

#include <QBuffer>
#include <QDir>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>

#include <array>
#include <cmath>

namespace {

constexpr int kAltoLinea = 15;
constexpr int kHintMs = 150000;
const QColor kCrema(255, 251, 240);

const QString kSufijoCat = QStringLiteral("-Sol·licitud: ");
const QString kSufijoEs = QStringLiteral("-Solicitud: ");

bool esCorte(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Draws a row's text in the same lines its height was computed from.
class DelegadoFilas : public QStyledItemDelegate {
public:
    explicit DelegadoFilas(TFErrores *lista) : QStyledItemDelegate(lista), lista_(lista) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opcion = option;
        initStyleOption(&opcion, index);
        const QString texto = opcion.text;
        opcion.text.clear();
        opcion.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opcion, painter, opcion.widget);

        const int maxCol = TFErrores::CaracteresPorLinea(lista_->grid()->width()) + 1;
        const QStringList lineas = TFErrores::LineasFila(texto, maxCol);
        painter->save();
        painter->setFont(opcion.font);
        painter->setPen(opcion.palette.color(opcion.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        QRect linea = opcion.rect.adjusted(2, 0, -2, 0);
        linea.setHeight(kAltoLinea);
        for (const QString &l : lineas) {
            painter->drawText(linea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, l);
            linea.translate(0, kAltoLinea);
        }
        painter->restore();
    }

private:
    TFErrores *lista_;
};

} // namespace

THintConFont::THintConFont(QWidget *parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      temporizador_(new QTimer(this))
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setItalic(true);
    fuente.setPointSize(10);
    setFont(fuente);
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::yellow);
    paleta.setColor(QPalette::WindowText, Qt::black);
    setPalette(paleta);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setAttribute(Qt::WA_ShowWithoutActivating);
    temporizador_->setSingleShot(true);
    connect(temporizador_, &QTimer::timeout, this, &QWidget::hide);
}

void THintConFont::Mostrar(const QPoint &punto, const QString &texto, int ms)
{
    setText(texto);
    adjustSize();
    move(punto);
    show();
    raise();
    temporizador_->start(ms);
}

TFErrores::TFErrores(QWidget *parent) : TDockableForm(parent), grid_(new QTableWidget(1, 1, this))
{
    setObjectName(QStringLiteral("ListaErrores"));
    setWindowTitle(QStringLiteral("Errors"));
    resize(487, 228);

    grid_->setObjectName(QStringLiteral("grid"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setMinimumSectionSize(1);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(true);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list may be as low as its panel lets it (the foot panel's 85
    // pixels hold the caption and some four lines), not as its scroll bar
    // would ask.
    grid_->setMinimumHeight(kAltoLinea);
    grid_->viewport()->setCursor(Qt::PointingHandCursor);
    grid_->viewport()->setMouseTracking(true);
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setPixelSize(12); // 7.2 pixels a character, as the line length assumes
    fuente.setBold(true);
    grid_->setFont(fuente);
    grid_->setItemDelegateForColumn(0, new DelegadoFilas(this));
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { gridDblClick(); });
    setWidget(grid_);
    LimpiarErrores();
}

void TFErrores::AnadirError(const ErrorValidacion &error)
{
    const QString sufijo = Idioma == QLatin1String("es") ? kSufijoEs : kSufijoCat;
    // The empty row of an empty list takes the first error.
    const int fila = static_cast<int>(errores_.size());
    if (fila > 0)
        grid_->setRowCount(fila + 1);
    errores_.append(error);
    grid_->setItem(fila, 0, new QTableWidgetItem(QStringLiteral("[Error] ") + error.mensaje + sufijo + error.solicitud));
    AjustarFilas();
}

void TFErrores::AnadirError(const QString &solicitud, const QString &mensaje, QWidget *control)
{
    AnadirError({solicitud, control ? control->objectName() : QString(), mensaje});
}

void TFErrores::LimpiarErrores()
{
    errores_.clear();
    grid_->clearContents();
    grid_->setRowCount(1);
    grid_->setItem(0, 0, new QTableWidgetItem);
    AjustarFilas();
}

QString TFErrores::Celda(int fila) const
{
    const QTableWidgetItem *item = grid_->item(fila, 0);
    return item ? item->text() : QString();
}

int TFErrores::Filas() const
{
    return grid_->rowCount();
}

QString TFErrores::CeldaControl(int fila) const
{
    return fila >= 0 && fila < errores_.size() ? errores_[fila].campo : QString();
}

int TFErrores::AlturaFila(int fila) const
{
    return grid_->rowHeight(fila);
}

QColor TFErrores::ColorFila(int fila) const
{
    return fila % 2 == 0 ? kCrema : QColor(Qt::white);
}

int TFErrores::CaracteresPorLinea(int anchoGrid)
{
    return static_cast<int>(std::trunc((anchoGrid - 25) / 7.2));
}

QStringList TFErrores::LineasFila(const QString &texto, int maxCol)
{
    // The row's height was always computed with quotes read as "#", because
    // the old wrap never broke inside quoted text; the break points are the
    // same for both spellings, so they are taken from the "#" one.
    QString plano = texto;
    plano.replace(QLatin1Char('\''), QLatin1Char('#')).replace(QLatin1Char('"'), QLatin1Char('#'));
    QStringList lineas;
    const int n = static_cast<int>(plano.size());
    int inicio = 0;
    int corte = -1;
    for (int i = 0; i < n; ++i) {
        if (esCorte(plano[i]))
            corte = i;
        const bool quedaTexto = i + 1 < n;
        if (i - inicio + 1 >= maxCol && corte > inicio && quedaTexto) {
            lineas.append(texto.mid(inicio, corte - inicio + 1));
            inicio = corte + 1;
            corte = -1;
        }
    }
    if (inicio < n || lineas.isEmpty())
        lineas.append(texto.mid(inicio));
    return lineas;
}

void TFErrores::AjustarFilas()
{
    const int maxCol = CaracteresPorLinea(grid_->width()) + 1;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        grid_->setRowHeight(r, kAltoLinea * static_cast<int>(LineasFila(Celda(r), maxCol).size()));
        if (QTableWidgetItem *item = grid_->item(r, 0))
            item->setBackground(ColorFila(r));
    }
}

void TFErrores::FormResize()
{
    if (width() > 300)
        grid_->setColumnWidth(0, grid_->width() - 25);
    AjustarFilas();
    grid_->viewport()->update();
}

void TFErrores::gridDblClick()
{
    const int fila = grid_->currentRow();
    if (fila < 0 || fila >= errores_.size())
        return;
    // A copy: opening the application may validate it again and so rebuild
    // this list under the jump.
    const ErrorValidacion error = errores_[fila];
    Q_EMIT IrAlError(error.solicitud, error.campo);
}

void TFErrores::Enfocar()
{
    if (grid_->currentRow() < 0 && grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
    raise();
    grid_->setFocus(Qt::ShortcutFocusReason);
}

void TFErrores::MostrarAcoplada()
{
    if (panelAcoplado_)
        ManualDock(panelAcoplado_);
    ShowDockable(true);
    if (TDockHandler *manejador = DockHandler(this))
        manejador->UpdateLayout();
}

QString TFErrores::TablaHtml(const QStringList &filas)
{
    QString html = QStringLiteral("<table bgcolor=#FFFFFF>\n");
    for (const QString &fila : filas) {
        html += QStringLiteral(" <tr>\n  <td align=left>\n");
        html += EscaparHTML(fila);
        html += QStringLiteral("\n  </td>\n </tr>\n");
    }
    html += QStringLiteral("</table>\n");
    return html;
}

bool TFErrores::Imprimir1Click()
{
    const QString pagina = platform::carpetaPrograma() + QStringLiteral("errores.html");
    QString html;
    try {
        QStringList filas;
        for (int r = 0; r < Filas(); ++r)
            filas.append(Celda(r));
        html = TablaHtml(filas);
        escribirFicheroAtomico(pagina, html.toUtf8());
    } catch (const std::exception &e) {
        platform::error(this, QStringLiteral("No s'ha pogut imprimir la llista d'errors. ") + TextoDeExcepcion(e));
        return false;
    }
    platform::ServicioShell &shell = platform::ServicioShell::instancia();
    if (shell.Imprimir(pagina) || shell.Abrir(pagina))
        return true;
    // Nothing takes the page: the list is shown as the prints show theirs.
    const QString pdf = platform::carpetaPrograma() + QStringLiteral("errores.pdf");
    const bool hayPDF = EscribirPDF(html, pdf);
    if (hayPDF && visorPDF_ && visorPDF_(pdf))
        return true;
    platform::informacion(this, QStringLiteral("Aquest ordinador no té cap impressora ni cap programa per mostrar la "
                                               "llista d'errors. La llista s'ha desat al fitxer:\n")
                                    + QDir::toNativeSeparators(hayPDF ? pdf : pagina));
    return false;
}

bool TFErrores::EscribirPDF(const QString &html, const QString &ruta)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter escritor(&pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setTitle(windowTitle());
        QTextDocument documento;
        documento.setHtml(html);
        documento.print(&escritor);
    }
    try {
        escribirFicheroAtomico(ruta, pdf.data());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TFErrores::MostrarHint(const QPoint &posicion, const QPoint &global)
{
    const int fila = grid_->rowAt(posicion.y());
    if (fila < 0 || Celda(fila).isEmpty()) {
        if (hint_)
            hint_->hide();
        return;
    }
    if (!hint_)
        hint_ = new THintConFont(this);
    filaHint_ = fila;
    const QString texto = Idioma == QLatin1String("es") ? QStringLiteral("Haga doble click para ir al error.")
                                                         : QStringLiteral("Faci doble click per anar a l'error.");
    hint_->Mostrar(global + QPoint(10, 20), texto, kHintMs);
}

bool TFErrores::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == grid_ && event->type() == QEvent::Resize) {
        FormResize();
    } else if (objeto == grid_ && event->type() == QEvent::KeyPress) {
        // Enter on a row jumps as a double click does.
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            gridDblClick();
            return true;
        }
    } else if (objeto == grid_->viewport()) {
        switch (event->type()) {
        case QEvent::ToolTip: {
            const auto *ayuda = static_cast<QHelpEvent *>(event);
            MostrarHint(ayuda->pos(), ayuda->globalPos());
            return true;
        }
        case QEvent::MouseMove:
            if (hint_ && hint_->isVisible()
                && grid_->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y()) != filaHint_)
                hint_->hide();
            break;
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
            if (hint_)
                hint_->hide();
            break;
        default:
            break;
        }
    }
    return TDockableForm::eventFilter(objeto, event);
}
