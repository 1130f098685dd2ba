#include "app/TFPrincipal.h"

#include "app/Agencia.h"
#include "app/EnvioFormulario.h"
#include "app/Formularios.h"
#include "app/PanelSolicitudes.h"
#include "app/RetornoFoco.h"
#include "app/TFAjudaWeb.h"
#include "app/TFQuant.h"
#include "app/TFimprimir.h"
#include "app/TGraphicHintWindow.h"
#include "app/VentanaSolicitud.h"
#include "appform/TFVELDCoop.h"
#include "data/Excepcion.h"
#include "data/ParametrosPrograma.h"
#include "form/TFSolicitud.h"
#include "netui/TFConexionInternet.h"
#include "netui/TFConfcentral.h"
#include "netui/TFConfirmacion.h"
#include "netui/TFSocket.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"
#include "print/TFAcrobat.h"
#include "print/TFJava.h"
#include "ui/DockPanel.h"
#include "ui/Iconos.h"
#include "ui/OrdenProtegida.h"
#include "ui/TFErrores.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <optional>

namespace {

const QString kSinJavaCat = QStringLiteral(
    "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests formularis;sense aquest "
    "producte l'aplicació no pot generar els formularis. Vostè ha d'anar en Configuració y polsar en Instal·lar Java.");
const QString kSinJavaEs = QStringLiteral(
    "No dispone de la aplicación Java, que es necesario para poder visualizar estos formularios;sin este producto "
    "la aplicación no puede generar los formularios. Usted debe ir a Configuración y pulsar en Instalar Java.");
const QString kValidadaOk = QStringLiteral("Les dades han estat validades amb èxit.");

using C = TFPrincipal::Comando;

// The actions whose enabled state follows the number of open windows.
constexpr C kAccionesVentana[] = {C::WindowCascade1, C::WindowTileHorizontal1, C::WindowTileVertical1,
                                  C::SiguienteVentana, C::AnteriorVentana};

// A menu entry: a command, or a separator.
constexpr std::optional<C> kSeparador;

struct DatosMenu {
    const char *titulo;
    std::initializer_list<std::optional<C>> acciones;
};

const std::array<DatosMenu, 5> kMenus{{
    {"&Fitxer", {C::Nueva, C::Panel, C::Guardar, C::Salir}},
    {"&Modificació", {C::EditCut1, C::EditCopy1, C::EditPaste1}},
    {"&Sol·licitud", {C::Borrador, C::Validar, C::Imprimir, C::Editar, kSeparador, C::Action1}},
    {"&Ajuda", {C::Contenidos, C::Funcajuda, C::Web, C::ConfigCentral, kSeparador, C::Acercade}},
    {"F&inestra", {C::WindowCascade1, C::WindowTileHorizontal1, C::WindowTileVertical1, kSeparador, C::IrAErrores}},
}};

struct DatosBarra {
    const char *nombre;
    const char *titulo;
    const char *hint;
    std::initializer_list<C> acciones;
    Qt::ToolButtonStyle estilo;
    bool visible;
};

const std::array<DatosBarra, 7> kBarras{{
    {"MArchivo", "MArchivo", nullptr, {C::Salir, C::Nueva, C::Panel, C::Guardar}, Qt::ToolButtonIconOnly, true},
    {"ActionToolBar1", "MEdición", nullptr, {C::EditPaste1, C::EditCopy1, C::EditCut1}, Qt::ToolButtonIconOnly, true},
    {"MValidar", "MValidar", nullptr, {C::Validar, C::Borrador}, Qt::ToolButtonIconOnly, true},
    {"MImprimir", "MImprimir", nullptr, {C::Imprimir, C::Action1, C::Editar}, Qt::ToolButtonTextBesideIcon, true},
    {"Merrores", "Merrores", "Imprimir Errors", {C::ConfigCentral}, Qt::ToolButtonTextBesideIcon, true},
    {"MVentana", "MVentana", nullptr, {C::WindowTileVertical1, C::WindowTileHorizontal1, C::WindowCascade1},
     Qt::ToolButtonIconOnly, true},
    {"MAyuda", "MAyuda", nullptr, {C::Contenidos}, Qt::ToolButtonIconOnly, false},
}};

// The focused text field that the edit commands act on, or null.
QWidget *editorEnFoco()
{
    QWidget *foco = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(foco); combo && combo->isEditable())
        return combo->lineEdit();
    if (qobject_cast<QLineEdit *>(foco) || qobject_cast<QTextEdit *>(foco) || qobject_cast<QPlainTextEdit *>(foco))
        return foco;
    return nullptr;
}

