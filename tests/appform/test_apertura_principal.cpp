// Opening a stored application from the manager, as the user does: the
// row, Enter, and the form as it shows.

#include "FixtureGestor.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"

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
