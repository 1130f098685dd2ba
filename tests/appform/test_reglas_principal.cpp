// The application form as the main window holds it: the validate command
// docks the list, the annex command stops at errors, and a row leads back to
// its field; after a modal window opened from a field, what the user types
// goes into that field, also once the focus has crossed pages.

#include "FixturePrincipal.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"
#include "ui/TFErrores.h"

#include "ServicioConVentana.h"

#include "form/ControlCampo.h"
#include "form/SeguimientoFoco.h"
#include "form/TMemoEx.h"
#include "form/UMenErr.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using namespace platform;
using namespace inventario;

namespace {

// The main window with the empty application "prova" open in it.
class ConPrincipal : public PrincipalPrueba {
protected:
    void SetUp() override
    {
        PrincipalPrueba::SetUp();
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(QStringLiteral("prova")), NuevaSolicitud());
        form = CrearFormulario();
        form->CargarSolicitud(QStringLiteral("prova"));
        principal->AbrirSolicitud(form);
    }

    void ejecutar(TFPrincipal::Comando comando) { principal->Accion(comando)->trigger(); }

    // A click on a page's tab, or on a field (a memo in its text).
    static void clicarPestana(QTabWidget *paginas, int pagina)
    {
        QTabBar *barra = paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pagina).center());
    }
    static void clicar(QWidget *control)
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
            control = memo->viewport();
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Keys go where the focus is, as the keyboard's do.
    static void teclear(const QString &texto)
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClicks(foco, texto);
    }

    TFVELDCoop *form = nullptr;
};

} // namespace

TEST_F(ConPrincipal, ValidarAcoblaLaLlistaLAnnexSAturaIUnaFilaPortaAlCamp)
{
    ejecutar(TFPrincipal::Comando::Validar);
    TFErrores *lista = principal->ListaErrores();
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
        ejecutar(TFPrincipal::Comando::Imprimir);
        QTest::qWait(60);
        EXPECT_TRUE(modales.titulos.isEmpty());
    }
    EXPECT_TRUE(form->Estado().isEmpty());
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

// A field filled by a chooser takes its required-field error at the
// chooser's button, and the row's jump brings the focus to that button.
TEST_F(ConPrincipal, UnaFilaDUnCampDeSelectorPortaAlBotoDelSelector)
{
    ejecutar(TFPrincipal::Comando::Validar);
    TFErrores *lista = principal->ListaErrores();
    int fila = 0;
    while (fila < lista->Filas() && lista->CeldaControl(fila) != QLatin1String("BitBtncnae"))
        ++fila;
    ASSERT_LT(fila, lista->Filas());
    lista->grid()->setCurrentCell(fila, 0);
    lista->gridDblClick();
    QWidget *boton = form->Edicion(Campo::dadescnae)->CompoFoco();
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(form->focusWidget(), boton);
    EXPECT_TRUE(form->AdvPageControl1()->currentWidget()->isAncestorOf(boton));
}

// The windows the main window makes report into its list and move its
// Editar: a stored report that is missing docks the list as the application
// opens; a code enables Editar, which unlocks the application.
TEST_F(ConPrincipal, LaFinestraInformaLaLlistaDeLaPrincipalIEditarSegueixElCodi)
{
    QDomDocument doc = NuevaSolicitud();
    const TXMLSolicitudType solicitud = Getsolicitud(doc);
    solicitud.cabecera().setEstado(QStringLiteral("PresentadaM"));
    solicitud.cabecera().setCodigoMERIX(QStringLiteral("555"));
    const TXMLCampoType ruta = solicitud.datos().campos().Add();
    ruta.setNombre(QStringLiteral("ruta"));
    ruta.setValor(QStringLiteral("perdut.pdf"));
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(QStringLiteral("bloc")), doc);

    TFSolicitud *bloc = principal->NuevoFormulario();
    ASSERT_NE(bloc, nullptr);
    bloc->CargarSolicitud(QStringLiteral("bloc"));
    principal->AbrirSolicitud(bloc);
    TFErrores *lista = principal->ListaErrores();
    EXPECT_TRUE(lista->IsShowing());
    EXPECT_EQ(lista->Panel(), principal->DockPanel3());
    EXPECT_EQ(lista->Celda(0), QStringLiteral("[Error] El arxiu perdut.pdf no es troba al directori de treball."
                                              "-Sol·licitud: bloc"));

    QAction *editar = principal->Accion(TFPrincipal::Comando::Editar);
    EXPECT_TRUE(editar->isEnabled());
    principal->AreaHijos()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(form->parentWidget()));
    EXPECT_FALSE(editar->isEnabled());
    principal->AreaHijos()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(bloc->parentWidget()));
    EXPECT_TRUE(editar->isEnabled());

    guion->responder(BotonSi);
    ejecutar(TFPrincipal::Comando::Editar);
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos()[0].startsWith(QStringLiteral("Modificar les dades implica")));
    EXPECT_TRUE(bloc->Estado().isEmpty());
    EXPECT_TRUE(bloc->CodigoMostrado().isEmpty());
    EXPECT_FALSE(editar->isEnabled());
}