bool soloLectura(QWidget *editor)
{
    if (auto *linea = qobject_cast<QLineEdit *>(editor))
        return linea->isReadOnly();
    if (auto *texto = qobject_cast<QTextEdit *>(editor))
        return texto->isReadOnly();
    if (auto *plano = qobject_cast<QPlainTextEdit *>(editor))
        return plano->isReadOnly();
    return true;
}

// Tiles the windows one above the other (horizontal) or side by side.
void mosaico(QMdiArea *area, Qt::Orientation orientacion)
{
    const QList<QMdiSubWindow *> hijas = area->subWindowList();
    QList<QMdiSubWindow *> visibles;
    for (QMdiSubWindow *hija : hijas)
        if (!hija->isMinimized() && hija->isVisible())
            visibles.append(hija);
    if (visibles.isEmpty())
        return;
    const QRect zona = area->viewport()->rect();
    const int n = static_cast<int>(visibles.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *hija = visibles[i];
        hija->showNormal();
        if (orientacion == Qt::Horizontal)
            hija->setGeometry(0, zona.height() * i / n, zona.width(), zona.height() * (i + 1) / n - zona.height() * i / n);
        else
            hija->setGeometry(zona.width() * i / n, 0, zona.width() * (i + 1) / n - zona.width() * i / n, zona.height());
    }
}

// The manager opens applications in the main window's own forms.
CreadorFormulario formulariosDe(TFPrincipal *principal)
{
    return [principal](QWidget *) { return principal->NuevoFormulario(); };
}

} // namespace

struct TFPrincipal::DatosAccion {
    Comando comando;
    const char *nombre;
    const char *texto;  // as shown in a menu, with its accelerator
    const char *hint;   // null: the action shows no hint
    const char *atajo;
    bool visible;
    void (TFPrincipal::*orden)();
};

TFPrincipal::TFPrincipal(std::shared_ptr<const listas::ListadosActividad> listados, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FPrincipal"));
    setWindowTitle(QStringLiteral("Sol·licitud al programa d'ajuts KOLIBRA 2019"));
    resize(1091, 551);
    FabricaFormularios = [listados = std::move(listados)] { return appform::NuevoFormulario(listados); };

    TGraphicHintWindow::Instalar(qApp);
    CrearAreaHijos();
    CrearAcciones();
    CrearMenus();
    CrearBarras();
    CrearAcoplamiento();
    CrearBarraEstado();
    ActualizarAcciones();
    BuscarJava();
}

TFPrincipal::~TFPrincipal()
{
    // Closing the window's children below emits signals that would reach
    // this half-destroyed window.
    QObject::disconnect(mdiArea_, nullptr, this, nullptr);
    QObject::disconnect(listaErrores_, nullptr, this, nullptr);
    QObject::disconnect(qApp, nullptr, this, nullptr);
    QObject::disconnect(QApplication::clipboard(), nullptr, this, nullptr);
}

