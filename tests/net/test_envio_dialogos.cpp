// The dialogs around the submission, driven as a user would: the
// confirmation before the code request, the failure dialog with its help and
// its printing without a code, and the notice before that print.
#include "SolicitudDoble.h"

#include "data/AlmacenSolicitudes.h"
#include "netui/TFConfirmacion.h"
#include "netui/TFPresentar.h"
#include "netui/TFsensecodi.h"
#include "platformui/ServicioMensajes.h"

#include "CarpetaTemporal.h"
#include "TextoLegible.h"
#include "Modales.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

using namespace platform;

namespace {

// The name holds a middle dot and accented letters, so the stored file's path is not plain ASCII.
const QString kNombre = QStringLiteral("Sol·licitud Diàleg");
// The notice expected after a code is assigned, used when printing without a server code.
const QString kCodigoObtenido = QStringLiteral("Codi obtingut amb èxit, ara pot imprimir la sol·licitud.");

QToolButton *botonDe(QAction *accion, QWidget *ventana)
{
    // Each toolbar is searched for the button it created for the action. The result is nullptr
    // when no toolbar shows the action.
    for (QToolBar *barra : ventana->findChildren<QToolBar *>())
        if (auto *boton = qobject_cast<QToolButton *>(barra->widgetForAction(accion)))
            return boton;
    return nullptr;
}

// The paragraphs of a view, in order.
QStringList parrafos(const QTextBrowser *vista)
{
    // Blank paragraphs come out as empty strings, so expected lists spell out each one.
    return vista->document()->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

TEST(TFConfirmacion, TextsAndEveryWayOut)
{
    struct Caso {
        const char *nombre;
        std::function<void(TFConfirmacion &)> salir;
        bool aceptado;
    };
    // Enter and the Acceptar button accept. Escape, the Cancel·lar button and closing the frame
    // all count as not accepted.
    const QList<Caso> casos{
        {"Enter in the text", [](TFConfirmacion &c) { QTest::keyClick(c.ayuda(), Qt::Key_Return); }, true},
        {"the Acceptar button",
         [](TFConfirmacion &c) { QTest::mouseClick(botonDe(c.Aceptar(), &c), Qt::LeftButton); }, true},
        {"Escape in the text", [](TFConfirmacion &c) { QTest::keyClick(c.ayuda(), Qt::Key_Escape); }, false},
        {"the Cancel·lar button",
         [](TFConfirmacion &c) { QTest::mouseClick(botonDe(c.Cancelar(), &c), Qt::LeftButton); }, false},
        {"the frame's close button", [](TFConfirmacion &c) { c.close(); }, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TFConfirmacion confirmacion;
        // The script waits for the modal window named "FConfirmacion" to appear and then runs the
        // case's way out. exec() returns only once that action has closed the dialog.
        GuionPorNombre guion;
        guion.luego(QStringLiteral("FConfirmacion"), [&](QWidget *) { caso.salir(confirmacion); });
        confirmacion.exec();
        // terminado() shows the scripted step really ran, so a dialog closed some other way would
        // fail here.
        EXPECT_TRUE(guion.terminado());
        EXPECT_EQ(confirmacion.Aceptado(), caso.aceptado);
    }

    TFConfirmacion confirmacion;
    EXPECT_EQ(confirmacion.windowTitle(), QStringLiteral("Confirmació d'obtenció del codi PALTO."));
    EXPECT_EQ(confirmacion.Aceptar()->text(), QStringLiteral("Acceptar"));
    EXPECT_EQ(confirmacion.Cancelar()->text(), QStringLiteral("Cancel·lar"));
    EXPECT_EQ(parrafos(confirmacion.ayuda()),
              QStringList({"", "Cal que s'asseguri de que les informacions i dades emplenades són correctes.", "",
                           "Si desitja connectar-se i obtenir l'identificador premi \"Acceptar\". En el cas que en "
                           "aquest moment no desitgi obtenir el codi, premi \"Cancel·lar\". ",
                           "",
                           "Una vegada que hagi obtingut el codi PALTO el formulari quedarà bloquejat. Si desitja fer "
                           "alguna modificació, caldrà prémer el botó \"Editar\" i s'esborrarà el codi assignat. Un cop "
                           "fets els canvis oportuns premi el botó \"Obtenir codi PALTO\""}));
    // Only the first block's alignment is checked, and it is an empty paragraph. The justification
    // is therefore set on the whole text, not on the filled paragraphs alone.
    EXPECT_EQ(confirmacion.ayuda()->document()->firstBlock().blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_EQ(confirmacion.size(), QSize(452, 283));
}

// An application file and its open double, scripted boxes.
class PresentarTest : public CarpetaProgramaTemporal {
protected:
    // The application is saved with its hash already calculated, and then its double is opened on
    // that file. A scripted message service replaces the current one and records every message
    // shown.
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        QDomDocument documento = NuevaSolicitud();
        CalcularHashSolicitud(Getsolicitud(documento));
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNombre), documento);
        solicitud_ = std::make_unique<SolicitudDoble>(kNombre);
        // The fixture keeps a plain pointer for reading the recorded messages, while ownership
        // passes to instalar.
        mensajes_ = new ServicioMensajesGuion;
        anterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(mensajes_));
    }
    void TearDown() override
    {
        // The earlier message service goes back before the double is dropped, so nothing later
        // reports through the scripted one.
        ServicioMensajes::instalar(std::move(anterior_));
        solicitud_.reset();
        CarpetaProgramaTemporal::TearDown();
    }
    TXMLCabeceraType cabeceraGuardada() const
    {
        // The store is read again each time, so the result shows what was saved, not what the
        // double holds in memory.
        QDomDocument d = AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNombre));
        return Getsolicitud(d).cabecera();
    }
    static std::function<void(QWidget *)> clic(const char *boton)
    {
        // The button is found by object name inside the window the script hands over.
        return [boton](QWidget *w) { QTest::mouseClick(w->findChild<QPushButton *>(QLatin1String(boton)), Qt::LeftButton); };
    }

    std::unique_ptr<SolicitudDoble> solicitud_;
    ServicioMensajesGuion *mensajes_ = nullptr;

