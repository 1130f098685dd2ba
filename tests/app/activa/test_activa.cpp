// Three applications open in the main window: every command that disables
// the main window or shows a modal window leaves the application it ran on
// active, in front and with the keyboard where the user left it; the annex
// command that follows locks that application and no other. No operation on
// the windows leaves or enters a field.
#include "AjustesServidorFalso.h"
#include "AyudaImpresion.h"
#include "PruebaRed.h"
#include "ServidorFalso.h"
#include "SolicitudCompleta.h"
#include "SolicitudGuardada.h"

#include "app/TFPrincipal.h"
#include "appform/TFVELDCoop.h"
#include "form/TComboBoxExt.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFErrores.h"

#include "CarpetaTemporal.h"
#include "DocumentosPrueba.h"
#include "Modales.h"
#include "GuionModales.h"
#include "ServicioConVentana.h"
#include "Teclado.h"
#include "TextoLegible.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <optional>

using namespace platform;
using inventario::Campo;

namespace {

using C = TFPrincipal::Comando;

// A command as the user gives it: the button of its tool bar, or for a
// command on no bar its action, as its menu entry runs it.
void ordenar(TFPrincipal *principal, C comando)
{
    QAction *accion = principal->Accion(comando);
    for (QToolBar *barra : principal->findChildren<QToolBar *>())
        if (QWidget *boton = barra->widgetForAction(accion); boton && barra->isVisible()) {
            QTest::mouseClick(boton, Qt::LeftButton);
            return;
        }
    accion->trigger();
}

// A click on a button of a window's title bar, or while it is maximised on
// its buttons at the end of the menu bar, where Qt draws them.
void clicEnTitulo(QMdiSubWindow *ventana, QStyle::SubControl boton)
{
    QStyle *estilo = ventana->style();
    if (QWidget *icono = ventana->maximizedSystemMenuIconWidget(); icono && boton == QStyle::SC_TitleBarSysMenu) {
        QTest::mouseClick(icono, Qt::LeftButton, {}, icono->rect().center());
        return;
    }
    if (QWidget *botones = ventana->maximizedButtonsWidget()) {
        QStyleOptionComplex opcion;
        opcion.initFrom(botones);
        opcion.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        const QStyle::SubControl enBarra = boton == QStyle::SC_TitleBarMinButton ? QStyle::SC_MdiMinButton
                                         : boton == QStyle::SC_TitleBarNormalButton ? QStyle::SC_MdiNormalButton
                                                                                     : QStyle::SC_MdiCloseButton;
        const QPoint punto = estilo->subControlRect(QStyle::CC_MdiControls, &opcion, enBarra, botones).center();
        QTest::mouseMove(botones, punto);
        QTest::mouseClick(botones, Qt::LeftButton, {}, punto);
        return;
    }
    // The title bar as the window lays it out.
    QStyleOptionTitleBar opcion;
    opcion.initFrom(ventana);
    opcion.subControls = QStyle::SC_All;
    opcion.titleBarFlags = ventana->windowFlags();
    opcion.titleBarState = ventana->windowState();
    const int borde = estilo->styleHint(QStyle::SH_TitleBar_NoBorder, &opcion, ventana) ? 0 : 4;
    opcion.rect = QRect(borde, borde, ventana->width() - 2 * borde,
                        estilo->pixelMetric(QStyle::PM_TitleBarHeight, &opcion, ventana));
    const QPoint punto = estilo->subControlRect(QStyle::CC_TitleBar, &opcion, boton, ventana).center();
    // The window learns the button under the pointer from its moves (over
    // the title it takes them for a drag), and a move to where the pointer
    // already is tells it nothing: two moves within the button.
    QTest::mouseMove(ventana, punto + QPoint(1, 1));
    QTest::mouseMove(ventana, punto);
    QTest::mouseClick(ventana, Qt::LeftButton, {}, punto);
}

// The entry of a window's own menu, opened with a click on its icon, chosen
// with a click or with its underlined letter.
void menuDeVentana(QMdiSubWindow *ventana, const char *entrada, bool conTeclas)
{
    clicEnTitulo(ventana, QStyle::SC_TitleBarSysMenu);
    QMenu *menu = ventana->systemMenu();
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000)) << entrada;
    const QString texto = QMdiSubWindow::tr(entrada);
    QAction *accion = nullptr;
    for (QAction *a : menu->actions())
        if (a->text() == texto)
            accion = a;
    ASSERT_NE(accion, nullptr) << entrada;
    if (conTeclas)
        QTest::keyClicks(menu, texto.mid(texto.indexOf(u'&') + 1, 1).toLower());
    else
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(accion).center());
    EXPECT_FALSE(menu->isVisible()) << entrada;
}

