#include "app/TUPanel.h"
#include "platformui/BordeVentana.h"

#include "app/BotonAccion.h"
#include "app/DialogosNombre.h"
#include "app/TNsolicitud.h"
#include "app/TSelDir.h"
#include "app/VentanaSolicitud.h"
#include "appform/TFVELDCoop.h"
#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "data/OperacionesCarpeta.h"
#include "data/ParametrosPrograma.h"
#include "form/TFSolicitud.h"
#include "platform/CarpetaPrograma.h"
#include "platformui/ServicioMensajes.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTableWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using ServicioAlmacen::Estado;
using ServicioAlmacen::Resultado;

const QString kNoPertany = QStringLiteral("Esta sol·licitud no pertany a este programa.");
const QString kVersioAnterior = QStringLiteral("Esta sol·licitud pertany a una versió anterior de l'aplicació");
const QString kSeleccionarUna = QStringLiteral("Ha de seleccionar una sol·licitud per poder-la obrir.");
const QString kNoObrir = QStringLiteral("No s'ha pogut obrir el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.");
const QString kSeleccionarAlmenys = QStringLiteral("Ha de seleccionar almenys un document.");
const QString kPreguntaEliminar = QStringLiteral("Està segur que vol eliminar les sol·licituds seleccionades?");
const QString kEliminarOberta = QStringLiteral("No es pot eliminar una sol·licitud mentre estigui oberta.");
const QString kNoEsborrades = QStringLiteral("Alguna de les sol·licituds no han estat esborrades. Comprovi que existeix el fitxer o té permisos d'accés.");
const QString kNoFitxerDades = QStringLiteral("El fitxer no és un fitxer de dades de l'aplicació KOLIBRA 2019.");
const QString kErrorImportant = QStringLiteral("Ha succeït un error important els documents.");
const QString kErrorExportant = QStringLiteral("Ha succeït un error exportant els documents.");
const QString kNoDuplicar = QStringLiteral("No s'ha pogut duplicar el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.");
const QString kExportarAlMateix = QStringLiteral(
    "Les sol·licituds ja són a la carpeta de sol·licituds: no s'ha exportat res. Esculli una altra carpeta.");
const QString kNoRenombrar = QStringLiteral("No s'ha pogut renombrar el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.");

// The general text of a command's failure, then on a line of its own the
// reader's or the system's reason, when there is one to add.
QString conCausa(const QString &texto, const QString &causa)
{
    return causa.isEmpty() || causa == texto ? texto : texto + u'\n' + causa;
}

// The box shows the general text and the cause, the log keeps them too.
void informarFallo(QWidget *padre, const QString &texto, const QString &causa)
{
    RegistrarCausa(texto, causa);
    platform::informacion(padre, conCausa(texto, causa));
}

constexpr int kAscendente = 2;
constexpr int kDescendente = 1;
constexpr int kSinImagen = -1;

QIcon flecha(bool arriba)
{
    QPixmap imagen(12, 12);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangulo;
    if (arriba) {
        triangulo.moveTo(6, 2);
        triangulo.lineTo(11, 10);
        triangulo.lineTo(1, 10);
    } else {
        triangulo.moveTo(1, 2);
        triangulo.lineTo(11, 2);
        triangulo.lineTo(6, 10);
    }
    triangulo.closeSubpath();
    pintor.fillPath(triangulo, QColor(64, 64, 64));
    pintor.end();
    return QIcon(imagen);
}

// `ruta` without its extension, which starts at the last dot of the file
// name unless that dot begins the name.
QString sinExtension(const QString &ruta)
{
    const qsizetype barra = ruta.lastIndexOf(u'/');
    const qsizetype punto = ruta.lastIndexOf(u'.');
    return punto > barra + 1 ? ruta.left(punto) : ruta;
}

// A new form for the main window, not yet shown.
TFSolicitud *nuevoFormulario(QWidget *principal, const CreadorFormulario &crear)
{
    TFSolicitud *formulario = crear ? crear(principal) : nullptr;
    return formulario ? formulario : appform::NuevoFormulario(nullptr);
}