private:
    std::unique_ptr<ServicioMensajes> anterior_;
};

TEST_F(PresentarTest, TheServersReplyIsShownAsPlainText)
{
    // The reply carries HTML tags, an entity, a link and an image source, and a CRLF. The expected
    // paragraphs show all of it as literal text, split into two paragraphs at the line break.
    const QString respuesta = QStringLiteral(
        "Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: <b>Caigut</b>\r\n"
        "<a href=\"http://atacant.example/\">Premi aquí</a> &amp; <img src=\"file:///etc/passwd\">");
    TFPresentar presentar(*solicitud_, respuesta);
    presentar.show();

    // The expected title ends with a space.
    EXPECT_EQ(presentar.windowTitle(), QStringLiteral("Avís: Error a l'obtenir el codi "));
    EXPECT_EQ(parrafos(presentar.ayuda()),
              QStringList({"Ha passat el següent error a l'hora d'obtenir el codi:", "",
                           "Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: <b>Caigut</b>",
                           "<a href=\"http://atacant.example/\">Premi aquí</a> &amp; <img src=\"file:///etc/passwd\">",
                           "",
                           "Si vostè es connecta a internet mitjançant un servidor Proxy cal que torni al formulari, "
                           "marqui la casella \"Conf.internet\" i indiqui els valors de connexió.",
                           "", "Si vostè decideix intentar-ho més tard, cal que premi el botó \"Tornar al formulari\".",
                           "",
                           "Si de totes maneres vostè desitja imprimir la sol·licitud, premi \"Imprimir sol·licitud "
                           "sense codi\"."}));
    // No link, no picture, no bold text came from the reply.
    const QString html = presentar.ayuda()->toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("<a ")));
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
    // The third block, begin().next().next(), is the reply's first line. It is set in bold Arial
    // by the dialog, not by the reply's "<b>".
    const QTextCharFormat estilo = presentar.ayuda()->document()->begin().next().next().charFormat();
    EXPECT_EQ(estilo.fontWeight(), QFont::Bold);
    EXPECT_EQ(estilo.fontFamilies().toStringList(), QStringList({"Arial"}));
}

TEST_F(PresentarTest, AnEmptyTextShowsAConnectionErrorAndIsKept)
{
    // An empty reply is shown as "Error de connexió" in the third paragraph and kept in Mensaje().
    // After hide and show it is still there, so showing the dialog again does not rebuild the text
    // from an empty reply.
    TFPresentar presentar(*solicitud_, QString());
    presentar.show();
    EXPECT_EQ(parrafos(presentar.ayuda()).value(2), QStringLiteral("Error de connexió"));
    EXPECT_EQ(presentar.Mensaje(), QStringLiteral("Error de connexió"));
    presentar.hide();
    presentar.show();
    EXPECT_EQ(parrafos(presentar.ayuda()).value(2), QStringLiteral("Error de connexió"));
}

TEST_F(PresentarTest, BackToTheFormAndCancellingTheNoticeChangeNothing)
{
    const QByteArray antes = leerTodo(AlmacenSolicitudes::RutaFichero(kNombre));
    // BitBtn2 goes back to the form. BitBtn1 opens the notice, which BtCancelar then cancels.
    for (const bool avisoCancelado : {false, true}) {
        SCOPED_TRACE(avisoCancelado ? "notice cancelled" : "back to the form");
        TFPresentar presentar(*solicitud_, QString());
        GuionPorNombre guion;
        if (avisoCancelado)
            guion.luego(QStringLiteral("FPresentar"), clic("BitBtn1")).luego(QStringLiteral("Fsensecodi"), clic("BtCancelar"));
        else
            guion.luego(QStringLiteral("FPresentar"), clic("BitBtn2"));
        presentar.exec();
        EXPECT_TRUE(guion.terminado());
        EXPECT_FALSE(presentar.isVisible());
    }
    // Neither way of leaving calls the double, sets a state or shows a message. The stored file
    // stays byte for byte as it was read before the loop.
    EXPECT_EQ(solicitud_->llamadas, QStringList());
    EXPECT_EQ(solicitud_->datos.Estado(), QString());
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(leerTodo(AlmacenSolicitudes::RutaFichero(kNombre)), antes);
}

