// The main window's code command on a whole application, end to end: the
// confirmation, both requests against the fake agency server (which checks
// what it receives), the form's code, barcode and lock on acceptance, the
// undo on failure and the failure dialog's printing without a code on the
// fake Java tools.
//
// The command is on no bar or menu and has no shortcut: the test triggers
// the main window's own action "Enviar", as a menu item would.
#include "AjustesServidorFalso.h"
#include "AyudaPruebas.h"
#include "AgenciaFalsa.h"
#include "AyudaImpresion.h"
#include "PruebaRed.h"
#include "SolicitudGuardada.h"
#include "ServidorFalso.h"
#include "SolicitudCompleta.h"

#include "app/TFPrincipal.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "export/GenerarXMLDades.h"
#include "form/TPBEditEx.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFErrores.h"

#include "CarpetaTemporal.h"
#include "Modales.h"
#include "TextoLegible.h"

#include <QAction>
#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace platform;
using inventario::Campo;

namespace {

const QString kNombre = QStringLiteral("Sol·licitud Aigües");
const QString kCodigo = QStringLiteral("20190709000123");
const QString kEnviada = QStringLiteral("Sol·licitud enviada amb èxit, ara pot imprimir la sol·licitud.");
const QString kCodigoObtenido = QStringLiteral("Codi obtingut amb èxit, ara pot imprimir la sol·licitud.");
const QString kHashroin = QStringLiteral(
    "Error al comprovar les dades amb el servidor, hi ha hagut una fallada quan s'estaven enviant les dades, per "
    "favor, torni a internar-lo més tard.");

QString canonico(const QByteArray &xml)
{
    QDomDocument d;
    if (!d.setContent(xml))
        return QStringLiteral("(not XML)");
    return d.toString(-1);
}

std::function<void(QWidget *)> clic(const char *boton)
{
    return [boton](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(boton)), Qt::LeftButton); };
}

// "Acceptar" of the confirmation, clicked on its bar.
void aceptarConfirmacion(QWidget *w)
{
    auto *accion = w->findChild<QAction *>(QStringLiteral("Aceptar"));
    for (QToolBar *barra : w->findChildren<QToolBar *>())
        if (QWidget *boton = barra->widgetForAction(accion))
            QTest::mouseClick(boton, Qt::LeftButton);
}

} // namespace

// The program folder with settings pointing at the fake server, a fake Java
// runtime and PDF viewer, scripted boxes, the main window, and the
// fixture's application saved and open in it.
class EnvioPrincipalTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        if (!ayuda_impresion::PlantillasConstruidas(raiz()))
            GTEST_SKIP() << "the templates were not built";
        entorno_.emplace();
        mensajes_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(mensajes_));
        impresion_.emplace(raiz());

        ApuntarAlServidorFalso(servidor_.puerto());

        // The application as the user left it: filled in, its report
        // attached, saved.
        escribirTodo(ruta(QStringLiteral("Sol·licituds/%1/memoria.pdf").arg(kNombre)), "%PDF-1.4 memoria\n");
        GuardarSolicitudDatos(kNombre, SolicitudValidable());

        principal_ = std::make_unique<TFPrincipal>();
        principal_->resize(1280, 900);
        {
            // The manager that the first activation opens is closed.
            VigilanteModales modales(VigilanteModales::Modo::Cerrar, 20);
            principal_->show();
            QEvent activar(QEvent::WindowActivate);
            QApplication::sendEvent(principal_.get(), &activar);
            QTest::qWait(100);
        }
        form_ = new TFVELDCoop;
        form_->CargarSolicitud(kNombre);
        principal_->AbrirSolicitud(form_);
        QApplication::processEvents();
        mensajes_->limpiar();
    }
    void TearDown() override
    {
        if (mensajes_) {
            principal_.reset();
            QApplication::processEvents();
            impresion_.reset();
            ServicioMensajes::instalar(std::move(mensajesAnterior_));
            entorno_.reset();
        }
        CarpetaProgramaTemporal::TearDown();
    }

    // The server checks step 1 against the form's tax id and step 2 against
    // the code it gave and the application's export document.
    void comprobarPeticiones()
    {
        servidor_.comprobar("/obtener", [](const PeticionRecibida &p) {
            return agencia::ComprobarObtener(p, SolicitudValidable().Texto(Campo::solnif).rightJustified(9, u'0').toLatin1());
        });
        // The export document of the values typed in (the code does not
        // enter it).
        const QString dades = canonico(GenerarXMLDades(SolicitudValidable(), kCodigo));
        servidor_.comprobar("/procesar", [dades](const PeticionRecibida &p) {
            return agencia::ComprobarEnviarImpreso(
                p, kCodigo, [&dades](const agencia::Paquete &paquete, const agencia::Anexo &xml) -> QByteArray {
                    if (canonico(xml.datos) != dades)
                        return "xmlmerix.xml is not the application's export document";
                    if (!paquete.anexo("memoria.pdf"))
                        return "the report is not attached";
                    return {};
                });
        });
    }
    void enviar() { principal_->Accion(TFPrincipal::Comando::Enviar)->trigger(); }

    TXMLCabeceraType cabeceraGuardada() const
    {
        QDomDocument d = AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNombre));
        return Getsolicitud(d).cabecera();
    }
    // The stored fields and grids as text.
    QString datosGuardados() const
    {
        QDomDocument d = AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNombre));
        QString texto;
        QTextStream flujo(&texto);
        Getsolicitud(d).datos().elemento().save(flujo, -1);
        return texto;
    }
    QStringList etiquetasCodigo() const
    {
        QStringList textos;
        for (int i = 1; i <= 11; ++i)
            textos.append(form_->findChild<TPBEditEx *>(QStringLiteral("codMERIX_S_%1").arg(i))->text());
        textos.removeDuplicates();
        return textos;
    }
    bool bloqueado() const { return !form_->Edicion(Campo::solnif)->isEnabled(); }
    bool conCodigoBarras() const
    {
        const QLabel *imagen = form_->IcodMERIX_S_1();
        return imagen->isVisible() && !imagen->pixmap().isNull();
    }

    ServidorFalso servidor_;
    std::unique_ptr<TFPrincipal> principal_;
    TFVELDCoop *form_ = nullptr;
    ServicioMensajesGuion *mensajes_ = nullptr;
    std::optional<ayuda_impresion::ImpresionFalsa> impresion_;