// Shows a form as an open application of the main window, the active one.
void mostrarFormulario(QWidget *principal, TFSolicitud *formulario)
{
    if (!formulario->parentWidget() && principal) {
        auto *area = qobject_cast<QMdiArea *>(principal);
        if (!area)
            area = principal->findChild<QMdiArea *>();
        if (area) {
            VentanaSolicitud::Abrir(area, formulario);
            return;
        }
        formulario->setParent(principal, Qt::Window);
    }
    if (auto *ventana = qobject_cast<QMdiSubWindow *>(formulario->parentWidget()))
        ventana->show();
    else
        formulario->show();
}

// A selectable text lays its whole document out again for each height it is
// asked for, and the manager's layout asks for the same few widths again
// and again while it is first shown: each width's height is worked out once
// (the text is set once, before any is asked for).
class EtiquetaFija : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int ancho) const override
    {
        auto altura = alturas_.constFind(ancho);
        if (altura == alturas_.cend())
            altura = alturas_.insert(ancho, QLabel::heightForWidth(ancho));
        return *altura;
    }

protected:
    void changeEvent(QEvent *evento) override
    {
        alturas_.clear();
        QLabel::changeEvent(evento);
    }

private:
    mutable QHash<int, int> alturas_;
};

// The manager's list of rows: Home and End go to its first and last row, as
// Ctrl+Home and Ctrl+End do in a table.
class ListaFilas : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    QModelIndex moveCursor(CursorAction accion, Qt::KeyboardModifiers modificadores) override
    {
        if (accion == MoveHome || accion == MoveEnd)
            modificadores |= Qt::ControlModifier;
        return QTableWidget::moveCursor(accion, modificadores);
    }
};

void cerrarFormulario(TFSolicitud *formulario)
{
    if (auto *ventana = qobject_cast<QMdiSubWindow *>(formulario->parentWidget()))
        delete ventana;
    else
        delete formulario;
}

} // namespace

TUPanel::TUPanel(QWidget *principal, CreadorFormulario crear)
    : QDialog(principal), principal_(principal), crear_(std::move(crear))
{
    setWindowTitle(QStringLiteral("Sol·licituds"));
    setWindowFlags(platform::BordeDialogo(true));
    setModal(true);
    CrearAcciones();
    CrearVentana();
}

void TUPanel::CrearAcciones()
{
    struct DatosAccion {
        QAction *TUPanel::*miembro;
        const char *nombre;
        const char *texto;
        const char *pista;
        void (TUPanel::*orden)();
    };
    static const DatosAccion kAcciones[] = {
        {&TUPanel::Nova, "Nova", "Nova", nullptr, &TUPanel::NovaExecute},
        {&TUPanel::Obrir, "Obrir", "Obrir", nullptr, &TUPanel::ObrirExecute},
        {&TUPanel::Eliminar, "Eliminar", "Suprimir", nullptr, &TUPanel::EliminarExecute},
        {&TUPanel::Importar, "Importar", "&Importar", nullptr, &TUPanel::ImportarExecute},
        {&TUPanel::Exportar, "Exportar", "&Exportar", nullptr, &TUPanel::ExportarExecute},
        {&TUPanel::Salir, "Salir", "Surt", nullptr, &TUPanel::reject},
        {&TUPanel::Renombrar, "Renombrar", "Renombra", "Renombra una sol·licitud", &TUPanel::RenombrarExecute},
        {&TUPanel::Duplicar, "Duplicar", "Duplica", "Duplica una sol·licitud", &TUPanel::DuplicarExecute},
    };
    for (const DatosAccion &d : kAcciones) {
        auto *accion = new QAction(QString::fromUtf8(d.texto), this);
        accion->setObjectName(QString::fromLatin1(d.nombre));
        if (d.pista)
            accion->setToolTip(QString::fromUtf8(d.pista));
        connect(accion, &QAction::triggered, this, d.orden);
        this->*d.miembro = accion;
    }
}