TEST_F(PresentarTest, PrintingWithoutACodeGivesALocalReference)
{
    TFsensecodi aviso;
    EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Informació"));
    EXPECT_EQ(aviso.mensaje()->toPlainText().split(QLatin1Char('\n')), TFsensecodi::Lineas());
    EXPECT_TRUE(aviso.mensaje()->isReadOnly());

    // The notice created above is handed to the dialog, so the script's click on Btaceptar reaches
    // this same notice.
    TFPresentar presentar(*solicitud_, QString(), &aviso);
    GuionPorNombre guion;
    guion.luego(QStringLiteral("FPresentar"), clic("BitBtn1")).luego(QStringLiteral("Fsensecodi"), clic("Btaceptar"));
    presentar.exec();
    EXPECT_TRUE(guion.terminado());

    // The reference is whatever the double recorded when it was shown, so the test does not fix
    // its format.
    const QString referencia = solicitud_->referencia;
    // Order matters. The code is shown before the save, and the form is locked before printing.
    EXPECT_EQ(solicitud_->llamadas, QStringList({QStringLiteral("MostrarCodigo ") + referencia,
                                                 QStringLiteral("GuardarSolicitud"),
                                                 QStringLiteral("BloquearFormulario"),
                                                 QStringLiteral("ImprimirSolicitud")}));
    EXPECT_EQ(mensajes_->textos(), QStringList({kCodigoObtenido}));
    EXPECT_EQ(solicitud_->datos.Estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(solicitud_->datos.Codigo(), referencia);
    EXPECT_EQ(cabeceraGuardada().codigoMERIX(), referencia);
    EXPECT_EQ(cabeceraGuardada().estado(), QStringLiteral("PresentadaM"));
    // The stored hash equals the double's, so the save came after the code and the "PresentadaM"
    // state were set.
    EXPECT_EQ(solicitud_->datos.Hash(), cabeceraGuardada().hash());
    EXPECT_FALSE(presentar.isVisible());
}

TEST_F(PresentarTest, AFailedSaveShowsItsReasonUndoesTheCodeAndKeepsTheDialogOpen)
{
    // The double's save fails with this text, so the dialog must report it and take back the code
    // it has just shown.
    solicitud_->fallarGuardado = QStringLiteral("No s'ha pogut desar la sol·licitud.");
    TFPresentar presentar(*solicitud_, QString());
    GuionPorNombre guion;
    // Only the notice is scripted. The dialog is shown without exec and BitBtn1 is clicked
    // directly, so the notice runs modally from inside that click.
    guion.luego(QStringLiteral("Fsensecodi"), clic("Btaceptar"));
    presentar.show();
    QTest::mouseClick(presentar.BitBtn1(), Qt::LeftButton);
    EXPECT_TRUE(guion.terminado());

    // After the failure the dialog stays open, so the user can choose again. Code and state are
    // emptied after BorrarCodigo.
    EXPECT_TRUE(presentar.isVisible());
    ASSERT_EQ(mensajes_->mensajes().size(), 1);
    EXPECT_EQ(mensajes_->mensajes()[0].tipo, TipoMensaje::Error);
    EXPECT_EQ(mensajes_->mensajes()[0].texto, solicitud_->fallarGuardado);
    EXPECT_EQ(solicitud_->llamadas,
              QStringList({QStringLiteral("MostrarCodigo ") + solicitud_->referencia, QStringLiteral("GuardarSolicitud"),
                           QStringLiteral("BorrarCodigo")}));
    EXPECT_EQ(solicitud_->datos.Estado(), QString());
    EXPECT_EQ(solicitud_->datos.Codigo(), QString());
}

TEST_F(PresentarTest, HelpOpensItsDocumentWhenThereIsOne)
{
    // With the help file present comes first, because the second pass deletes it from the program
    // folder.
    for (const bool conAyuda : {true, false}) {
        SCOPED_TRACE(conAyuda ? "with the help document" : "without it");
        if (!conAyuda) {
            ASSERT_TRUE(QFile::remove(ruta(QStringLiteral("Ajuda/ajuda_sensecodi.html"))));
        }
        TFPresentar presentar(*solicitud_, QString());
        QString titulo;
        QSize tamano;
        GuionPorNombre guion;
        // BitBtn3 opens a window named FAyuda00, which the script measures and closes. Without the
        // help file no such window appears, and the title stays empty.
        guion.luego(QStringLiteral("FPresentar"), clic("BitBtn3")).luego(QStringLiteral("FAyuda00"), [&](QWidget *w) {
            titulo = w->windowTitle();
            tamano = w->size();
            w->close();
        });
        // Neither pass closes the dialog by itself, so a delayed reject ends exec() in both.
        QTimer::singleShot(300, &presentar, &QDialog::reject);
        presentar.exec();
        EXPECT_EQ(titulo, conAyuda ? QStringLiteral("Ajuda") : QString());
        if (conAyuda) {
            EXPECT_EQ(tamano, QSize(450, 450));
        }
    }
}
