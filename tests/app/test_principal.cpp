/*
 * Tests TFPrincipal, the main window, against scripted boxes, a map registry and a scripted shell.
 * The tests cover its actions, menus and tool bars, what its start writes and stores, its close
 * query, and how each command reaches the open application. The application is a FormularioPrueba
 * whose fields (salir, alValidar, fallarBorrador, rechazarCierre) steer its answers and whose
 * counters record what the window asked of it. The fixture installs the three services before any
 * window exists and puts back the previous ones only after the window is gone.
 */
#include "FormularioPrueba.h"

#include "app/TFPrincipal.h"
#include "appform/TFVELDCoop.h"
#include "data/Configuracion.h"
#include "data/ServicioAlmacen.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"
#include "ui/DockPanel.h"
#include "ui/TFErrores.h"

#include "AyudaImpresion.h"
#include "CarpetaTemporal.h"
#include "Modales.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

using namespace platform;
using C = TFPrincipal::Comando;

namespace {

// The exact text the start shows when no Java runtime is found, in one box.
const QString kSinJava = QStringLiteral(
    "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests formularis;sense aquest "
    "producte l'aplicació no pot generar els formularis. Vostè ha d'anar en Configuració y polsar en Instal·lar Java.");
// The box that a validation without errors ends with.
const QString kValidadaOk = QStringLiteral("Les dades han estat validades amb èxit.");

} // namespace

// Gives each test its own program folder, with the message, registry and shell services replaced
// by scripted ones that it can drive and read.
class PrincipalTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // Each instalar hands back the service it replaces; that one is kept to be put back in
        // TearDown. The raw pointer stays for the test to script and read, while the new service
        // passes into a std::unique_ptr given to instalar.
        guion_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion_));
        registro_ = new RegistroMapa;
        registroAnterior_ = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro_));
        shell_ = new ServicioShellGuion;
        shellAnterior_ = ServicioShell::instalar(std::unique_ptr<ServicioShell>(shell_));
    }
    void TearDown() override
    {
        // The window goes first, and the event loop runs so that what it released later also goes.
        // Both happen while the scripted services are still installed, before the old ones return.
        principal_.reset();
        QApplication::processEvents();
        ServicioMensajes::instalar(std::move(mensajesAnterior_));
        RegistroVista::instalar(std::move(registroAnterior_));
        ServicioShell::instalar(std::move(shellAnterior_));
        CarpetaProgramaTemporal::TearDown();
    }

    // A main window past its first activation, whose manager was closed.
    TFPrincipal &crear()
    {
        principal_ = std::make_unique<TFPrincipal>();
        principal_->resize(1000, 700);
        activarAceptandoModales(principal_.get());
        // Clears what the start and the first activation said, so each test sees only its own
        // boxes.
        guion_->limpiar();
        return *principal_;
    }
    FormularioPrueba *abrir(const QString &nombre, QStringList *cierres = nullptr)
    {
        // The optional list collects the names of the forms as they close, in the order they
        // close.
        auto *formulario = new FormularioPrueba(nombre, cierres);
        principal_->AbrirSolicitud(formulario);
        return formulario;
    }
    QAction *accion(C comando) { return principal_->Accion(comando); }
    // Triggering the action runs the command as a menu item or a button would.
    void ejecutar(C comando) { accion(comando)->trigger(); }

    std::unique_ptr<TFPrincipal> principal_;
    ServicioMensajesGuion *guion_ = nullptr;
    RegistroMapa *registro_ = nullptr;
    ServicioShellGuion *shell_ = nullptr;

private:
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
    std::unique_ptr<ServicioShell> shellAnterior_;
};