void TUPanel::CrearVentana()
{
    // Every command is a button that Tab reaches; Enter opens the selected
    // row, as a double click does.
    QList<QWidget *> orden;
    const auto boton = [this, &orden](QAction *accion) {
        QPushButton *b = BotonAccion(accion, this);
        orden.append(b);
        // Enter anywhere but on another button opens the selected row.
        b->setDefault(accion == Obrir);
        return b;
    };
    auto *barras = new QHBoxLayout;
    for (QAction *a : {Nova, Obrir, Eliminar})
        barras->addWidget(boton(a));
    barras->addSpacing(16);
    for (QAction *a : {Importar, Exportar})
        barras->addWidget(boton(a));
    barras->addStretch(1);

    cuadro = new ListaFilas(0, 2, this);
    cuadro->setObjectName(QStringLiteral("cuadro"));
    cuadro->setSelectionBehavior(QAbstractItemView::SelectRows);
    cuadro->setSelectionMode(QAbstractItemView::SingleSelection);
    cuadro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the commands; arrows move between rows.
    cuadro->setTabKeyNavigation(false);
    cuadro->setShowGrid(true);
    cuadro->setWordWrap(false);
    cuadro->verticalHeader()->hide();
    cuadro->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    cuadro->verticalHeader()->setDefaultSectionSize(cuadro->fontMetrics().height() + 6);
    cuadro->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Sol·licituds")));
    cuadro->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("Data modificació")));
    cuadro->horizontalHeader()->setSectionsClickable(true);
    // The date column takes what the name column leaves, and the list is
    // wide enough for a whole date: no horizontal scroll bar.
    cuadro->horizontalHeader()->setStretchLastSection(true);
    cuadro->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cuadro->setColumnWidth(0, 265);
    const int anchoFecha =
        cuadro->fontMetrics().horizontalAdvance(TextoFecha(QDateTime(QDate(2028, 12, 28), QTime(23, 58, 58)))) + 24;
    cuadro->setColumnWidth(1, std::max(135, anchoFecha));
    cuadro->setMinimumWidth(265 + std::max(135, anchoFecha) + 2 * cuadro->frameWidth()
                            + cuadro->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // About a dozen rows in view.
    cuadro->setMinimumHeight(13 * cuadro->verticalHeader()->defaultSectionSize()
                             + cuadro->horizontalHeader()->sizeHint().height() + 2 * cuadro->frameWidth());
    PonerImagen(0, kAscendente);
    connect(cuadro->horizontalHeader(), &QHeaderView::sectionClicked, this, &TUPanel::cuadroColumnClick);
    connect(cuadro, &QTableWidget::cellDoubleClicked, this, [this] { ObrirExecute(); });

    auto *lateral = new QVBoxLayout;
    lateral->addWidget(boton(Renombrar));
    lateral->addWidget(boton(Duplicar));
    lateral->addStretch(1);

    auto *centro = new QHBoxLayout;
    centro->addWidget(cuadro, 1);
    centro->addLayout(lateral);

    auto *grupoAyuda = new QGroupBox(QStringLiteral("Ajuda"), this);
    Ayuda = new EtiquetaFija(grupoAyuda);
    Ayuda->setObjectName(QStringLiteral("Ayuda"));
    Ayuda->setWordWrap(true);
    Ayuda->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Ayuda->setText(QStringList{
        QStringLiteral("Per tal d'omplir un imprès de sol·licitud, cal que efectueu els següents passos:"),
        QString(),
        QStringLiteral("1. Crear un imprès de sol·licitud prement la icona \"Nova\" i donant-li un nom que no ha de contenir ni punts ni comes o d'altres"),
        QStringLiteral("2. Obrir l'imprès de sol·licitud fent doble clic sobre la sol·licitud creada o seleccionar-la i prémer obrir"),
    }.join(u'\n'));
    (new QVBoxLayout(grupoAyuda))->addWidget(Ayuda);

    auto *grupoTotal = new QGroupBox(QStringLiteral("Nº Sol·licituds"), this);
    Ltotales = new QLabel(QStringLiteral("0"), grupoTotal);
    Ltotales->setObjectName(QStringLiteral("Ltotales"));
    auto *capaTotal = new QHBoxLayout(grupoTotal);
    capaTotal->addWidget(new QLabel(QStringLiteral("Totals:"), grupoTotal));
    capaTotal->addWidget(Ltotales, 1);

    // "Surt" closes the window from its foot, where a dialog's close is.
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(grupoTotal);
    derecha->addStretch(1);
    derecha->addWidget(boton(Salir));

    auto *pie = new QHBoxLayout;
    pie->addWidget(grupoAyuda, 1);
    pie->addLayout(derecha);

    auto *capa = new QVBoxLayout(this);
    // A dialog's size: a window manager offers to maximise a window it may
    // resize.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addLayout(barras);
    capa->addLayout(centro, 1);
    capa->addLayout(pie);
    // Keys go to the list first: arrows choose a row, Enter opens it; Tab
    // goes on through the commands in reading order.
    orden.prepend(cuadro);
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    cuadro->setFocus();
}