// The row of a stored report that is missing leads nowhere: its field is on
// the report page, whose tab stays hidden, and a double click neither opens
// that page nor puts the focus there.
TEST_F(ConPrincipal, LaFilaDUnInformeQueFaltaNoObreLaPaginaAmagada)
{
    QDomDocument doc = NuevaSolicitud();
    const TXMLCampoType ruta = Getsolicitud(doc).datos().campos().Add();
    ruta.setNombre(QStringLiteral("ruta"));
    ruta.setValor(QStringLiteral("perdut.pdf"));
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(QStringLiteral("bloc")), doc);
    EscritorioSimulado escritorio(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));

    auto *bloc = qobject_cast<TFVELDCoop *>(principal->NuevoFormulario());
    ASSERT_NE(bloc, nullptr);
    bloc->CargarSolicitud(QStringLiteral("bloc"));
    principal->AbrirSolicitud(bloc);
    TFErrores *lista = principal->ListaErrores();
    ASSERT_TRUE(lista->IsShowing());
    ASSERT_EQ(lista->CeldaControl(0), QStringLiteral("ruta"));
    QTabWidget *paginas = bloc->AdvPageControl1();
    QWidget *informe = bloc->Contenedor(Pagina::pagina7);
    ASSERT_FALSE(bloc->PaginaVisible(Pagina::pagina7));
    const int antes = paginas->currentIndex();

    QTableWidget *grid = lista->grid();
    const QRect fila = grid->visualItemRect(grid->item(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, fila.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, fila.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(paginas->currentIndex(), antes);
    EXPECT_TRUE(paginas->isTabVisible(paginas->currentIndex()));
    EXPECT_FALSE(informe->isVisible());
    EXPECT_FALSE(informe->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(bloc->Boton(inventario::Boton::bt_ruta)->isVisible());
}

TEST_F(ConPrincipal, DespresDeLAjudaDUnCampElTextEntraAlCampEncaraQueElFocusHagiCanviatDePagina)
{
    struct Caso {
        Campo campo;
        QString texto;
    };
    const QList<Caso> casos = {
        {Campo::dadesdirecc, QStringLiteral("Carrer de la Prova, 12")},
        {Campo::dadescorreo, QStringLiteral("info@empresa.cat")},
        {Campo::dadesfac, QStringLiteral("250000")},
        {Campo::dadgmem, QStringLiteral("Un resum breu")},
    };
    VigilanteModales modales(VigilanteModales::Modo::Aceptar);
    EscritorioSimulado escritorio(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    form->Edicion(Campo::solemp)->setText(QStringLiteral("FUSTERIA"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(qnombre(c.campo).toStdString());
        // A field of the first page, left with Tab.
        clicarPestana(form->AdvPageControl1(), 0);
        clicar(form->Edicion(Campo::solemp));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Another page: choosing it enters none of its fields.
        clicarPestana(form->AdvPageControl1(), 1);
        QCoreApplication::processEvents();
        const qsizetype ayudas = modales.titulos.size();
        // The empty field shows its help; once it is accepted the window
        // is active again and the keys go where the focus is.
        QWidget *control = form->Control(c.campo);
        clicar(control);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return modales.titulos.size() > ayudas && principal->isActiveWindow() && QApplication::focusWidget();
        }));
        teclear(c.texto);
        QCoreApplication::processEvents();
        EXPECT_EQ(modales.titulos.size(), ayudas + 1);
        EXPECT_EQ(TextoControl(control), c.texto);
        EXPECT_EQ(SeguimientoFoco::FocoDe(SeguimientoFoco::FormularioDe(control)), control);
        EXPECT_EQ(form->AdvPageControl1()->currentIndex(), 1);
    }
}

TEST_F(ConPrincipal, UnaCaixaDeLaComprovacioDeSortidaTornaElFocusAlCampIALaSevaPagina)
{
    // Each box opens as a window and takes the focus.
    auto *cajas = new ServicioConVentana;
    std::unique_ptr<ServicioMensajes> guionAnterior = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(cajas));
    struct Restaurar {
        std::unique_ptr<ServicioMensajes> &anterior;
        ~Restaurar() { ServicioMensajes::instalar(std::move(anterior)); }
    } restaurar{guionAnterior};
    EscritorioSimulado escritorio(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));

    // Left with Tab, or with a click on the tab of another page.
    const QList<std::function<void()>> salidas = {
        [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); },
        [this] { clicarPestana(form->AdvPageControl1(), 0); },
    };
    TPBEditEx *telefono = form->Edicion(Campo::dadestel);
    for (int i = 0; i < salidas.size(); ++i) {
        SCOPED_TRACE(i);
        cajas->limpiar();
        clicarPestana(form->AdvPageControl1(), 1);
        clicar(telefono);
        teclear(QStringLiteral("123"));
        salidas[i]();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !cajas->mensajes().isEmpty() && principal->isActiveWindow(); }));
        // Back in the field, in the colour of a field with the keyboard.
        EXPECT_EQ(telefono->Color(), telefono->ColorEdit());
        teclear(QStringLiteral("931234567"));
        EXPECT_EQ(cajas->textos(), QStringList{DevuelveMensaje(QStringLiteral("2003"))});
        EXPECT_EQ(telefono->text(), QStringLiteral("931234567"));
        EXPECT_EQ(form->AdvPageControl1()->currentIndex(), 1);
        telefono->clear();
    }
}