void TFPrincipal::CrearAreaHijos()
{
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("AreaHijos"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // The commands that disable this window or show a modal one leave the
    // same application active.
    new RetornoFoco(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TFPrincipal::ActualizarAcciones);
}

void TFPrincipal::CrearAcciones()
{
    // In the order of Comando, which the check below holds it to.
    static constexpr std::array<DatosAccion, NumComandos> kAcciones{{
        {C::Nueva, "Nueva", "&Nova", "Nova", "", true, &TFPrincipal::NuevaExecute},
        {C::Panel, "Panel", "&Panell de control", "Panell de control", "", true, &TFPrincipal::PanelExecute},
        {C::Guardar, "Guardar", "&Desa", "Desa", "", true, &TFPrincipal::GuardarExecute},
        {C::Salir, "Salir", "&Surt", "Surt", "", true, &TFPrincipal::SalirExecute},
        {C::EditCut1, "EditCut1", "&Retallar", "Retallar", "Ctrl+X", true, &TFPrincipal::EditCutExecute},
        {C::EditCopy1, "EditCopy1", "C&opiar", "Copiar", "Ctrl+C", true, &TFPrincipal::EditCopyExecute},
        {C::EditPaste1, "EditPaste1", "&Enganxar", "Enganxar", "Ctrl+V", true, &TFPrincipal::EditPasteExecute},
        {C::Enviar, "Enviar", "Obtenir Codi PALTO", "Obtenir Codi PALTO", "", false, &TFPrincipal::EnviarExecute},
        {C::Borrador, "Borrador", "&Generar esborrany", "Generar esborrany", "", true, &TFPrincipal::BorradorExecute},
        {C::Validar, "Validar", "&Validar document", "Validar document", "", true, &TFPrincipal::ValidarExecute},
        {C::Imprimir, "Imprimir", "Validar i generar annex sol·licitud", "Validar i generar annex sol·licitud", "",
         true, &TFPrincipal::ImprimirExecute},
        {C::Contenidos, "Contenidos", "&Ajuda per complimentar la sol·licitud",
         "Ajuda per complimentar la sol·licitud", "", false, &TFPrincipal::Ninguna},
        {C::Acercade, "Acercade", "&Quant a l'aplicació ...", "Quant a l'aplicació ...", "", true,
         &TFPrincipal::AcercadeExecute},
        {C::WindowCascade1, "WindowCascade1", "&Trencada", "Trencada", "", true, nullptr},
        {C::WindowTileHorizontal1, "WindowTileHorizontal1", "&Mosaic horitzontal", "Mosaic horitzontal", "", true,
         nullptr},
        {C::WindowTileVertical1, "WindowTileVertical1", "M&osaic vertical", "Mosaic vertical", "", true, nullptr},
        {C::ConfInt, "ConfInt", "Conf. Internet", "Conf. Internet", "", true, &TFPrincipal::ConfIntExecute},
        {C::Action1, "Action1", "I&mprimir Errors", "Imprimir Errors", "", true, &TFPrincipal::Action1Execute},
        {C::Vista, "Vista", "Apartados de la declaración", "Apartados de la declaración", "", true,
         &TFPrincipal::Ninguna},
        {C::Asistente, "Asistente", "Asistente", "Asistente datos iniciales", "", true, &TFPrincipal::Ninguna},
        {C::Zmas, "Zmas", "", "Resolución 1024", "", true, &TFPrincipal::Ninguna},
        {C::Zmenos, "Zmenos", "", "Resolución 800", "", true, &TFPrincipal::Ninguna},
        {C::Web, "Web", "Web d'PALTO", nullptr, "", true, &TFPrincipal::WebExecute},
        {C::Funcajuda, "Funcajuda", "&Funcionamet de l'aplicació", "Funcionamet de l'aplicació", "", true,
         &TFPrincipal::FuncajudaExecute},
        {C::Editar, "Editar", "&Editar", nullptr, "", true, &TFPrincipal::EditarExecute},
        {C::Action3, "Action3", "Configurar Impressió", "Configurar Impressió", "", true,
         &TFPrincipal::Action3Execute},
        {C::CheckConfig, "CheckConfig", "Comprovar Configuració", "Comprovar Configuració", "", true,
         &TFPrincipal::CheckConfigExecute},
        {C::Configuracio, "Configuracio", "Configuració", nullptr, "", true, &TFPrincipal::Ninguna},
        {C::ConfigCentral, "ConfigCentral", "Confi&guració", "Configuració", "Ctrl+G", true,
         &TFPrincipal::ConfigCentralExecute},
        // The usual keys to move between the open windows.
        {C::SiguienteVentana, "SiguienteVentana", "Finestra següent", "Finestra següent", "Ctrl+F6", true, nullptr},
        {C::AnteriorVentana, "AnteriorVentana", "Finestra anterior", "Finestra anterior", "Ctrl+Shift+F6", true,
         nullptr},
        // The docked error list is reached from the keyboard with it.
        {C::IrAErrores, "IrAErrores", "Llista d'&errors", "Llista d'errors", "F8", true,
         &TFPrincipal::IrAErroresExecute},
    }};
    static_assert([] {
        for (std::size_t i = 0; i < kAcciones.size(); ++i)
            if (static_cast<std::size_t>(kAcciones[i].comando) != i)
                return false;
        return true;
    }());

    for (const DatosAccion &d : kAcciones) {
        const QString nombre = QString::fromUtf8(d.nombre);
        auto *accion = new QAction(QString::fromUtf8(d.texto), this);
        accion->setObjectName(nombre);
        accion->setIconText(QString::fromUtf8(d.texto).remove(QLatin1Char('&')));
        if (d.hint)
            accion->setToolTip(QString::fromUtf8(d.hint));
        else
            accion->setProperty("sinHint", true);
        if (*d.atajo)
            accion->setShortcut(QKeySequence(QString::fromLatin1(d.atajo)));
        accion->setVisible(d.visible);
        accion->setIcon(Iconos::Accion(nombre));
        if (d.orden) {
            const auto orden = d.orden;
            connect(accion, &QAction::triggered, this, [this, orden] { Protegido([this, orden] { (this->*orden)(); }); });
        }
        acciones_[static_cast<std::size_t>(d.comando)] = accion;
        addAction(accion);
    }

    connect(Accion(C::WindowCascade1), &QAction::triggered, mdiArea_, &QMdiArea::cascadeSubWindows);
    connect(Accion(C::WindowTileHorizontal1), &QAction::triggered, this, [this] { mosaico(mdiArea_, Qt::Horizontal); });
    connect(Accion(C::WindowTileVertical1), &QAction::triggered, this, [this] { mosaico(mdiArea_, Qt::Vertical); });
    connect(Accion(C::SiguienteVentana), &QAction::triggered, mdiArea_, &QMdiArea::activateNextSubWindow);
    connect(Accion(C::AnteriorVentana), &QAction::triggered, mdiArea_, &QMdiArea::activatePreviousSubWindow);

    connect(qApp, &QApplication::focusChanged, this, &TFPrincipal::ActualizarAcciones);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TFPrincipal::ActualizarAcciones);
}