void TUPanel::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        Ascendente = true;
        CargarLista();
        SeleccionarFila(SeleccionInicial);
        // A row is chosen from the start, so that Enter opens it.
        if (cuadro->selectionModel()->selectedRows().isEmpty() && cuadro->rowCount() > 0)
            cuadro->selectRow(0);
    }
    QDialog::showEvent(event);
}

// ---- List -------------------------------------------------------------

QString TUPanel::TextoFecha(const QDateTime &fecha)
{
    // The user's locale; where none is set the program's own language,
    // Catalan, whose dates are numeric.
    const QLocale local = QLocale().language() == QLocale::C ? QLocale(QLocale::Catalan, QLocale::Spain) : QLocale();
    QString texto = local.toString(fecha.date(), QLocale::ShortFormat);
    if (fecha.time() != QTime(0, 0)) {
        // The long time without its zone, as the system's own clock shows it.
        static const QRegularExpression zona(QStringLiteral("\\s*\\(?t+\\)?"));
        QString formato = local.timeFormat(QLocale::LongFormat);
        formato.remove(zona);
        texto += u' ' + local.toString(fecha.time(), formato.trimmed());
    }
    return texto;
}

void TUPanel::CargarLista()
{
    // The chosen row stays chosen; one that went gives its place to the row
    // now there.
    const QModelIndexList elegidas = cuadro->selectionModel()->selectedRows();
    const int fila = elegidas.isEmpty() ? -1 : elegidas.first().row();
    const QString nombre = fila < 0 ? QString() : cuadro->item(fila, 0)->text();
    cuadro->clearSelection();
    cuadro->setRowCount(0);
    const QList<ServicioAlmacen::Entrada> entradas = ServicioAlmacen::Listar();
    Ltotales->setText(QString::number(entradas.size()));
    for (const ServicioAlmacen::Entrada &e : entradas)
        AgregarFila(e);
    cuadroChange();
    if (fila >= 0 && !ElegirFila(nombre) && cuadro->rowCount() > 0)
        cuadro->selectRow(std::min(fila, cuadro->rowCount() - 1));
}

void TUPanel::AgregarFila(const ServicioAlmacen::Entrada &entrada)
{
    const int fila = cuadro->rowCount();
    cuadro->insertRow(fila);
    cuadro->setItem(fila, 0, new QTableWidgetItem(entrada.nombre));
    auto *celdaFecha = new QTableWidgetItem(TextoFecha(entrada.fecha));
    celdaFecha->setData(Qt::UserRole, entrada.fecha);
    celdaFecha->setTextAlignment(Qt::AlignCenter);
    cuadro->setItem(fila, 1, celdaFecha);
}

void TUPanel::cuadroChange()
{
    // Room for the scroll bar once the rows no longer fit.
    cuadro->setColumnWidth(0, cuadro->rowCount() < 14 ? 265 : 247);
}

QStringList TUPanel::Seleccionados() const
{
    QList<int> filas;
    for (const QModelIndex &i : cuadro->selectionModel()->selectedRows())
        filas.append(i.row());
    std::sort(filas.begin(), filas.end());
    QStringList nombres;
    for (int fila : std::as_const(filas))
        nombres.append(cuadro->item(fila, 0)->text());
    return nombres;
}

void TUPanel::PonerImagen(int columna, int imagen)
{
    imagenes_[columna] = imagen;
    QTableWidgetItem *cabecera = cuadro->horizontalHeaderItem(columna);
    cabecera->setIcon(imagen == kSinImagen ? QIcon() : flecha(imagen == kAscendente));
}

void TUPanel::cuadroColumnClick(int columna)
{
    if (columna != 0 && columna != 1)
        return;
    Ascendente = imagenes_[columna] == kSinImagen ? true : !Ascendente;
    PonerImagen(columna, Ascendente ? kAscendente : kDescendente);
    PonerImagen(1 - columna, kSinImagen);
    if (columna == 0)
        OrdenarPorNombre(Ascendente);
    else
        OrdenarPorFecha(Ascendente);
}

void TUPanel::OrdenarPorNombre(bool ascendente)
{
    Ordenar(0, ascendente);
}