// Where a form's pages stand: each page control's page and each sheet's
// scroll bars.
QList<int> vistaDe(QWidget *form)
{
    QList<int> vista;
    for (const QTabWidget *paginas : form->findChildren<QTabWidget *>())
        vista.append(paginas->currentIndex());
    for (const QScrollArea *hoja : form->findChildren<QScrollArea *>())
        vista << hoja->horizontalScrollBar()->value() << hoja->verticalScrollBar()->value();
    return vista;
}

} // namespace

// A program folder with the fake Java tools and PDF viewer, settings pointing
// at the fake agency server, a checker that takes a while, boxes that open
// as windows, and the main window with three whole applications opened in
// it from the manager: A, B and C.
class TresSolicitudes : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        if (!ayuda_impresion::PlantillasConstruidas(raiz()))
            GTEST_SKIP() << "the templates were not built";
        entorno_.emplace();
        cajas_ = new ServicioConVentana;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(cajas_));
        impresion_.emplace(raiz());
        ApuntarAlServidorFalso(servidor_.puerto());
        // A checker that takes a while.
        escribirTodo(ruta(QStringLiteral("CheckConfig")), "#!/bin/sh\nsleep 0.2\n");
        QFile::setPermissions(ruta(QStringLiteral("CheckConfig")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        principal_ = std::make_unique<TFPrincipal>();
        principal_->resize(1280, 900);
        activarAceptandoModales(principal_.get());
        principal_->show();
        escritorio_.emplace(principal_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(principal_.get()));
        const QStringList nombres{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        for (const QString &nombre : nombres) {
            // Its report attached, as the user left it.
            escribirTodo(ruta(QStringLiteral("Sol·licituds/%1/memoria.pdf").arg(nombre)), "%PDF-1.4 memoria\n");
            GuardarSolicitudDatos(nombre, SolicitudValidable());
        }
        for (int i = 0; i < nombres.size(); ++i) {
            obrir(static_cast<int>(nombres.size()) - 1 - i, false);
            forms_.append(qobject_cast<TFVELDCoop *>(principal_->SolicitudActiva()));
            ASSERT_NE(forms_.last(), nullptr);
            ASSERT_EQ(forms_.last()->NombreSolicitud(), nombres[i]);
        }
        QApplication::processEvents();
        cajas_->limpiar();
    }
    void TearDown() override
    {
        if (cajas_) {
            escritorio_.reset();
            principal_.reset();
            QApplication::processEvents();
            impresion_.reset();
            ServicioMensajes::instalar(std::move(mensajesAnterior_));
            entorno_.reset();
        }
        CarpetaProgramaTemporal::TearDown();
    }

    // The user brings an application forward with Ctrl+F6 (the windows
    // are maximised: one shows at a time) and clicks into its field.
    void irA(TFVELDCoop *form, Campo campo)
    {
        for (int i = 0; i < forms_.size() && principal_->AreaHijos()->currentSubWindow() != ventanaDe(form); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ControlModifier);
        ASSERT_EQ(principal_->AreaHijos()->currentSubWindow(), ventanaDe(form));
        QTest::mouseClick(form->Control(campo), Qt::LeftButton, {}, QPoint(4, 4));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), form->Control(campo));
    }

    // Runs the events until no modal window is open and the main window is
    // active and usable.
    void reposar()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return !QApplication::activeModalWidget() && principal_->isEnabled() && principal_->isActiveWindow();
        }, 10000));
        QTest::qWait(30);
    }

    // In the manager, the row `pujades` above the last one, opened with Enter;
    // one that `falla` says a box and leaves the manager open, which Escape
    // then closes.
    void obrir(int pujades, bool falla)
    {
        GuionModales modales;
        modales.siguiente<QDialog>([pujades, falla](QDialog *panel) {
            QTimer::singleShot(0, panel, [panel, pujades, falla] {
                EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
                for (int i = 0; i < pujades; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                if (!falla)
                    return;
                EXPECT_TRUE(panel->isVisible());
                panel->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            });
        });
        if (falla)
            modales.siguiente<QDialog>([](QDialog *) {});
        ordenar(principal_.get(), C::Panel);
        reposar();
    }

    QMdiSubWindow *ventanaDe(TFVELDCoop *form) const { return qobject_cast<QMdiSubWindow *>(form->parentWidget()); }

    // The user starts typing a tax id in the second application: "1234",
    // the cursor one back. No box has been shown since.
    TPBEditEx *empezarDni()
    {
        irA(forms_[1], Campo::soldni);
        TPBEditEx *dni = forms_[1]->Edicion(Campo::soldni);
        QTest::keyClick(dni, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dni, QStringLiteral("1234"));
        QTest::keyClick(dni, Qt::Key_Left);
        cajas_->limpiar();
        return dni;
    }

    // The tax id has the keyboard, as it was left, and was never left: its
    // check would have said that it is incomplete.
    void comprobarDni(const TPBEditEx *dni) const
    {
        EXPECT_EQ(QApplication::focusWidget(), dni);
        EXPECT_EQ(dni->text(), QStringLiteral("1234"));
        EXPECT_EQ(dni->cursorPosition(), 3);
        EXPECT_FALSE(dni->hasSelectedText());
        EXPECT_EQ(cajas_->textos(), QStringList());
    }

    ServidorFalso servidor_;
    std::unique_ptr<TFPrincipal> principal_;
    QList<TFVELDCoop *> forms_;
    ServicioConVentana *cajas_ = nullptr;
    std::optional<ayuda_impresion::ImpresionFalsa> impresion_;

private:
    std::optional<EntornoRed> entorno_;
    std::optional<EscritorioSimulado> escritorio_;
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
};