private:
    std::optional<EntornoRed> entorno_;
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
};

TEST_F(EnvioPrincipalTest, AnAcceptedSubmissionShowsTheCodeWithItsBarcodeAndLocks)
{
    comprobarPeticiones();
    servidor_.responder("/obtener", {RespuestaGuion::texto(("OK\r\n" + kCodigo).toLatin1())});
    servidor_.responder("/procesar", {RespuestaGuion::texto("DECATEGORIA")});
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FConfirmacion"), aceptarConfirmacion);

    enviar();

    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(servidor_.fallos(), QList<QByteArray>());
    EXPECT_EQ(servidor_.intentos("/obtener"), 1);
    EXPECT_EQ(servidor_.intentos("/procesar"), 1);
    EXPECT_EQ(mensajes_->textos(), QStringList({kEnviada}));
    EXPECT_EQ(form_->Estado(), QStringLiteral("Presentada"));
    EXPECT_EQ(etiquetasCodigo(), QStringList({QStringLiteral("KOLIBRA ") + kCodigo}));
    EXPECT_TRUE(conCodigoBarras());
    EXPECT_TRUE(bloqueado());
    EXPECT_TRUE(principal_->Accion(TFPrincipal::Comando::Editar)->isEnabled());
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), kCodigo);
    EXPECT_EQ(cabeceraGuardada().estado(), QStringLiteral("Presentada"));
    // The wait window is gone and the main window usable again.
    EXPECT_EQ(form_->BarraEspera(), nullptr);
    EXPECT_TRUE(principal_->isEnabled());

    // Reopened, the application is still presented.
    TFVELDCoop otra;
    otra.CargarSolicitud(kNombre);
    EXPECT_EQ(otra.Estado(), QStringLiteral("Presentada"));

    // The command again only offers to print.
    mensajes_->responder(BotonNo);
    enviar();
    EXPECT_EQ(mensajes_->textos().last(), QStringLiteral("Aquesta sol·licitud ja ha obtingut el codi PALTO amb "
                                                         "anterioritat, desitja imprimir-la ara?"));
    EXPECT_EQ(servidor_.intentos("/obtener"), 1);
}