void TUPanel::OrdenarPorFecha(bool ascendente)
{
    Ordenar(1, ascendente);
}

// A stable sort: rows that compare equal keep their order, as the exchange
// of adjacent rows does.
void TUPanel::Ordenar(int columna, bool ascendente)
{
    struct Fila {
        QTableWidgetItem *nombre;
        QTableWidgetItem *fecha;
        bool seleccionada;
    };
    QList<Fila> filas;
    const QModelIndexList elegidas = cuadro->selectionModel()->selectedRows();
    for (int r = 0; r < cuadro->rowCount(); ++r) {
        const bool seleccionada = std::any_of(elegidas.begin(), elegidas.end(),
                                              [r](const QModelIndex &i) { return i.row() == r; });
        filas.append({nullptr, nullptr, seleccionada});
    }
    cuadro->clearSelection();
    for (int r = 0; r < filas.size(); ++r) {
        filas[r].nombre = cuadro->takeItem(r, 0);
        filas[r].fecha = cuadro->takeItem(r, 1);
    }
    const auto menor = [columna](const Fila &a, const Fila &b) {
        if (columna == 0)
            return cp1252::codificar(a.nombre->text()) < cp1252::codificar(b.nombre->text());
        return a.fecha->data(Qt::UserRole).toDateTime() < b.fecha->data(Qt::UserRole).toDateTime();
    };
    std::stable_sort(filas.begin(), filas.end(), [&](const Fila &a, const Fila &b) {
        return ascendente ? menor(a, b) : menor(b, a);
    });
    for (int r = 0; r < filas.size(); ++r) {
        cuadro->setItem(r, 0, filas[r].nombre);
        cuadro->setItem(r, 1, filas[r].fecha);
        if (filas[r].seleccionada)
            cuadro->selectRow(r);
    }
    cuadroChange();
}

// ---- Files of another release or program -----------------------------------

bool TUPanel::Rechazar(const QString &nombre, Estado estado, bool conPunto, const QString &textoFallo)
{
    QString texto = estado == Estado::OtroPrograma ? kNoPertany : kVersioAnterior;
    if (estado == Estado::OtraVersion && conPunto)
        texto += u'.';
    platform::informacion(this, texto);
    const Resultado apartado = ServicioAlmacen::Apartar(nombre);
    if (!apartado.hecho()) {
        informarFallo(this, textoFallo, apartado.causa);
        return false;
    }
    CargarLista();
    return true;
}

// ---- Commands -----------------------------------------------------------

void TUPanel::NovaExecute()
{
    QString nueva;
    {
        TNsolicitud dialogo(this);
        if (dialogo.exec() == QDialog::Accepted)
            nueva = dialogo.Edit1()->text();
    }
    CargarLista();
    // The new application is the row to open next.
    SeleccionarFila(nueva);
}

void TUPanel::SeleccionarFila(const QString &nombre)
{
    if (ElegirFila(nombre))
        cuadro->setFocus();
}

bool TUPanel::ElegirFila(const QString &nombre)
{
    if (nombre.isEmpty())
        return false;
    for (int fila = 0; fila < cuadro->rowCount(); ++fila)
        if (cuadro->item(fila, 0)->text() == nombre) {
            cuadro->selectRow(fila);
            cuadro->scrollToItem(cuadro->item(fila, 0));
            return true;
        }
    return false;
}

bool TUPanel::EstaAbierta(const QString &nombre) const
{
    const QList<TFSolicitud *> abiertos = FormulariosAbiertos(principal_);
    return std::any_of(abiertos.begin(), abiertos.end(),
                       [&](const TFSolicitud *f) { return f->NombreSolicitud() == nombre; });
}

bool TUPanel::AbrirFormulario(const QString &nombre)
{
    TFSolicitud *formulario = nullptr;
    try {
        formulario = nuevoFormulario(principal_, crear_);
        // Loaded before it joins the main window: one that cannot be read
        // leaves the open applications, their windows and the active one
        // as they were.
        formulario->CargarSolicitud(nombre);
        mostrarFormulario(principal_, formulario);
        return true;
    } catch (...) {
        // A form left half-loaded could later save over the file.
        if (formulario)
            cerrarFormulario(formulario);
        informarFallo(this, kNoObrir, TextoExcepcionActual());
        return false;
    }
}

void TUPanel::ObrirExecute()
{
    AbrirSolicitudes(Seleccionados());
}