TEST_F(PrincipalTest, EveryActionWithItsCaptionShortcutVisibilityAndEnabledState)
{
    // One row per command: the action's object name, icon text, shortcut text and visibility, then
    // whether it is enabled with no application open and with one open.
    struct Fila {
        C comando;
        const char *nombre;
        const char *titulo;
        const char *atajo;
        bool visible;
        bool sinVentanas;
        bool conVentana;
    };
    // Enabled states without an open window and with one (and no focused
    // field). A hidden action is also disabled, so no key can run it.
    const Fila filas[] = {
        {C::Nueva, "Nueva", "Nova", "", true, true, true},
        {C::Panel, "Panel", "Panell de control", "", true, true, true},
        {C::Guardar, "Guardar", "Desa", "", true, true, true},
        {C::Salir, "Salir", "Surt", "", true, true, true},
        {C::EditCut1, "EditCut1", "Retallar", "Ctrl+X", true, false, false},
        {C::EditCopy1, "EditCopy1", "Copiar", "Ctrl+C", true, false, false},
        {C::EditPaste1, "EditPaste1", "Enganxar", "Ctrl+V", true, false, false},
        {C::Enviar, "Enviar", "Obtenir Codi PALTO", "", false, false, false},
        {C::Borrador, "Borrador", "Generar esborrany", "", true, true, true},
        {C::Validar, "Validar", "Validar document", "", true, true, true},
        {C::Imprimir, "Imprimir", "Validar i generar annex sol·licitud", "", true, true, true},
        {C::Contenidos, "Contenidos", "Ajuda per complimentar la sol·licitud", "", false, false, false},
        {C::Acercade, "Acercade", "Quant a l'aplicació ...", "", true, true, true},
        {C::WindowCascade1, "WindowCascade1", "Trencada", "", true, false, true},
        {C::WindowTileHorizontal1, "WindowTileHorizontal1", "Mosaic horitzontal", "", true, false, true},
        {C::WindowTileVertical1, "WindowTileVertical1", "Mosaic vertical", "", true, false, true},
        {C::ConfInt, "ConfInt", "Conf. Internet", "", true, true, true},
        {C::Action1, "Action1", "Imprimir Errors", "", true, true, true},
        {C::Vista, "Vista", "Apartados de la declaración", "", true, true, true},
        {C::Asistente, "Asistente", "Asistente", "", true, true, true},
        {C::Zmas, "Zmas", "", "", true, true, true},
        {C::Zmenos, "Zmenos", "", "", true, true, true},
        {C::Web, "Web", "Web d'PALTO", "", true, true, true},
        {C::Funcajuda, "Funcajuda", "Funcionamet de l'aplicació", "", true, true, true},
        {C::Editar, "Editar", "Editar", "", true, true, true},
        {C::Action3, "Action3", "Configurar Impressió", "", true, true, true},
        {C::CheckConfig, "CheckConfig", "Comprovar Configuració", "", true, true, true},
        {C::Configuracio, "Configuracio", "Configuració", "", true, true, true},
        {C::ConfigCentral, "ConfigCentral", "Configuració", "Ctrl+G", true, true, true},
        // Into the error list, while it shows.
        {C::IrAErrores, "IrAErrores", "Llista d'errors", "F8", true, false, false},
    };
    // A window past its first activation, with no application open, for the sinVentanas column.
    TFPrincipal &p = crear();
    for (const Fila &f : filas) {
        QAction *a = p.Accion(f.comando);
        ASSERT_NE(a, nullptr) << f.nombre;
        EXPECT_EQ(a->objectName(), QString::fromLatin1(f.nombre));
        EXPECT_EQ(a->iconText(), QString::fromUtf8(f.titulo)) << f.nombre;
        // An empty shortcut text makes an empty QKeySequence, so those rows expect no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(f.atajo))) << f.nombre;
        EXPECT_EQ(a->isVisible(), f.visible) << f.nombre;
        EXPECT_EQ(a->isEnabled(), f.sinVentanas) << f.nombre;
    }
    // The tool tip of the central Configuració differs from its caption only in text kept
    // elsewhere, so it is checked apart from the table.
    EXPECT_EQ(p.Accion(C::Asistente)->toolTip(), QStringLiteral("Asistente datos iniciales"));
    EXPECT_EQ(p.Accion(C::Zmas)->toolTip(), QStringLiteral("Resolución 1024"));
    EXPECT_EQ(p.Accion(C::Zmenos)->toolTip(), QStringLiteral("Resolución 800"));
    EXPECT_EQ(p.Accion(C::ConfigCentral)->toolTip(), QStringLiteral("Configuració"));
    // These actions carry a sinHint property set to true; the other actions are not checked for
    // it.
    for (C sinHint : {C::Web, C::Editar, C::Configuracio})
        EXPECT_TRUE(p.Accion(sinHint)->property("sinHint").toBool()) << p.Accion(sinHint)->objectName().toStdString();

    // With one application open, only the three window arrangements change, from disabled to
    // enabled. Cut, Copy, Paste and the jump to the error list stay disabled, since no field has
    // the focus and the list is not shown.
    abrir(QStringLiteral("Una"));
    for (const Fila &f : filas)
        EXPECT_EQ(p.Accion(f.comando)->isEnabled(), f.conVentana) << f.nombre;
}

