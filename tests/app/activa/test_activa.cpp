// Three applications open in the main window: every command that disables
// the main window or shows a modal window leaves the application it ran on
// active, in front and with the keyboard where the user left it; the annex
// command that follows locks that application and no other.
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
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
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

} // namespace

// A program folder with the fake Java tools and PDF viewer, settings pointing
// at the fake agency server, a checker that takes a while, boxes that open
// as windows, and the main window with three whole applications open in it:
// A, B and C.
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
        for (const QString &nombre : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            // Its report attached, as the user left it.
            escribirTodo(ruta(QStringLiteral("Sol·licituds/%1/memoria.pdf").arg(nombre)), "%PDF-1.4 memoria\n");
            GuardarSolicitudDatos(nombre, SolicitudValidable());
            auto *form = new TFVELDCoop;
            form->CargarSolicitud(nombre);
            principal_->AbrirSolicitud(form);
            forms_.append(form);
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
    // In the manager, the row `pujades` above the last one, opened with Enter.
    const auto obrir = [this](int pujades, bool falla) {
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