void TUPanel::AbrirSolicitudes(const QStringList &nombres)
{
    Estado origen = Estado::Hecho;
    for (const QString &nombre : nombres) {
        if (EstaAbierta(nombre))
            continue;
        // The open form finds its companion folder from the name; "." would
        // make that the applications folder itself.
        if (!OperacionesCarpeta::NombreValido(nombre)) {
            informarFallo(this, kNoObrir, QString());
            return;
        }
        const Resultado examen = ServicioAlmacen::ExaminarSolicitud(nombre);
        origen = examen.estado;
        if (origen == Estado::Fallo) {
            informarFallo(this, kNoObrir, examen.causa);
            return;
        }
        const bool seguir = origen == Estado::Hecho ? AbrirFormulario(nombre) : Rechazar(nombre, origen, false, kNoObrir);
        if (!seguir)
            return;
    }
    if (origen != Estado::Hecho)
        return;
    if (FormulariosAbiertos(principal_).isEmpty())
        platform::informacion(this, kSeleccionarUna);
    else
        accept();
}

void TUPanel::EliminarExecute()
{
    const QStringList nombres = Seleccionados();
    if (nombres.isEmpty()) {
        platform::informacion(this, kSeleccionarAlmenys);
        return;
    }
    if (!platform::preguntaSiNo(this, kPreguntaEliminar))
        return;
    if (!EliminarSeleccionados(nombres))
        informarFallo(this, kNoEsborrades, causaFallo_);
}

bool TUPanel::EliminarSeleccionados(const QStringList &nombres)
{
    bool resultado = true;
    bool alguna = false;
    for (const QString &nombre : nombres) {
        if (EstaAbierta(nombre)) {
            platform::informacion(this, kEliminarOberta);
            if (alguna)
                CargarLista();
            return true;
        }
        // One that cannot go keeps its folder; the other rows go on, and the
        // first reason is what the message adds.
        const Resultado eliminado = ServicioAlmacen::Eliminar(nombre);
        if (eliminado.hecho())
            alguna = true;
        else if (std::exchange(resultado, false))
            causaFallo_ = eliminado.causa;
    }
    CargarLista();
    return resultado;
}

void TUPanel::ImportarExecute()
{
    if (!ImportarFicheros())
        platform::informacion(this, conCausa(kErrorImportant, causaFallo_));
}

bool TUPanel::PedirNombre(QString &nombre)
{
    TForm4 dialogo(this);
    dialogo.exec();
    if (dialogo.Cancelado)
        return false;
    nombre = dialogo.Edit1()->text();
    return true;
}

bool TUPanel::GuardarFallo(const QString &texto, const Resultado &resultado)
{
    RegistrarCausa(texto, resultado.causa);
    causaFallo_ = resultado.causa;
    return false;
}

bool TUPanel::ImportarFicheros()
{
    const QString extension = ParametrosPrograma::ExtensionDatos();
    const QStringList ficheros = platform::ServicioMensajes::instancia().elegirFicherosAbrir(
        this, QStringLiteral("Importar"), platform::carpetaPrograma(),
        QStringLiteral("Fitxers PALTO (*") + extension + u')');
    QString importada;
    for (const QString &ruta : ficheros) {
        const Resultado examen = ServicioAlmacen::ExaminarImportable(ruta);
        if (examen.estado == Estado::Fallo)
            return GuardarFallo(kErrorImportant, examen);
        if (!examen.hecho()) {
            platform::informacion(this, kNoFitxerDades);
            return true;
        }

        QString objetivo = QFileInfo(ruta).completeBaseName();
        if (!OperacionesCarpeta::NombreValido(objetivo) && !PedirNombre(objetivo))
            return true;
        while (ServicioAlmacen::Existe(objetivo)) {
            if (platform::preguntaSiNo(this, QStringLiteral("Ja hi ha una sol·licitud amb el nom '") + objetivo
                                                 + QStringLiteral("'. Desitja sobreescriure-la?")))
                break;
            if (!PedirNombre(objetivo))
                return true;
        }
        if (const Resultado importado = ServicioAlmacen::Importar(ruta, objetivo); !importado.hecho())
            return GuardarFallo(kErrorImportant, importado);
        importada = objetivo;
    }
    if (!ficheros.isEmpty()) {
        CargarLista();
        ElegirFila(importada);
    }
    return true;
}