TEST_F(PrincipalTest, MenusAndToolBarsInTheirOrder)
{
    TFPrincipal &p = crear();
    QStringList menus;
    // Each menu becomes "title:items", with its actions named by object name and separators
    // written as "-", so a single comparison checks titles, contents and order.
    for (QAction *m : p.menuBar()->actions())
        menus << m->text() + QLatin1Char(':')
                     + [&] {
                           QStringList items;
                           // The lambda is called at once to build the item list inline.
                           for (QAction *a : m->menu()->actions())
                               items << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
                           return items.join(QLatin1Char(','));
                       }();
    // The menu titles keep their mnemonic ampersands, while the item names here are object names,
    // not captions.
    EXPECT_EQ(menus, QStringList({
                         QStringLiteral("&Fitxer:Nueva,Panel,Guardar,Salir"),
                         QStringLiteral("&Modificació:EditCut1,EditCopy1,EditPaste1"),
                         QStringLiteral("&Sol·licitud:Borrador,Validar,Imprimir,Editar,-,Action1"),
                         QStringLiteral("&Ajuda:Contenidos,Funcajuda,Web,ConfigCentral,-,Acercade"),
                         QStringLiteral("F&inestra:WindowCascade1,WindowTileHorizontal1,WindowTileVertical1,-,IrAErrores"),
                     }));
    EXPECT_EQ(p.Accion(C::Nueva)->text(), QStringLiteral("&Nova"));
    EXPECT_EQ(p.Accion(C::EditCopy1)->text(), QStringLiteral("C&opiar"));
    EXPECT_EQ(p.Accion(C::Action1)->text(), QStringLiteral("I&mprimir Errors"));
    EXPECT_EQ(p.Accion(C::WindowTileVertical1)->text(), QStringLiteral("M&osaic vertical"));

    QStringList barras;
    // Only the window's direct children are read, so the tool bars of forms opened inside it do
    // not count.
    for (QToolBar *b : p.findChildren<QToolBar *>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList botones;
        for (QAction *a : b->actions())
            botones << a->objectName();
        // A bar gets " hidden" when it is not shown and " captions" when its buttons show text
        // beside the icon.
        barras << b->objectName() + QLatin1Char(':') + botones.join(QLatin1Char(','))
                      + (b->isHidden() ? QStringLiteral(" hidden") : QString())
                      + (b->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : QStringLiteral(" captions"));
    }
    // The bar order is creation order. Within a bar, the order of the buttons is its own: MArchivo
    // starts with Salir, unlike the Fitxer menu.
    EXPECT_EQ(barras, QStringList({
                          QStringLiteral("MArchivo:Salir,Nueva,Panel,Guardar"),
                          QStringLiteral("ActionToolBar1:EditPaste1,EditCopy1,EditCut1"),
                          QStringLiteral("MValidar:Validar,Borrador"),
                          QStringLiteral("MImprimir:Imprimir,Action1,Editar captions"),
                          QStringLiteral("Merrores:ConfigCentral captions"),
                          QStringLiteral("MVentana:WindowTileVertical1,WindowTileHorizontal1,WindowCascade1"),
                          QStringLiteral("MAyuda:Contenidos hidden"),
                      }));
    // The code command is on no bar and in no menu.
    EXPECT_EQ(p.Accion(C::Enviar)->associatedObjects().size(), 1); // the main window only
}

// The title and the three status panels come from the start. The third panel is empty and 50 wide,
// the first is 100 wide.
TEST_F(PrincipalTest, StartUpWritesTheStatusBarAndLooksForJava)
{
    TFPrincipal &p = crear();
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Sol·licitud al programa d'ajuts KOLIBRA 2019"));
    EXPECT_EQ(p.PanelEstado(0)->text(), QStringLiteral("KOLIBRA 2019"));
    EXPECT_EQ(p.PanelEstado(1)->text(), QStringLiteral("Versió: 1.0"));
    EXPECT_TRUE(p.PanelEstado(2)->text().isEmpty());
    EXPECT_EQ(p.PanelEstado(0)->width(), 100);
    EXPECT_EQ(p.PanelEstado(2)->width(), 50);
    EXPECT_TRUE(p.Catalan());
    // The error list exists from the start but stays hidden until a validation finds errors.
    ASSERT_NE(p.ListaErrores(), nullptr);
    EXPECT_FALSE(p.ListaErrores()->isVisible());
}

// The window is built without crear, so the no-Java box from the start stays in the script to be
// read. A runtime that is not found is not written into the settings.
TEST_F(PrincipalTest, WithoutJavaStartUpSaysSoAndLeavesTheSettingsAlone)
{
    const QByteArray antes = leerTodo(Configuracion::RutaFichero());
    principal_ = std::make_unique<TFPrincipal>();
    EXPECT_EQ(guion_->textos(), QStringList({kSinJava}));
    EXPECT_EQ(leerTodo(Configuracion::RutaFichero()), antes);
}