void TFPrincipal::CrearMenus()
{
    QFont fuente(QStringLiteral("Tahoma"));
    fuente.setPixelSize(11);
    menuBar()->setFont(fuente);
    for (const DatosMenu &m : kMenus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.titulo));
        menu->setFont(fuente);
        for (const std::optional<C> &comando : m.acciones) {
            if (comando)
                menu->addAction(Accion(*comando));
            else
                menu->addSeparator();
        }
    }
}

void TFPrincipal::CrearBarras()
{
    for (const DatosBarra &b : kBarras) {
        QToolBar *barra = addToolBar(QString::fromUtf8(b.titulo));
        barra->setObjectName(QString::fromUtf8(b.nombre));
        barra->setToolButtonStyle(b.estilo);
        barra->setIconSize(QSize(16, 16));
        if (b.hint)
            barra->setToolTip(QString::fromUtf8(b.hint));
        for (const C comando : b.acciones)
            barra->addAction(Accion(comando));
        for (QAbstractButton *boton : barra->findChildren<QAbstractButton *>())
            boton->setCursor(Qt::PointingHandCursor);
        // Showing a bar that is shown already lays the window out again.
        if (!b.visible)
            barra->hide();
    }
}

void TFPrincipal::CrearAcoplamiento()
{
    dockPanel3_ = new TDockPanel(this, Qt::BottomDockWidgetArea, QStringLiteral("DockPanel3"));
    dockPanel3_->SetTabPosition(QTabWidget::South);
    // The list docks at the panel's own height, a strip that leaves the
    // form most of the window.
    dockPanel3_->iWidth = 85;
    TDockHandler *manejador = CrearDockHandler(this);
    manejador->ShowGrips = true;
    manejador->SetTabStyle(1);

    // The list exists from the start, hidden until a validation finds errors,
    // and docks at the foot when it shows some.
    listaErrores_ = new TFErrores(this);
    addDockWidget(Qt::BottomDockWidgetArea, listaErrores_);
    listaErrores_->hide();
    listaErrores_->SetPanelAcoplado(dockPanel3_);
    listaErrores_->SetVisorPDF([](const QString &pdf) { return AbrirConVisorPDF(pdf); });
    connect(listaErrores_, &QDockWidget::visibilityChanged, this, &TFPrincipal::ActualizarAcciones);
    connect(listaErrores_, &TFErrores::IrAlError, this, [this](const QString &solicitud, const QString &campo) {
        Protegido([&] { IrAlError(solicitud, campo); });
    });
}