// Each command on the second application, as the user gives it, with the
// windows it opens worked with keys and clicks; the next one starts from the
// first application, the user going back to the second and into a field.
TEST_F(TresSolicitudes, CadaOrdreDeixaActivaLaSolLicitudOnSHaDonat)
{
    servidor_.responder("/obtener", {RespuestaGuion::conEstado(500, "OK\r\n1")});
    // A key pressed in a window once it has the keyboard.
    const auto tecla = [](Qt::Key k) {
        return [k](QDialog *w) {
            QTimer::singleShot(0, w, [w, k] {
                EXPECT_TRUE(QTest::qWaitForWindowActive(w));
                QTest::keyClick(QApplication::focusWidget(), k);
            });
        };
    };
    const auto escape = tecla(Qt::Key_Escape);
    // A box of the service closes by itself.
    const auto caja = [](GuionModales &g) { g.siguiente<QDialog>([](QDialog *) {}); };
    struct Caso {
        const char *nombre;
        C comando;
        std::function<void(GuionModales &)> ventanas;
        // The command moves the focus off the field, to the pages, so that its
        // exit check runs (the validation does it too).
        bool sacaDelCampo;
    };
    const QList<Caso> casos = {
        {"Generar esborrany", C::Borrador, {}, false},
        {"Validar document", C::Validar, caja, true},
        {"Imprimir Errors", C::Action1, caja, true},
        {"Comprovar Configuració", C::CheckConfig, {}, false},
        {"Configuració", C::ConfigCentral, [&](GuionModales &g) { g.siguiente<QDialog>(escape); }, false},
        {"Panell de control", C::Panel, [&](GuionModales &g) { g.siguiente<QDialog>(escape); }, false},
        {"Nova", C::Nueva, [&](GuionModales &g) { g.siguiente<QDialog>(escape); }, false},
        // The folder dialog over the manager, each closed with Escape.
        {"Exportar", C::Panel,
         [&](GuionModales &g) {
             g.siguiente<QDialog>([](QDialog *panel) {
                 QTimer::singleShot(0, panel, [panel] {
                     EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                     for (int i = 0; i < 12 && nombreFoco() != QLatin1String("&Exportar"); ++i)
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
                     panel->activateWindow();
                     EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                 });
             });
             g.siguiente<QDialog>(escape);
         },
         false},
        {"Quant a", C::Acercade, [&](GuionModales &g) { g.siguiente<QDialog>(escape); }, false},
        {"Obtenir Codi", C::Enviar,
         [&](GuionModales &g) {
             g.siguiente<QDialog>(tecla(Qt::Key_Return));
             // The connection window closes by itself.
             g.siguiente<QDialog>([](QDialog *) {});
             g.siguiente<QDialog>([](QDialog *w) {
                 QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
             });
         },
         true},
    };
    TFVELDCoop *b = forms_[1];
    QWidget *campo = b->Control(Campo::solemp);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        irA(forms_[0], Campo::solemp);
        irA(b, Campo::solemp);
        {
            GuionModales modales;
            if (c.ventanas)
                c.ventanas(modales);
            ordenar(principal_.get(), c.comando);
            reposar();
        }
        EXPECT_EQ(principal_->AreaHijos()->currentSubWindow(), ventanaDe(b));
        EXPECT_EQ(principal_->AreaHijos()->subWindowList(QMdiArea::StackingOrder).last(), ventanaDe(b));
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(b->isAncestorOf(foco)) << (foco ? foco->objectName().toStdString() : "no focus");
        if (!c.sacaDelCampo) {
            EXPECT_EQ(foco, campo);
        }
    }

    // Straight after a draft, the annex locks the second one, and only
    // that one.
    irA(forms_[2], Campo::solemp);
    irA(b, Campo::solemp);
    ordenar(principal_.get(), C::Borrador);
    reposar();
    {
        GuionModales modales;
        modales.siguiente<QDialog>(tecla(Qt::Key_Return));
        ordenar(principal_.get(), C::Imprimir);
        reposar();
    }
    EXPECT_EQ(principal_->AreaHijos()->currentSubWindow(), ventanaDe(b));
    EXPECT_TRUE(b->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(b->Estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(forms_[0]->Estado(), QString());
    EXPECT_EQ(forms_[2]->Estado(), QString());
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("PDF/B.pdf"))));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("PDF/A.pdf"))));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("PDF/C.pdf"))));
    // The draft of the first command was the second application's.
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("PDF/Esborrany_B.pdf"))));
}