namespace {

// What tells a rewritten file from an untouched one: a replace makes a new
// inode and a new time even when the bytes come out the same.
struct EstadoFichero {
    // Compares the bytes, the inode and the modification time in nanoseconds. The defaulted
    // operator== compares all three, so a rewrite with the same bytes still counts as a change.
    QByteArray bytes;
    ino_t nodo;
    qint64 modificado;
    bool operator==(const EstadoFichero &) const = default;
};

EstadoFichero estadoFichero(const QString &ruta)
{
    // A failed stat marks the test as failed, yet the function still returns, with the zeroed
    // inode and time.
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << qPrintable(ruta);
    // Seconds are scaled to nanoseconds before the remainder is added: 2 s and 5 ns give
    // 2000000005.
    return {leerTodo(ruta), st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

} // namespace

TEST_F(PrincipalTest, AFoundJavaIsStoredOnlyWhenTheSettingsHoldAnother)
{
    // A runtime under the program folder, and a registry entry whose JavaHome points at its jre
    // folder. The start should therefore find jre/bin/java.
    escribirTodo(ruta(QStringLiteral("jre/bin/java")), "#!/bin/sh\n");
    const QString encontrada = ruta(QStringLiteral("jre/bin/java"));
    registro_->PonerValor(QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17.0.9"),
                          QStringLiteral("JavaHome"), ruta(QStringLiteral("jre")));
    struct Caso {
        const char *nombre;
        // When conJava is false, the settings have no java element at all. When it is true with an
        // empty guardada, the element is there but empty.
        bool conJava;  // the settings have a java element at all
        QString guardada;
        bool escribe;
    };
    // Only the last case, where the settings already hold the path that would be found, must leave
    // the file untouched.
    const Caso casos[] = {
        {"no java element yet", false, {}, true},
        {"an empty path", true, {}, true},
        {"another runtime", true, QStringLiteral("/usr/lib/jvm/otra/bin/java"), true},
        {"the path found", true, encontrada, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QDomDocument documento;
        TXMLIniType ini = Getini(documento);
        // A proxy server the start knows nothing of, to show that a rewrite keeps the rest of the
        // settings.
        ini.proxy().setServer(QStringLiteral("proxy.example"));
        if (c.conJava)
            ini.java().setValor(c.guardada);
        Configuracion::Escribir(documento);
        const EstadoFichero antes = estadoFichero(Configuracion::RutaFichero());
        // Building the window and dropping it at once runs just one start.
        principal_ = std::make_unique<TFPrincipal>();
        principal_.reset();
        // The runtime is found, so no box is expected, not even the no-Java one.
        EXPECT_TRUE(guion_->mensajes().isEmpty());
        QDomDocument leido = Configuracion::Leer();
        EXPECT_EQ(Getini(leido).java().valor(), encontrada);
        EXPECT_EQ(Getini(leido).proxy().server(), QStringLiteral("proxy.example"));
        // The file state matches only when nothing was written: unchanged exactly when c.escribe
        // is false.
        EXPECT_EQ(estadoFichero(Configuracion::RutaFichero()) == antes, !c.escribe);
        // The next start finds the path stored.
        const EstadoFichero escrito = estadoFichero(Configuracion::RutaFichero());
        // A second start on the settings the first one left must not write again, whatever the
        // case.
        principal_ = std::make_unique<TFPrincipal>();
        principal_.reset();
        EXPECT_EQ(estadoFichero(Configuracion::RutaFichero()), escrito);
    }
}

// The window is built directly, with no activation yet, so its first activation is still to come.
TEST_F(PrincipalTest, FirstActivationOpensTheManagerOnce)
{
    principal_ = std::make_unique<TFPrincipal>();
    TFPrincipal &p = *principal_;
    EXPECT_TRUE(p.PrimeraActivacion());
    VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
    // Two activations with a wait after each. Only the first opens the "Sol·licituds" manager,
    // which the watcher accepts, and then the flag is off.
    QEvent activar(QEvent::WindowActivate);
    QApplication::sendEvent(&p, &activar);
    QTest::qWait(100);
    QApplication::sendEvent(&p, &activar);
    QTest::qWait(100);
    EXPECT_EQ(modales.titulos, QStringList({QStringLiteral("Sol·licituds")}));
    EXPECT_FALSE(p.PrimeraActivacion());
}

// Answering No to "Desitja sortir?" refuses the close. The window stays visible and none of the
// open forms is asked to close.
TEST_F(PrincipalTest, CloseQueryNoKeepsTheWindow)
{
    TFPrincipal &p = crear();
    QStringList cierres;
    abrir(QStringLiteral("A"), &cierres);
    p.show();
    guion_->responder(BotonNo);
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(p.isVisible());
    EXPECT_TRUE(cierres.isEmpty());
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("Desitja sortir?")}));
}