void TFPrincipal::CrearBarraEstado()
{
    statusBar()->setObjectName(QStringLiteral("barra"));
    const std::array<int, 3> anchos{100, 100, 50};
    for (const int ancho : anchos) {
        auto *panel = new QLabel(statusBar());
        panel->setFixedWidth(ancho);
        statusBar()->addWidget(panel);
        paneles_.append(panel);
    }
    paneles_[0]->setText(QStringLiteral("KOLIBRA 2019"));
    paneles_[1]->setText(QStringLiteral("Versió: ") + ParametrosPrograma::VersionPrograma());
}

void TFPrincipal::BuscarJava()
{
    Protegido([this] {
        const QString ruta = TFJava::BuscarRutaJava();
        if (ruta.isEmpty())
            platform::informacion(this, Catalan() ? kSinJavaCat : kSinJavaEs);
        else
            TFJava::AceptarRuta(this, ruta);
    });
}

QLabel *TFPrincipal::PanelEstado(int indice) const
{
    return paneles_.value(indice);
}

TFSolicitud *TFPrincipal::SolicitudActiva() const
{
    QMdiSubWindow *activa = mdiArea_->currentSubWindow();
    return activa ? qobject_cast<TFSolicitud *>(activa->widget()) : nullptr;
}

TFSolicitud *TFPrincipal::NuevoFormulario()
{
    TFSolicitud *formulario = FabricaFormularios ? FabricaFormularios() : nullptr;
    if (formulario)
        Conectar(formulario);
    return formulario;
}

void TFPrincipal::Conectar(TFSolicitud *solicitud)
{
    solicitud->SetListaErrores(listaErrores_);
    solicitud->SetCatalan(Catalan());
    connect(solicitud, &TFSolicitud::CodigoCambiado, Accion(C::Editar), &QAction::setEnabled, Qt::UniqueConnection);
}

QMdiSubWindow *TFPrincipal::AbrirSolicitud(TFSolicitud *solicitud)
{
    Conectar(solicitud);
    QMdiSubWindow *ventana = VentanaSolicitud::Abrir(mdiArea_, solicitud);
    ActualizarAcciones();
    return ventana;
}

void TFPrincipal::ActualizarAcciones()
{
    const bool hayVentanas = !mdiArea_->subWindowList().isEmpty();
    for (const C comando : kAccionesVentana)
        Accion(comando)->setEnabled(hayVentanas);
    Accion(C::Borrador)->setEnabled(!borradorEnCurso_);
    Accion(C::IrAErrores)->setEnabled(listaErrores_ && listaErrores_->IsShowing());

    QWidget *editor = editorEnFoco();
    const bool escribible = editor && !soloLectura(editor);
    const QMimeData *portapapeles = QApplication::clipboard()->mimeData();
    Accion(C::EditCut1)->setEnabled(escribible);
    Accion(C::EditCopy1)->setEnabled(editor != nullptr);
    Accion(C::EditPaste1)->setEnabled(escribible && portapapeles && portapapeles->hasText());
}

void TFPrincipal::Protegido(const std::function<void()> &orden)
{
    EjecutarProtegido(this, orden);
}