TEST_F(EnvioPrincipalTest, ARefusedSubmissionUndoesTheCodeAndPrintsWithoutOne)
{
    comprobarPeticiones();
    servidor_.responder("/obtener", {RespuestaGuion::texto(("OK\r\n" + kCodigo).toLatin1())});
    servidor_.responder("/procesar", {RespuestaGuion::texto("HASHROIN")});

    // What the failure dialog shows, and the state it finds.
    QString textoDialogo;
    QString codigoAlFallar;
    QString estadoGuardadoAlFallar;
    QStringList etiquetasAlFallar;
    bool bloqueadoAlFallar = true;
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FConfirmacion"), aceptarConfirmacion)
        .luego(QStringLiteral("FPresentar"),
               [&](QWidget *w) {
                   textoDialogo = w->findChild<QTextBrowser *>(QStringLiteral("ayuda"))->toPlainText();
                   codigoAlFallar = form_->CodigoMERIX() + "|"
                                    + cabeceraGuardada().codigoMERIX();
                   estadoGuardadoAlFallar = cabeceraGuardada().estado();
                   etiquetasAlFallar = etiquetasCodigo();
                   bloqueadoAlFallar = bloqueado();
                   clic("BitBtn1")(w);
               })
        .luego(QStringLiteral("Fsensecodi"), clic("Btaceptar"));

    enviar();

    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(servidor_.fallos(), QList<QByteArray>());
    // The undo: no code in the form or the file, nothing locked.
    EXPECT_TRUE(textoDialogo.contains(kHashroin));
    EXPECT_EQ(codigoAlFallar, QStringLiteral("|"));
    EXPECT_EQ(estadoGuardadoAlFallar, QString());
    EXPECT_EQ(etiquetasAlFallar, QStringList({QString()}));
    EXPECT_FALSE(bloqueadoAlFallar);

    // Printed without a code: a local reference, locked, the annex made.
    const QString referencia = form_->CodigoMERIX();
    EXPECT_TRUE(esReferenciaLocal(referencia)) << referencia.toStdString();
    EXPECT_NE(referencia, kCodigo);
    EXPECT_EQ(form_->Estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), referencia);
    EXPECT_EQ(cabeceraGuardada().estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(etiquetasCodigo(), QStringList({QStringLiteral("KOLIBRA ") + referencia}));
    EXPECT_FALSE(conCodigoBarras());
    EXPECT_TRUE(bloqueado());
    EXPECT_EQ(mensajes_->textos(), QStringList({kCodigoObtenido}));
    const QString anexo = ruta(QStringLiteral("PDF/%1.pdf").arg(kNombre));
    EXPECT_TRUE(QFileInfo::exists(anexo));
    EXPECT_EQ(ayuda_impresion::LineasEsperadas(ruta(QStringLiteral("visor/abiertos")), 1), QStringList({anexo}));
    EXPECT_EQ(impresion_->Java().Ejecuciones().size(), 3);
    EXPECT_EQ(form_->BarraEspera(), nullptr);
    EXPECT_TRUE(principal_->isEnabled());
}

TEST_F(EnvioPrincipalTest, ARefusedCodeLeavesTheApplicationAsItWas)
{
    comprobarPeticiones();
    servidor_.responder("/obtener", {RespuestaGuion::conEstado(500, "OK\r\n1")});
    const QString antes = datosGuardados();
    QString textoDialogo;
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FConfirmacion"), aceptarConfirmacion).luego(QStringLiteral("FPresentar"), [&](QWidget *w) {
        textoDialogo = w->findChild<QTextBrowser *>(QStringLiteral("ayuda"))->toPlainText();
        clic("BitBtn2")(w);
    });

    enviar();

    EXPECT_TRUE(guion.terminado());
    EXPECT_TRUE(textoDialogo.contains(QStringLiteral("Error intern al servidor (500)")));
    EXPECT_EQ(servidor_.intentos("/procesar"), 0);
    EXPECT_EQ(form_->Estado(), QString());
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), QString());
    EXPECT_EQ(cabeceraGuardada().estado(), QString());
    EXPECT_FALSE(bloqueado());
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(datosGuardados(), antes);
}

// A long reply to the data, in lines ended by LF alone: the failure dialog
// shows its first lines cut with an ellipsis, and its advice after them.
TEST_F(EnvioPrincipalTest, ALongReplyInLfLinesIsCutInTheFailureDialog)
{
    servidor_.responder("/obtener", {RespuestaGuion::texto(("OK\r\n" + kCodigo).toLatin1())});
    QByteArray respuesta;
    for (int i = 1; i <= 200; ++i)
        respuesta += "linia " + QByteArray::number(i) + "\n";
    servidor_.responder("/procesar", {RespuestaGuion::texto(respuesta)});
    QString texto;
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FConfirmacion"), aceptarConfirmacion).luego(QStringLiteral("FPresentar"), [&](QWidget *w) {
        texto = w->findChild<QTextBrowser *>(QStringLiteral("ayuda"))->toPlainText();
        clic("BitBtn2")(w);
    });

    enviar();

    EXPECT_TRUE(guion.terminado());
    EXPECT_TRUE(texto.contains(QStringLiteral("Error: linia 1\nlinia 2\nlinia 3\nlinia 4\nlinia 5…\n")))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("linia 6")));
    EXPECT_TRUE(texto.trimmed().endsWith(QStringLiteral("premi \"Imprimir sol·licitud sense codi\".")));
}

TEST_F(EnvioPrincipalTest, CancellingTheConfirmationSendsNothing)
{
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FConfirmacion"), [](QWidget *w) { QTest::keyClick(w->findChild<QTextBrowser *>(QStringLiteral("ayuda")), Qt::Key_Escape); });
    const QByteArray antes = leerTodo(AlmacenSolicitudes::RutaFichero(kNombre));

    enviar();

    EXPECT_TRUE(guion.terminado());
    EXPECT_EQ(servidor_.peticiones().size(), 0);
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(leerTodo(AlmacenSolicitudes::RutaFichero(kNombre)), antes);
}