// After Yes, the view-only form B closes first, then the others in the order they were opened.
// Each closes only once, and the MDI area ends empty.
TEST_F(PrincipalTest, CloseQueryYesClosesViewOnlyWindowsFirstEachOnce)
{
    TFPrincipal &p = crear();
    QStringList cierres;
    abrir(QStringLiteral("A"), &cierres);
    abrir(QStringLiteral("B"), &cierres)->ModoConsulta = true;
    abrir(QStringLiteral("C"), &cierres);
    p.show();
    guion_->responder(BotonSi);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(cierres, QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_TRUE(p.AreaHijos()->subWindowList().isEmpty());
}

// Also when windows that do close come after the refusing one; and the
// refusal does not outlive the close it answered.
TEST_F(PrincipalTest, AWindowThatRefusesKeepsTheMainWindowOpenForThatCloseOnly)
{
    // B refuses to close while A before it and C after it do, so the window stays open with B
    // alone.
    TFPrincipal &p = crear();
    QStringList cierres;
    abrir(QStringLiteral("A"), &cierres);
    FormularioPrueba *b = abrir(QStringLiteral("B"), &cierres);
    b->rechazarCierre = true;
    abrir(QStringLiteral("C"), &cierres);
    p.show();
    guion_->responder(BotonSi);
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(p.isVisible());
    // The closed sub-windows go only once their close handlers have returned, so the list is read
    // after the events run.
    QApplication::processEvents(); // closed windows are released after the handlers
    QStringList abiertas;
    for (QMdiSubWindow *v : p.AreaHijos()->subWindowList())
        abiertas << v->windowTitle();
    EXPECT_EQ(abiertas, QStringList({QStringLiteral("B")}));

    // With the refusal withdrawn, a new Yes closes the window. No earlier refusal carries over to
    // this close.
    b->rechazarCierre = false;
    guion_->responder(BotonSi);
    EXPECT_TRUE(p.close());
}

// With no application open, each of these commands returns without a box. The draft command stays
// enabled after running.
TEST_F(PrincipalTest, CommandsWithoutAnOpenApplicationDoNothing)
{
    crear();
    for (C comando : {C::Guardar, C::Validar, C::Imprimir, C::Action1, C::Editar, C::Borrador})
        ejecutar(comando);
    EXPECT_TRUE(guion_->mensajes().isEmpty());
    EXPECT_TRUE(accion(C::Borrador)->isEnabled());
}

// salir false makes the form's field keep the focus, and saving then stops before the form is
// saved. The second try goes through.
TEST_F(PrincipalTest, SaveAsksTheFieldToLetGoFirst)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->salir = false;
    ejecutar(C::Guardar);
    EXPECT_EQ(f->guardados, 0);
    f->salir = true;
    ejecutar(C::Guardar);
    EXPECT_EQ(f->guardados, 1);
}

// The form reports one error. The old row "vella" in the list must be gone by the time it is read,
// which leaves one row.
TEST_F(PrincipalTest, ValidateWithErrorsDocksAndShowsTheList)
{
    TFPrincipal &p = crear();
    p.show();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->alValidar = [f] { f->ListaErrores()->AnadirError(f->NombreSolicitud(), QStringLiteral("Falta el NIF."), nullptr); };
    p.ListaErrores()->AnadirError(QStringLiteral("vella"), QStringLiteral("error antic"), nullptr);
    ejecutar(C::Validar);
    EXPECT_TRUE(guion_->mensajes().isEmpty());
    EXPECT_EQ(p.ListaErrores()->Filas(), 1);
    // A row reads "[Error] text-Sol·licitud: name".
    EXPECT_EQ(p.ListaErrores()->Celda(0), QStringLiteral("[Error] Falta el NIF.-Sol·licitud: A"));
    EXPECT_TRUE(p.ListaErrores()->IsShowing());
    EXPECT_EQ(p.ListaErrores()->Panel(), p.DockPanel3());
    EXPECT_EQ(p.dockWidgetArea(p.ListaErrores()), Qt::BottomDockWidgetArea);
    // Waits for the dock layout before comparing the status bar with the list.
    QTest::qWait(50);
    // The status bar stays below the docked list.
    EXPECT_GE(p.statusBar()->geometry().top(), p.ListaErrores()->geometry().bottom());

    // A validation without errors hides the list and confirms with a box.
    f->alValidar = nullptr;
    ejecutar(C::Validar);
    EXPECT_FALSE(p.ListaErrores()->IsShowing());
    EXPECT_EQ(guion_->textos(), QStringList({kValidadaOk}));
}