void TUPanel::ExportarExecute()
{
    const QStringList nombres = Seleccionados();
    if (nombres.isEmpty()) {
        platform::informacion(this, kSeleccionarAlmenys);
        return;
    }
    if (!ExportarSeleccionados(nombres))
        platform::informacion(this, conCausa(kErrorExportant, causaFallo_));
}

bool TUPanel::ExportarSeleccionados(const QStringList &nombres)
{
    QString carpeta;
    {
        TSelDir seleccion(this);
        seleccion.exec();
        if (!seleccion.Aceptado)
            return true;
        carpeta = seleccion.Ruta();
    }
    if (ServicioAlmacen::EsCarpetaSolicitudes(carpeta)) {
        platform::informacion(this, kExportarAlMateix);
        return true;
    }
    const QDir destino(carpeta);
    const QString extension = ParametrosPrograma::ExtensionDatos().toUpper();
    for (const QString &nombre : nombres) {
        // The file's path without its extension: the folder goes there.
        QString base = destino.filePath(nombre);
        const QString fichero = base + extension;
        if (QFileInfo::exists(fichero)
            && !platform::preguntaSiNo(this, QDir::toNativeSeparators(fichero)
                                                 + QStringLiteral(" ja existeix. Desitja sobreescriure'l?"))) {
            const QString elegido = platform::ServicioMensajes::instancia().elegirFicheroGuardar(
                this, QStringLiteral("Exportar"), destino.path() + u'/',
                QStringLiteral("Fitxers PALTO (*") + extension + QStringLiteral(" *")
                    + ParametrosPrograma::ExtensionDatos() + u')');
            if (elegido.isEmpty() || QFileInfo(elegido).fileName().isEmpty())
                continue;
            base = sinExtension(elegido);
        }
        if (const Resultado exportado = ServicioAlmacen::Exportar(nombre, base + extension, base); !exportado.hecho())
            return GuardarFallo(kErrorExportant, exportado);
    }
    return true;
}

void TUPanel::DuplicarExecute()
{
    DuplicarSolicitudes(Seleccionados());
}

void TUPanel::DuplicarSolicitudes(const QStringList &nombres)
{
    for (const QString &nombre : nombres) {
        const Resultado copia = ServicioAlmacen::Duplicar(nombre);
        switch (copia.estado) {
        case Estado::Hecho:
            CargarLista();
            continue;
        case Estado::OtraVersion:
        case Estado::OtroPrograma:
            if (Rechazar(nombre, copia.estado, true, kNoDuplicar))
                continue;
            return;
        case Estado::NombreNoValido:
            informarFallo(this, kNoDuplicar, DialogoNombre::MensajeNombreNoValido());
            return;
        default:
            informarFallo(this, kNoDuplicar, copia.causa);
            return;
        }
    }
}

void TUPanel::RenombrarExecute()
{
    RenombrarSolicitudes(Seleccionados());
}

bool TUPanel::RenombrarSolicitud(const QString &viejo, QString &renombrada)
{
    const Resultado examen = ServicioAlmacen::ExaminarSolicitud(viejo);
    if (examen.estado == Estado::Fallo) {
        informarFallo(this, kNoRenombrar, examen.causa);
        return false;
    }
    if (!examen.hecho())
        return Rechazar(viejo, examen.estado, true, kNoRenombrar);
    TFRenombre dialogo(this);
    dialogo.NombreAnterior = viejo;
    dialogo.exec();
    if (!dialogo.Aceptado)
        return true;
    const QString nuevo = dialogo.nombre()->text();
    // The name may have been taken since the dialog checked it.
    const Resultado renombrado = ServicioAlmacen::Renombrar(viejo, nuevo);
    if (!renombrado.hecho()) {
        informarFallo(this, kNoRenombrar, renombrado.causa);
        return false;
    }
    for (TFSolicitud *formulario : FormulariosAbiertos(principal_))
        if (formulario->NombreSolicitud() == viejo)
            formulario->Renombrar(nuevo);
    renombrada = nuevo;
    return true;
}

void TUPanel::RenombrarSolicitudes(const QStringList &nombres)
{
    QString renombrada;
    for (const QString &viejo : nombres)
        if (!RenombrarSolicitud(viejo, renombrada))
            break;
    CargarLista();
    ElegirFila(renombrada);
}