bool TFPrincipal::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && primeraActivacion_) {
        // Cleared first: the manager is modal, and returning from it
        // activates this window again.
        primeraActivacion_ = false;
        QTimer::singleShot(0, Accion(C::Panel), &QAction::trigger);
    }
    return QMainWindow::event(event);
}

void TFPrincipal::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!platform::preguntaSiNo(this, QStringLiteral("Desitja sortir?")))
        return;
    if (CerrarSolicitudes())
        event->accept();
}

bool TFPrincipal::CerrarSolicitudes()
{
    QList<QPointer<QMdiSubWindow>> consulta;
    QList<QPointer<QMdiSubWindow>> resto;
    for (QMdiSubWindow *ventana : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto *solicitud = qobject_cast<TFSolicitud *>(ventana->widget());
        (solicitud && solicitud->ModoConsulta ? consulta : resto).append(ventana);
    }
    for (const auto &lista : {consulta, resto})
        for (const QPointer<QMdiSubWindow> &ventana : lista)
            if (ventana)
                ventana->close();
    // A window that would not close keeps the program open, whichever
    // windows closed after it, or its data would go with the program.
    return mdiArea_->subWindowList().isEmpty();
}

void TFPrincipal::ValidarEnLista(TFSolicitud *solicitud)
{
    listaErrores_->Idioma = Catalan() ? QStringLiteral("cat") : QStringLiteral("es");
    listaErrores_->LimpiarErrores();
    solicitud->ValidarSolicitud();
}

bool TFPrincipal::HayErrores() const
{
    return listaErrores_->HayErrores();
}

void TFPrincipal::AcoplarListaErrores()
{
    listaErrores_->MostrarAcoplada();
}

void TFPrincipal::IrAlError(const QString &solicitud, const QString &control)
{
    TFSolicitud *formulario = nullptr;
    for (QMdiSubWindow *ventana : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        auto *abierta = qobject_cast<TFSolicitud *>(ventana->widget());
        if (abierta && abierta->NombreSolicitud() == solicitud) {
            formulario = abierta;
            break;
        }
    }
    if (!formulario) {
        formulario = NuevoFormulario();
        if (!formulario)
            return;
        try {
            formulario->CargarSolicitud(solicitud);
        } catch (...) {
            delete formulario;
            throw;
        }
        AbrirSolicitud(formulario);
    }
    formulario->IrAControlNombre(control);
}

void TFPrincipal::NuevaExecute()
{
    NuevaSolicitudDesdeMenu(this, formulariosDe(this));
}

void TFPrincipal::PanelExecute()
{
    AbrirPanelSolicitudes(this, formulariosDe(this));
}

void TFPrincipal::GuardarExecute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (activa && activa->SalirCampo())
        activa->GuardarSolicitud();
}

void TFPrincipal::SalirExecute()
{
    close();
}

void TFPrincipal::EditCutExecute()
{
    if (QWidget *editor = editorEnFoco())
        QMetaObject::invokeMethod(editor, "cut");
}

void TFPrincipal::EditCopyExecute()
{
    if (QWidget *editor = editorEnFoco())
        QMetaObject::invokeMethod(editor, "copy");
}

void TFPrincipal::EditPasteExecute()
{
    if (QWidget *editor = editorEnFoco())
        QMetaObject::invokeMethod(editor, "paste");
}

void TFPrincipal::BorradorExecute()
{
    // Enabled again however the draft ends, a failure included.
    struct Reactivar {
        TFPrincipal *p;
        ~Reactivar()
        {
            p->borradorEnCurso_ = false;
            p->ActualizarAcciones();
        }
    } reactivar{this};
    borradorEnCurso_ = true;
    ActualizarAcciones();
    if (TFSolicitud *activa = SolicitudActiva())
        activa->ImprimirFormulario(true, nullptr);
}