// A blank application validated with the tool bar's button, in a main
// window 800 pixels high: the list docks at the foot 85 pixels high,
// however many errors it holds, and leaves the form the rest.
TEST_F(PrincipalTest, TheDockedErrorListIs85PixelsHigh)
{
    // A real blank application created on disk and opened, so the true form's validation fills the
    // list.
    TFPrincipal &p = crear();
    p.resize(1000, 800);
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
    ASSERT_TRUE(ServicioAlmacen::Crear(QStringLiteral("buida")).hecho());
    auto *form = new TFVELDCoop;
    form->CargarSolicitud(QStringLiteral("buida"));
    p.AbrirSolicitud(form);
    QToolBar *barra = p.findChild<QToolBar *>(QStringLiteral("MValidar"));
    ASSERT_NE(barra, nullptr);
    QWidget *validar = barra->widgetForAction(accion(C::Validar));
    ASSERT_NE(validar, nullptr);

    QTest::mouseClick(validar, Qt::LeftButton);
    QTest::qWait(50);

    ASSERT_TRUE(p.ListaErrores()->IsShowing());
    // More than ten rows, yet the height stays 85, so the dock does not grow with its rows.
    EXPECT_GT(p.ListaErrores()->Filas(), 10);
    EXPECT_EQ(p.ListaErrores()->Panel(), p.DockPanel3());
    EXPECT_EQ(p.ListaErrores()->height(), 85);
}

// When the field keeps the focus, validation neither runs the form's check nor shows a box.
TEST_F(PrincipalTest, ValidateStopsWhenTheFieldKeepsTheFocus)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->salir = false;
    ejecutar(C::Validar);
    EXPECT_EQ(f->validaciones, 0);
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

// A validated application, state "PresentadaM", is first asked whether to print. No stops
// everything.
TEST_F(PrincipalTest, ValidateOnAValidatedApplicationOffersTheAnnex)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->SetEstado(QStringLiteral("PresentadaM"));
    guion_->responder(BotonNo);
    ejecutar(C::Validar);
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("La sol·licitud ja ha estat validada amb èxit, desitja imprimir-la?")}));
    EXPECT_EQ(f->validaciones, 0);

    guion_->limpiar();
    // Yes validates once and then shows the "Informació Important" notice, which the watcher
    // accepts.
    VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
    guion_->responder(BotonSi);
    ejecutar(C::Validar);
    EXPECT_EQ(f->validaciones, 1);
    EXPECT_EQ(modales.titulos, QStringList({QStringLiteral("Informació Important")}));
}

// Errors found during the annex show the list and stop before any notice or box.
TEST_F(PrincipalTest, TheAnnexStopsAtErrorsBeforeTheNotice)
{
    TFPrincipal &p = crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->alValidar = [f] { f->ListaErrores()->AnadirError(f->NombreSolicitud(), QStringLiteral("e"), nullptr); };
    VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
    ejecutar(C::Imprimir);
    QTest::qWait(60);
    EXPECT_TRUE(modales.titulos.isEmpty());
    EXPECT_TRUE(p.ListaErrores()->isVisibleTo(principal_.get()));
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

// borradorActivoDurante records that the action was disabled while the form made the draft. It is
// enabled again afterwards in both cases.
TEST_F(PrincipalTest, TheDraftIsEnabledAgainAlsoWhenItFails)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    ejecutar(C::Borrador);
    EXPECT_EQ(f->borradores, 1);
    EXPECT_FALSE(f->borradorActivoDurante); // disabled while it runs
    EXPECT_TRUE(accion(C::Borrador)->isEnabled());

    f->fallarBorrador = true;
    ejecutar(C::Borrador);
    EXPECT_EQ(f->borradores, 2);
    EXPECT_TRUE(accion(C::Borrador)->isEnabled());
    // A failed draft also gives one error box with this text.
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("No s'ha pogut generar el PDF.")}));
    EXPECT_EQ(guion_->mensajes()[0].tipo, TipoMensaje::Error);
}

// A delivered application, state "Presentada", only says so. It neither validates nor prints.
TEST_F(PrincipalTest, PrintErrorsOnADeliveredApplicationOnlySaysSo)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->SetEstado(QStringLiteral("Presentada"));
    ejecutar(C::Action1);
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("La sol·licitud ja ha estat entregada i validada.")}));
    EXPECT_EQ(f->validaciones, 0);
    EXPECT_TRUE(shell_->impresos.isEmpty());
}

// The list is already shown, so printing uses it as it stands: one validation in all, and the
// shell prints errores.html.
TEST_F(PrincipalTest, PrintErrorsPrintsTheShownListWithoutValidatingAgain)
{
    TFPrincipal &p = crear();
    p.show();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->alValidar = [f] { f->ListaErrores()->AnadirError(f->NombreSolicitud(), QStringLiteral("e1"), nullptr); };
    ejecutar(C::Validar);
    ASSERT_TRUE(p.ListaErrores()->IsShowing());
    // Printing the shown list does not need the field to let go of the focus.
    f->salir = false; // even when the field keeps the focus
    ejecutar(C::Action1);
    EXPECT_EQ(f->validaciones, 1);
    EXPECT_EQ(shell_->impresos, QStringList({ruta(QStringLiteral("errores.html"))}));
}

