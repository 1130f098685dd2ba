// Opening a stored application from the manager, as the user does: the
// row, Enter, and the form as it shows.

#include "FixtureGestor.h"

#include "SolicitudesAlLimite.h"

#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"

#include <QAccessible>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

using inventario::Campo;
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
