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
#include "form/TPBEditEx.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioMensajes.h"
#include "print/TFAcrobat.h"

#include "CarpetaTemporal.h"
#include "Modales.h"
#include "GuionModales.h"
#include "ServicioConVentana.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <optional>

using namespace platform;
using inventario::Campo;

namespace {

using C = TFPrincipal::Comando;

// A command as the user gives it: the button of its tool bar, or its menu
// entry, or (for the commands on neither) the action itself.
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

class TresSolicitudes : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        for (const char *plantilla : {"KOLIBRA19_formulari_pag1", "KOLIBRA19_formulari_pag2"})
            if (!QFile::exists(ruta(QStringLiteral("Plantillas/%1.bd").arg(QLatin1String(plantilla)))))
                GTEST_SKIP() << "the templates were not built";
        entorno_.emplace();
        cajas_ = new ServicioConVentana;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(cajas_));
        auto *registro = new RegistroMapa;
        java_ = std::make_unique<ayuda_impresion::JavaFalso>(ruta(QStringLiteral("jvm/bin")));
        ayuda_impresion::PonerJavaHome(*registro, ruta(QStringLiteral("jvm")));
        registro->PonerValor(kClaveAppPathsVisor, QStringLiteral("Path"),
                             ayuda_impresion::VisorFalso(ruta(QStringLiteral("visor"))));
        registroAnterior_ = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro));
        presentacionAnterior_ = TFAcrobat::InstalarPresentacion([](TFAcrobat &) { return AvisoAcrobat::Seguir; });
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
            TFAcrobat::InstalarPresentacion(std::move(presentacionAnterior_));
            ServicioMensajes::instalar(std::move(mensajesAnterior_));
            RegistroVista::instalar(std::move(registroAnterior_));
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

    ServidorFalso servidor_;
    std::unique_ptr<TFPrincipal> principal_;
    QList<TFVELDCoop *> forms_;
    ServicioConVentana *cajas_ = nullptr;
    std::unique_ptr<ayuda_impresion::JavaFalso> java_;

private:
    std::optional<EntornoRed> entorno_;
    std::optional<EscritorioSimulado> escritorio_;
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
    TFAcrobat::Presentacion presentacionAnterior_;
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