void TFPrincipal::ValidarExecute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (!activa)
        return;
    if (!activa->Estado().isEmpty()) {
        if (platform::preguntaSiNo(this, QStringLiteral("La sol·licitud ja ha estat validada amb èxit, desitja imprimir-la?")))
            ImprimirExecute();
        return;
    }
    if (!activa->SalirCampo())
        return;
    ValidarEnLista(activa);
    if (HayErrores()) {
        AcoplarListaErrores();
        return;
    }
    listaErrores_->ShowDockable(false);
    platform::informacion(this, kValidadaOk);
}

void TFPrincipal::ImprimirExecute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (!activa || !activa->SalirCampo())
        return;
    ValidarEnLista(activa);
    if (HayErrores()) {
        AcoplarListaErrores();
        return;
    }
    if (TFimprimir *aviso = Formularios::Fimprimir()) {
        aviso->exec();
    } else {
        TFimprimir local(this);
        local.exec();
    }
    appform::PresentarSinCodigo(activa);
}

void TFPrincipal::Action1Execute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (!activa)
        return;
    if (!activa->Estado().isEmpty()) {
        platform::informacion(this, QStringLiteral("La sol·licitud ja ha estat entregada i validada."));
        return;
    }
    const bool mostrando = listaErrores_->IsShowing();
    if (activa->SalirCampo()) {
        if (!mostrando) {
            listaErrores_->Idioma = QStringLiteral("cat");
            listaErrores_->LimpiarErrores();
            activa->ValidarSolicitud();
        }
    } else if (!mostrando) {
        return;
    }
    if (HayErrores())
        listaErrores_->Imprimir1Click();
    else
        platform::informacion(this, kValidadaOk);
}

void TFPrincipal::EnviarExecute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (!activa)
        return;
    if (!activa->CodigoMostrado().isEmpty()) {
        if (platform::preguntaSiNo(this, QStringLiteral("Aquesta sol·licitud ja ha obtingut el codi PALTO amb "
                                                        "anterioritat, desitja imprimir-la ara?")))
            ImprimirExecute();
        return;
    }
    ValidarEnLista(activa);
    if (HayErrores()) {
        AcoplarListaErrores();
        return;
    }
    TFConfirmacion confirmacion(Catalan(), this);
    confirmacion.exec();
    if (!confirmacion.Aceptado())
        return;
    EnvioFormulario envio(*activa);
    envio::ResultadoPaso paso = envio::ObtenerCodigo(envio, &TFSocket::Conectar);
    if (paso.obtenido) {
        activa->GuardarSolicitud();
        paso = envio::EnviarDatos(envio, &TFSocket::Conectar);
    }
    if (activa->Estado().isEmpty()) {
        activa->PonerCodigo(QString());
        envio.BorrarCodigo();
        activa->GuardarSolicitud();
        MostrarErrorCodigo(envio, paso.error, Formularios::Fsensecodi(), this);
    }
}

void TFPrincipal::EditarExecute()
{
    TFSolicitud *activa = SolicitudActiva();
    if (!activa)
        return;
    if (!platform::preguntaSiNo(this, QStringLiteral(
            "Modificar les dades implica que perdrà el codi de control del peu de pàgina, i haurà de tornar a "
            "Validar i generar l'annex específic un cop fets els canvis oportuns. Desitja modificar les dades?")))
        return;
    activa->EditarSolicitud();
}

void TFPrincipal::FuncajudaExecute()
{
    TFAjudaWeb ajuda;
    ajuda.CargarPagina(1);
    ajuda.exec();
}

void TFPrincipal::WebExecute()
{
    platform::ServicioShell::instancia().Abrir(Agencia::Web());
}

void TFPrincipal::ConfIntExecute()
{
    TFConexionInternet::Mostrar(this, Catalan());
}

void TFPrincipal::Action3Execute()
{
    TFJava::Mostrar(this, Catalan());
}

void TFPrincipal::CheckConfigExecute()
{
    ComprobarConfiguracion(this);
}

void TFPrincipal::ConfigCentralExecute()
{
    TFConfcentral::Mostrar(this, Catalan());
}

void TFPrincipal::IrAErroresExecute()
{
    listaErrores_->Enfocar();
}

void TFPrincipal::AcercadeExecute()
{
    TFQuant quant(this);
    quant.exec();
}
