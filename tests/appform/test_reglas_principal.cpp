// The application form's validation as the main window runs it: the
// validate command docks the list, the annex command stops at errors, and a
// row leads back to its field.

#include "app/TFPrincipal.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"
#include "platform/RegistroVista.h"
#include "platform/ServicioMensajes.h"
#include "platform/ServicioShell.h"
#include "ui/TFErrores.h"

#include "CarpetaTemporal.h"
#include "Modales.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;
using namespace inventario;

namespace {

class ConPrincipal : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        mensajes_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion));
        registro_ = RegistroVista::instalar(std::make_unique<RegistroMapa>());
        shell_ = ServicioShell::instalar(std::make_unique<ServicioShellGuion>());
        principal = std::make_unique<TFPrincipal>();
        principal->resize(1000, 700);
        {
            // The first activation opens the manager of stored applications.
            VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
            QEvent activar(QEvent::WindowActivate);
            QApplication::sendEvent(principal.get(), &activar);
            QTest::qWait(100);
        }
        guion->limpiar();
        principal->show();
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(QStringLiteral("prova")), NuevaSolicitud());
        form = CrearFormulario();
        form->CargarSolicitud(QStringLiteral("prova"));
        principal->AbrirSolicitud(form);
    }
    void TearDown() override
    {
        principal.reset();
        QApplication::processEvents();
        ServicioMensajes::instalar(std::move(mensajes_));
        RegistroVista::instalar(std::move(registro_));
        ServicioShell::instalar(std::move(shell_));
        CarpetaProgramaTemporal::TearDown();
    }

    void ejecutar(const char *accion) { principal->Accion(QString::fromLatin1(accion))->trigger(); }

    ServicioMensajesGuion *guion = new ServicioMensajesGuion;
    std::unique_ptr<TFPrincipal> principal;
    TFVELDCoop *form = nullptr;

private:
    std::unique_ptr<ServicioMensajes> mensajes_;
    std::unique_ptr<RegistroVista> registro_;
    std::unique_ptr<ServicioShell> shell_;
};

} // namespace

TEST_F(ConPrincipal, ValidarAcoblaLaLlistaLAnnexSAturaIUnaFilaPortaAlCamp)
{
    ejecutar("Validar");
    TFErrores *lista = ListaErrores();
    EXPECT_TRUE(guion->mensajes().isEmpty());
    EXPECT_TRUE(lista->IsShowing());
    EXPECT_EQ(lista->Panel(), principal->DockPanel3());
    EXPECT_EQ(lista->Celda(0),
              QStringLiteral("[Error] El camp \"DNI del sol·licitant\" no pot estar buit.-Sol·licitud: prova"));
    const int filas = lista->Filas();
    EXPECT_GT(filas, 40);

    // The annex goes no further than the list: no notice, no reference.
    {
        VigilanteModales modales(VigilanteModales::Modo::Aceptar, 20);
        ejecutar("Imprimir");
        QTest::qWait(60);
        EXPECT_TRUE(modales.titulos.isEmpty());
    }
    EXPECT_TRUE(form->Estado.isEmpty());
    EXPECT_EQ(lista->Filas(), filas);

    // A row of the second page brings that page forward with the field.
    int fila = 0;
    while (fila < filas && lista->CeldaControl(fila) != QLatin1String("dadestel"))
        ++fila;
    ASSERT_LT(fila, filas);
    lista->grid()->setCurrentCell(fila, 0);
    lista->gridDblClick();
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget *>(form->Edicion(Campo::dadestel)));
    EXPECT_TRUE(form->AdvPageControl1()->currentWidget()->isAncestorOf(form->Edicion(Campo::dadestel)));
}