// An opened application has the keyboard in its first field that takes
// typing, in the focus colour: what the user types goes there, and Tab goes
// on to the next field.
TEST_F(ConPrincipal, LaSolLicitudObertaTeElTeclatAlPrimerCampQueSEscriu)
{
    VigilanteModales ajudes(VigilanteModales::Modo::Aceptar);
    EscritorioSimulado escritorio(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    TPBEditEx *dni = form->Edicion(Campo::soldni);
    EXPECT_EQ(QApplication::focusWidget(), dni);
    QCoreApplication::processEvents();
    EXPECT_EQ(dni->Color(), dni->ColorEdit());
    teclear(QStringLiteral("12345678Z"));
    EXPECT_EQ(dni->text(), QStringLiteral("12345678Z"));
    EXPECT_TRUE(form->Edicion(Campo::solnombre)->text().isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::focusWidget(); }));
    EXPECT_EQ(QApplication::focusWidget(), form->Control(Campo::solemp));
}

// The docked error list is reached with F8, shown in the window menu; in the
// list, Enter on a row goes to its field as a double click does.
TEST_F(ConPrincipal, F8PortaALaLlistaDErrorsIIntroAlCampDeLaFila)
{
    EscritorioSimulado escritorio(principal.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
    QAction *accion = principal->Accion(TFPrincipal::Comando::IrAErrores);
    EXPECT_FALSE(accion->isEnabled());
    bool enMenu = false;
    for (QAction *menu : principal->menuBar()->actions())
        if (menu->text() == QStringLiteral("F&inestra"))
            enMenu = menu->menu()->actions().contains(accion);
    EXPECT_TRUE(enMenu);
    EXPECT_EQ(accion->shortcut(), QKeySequence(Qt::Key_F8));

    ejecutar(TFPrincipal::Comando::Validar);
    TFErrores *lista = principal->ListaErrores();
    ASSERT_TRUE(lista->IsShowing());
    ASSERT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F8);
    ASSERT_EQ(QApplication::focusWidget(), lista->grid());
    EXPECT_EQ(lista->grid()->currentRow(), 0);
    int fila = 0;
    while (fila < lista->Filas() && lista->CeldaControl(fila) != QLatin1String("dadestel")) {
        QTest::keyClick(lista->grid(), Qt::Key_Down);
        ++fila;
    }
    ASSERT_LT(fila, lista->Filas());
    EXPECT_EQ(lista->grid()->currentRow(), fila);
    QTest::keyClick(lista->grid(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(form->Edicion(Campo::dadestel)));
    EXPECT_TRUE(form->AdvPageControl1()->currentWidget()->isAncestorOf(form->Edicion(Campo::dadestel)));
}