// On a machine where nothing prints the error page or opens it (no
// printer, no web browser), "Imprimir Errors" shows the list in the PDF
// viewer, as the prints show their PDFs, so that the user prints it from
// there; with no viewer either, the user learns where the list was saved.
TEST_F(PrincipalTest, PrintErrorsWithNoPrinterNorBrowserShowsTheListInTheViewer)
{
    TFPrincipal &p = crear();
    p.show();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    f->alValidar = [f] {
        f->ListaErrores()->AnadirError(f->NombreSolicitud(), QStringLiteral("El camp \"DNI\" no pot estar buit."),
                                       nullptr);
    };
    ejecutar(C::Validar);
    ASSERT_TRUE(p.ListaErrores()->IsShowing());
    // The shell can neither print nor open the error page.
    shell_->respuestaImprimir = false;
    shell_->respuestaAbrir = false;
    QToolBar *barra = p.findChild<QToolBar *>(QStringLiteral("MImprimir"));
    ASSERT_NE(barra, nullptr);
    QWidget *boton = barra->widgetForAction(accion(C::Action1));
    ASSERT_NE(boton, nullptr);
    const QString pdf = ruta(QStringLiteral("errores.pdf"));

    QDir().mkpath(ruta(QStringLiteral("visor")));
    // A fake PDF viewer registered in the fixture's registry. It notes each file it opens in
    // visor/abiertos.
    AnadirClavesVisorPDF(*registro_, ayuda_impresion::VisorFalso(ruta(QStringLiteral("visor"))), QString());
    guion_->limpiar();
    QTest::mouseClick(boton, Qt::LeftButton);
    // The list goes to errores.pdf, which the viewer opens. No box is shown, and the PDF holds the
    // error's text.
    EXPECT_EQ(ayuda_impresion::LineasEsperadas(ruta(QStringLiteral("visor/abiertos")), 1), QStringList{pdf});
    EXPECT_EQ(guion_->textos(), QStringList());
    EXPECT_TRUE(ayuda_impresion::TextoPDF(pdf).contains(QStringLiteral("no pot estar buit.")));

    // A registry without the viewer: the fixture's goes.
    registro_ = nullptr;
    // Installing a fresh registry drops the fixture's RegistroMapa, so its raw pointer was
    // cleared. TearDown still puts back the registry kept at SetUp.
    RegistroVista::instalar(std::make_unique<RegistroMapa>());
    QTest::mouseClick(boton, Qt::LeftButton);
    // With no viewer either, one information box gives the saved file's path.
    EXPECT_EQ(guion_->textos(),
              QStringList{QStringLiteral("Aquest ordinador no té cap impressora ni cap programa per mostrar la llista "
                                         "d'errors. La llista s'ha desat al fitxer:\n")
                          + pdf});
    EXPECT_EQ(guion_->mensajes().value(0).tipo, TipoMensaje::Informacion);
    // Neither print validated again; the only validation is the one before.
    EXPECT_EQ(f->validaciones, 1);
}

// With the list hidden, the command validates first. No errors means the success box and nothing
// printed.
TEST_F(PrincipalTest, PrintErrorsWithTheListHidden)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    ejecutar(C::Action1);
    EXPECT_EQ(f->validaciones, 1);
    EXPECT_EQ(guion_->textos(), QStringList({kValidadaOk}));
    EXPECT_TRUE(shell_->impresos.isEmpty());

    // When the field keeps the focus, the command stops before validating and adds no box.
    f->salir = false;
    ejecutar(C::Action1);
    EXPECT_EQ(f->validaciones, 1);
    EXPECT_EQ(guion_->mensajes().size(), 1);
}

// The first answer is No, so the form's edit button is not pressed. The question's text is read
// from that first round.
TEST_F(PrincipalTest, EditAsksAndOnYesPressesTheFormsEditButton)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    guion_->responder(BotonNo);
    ejecutar(C::Editar);
    EXPECT_EQ(f->clicsEditar, 0);
    guion_->responder(BotonSi);
    ejecutar(C::Editar);
    EXPECT_EQ(f->clicsEditar, 1);
    EXPECT_TRUE(guion_->textos()[0].startsWith(QStringLiteral("Modificar les dades implica que perdrà el codi")));
}

TEST_F(PrincipalTest, TheCodeCommandOnAnApplicationWithACodeOffersToPrint)
{
    crear();
    FormularioPrueba *f = abrir(QStringLiteral("A"));
    // A text in the first code field is enough for the command to count the application as one
    // that already has its code.
    f->findChild<QLineEdit *>(QStringLiteral("codMERIX_S_1"))->setText(QStringLiteral("KOLIBRA 123"));
    guion_->responder(BotonNo);
    ejecutar(C::Enviar);
    EXPECT_EQ(guion_->textos(), QStringList({QStringLiteral("Aquesta sol·licitud ja ha obtingut el codi PALTO amb "
                                                            "anterioritat, desitja imprimir-la ara?")}));
    // Answering No to the print offer ends the command without validating.
    EXPECT_EQ(f->validaciones, 0);
}

