// Opening a stored application from the manager, as the user does: the
// row, Enter, and the form as it shows.

#include "FixtureGestor.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using inventario::Campo;
using inventario::Pagina;

namespace {

using AperturaPrincipal = GestorPrincipal;

// What a screen reader takes from a field.
struct Lectura {
    QString nombre, valor, texto;
    bool secreto = false;
    bool operator==(const Lectura &) const = default;
};

void PrintTo(const Lectura &l, std::ostream *os)
{
    *os << "name \"" << l.nombre.toStdString() << "\", value \"" << l.valor.toStdString() << "\", text \""
        << l.texto.toStdString() << "\"" << (l.secreto ? ", secret" : "");
}

Lectura lectura(QWidget *campo)
{
    QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(campo);
    QAccessibleTextInterface *texto = acc ? acc->textInterface() : nullptr;
    if (!texto)
        return {QStringLiteral("(no text interface)"), {}, {}};
    return {acc->text(QAccessible::Name), acc->text(QAccessible::Value), texto->text(0, texto->characterCount()),
            acc->state().passwordEdit != 0};
}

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

// A screen reader reads a locked or computed field as it reads an input: its
// whole text, a value as long as its field admits included, through the
// value, the text interface and the shown text.
TEST_F(AperturaPrincipal, UnLectorDePantallaLlegeixElsCampsBloquejatsICalculats)
{
    // Four times what the keyboard puts in the company's name.
    const QString empresa = QStringLiteral("COOPERATIVA DE SERVEIS DIGITALS DEL MARESME, SCCL · ").repeated(7).left(4 * 80);
    struct Solicitud {
        QString nombre, estado, codigo;
        QList<QPair<QString, QString>> campos;
    };
    const Solicitud solicitudes[] = {
        {QStringLiteral("Bloquejada"), QStringLiteral("PresentadaM"), QStringLiteral("507812500010156"),
         {{QStringLiteral("solemp"), empresa}}},
        {QStringLiteral("Oberta"), QString(), QString(),
         {{QStringLiteral("dadesreplegalnom"), QStringLiteral("Núria")},
          {QStringLiteral("dadesreplegalcognom1"), QStringLiteral("Puig")},
          {QStringLiteral("dadesreplegalcognom2"), QStringLiteral("Çanals")},
          {QStringLiteral("Imp4"), QStringLiteral("3.000,00")}}},
    };
    struct Caso {
        const char *que;
        QString solicitud;
        Campo campo;
        QString texto;
    };
    const Caso casos[] = {
        {"a locked application's input", QStringLiteral("Bloquejada"), Campo::solemp, empresa},
        {"a code label", QStringLiteral("Bloquejada"), Campo::codMERIX_S_1, QStringLiteral("KOLIBRA 507812500010156")},
        {"a name label", QStringLiteral("Oberta"), Campo::solnombre, QStringLiteral("Núria Puig Çanals")},
        {"a computed total", QStringLiteral("Oberta"), Campo::totcostsub, QStringLiteral("3.000,00")},
    };
    for (const Solicitud &s : solicitudes) {
        QDomDocument doc = NuevaSolicitud();
        const TXMLSolicitudType sol = Getsolicitud(doc);
        sol.cabecera().setEstado(s.estado);
        sol.cabecera().setCodigoMERIX(s.codigo);
        for (const auto &[nombre, valor] : s.campos) {
            const TXMLCampoType campo = sol.datos().campos().Add();
            campo.setNombre(nombre);
            campo.setValor(valor);
        }
        AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(s.nombre), doc);
        auto *form = qobject_cast<TFVELDCoop *>(abrir(s.nombre));
        ASSERT_NE(form, nullptr);
        for (const Caso &c : casos) {
            if (c.solicitud != s.nombre)
                continue;
            SCOPED_TRACE(c.que);
            TPBEditEx *campo = form->Edicion(c.campo);
            ASSERT_FALSE(campo->isEnabled());
            ASSERT_EQ(campo->text(), c.texto);
            // An input beside it with the same text.
            TPBEditEx entrada(campo->parentWidget());
            entrada.setText(c.texto);
            EXPECT_EQ(lectura(campo), lectura(&entrada));
            EXPECT_EQ(lectura(campo).valor, c.texto);
            EXPECT_EQ(campo->displayText(), c.texto);
        }
    }
}
