// Opening a stored application from the manager, as the user does: the
// row, Enter, and the form as it shows.

#include "FixtureGestor.h"

#include "SolicitudesAlLimite.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using inventario::Pagina;

namespace {

using AperturaPrincipal = GestorPrincipal;

// Notes the application forms shown as windows of their own, and how many
// message boxes were said while one was in sight.
class FormulariosSueltos : public QObject {
public:
    explicit FormulariosSueltos(const platform::ServicioMensajesGuion &mensajes) : mensajes_(mensajes)
    {
        qApp->installEventFilter(this);
    }
    ~FormulariosSueltos() override { qApp->removeEventFilter(this); }

    QStringList vistos;

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *form = qobject_cast<TFSolicitud *>(objeto); form && form->isWindow())
                vistos.append(QStringLiteral("%1, %2 caixes abans").arg(form->windowTitle()).arg(mensajes_.textos().size()));
        return false;
    }

private:
    const platform::ServicioMensajesGuion &mensajes_;
};

} // namespace

// A locked application opens at the top of its first page, as every
// application does: every sheet is at its top when the form shows.
TEST_F(AperturaPrincipal, UnaSolicitudBloquejadaSObreAlCapDeLesSevesPagines)
{
    for (const QString &estado : {QString(), QStringLiteral("Presentada"), QStringLiteral("PresentadaM")}) {
        SCOPED_TRACE(estado.toStdString());
        const QString nombre = estado.isEmpty() ? QStringLiteral("Oberta") : estado;
        QDomDocument doc = NuevaSolicitud();
        Getsolicitud(doc).cabecera().setEstado(estado);
        Getsolicitud(doc).cabecera().setCodigoMERIX(estado.isEmpty() ? QString() : QStringLiteral("507812500010156"));
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), doc);

        auto *form = qobject_cast<TFVELDCoop *>(abrir(nombre));
        ASSERT_NE(form, nullptr);
        QTest::qWait(50);
        for (const inventario::EspecPagina &pagina : inventario::Paginas)
            if (const QScrollArea *hoja = form->Contenedor(pagina.id)) {
                SCOPED_TRACE(hoja->objectName().toStdString());
                EXPECT_EQ(hoja->verticalScrollBar()->value(), 0);
            }
    }
}

// A stored application that a field rule stops during its load (the 31st of
// a February): the form loads out of sight and shows only in the main window,
// after the rule's message; then it is the active application, with the
// keyboard in it and the day emptied, on its first page.
TEST_F(AperturaPrincipal, UnaSolicitudQueUnaReglaAturaEnCarregarNoSurtForaDeLaFinestraPrincipal)
{
    QDomDocument doc = NuevaSolicitud();
    for (const auto &[campo, valor] : {std::pair{"soldiaf", "31"}, std::pair{"solmesf", "02"}}) {
        const TXMLCampoType c = Getsolicitud(doc).datos().campos().Add();
        c.setNombre(QString::fromLatin1(campo));
        c.setValor(QString::fromLatin1(valor));
    }
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(QStringLiteral("Febrer")), doc);

    TFSolicitud *form = nullptr;
    {
        const FormulariosSueltos sueltos(*guion);
        form = abrir(QStringLiteral("Febrer"));
        EXPECT_EQ(sueltos.vistos, QStringList());
    }
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(guion->textos().size(), 1);
    auto *ventana = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->mdiArea(), principal->AreaHijos());
    EXPECT_EQ(principal->AreaHijos()->currentSubWindow(), ventana);
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
    auto *veld = qobject_cast<TFVELDCoop *>(form);
    ASSERT_NE(veld, nullptr);
    EXPECT_EQ(veld->Edicion(inventario::Campo::soldiaf)->text(), QString());
    EXPECT_EQ(veld->AdvPageControl1()->currentIndex(), 0);
}

// An application the load refuses (a value past its bound, more rows than a
// save could write back) is refused from the manager as an unreadable file
// is: the message names it, the value and the reason; the manager stays on
// its row, no application opens and the file stays as it was.
TEST_F(AperturaPrincipal, UnaSolicitudForaDeLesCotesNoSObre)
{
    const QString kNoObrir =
        QStringLiteral("No s'ha pogut obrir el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.\n");
    struct Caso {
        const char *nombre;
        QDomDocument doc;
        QString motivo;
    };
    QDomDocument marcas = NuevaSolicitud();
    const TXMLCampoType empresa = Getsolicitud(marcas).datos().campos().Add();
    empresa.setNombre(QStringLiteral("solemp"));
    empresa.setValor(u'E' + QString(31, QChar(0x0301)));
    const Caso casos[] = {
        {"Marques", marcas,
         QStringLiteral("La sol·licitud \"Marques\" no es pot obrir: el camp \"nom de l'empresa\" (solemp) té 31 marques "
                        "combinants seguides, i n'admet com a màxim 30.")},
        // 2,000 bare rows: a file of 14 KB, that a save would write with
        // every column of every row.
        {"Nues", ConFilas(NuevaSolicitud(), inventario::Campo::mem2_5, {}, 2000),
         QStringLiteral("La sol·licitud \"Nues\" no es pot obrir: desada, tindria 26676 elements")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromLatin1(c.nombre);
        GuardarDocumento(nombre, c.doc);
        const QByteArray antes = leerTodo(AlmacenSolicitudes::RutaFichero(nombre));
        guion->limpiar();
        enElGestor([&](TUPanel *panel) {
            filaDe(panel, nombre);
            tecla(Qt::Key_Return);
            ASSERT_EQ(guion->textos().size(), 1);
            EXPECT_TRUE(guion->textos().first().startsWith(kNoObrir + c.motivo)) << guion->textos().first().toStdString();
            EXPECT_TRUE(panel->isVisible());
            EXPECT_EQ(panel->Seleccionados(), QStringList{nombre});
            tecla(Qt::Key_Escape);
        });
        EXPECT_TRUE(principal->findChild<QMdiArea *>()->subWindowList().isEmpty());
        EXPECT_EQ(leerTodo(AlmacenSolicitudes::RutaFichero(nombre)), antes);
    }
}