// The address comes from the window; the test checks only its scheme and that the scripted shell
// opened it once.
TEST_F(PrincipalTest, TheWebCommandOpensTheAgencysSite)
{
    crear();
    ejecutar(C::Web);
    ASSERT_EQ(shell_->abiertos.size(), 1);
    EXPECT_TRUE(shell_->abiertos[0].startsWith(QStringLiteral("http://")));
}

TEST_F(PrincipalTest, WindowCommandsArrangeTheOpenApplications)
{
    TFPrincipal &p = crear();
    p.show();
    FormularioPrueba *a = abrir(QStringLiteral("A"));
    FormularioPrueba *b = abrir(QStringLiteral("B"));
    QMdiSubWindow *va = p.AreaHijos()->subWindowList()[0];
    QMdiSubWindow *vb = p.AreaHijos()->subWindowList()[1];
    const QRect zona = p.AreaHijos()->viewport()->rect();

    // Vertical tiling splits the viewport's width in two: A at the left half, B from the middle.
    ejecutar(C::WindowTileVertical1);
    EXPECT_EQ(va->geometry(), QRect(0, 0, zona.width() / 2, zona.height()));
    EXPECT_EQ(vb->geometry().left(), zona.width() / 2);
    // Horizontal tiling splits the height: A on top, B below it.
    ejecutar(C::WindowTileHorizontal1);
    EXPECT_EQ(va->geometry(), QRect(0, 0, zona.width(), zona.height() / 2));
    EXPECT_EQ(vb->geometry().top(), zona.height() / 2);
    // The cascade places B lower than A.
    ejecutar(C::WindowCascade1);
    EXPECT_LT(va->geometry().top(), vb->geometry().top());

    // Starting from A, the next window is B and the previous one leads back to A.
    p.AreaHijos()->setActiveSubWindow(va);
    ejecutar(C::SiguienteVentana);
    EXPECT_EQ(p.SolicitudActiva(), b);
    ejecutar(C::AnteriorVentana);
    EXPECT_EQ(p.SolicitudActiva(), a);
}

TEST_F(PrincipalTest, TheErrorListJumpsToTheControlOfAnOpenApplication)
{
    TFPrincipal &p = crear();
    FormularioPrueba *a = abrir(QStringLiteral("A"));
    FormularioPrueba *b = abrir(QStringLiteral("B"));
    p.ListaErrores()->AnadirError(QStringLiteral("A"), QStringLiteral("e"), nullptr);
    // The row for B carries a control found in A, codMERIX_S_1. The jump goes to the form named in
    // the row and passes only the control's name, so B receives it and A nothing.
    p.ListaErrores()->AnadirError(QStringLiteral("B"), QStringLiteral("e"), a->findChild<QLineEdit *>());
    p.ListaErrores()->grid()->setCurrentCell(1, 0);
    p.ListaErrores()->gridDblClick();
    EXPECT_TRUE(a->irA.isEmpty());
    EXPECT_EQ(b->irA, QStringList({QStringLiteral("codMERIX_S_1")}));
}

TEST_F(PrincipalTest, TheErrorListOpensAnApplicationThatIsNotOpen)
{
    TFPrincipal &p = crear();
    FormularioPrueba *nuevo = nullptr;
    // The window makes forms through this factory when the list names an application that is not
    // open.
    p.FabricaFormularios = [&] {
        nuevo = new FormularioPrueba(QString());
        // Loading validates again and rebuilds the list, which the new
        // window already reports into.
        nuevo->alCargar = [f = nuevo] {
            // Loading rebuilds the list. The jump must still reach the control named in the row it
            // started from.
            f->ListaErrores()->LimpiarErrores();
            f->ListaErrores()->AnadirError(QStringLiteral("Z"), QStringLiteral("altre"), nullptr);
        };
        return nuevo;
    };
    auto *control = new QLineEdit;
    control->setObjectName(QStringLiteral("dadescp"));
    // The control has no parent, so the test deletes it at the end itself.
    p.ListaErrores()->AnadirError(QStringLiteral("Tancada"), QStringLiteral("e"), control);
    p.ListaErrores()->grid()->setCurrentCell(0, 0);
    p.ListaErrores()->gridDblClick();
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->NombreSolicitud(), QStringLiteral("Tancada"));
    // The new form gets the application's name, receives the control's name, and becomes the
    // active application.
    EXPECT_EQ(nuevo->irA, QStringList({QStringLiteral("dadescp")}));
    EXPECT_EQ(p.SolicitudActiva(), nuevo);
    delete control;
}
