// Opening a stored application from the manager, as the user does: the
// row, Enter, and the form as it shows.

#include "FixtureGestor.h"

#include "SolicitudesAlLimite.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"

#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using inventario::Pagina;

namespace {

using AperturaPrincipal = GestorPrincipal;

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