// The user leaves an application in the middle of typing a tax id, with
// each of the keys that go to another one, and comes back with the same key:
// the keyboard is in the field with its text and cursor as left, nothing
// selected, and no field was left or entered on the way, in any of the three.
TEST_F(TresSolicitudes, TornarAUnaSolLicitudDeixaElTeclatOnEsVaDeixar)
{
    struct Tecla {
        const char *nombre;
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
    };
    const Tecla teclas[] = {
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
        {"Ctrl+Maj+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
        {"Ctrl+F6", Qt::Key_F6, Qt::ControlModifier},
        {"Ctrl+Maj+F6", Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier},
    };
    QMdiSubWindow *b = ventanaDe(forms_[1]);
    QMdiArea *area = principal_->AreaHijos();
    for (const Tecla &t : teclas) {
        SCOPED_TRACE(t.nombre);
        TPBEditEx *dni = empezarDni();
        QList<QWidget *> focos;
        for (TFVELDCoop *f : std::as_const(forms_))
            focos.append(f->focusWidget());

        for (int vez = 0; vez < forms_.size(); ++vez) {
            QTest::keyClick(QApplication::focusWidget(), t.tecla, t.modificadores);
            QTest::qWait(20);
            if (vez == 0) {
                ASSERT_NE(area->currentSubWindow(), b);
            } else if (area->currentSubWindow() == b) {
                break;
            }
        }

        ASSERT_EQ(area->currentSubWindow(), b);
        comprobarDni(dni);
        for (int i = 0; i < forms_.size(); ++i)
            EXPECT_EQ(forms_[i]->focusWidget(), focos[i]) << forms_[i]->NombreSolicitud().toStdString();
    }
}

// The commands that lay the windows out restore the active one from
// maximised (here maximised first, with a double click on its title bar):
// the keyboard stays where the user is typing, and the field is not left.
TEST_F(TresSolicitudes, TrencadaIMosaicDeixenElTeclatOnEra)
{
    QMdiSubWindow *b = ventanaDe(forms_[1]);
    for (const C comando : {C::WindowCascade1, C::WindowTileHorizontal1, C::WindowTileVertical1}) {
        SCOPED_TRACE(principal_->Accion(comando)->iconText().toStdString());
        if (!b->isMaximized()) {
            const QPoint titulo(b->width() / 2, 8);
            QTest::mouseMove(b, titulo);
            QTest::mouseDClick(b, Qt::LeftButton, {}, titulo);
        }
        ASSERT_TRUE(b->isMaximized());
        TPBEditEx *dni = empezarDni();

        ordenar(principal_.get(), comando);
        reposar();

        EXPECT_FALSE(b->isMaximized());
        comprobarDni(dni);
    }
}

// No window operation leaves or enters a field: the user is in an empty
// project title, whose entry opens its help, or half-way through a tax id
// ("1234", the cursor one back), in the second application with its page
// scrolled down; after each operation, as the user gives it, the keyboard is
// in that field with its text and cursor, nothing selected, no message and
// no help said, the pages where they were, and the window maximised again
// unless the operation lays the windows out. Closing an application the
// user opened brings back the one they were on.
TEST_F(TresSolicitudes, CapOperacioDeFinestraNoSurtNiEntraAlCamp)
{
    escribirTodo(ruta(QStringLiteral("Sol·licituds/D/memoria.pdf")), "%PDF-1.4 memoria\n");
    GuardarSolicitudDatos(QStringLiteral("D"), SolicitudValidable());
    TFVELDCoop *b = forms_[1];
    QMdiSubWindow *ventana = ventanaDe(b);
    QMdiArea *area = principal_->AreaHijos();
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QTest::qWait(20);
    };
    const auto escape = [](QDialog *w) {
        QTimer::singleShot(0, w, [w] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    };
    const auto minimizada = [ventana] { EXPECT_TRUE(ventana->isMinimized()); };
    struct Operacion {
        const char *nombre;
        std::function<void()> fer;
        // The windows it opens, and what the message boxes among them say.
        std::function<void(GuionModales &)> ventanas = {};
        QStringList cajas = {};
        bool maximizada = true;
    };
    const QList<Operacion> operaciones = {
        {"botons de minimitzar i de restaurar",
         [&] {
             clicEnTitulo(ventana, QStyle::SC_TitleBarMinButton);
             minimizada();
             clicEnTitulo(ventana, QStyle::SC_TitleBarNormalButton);
         }},
        {"menú de la finestra",
         [&] {
             menuDeVentana(ventana, "Mi&nimize", false);
             minimizada();
             menuDeVentana(ventana, "&Restore", false);
         }},
        {"menú de la finestra amb les tecles",
         [&] {
             menuDeVentana(ventana, "Mi&nimize", true);
             minimizada();
             menuDeVentana(ventana, "&Restore", true);
         }},
        {"restaurar i maximitzar",
         [&] {
             clicEnTitulo(ventana, QStyle::SC_TitleBarNormalButton);
             EXPECT_FALSE(ventana->isMaximized());
             clicEnTitulo(ventana, QStyle::SC_TitleBarMaxButton);
         }},
        {"Ctrl+F6 i Ctrl+Maj+F6",
         [&] {
             tecla(Qt::Key_F6, Qt::ControlModifier);
             EXPECT_NE(area->currentSubWindow(), ventana);
             tecla(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"Ctrl+Tab i Ctrl+Maj+Tab",
         [&] {
             tecla(Qt::Key_Tab, Qt::ControlModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
             EXPECT_NE(area->currentSubWindow(), ventana);
             tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
             QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
         }},
        {"Trencada", [&] { ordenar(principal_.get(), C::WindowCascade1); }, {}, {}, false},
        {"Mosaic horitzontal", [&] { ordenar(principal_.get(), C::WindowTileHorizontal1); }, {}, {}, false},
        {"Mosaic vertical", [&] { ordenar(principal_.get(), C::WindowTileVertical1); }, {}, {}, false},
        {"Surt, i No a la pregunta",
         [&] {
             cajas_->responder(BotonNo);
             ordenar(principal_.get(), C::Salir);
         },
         [](GuionModales &g) { g.siguiente<QDialog>([](QDialog *) {}); }, {QStringLiteral("Desitja sortir?")}},
        {"el gestor, tancat amb Escape", [&] { ordenar(principal_.get(), C::Panel); },
         [&](GuionModales &g) { g.siguiente<QDialog>(escape); }},
        {"un altre programa pren el teclat i el torna",
         [&] {
             QWidget altre;
             altre.setWindowTitle(QStringLiteral("Un altre programa"));
             altre.show();
             EXPECT_TRUE(activarVentana(&altre));
             altre.hide();
             EXPECT_TRUE(activarVentana(principal_.get()));
         }},
        // From the manager, the last row, with Enter; closed with its keys.
        {"obrir-ne una altra i tancar-la",
         [&] {
             ordenar(principal_.get(), C::Panel);
             reposar();
             ASSERT_EQ(principal_->SolicitudActiva()->NombreSolicitud(), QStringLiteral("D"));
             tecla(Qt::Key_F4, Qt::ControlModifier);
         },
         [&](GuionModales &g) {
             g.siguiente<QDialog>([](QDialog *panel) {
                 QTimer::singleShot(0, panel, [panel] {
                     EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                 });
             });
         }},
    };

    struct Inicio {
        const char *nombre;
        Campo campo;
        QString texto;
        int cursor;
    };
    const Inicio inicios[] = {
        {"títol buit, amb ajuda", Campo::solproject, QString(), 0},
        {"DNI a mig escriure", Campo::soldni, QStringLiteral("1234"), 3},
    };
    for (const Inicio &inicio : inicios) {
        SCOPED_TRACE(inicio.nombre);
        TPBEditEx *campo = b->Edicion(inicio.campo);
        irA(b, inicio.campo);
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, inicio.texto);
        QTest::keyClick(campo, Qt::Key_End);
        for (int i = static_cast<int>(inicio.texto.size()); i > inicio.cursor; --i)
            QTest::keyClick(campo, Qt::Key_Left);
        // The user scrolls the page down with its scroll bar, which leaves
        // the keyboard where it is.
        QScrollBar *barra = b->Contenedor(inventario::Pagina::pagina1)->verticalScrollBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() / 2, barra->height() - 30));
        ASSERT_GT(barra->value(), 0);
        ASSERT_EQ(QApplication::focusWidget(), campo);

        for (const Operacion &o : operaciones) {
            SCOPED_TRACE(o.nombre);
            if (!ventana->isMaximized())
                clicEnTitulo(ventana, QStyle::SC_TitleBarMaxButton);
            ASSERT_TRUE(ventana->isMaximized());
            const QList<int> vista = vistaDe(b);
            cajas_->limpiar();
            {
                GuionModales modales;
                if (o.ventanas)
                    o.ventanas(modales);
                o.fer();
                reposar();
            }
            EXPECT_EQ(area->currentSubWindow(), ventana);
            EXPECT_EQ(ventana->isMaximized(), o.maximizada);
            EXPECT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(campo->text(), inicio.texto);
            EXPECT_EQ(campo->cursorPosition(), inicio.cursor);
            EXPECT_FALSE(campo->hasSelectedText());
            EXPECT_EQ(cajas_->textos(), o.cajas);
            EXPECT_EQ(vistaDe(b), vista);
        }
    }

    // Closing a window brought back the one before it, and the keys still go
    // from window to window in the order the applications were opened.
    const auto recorrido = [&](Qt::KeyboardModifiers teclas) {
        QStringList nombres;
        for (int i = 0; i < forms_.size(); ++i) {
            tecla(Qt::Key_F6, teclas);
            nombres.append(principal_->SolicitudActiva()->NombreSolicitud());
        }
        return nombres;
    };
    EXPECT_EQ(recorrido(Qt::ControlModifier), QStringList({"C", "A", "B"}));
    EXPECT_EQ(recorrido(Qt::ControlModifier | Qt::ShiftModifier), QStringList({"A", "C", "B"}));
}

// An error of a minimised application, double-clicked in the error list,
// restores it, maximised as it was, with the keyboard in the field.
TEST_F(TresSolicitudes, UnErrorDUnaSolLicitudMinimitzadaLaTornaAMostrar)
{
    TFVELDCoop *b = forms_[1];
    QMdiSubWindow *ventana = ventanaDe(b);
    irA(b, Campo::soldni);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ordenar(principal_.get(), C::Validar);
    reposar();
    QTableWidget *errores = principal_->ListaErrores()->grid();
    int fila = 0;
    while (fila < errores->rowCount() && principal_->ListaErrores()->CeldaControl(fila) != QStringLiteral("soldni"))
        ++fila;
    ASSERT_LT(fila, errores->rowCount());

    clicEnTitulo(ventana, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(ventana->isMinimized());
    const QPoint centro = errores->visualItemRect(errores->item(fila, 0)).center();
    QTest::mouseClick(errores->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(errores->viewport(), Qt::LeftButton, {}, centro);
    reposar();

    EXPECT_EQ(principal_->AreaHijos()->currentSubWindow(), ventana);
    EXPECT_TRUE(ventana->isMaximized());
    EXPECT_TRUE(b->Edicion(Campo::soldni)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), b->Edicion(Campo::soldni));
}

// From the manager, with keys, the user opens a stored application that
// cannot be read (a list box holding a text where its number goes): after
// the message the manager is still open, and once it is closed nothing else
// has changed: the same windows, maximised, in the same order, the second
// one active with the keyboard where the user left it. One that can be read
// then opens maximised, in front and active.
TEST_F(TresSolicitudes, UnaSolLicitudQueNoEsPotObrirNoCanviaLaFinestraActiva)
{
    EscribirSolicitudConValor(ruta(QStringLiteral("Sol·licituds/Tipus.mrx")), QStringLiteral("soltip"),
                              QStringLiteral("empresa petita"));
    GuardarSolicitudDatos(QStringLiteral("D"), SolicitudValidable());
    QMdiArea *area = principal_->AreaHijos();
    const auto estado = [area] {
        QStringList lineas;
        for (QMdiSubWindow *w : area->subWindowList(QMdiArea::StackingOrder)) {
            const QRect g = w->geometry();
            lineas.append(QStringLiteral("%1 %2 %3,%4 %5x%6")
                              .arg(w->widget()->windowTitle(), w->isMaximized() ? "maximitzada" : "normal")
                              .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
        }
        return lineas;
    };
    TFVELDCoop *b = forms_[1];
    TPBEditEx *dni = b->Edicion(Campo::soldni);
    irA(b, Campo::soldni);
    QTest::keyClick(dni, Qt::Key_End);
    QTest::keyClick(dni, Qt::Key_Left);
    const QString texto = dni->text();
    const QStringList antes = estado();
    cajas_->limpiar();

    obrir(0, true);
    EXPECT_EQ(cajas_->textos().size(), 1);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(area->currentSubWindow(), ventanaDe(b));
    EXPECT_EQ(QApplication::focusWidget(), dni);
    EXPECT_EQ(dni->text(), texto);
    EXPECT_EQ(dni->cursorPosition(), texto.size() - 1);

    obrir(1, false);
    const QList<QMdiSubWindow *> ventanas = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(ventanas.size(), 4);
    EXPECT_EQ(area->currentSubWindow(), ventanas.last());
    EXPECT_EQ(ventanas.last()->widget()->windowTitle(), QStringLiteral("Sol·licitud: D"));
    EXPECT_TRUE(ventanas.last()->isMaximized());
    EXPECT_TRUE(ventanas.last()->isAncestorOf(QApplication::focusWidget()));
}

// Ctrl+PgDn and Ctrl+PgUp move between the shown pages, from a field, a
// combo box (whose choice stays) or a grid (whose row stays), through the
// budget's two sheets; a field that refuses its value keeps its page.
// Ctrl+Tab stays with the window area and goes to another application.
TEST_F(TresSolicitudes, ControlAvPagIRePagPassenPerLesPaginesMostradesIControlTabCanviaDeSolLicitud)
{
    TFVELDCoop *b = forms_[1];
    QTabWidget *paginas = b->AdvPageControl1();
    QTabWidget *hojas = b->AdvPageControl2();
    const auto pagina = [&] {
        QString texto = paginas->tabText(paginas->currentIndex());
        if (paginas->currentWidget()->isAncestorOf(hojas))
            texto += u'/' + hojas->tabText(hojas->currentIndex());
        return texto;
    };
    const auto pulsar = [](int tecla) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(tecla), Qt::ControlModifier); };
    const QString pressupost = paginas->tabText(paginas->indexOf(hojas->parentWidget()));
    const QString full1 = pressupost + u'/' + hojas->tabText(0);
    const QString full2 = pressupost + u'/' + hojas->tabText(1);

    // From the first page's company name to the last shown page and back.
    irA(b, Campo::solemp);
    QStringList vistas{pagina()};
    for (int i = 0; i < 8; ++i) {
        pulsar(Qt::Key_PageDown);
        vistas.append(pagina());
    }
    vistas.removeDuplicates();
    EXPECT_EQ(vistas, QStringList({paginas->tabText(0), paginas->tabText(1), full1, paginas->tabText(5),
                                   paginas->tabText(6), paginas->tabText(8)}));
    for (int i = 0; i < 8; ++i)
        pulsar(Qt::Key_PageUp);
    EXPECT_EQ(paginas->currentIndex(), 0);

    // A combo box keeps its choice.
    TComboBoxExt *tipo = b->Combo(Campo::soltip);
    const int eleccion = tipo->currentIndex();
    irA(b, Campo::solemp);
    for (int i = 0; i < 20 && QApplication::focusWidget() != tipo; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tipo);
    pulsar(Qt::Key_PageDown);
    EXPECT_EQ(tipo->currentIndex(), eleccion);
    EXPECT_EQ(paginas->currentIndex(), 1);

    // From a grid of the first budget sheet: the second sheet, then the
    // next page; its row stays.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(2).center());
    QTest::mouseClick(hojas->tabBar(), Qt::LeftButton, {}, hojas->tabBar()->tabRect(0).center());
    TStringAlignGrid *personal = b->Rejilla(Campo::dpc);
    QTest::mouseClick(personal->viewport(), Qt::LeftButton, {}, personal->visualItemRect(personal->item(1, 0)).center());
    ASSERT_EQ(QApplication::focusWidget(), personal);
    pulsar(Qt::Key_PageDown);
    EXPECT_EQ(pagina(), full2);
    EXPECT_EQ(personal->currentRow(), 1);
    pulsar(Qt::Key_PageDown);
    EXPECT_EQ(paginas->currentIndex(), 5);
    pulsar(Qt::Key_PageUp);
    EXPECT_EQ(pagina(), full2);

    // A telephone number the field refuses keeps the field and its page.
    QTest::mouseClick(paginas->tabBar(), Qt::LeftButton, {}, paginas->tabBar()->tabRect(1).center());
    TPBEditEx *telefono = b->Edicion(Campo::dadestel);
    QTest::mouseClick(telefono, Qt::LeftButton, {}, QPoint(4, 4));
    telefono->selectAll();
    QTest::keyClicks(telefono, QStringLiteral("123"));
    cajas_->limpiar();
    pulsar(Qt::Key_PageDown);
    reposar();
    EXPECT_EQ(cajas_->textos().size(), 1);
    EXPECT_EQ(paginas->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), telefono);
    QTest::keyClicks(telefono, QStringLiteral("937750000"));

    // Ctrl+Tab: another application, and again back to this one, which is
    // on the page it was left on.
    for (int vez = 0; vez < 2; ++vez) {
        pulsar(Qt::Key_Tab);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
        QTest::qWait(20);
        EXPECT_EQ(principal_->AreaHijos()->currentSubWindow() == ventanaDe(b), vez == 1);
        EXPECT_EQ(paginas->currentIndex(), 1);
    }
}
