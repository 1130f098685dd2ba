// Closing an application the user did not touch asks nothing, however the
// application came to be: new from the manager, saved and reopened, or
// copied with "Duplica"; one typed character brings the question back. All
// of it through the main window, its manager and the keyboard.

#include "FixtureGestor.h"
#include "SolicitudesAlLimite.h"

#include "app/TNsolicitud.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "form/TPBEditEx.h"

#include "TextoLegible.h"

#include <QClipboard>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Tab from where the form put the focus to the company's name; the help an
// empty name shows on the way is accepted.
void irAEmpresa(TFSolicitud *form)
{
    VigilanteModales ayuda(VigilanteModales::Modo::Aceptar);
    for (int i = 0; i < 10 && nombreFoco() != QLatin1String("solemp"); ++i) {
        tecla(Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget() && QApplication::focusWidget(); }));
    }
    ASSERT_EQ(nombreFoco(), QStringLiteral("solemp"));
    ASSERT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
}

QString empresa(TFSolicitud *form)
{
    return static_cast<TFVELDCoop *>(form)->Edicion(inventario::Campo::solemp)->text();
}

QString pregunta(const QString &nombre)
{
    return QStringLiteral("Desitja guardar les dades de ") + nombre + u'?';
}

class CierrePrincipal : public GestorPrincipal {
protected:
    // "Desa" from the main window's menu, with its keys; the keyboard comes
    // back to the form.
    static void desar(TFSolicitud *form)
    {
        tecla(Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_D);
        ASSERT_TRUE(QTest::qWaitFor([form] { return form->isAncestorOf(QApplication::focusWidget()); }, 2000));
    }

    // "Duplica" on the row of that name; Escape closes the manager.
    void duplicar(const QString &nombre)
    {
        enElGestor([nombre](TUPanel *panel) {
            filaDe(panel, nombre);
            tabularHasta(QStringLiteral("Duplica"));
            tecla(Qt::Key_Space);
            volverA(panel);
            tecla(Qt::Key_Escape);
        });
    }

    // Types `teclas` into the company's name (none: the form is left as it
    // opened), then Ctrl+F4 where the user types, with `respuesta` ready for
    // the question that typing must bring. The questions asked; the window
    // must have gone.
    QStringList cerrar(TFSolicitud *form, const QString &teclas = {}, Boton respuesta = BotonNo)
    {
        guion->limpiar();
        if (!form) {
            ADD_FAILURE() << "no application to close";
            return {};
        }
        if (!teclas.isEmpty()) {
            irAEmpresa(form);
            QTest::keyClicks(QApplication::focusWidget(), teclas);
            guion->responder(respuesta);
        }
        const QPointer<TFSolicitud> vigilado(form);
        EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()));
        tecla(Qt::Key_F4, Qt::ControlModifier);
        QTest::qWait(20);
        EXPECT_TRUE(vigilado.isNull()) << "the window stayed open";
        return guion->textos();
    }
};

const QString kNova = QStringLiteral("Nova prova");

} // namespace

TEST_F(CierrePrincipal, UnaSolicitudNovaEsTancaSensePreguntarFinsQueSEscriuUnCaracter)
{
    // "Nova" in the manager, the name, Enter; the new row comes up chosen
    // and Enter opens it.
    enElGestor(
        [](TUPanel *panel) {
            tabularHasta(QStringLiteral("Nova"));
            tecla(Qt::Key_Space);
            volverA(panel);
            EXPECT_EQ(panel->Seleccionados(), QStringList{kNova});
            tecla(Qt::Key_Return);
        },
        [](GuionModales &modales) {
            modales.siguiente<TNsolicitud>([](TNsolicitud *d) {
                d->activateWindow();
                QTest::keyClicks(d->Edit1(), kNova);
                QTest::keyClick(d->Edit1(), Qt::Key_Return);
            });
        });
    EXPECT_EQ(cerrar(activa(kNova)), QStringList{});

    EXPECT_EQ(cerrar(abrir(kNova), QStringLiteral("x")), QStringList{pregunta(kNova)});
    // Nothing was saved: the file is still the one the dialog wrote.
    EXPECT_TRUE(AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kNova))
                    .documentElement()
                    .firstChildElement(QStringLiteral("datos"))
                    .isNull());
}

TEST_F(CierrePrincipal, DesadaIReobertaODuplicadaTampocPregunta)
{
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNova), NuevaSolicitud());

    // "Duplica" of an application no form has saved yet.
    duplicar(kNova);
    EXPECT_EQ(cerrar(abrir(QStringLiteral("Copia de Nova prova"))), QStringList{});

    // Saved once with a typed character, then reopened untouched.
    EXPECT_EQ(cerrar(abrir(kNova), QStringLiteral("x"), BotonSi), QStringList{pregunta(kNova)});
    TFSolicitud *form = abrir(kNova);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(empresa(form), QStringLiteral("X"));
    EXPECT_EQ(cerrar(form), QStringList{});

    // "Duplica" of the saved one, beside the copy made before.
    duplicar(kNova);
    const QString segunda = QStringLiteral("Copia (2) de Nova prova");
    form = abrir(segunda);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(empresa(form), QStringLiteral("X"));
    EXPECT_EQ(cerrar(form), QStringList{});
    EXPECT_EQ(cerrar(abrir(segunda), QStringLiteral("\b")), QStringList{pregunta(segunda)});
}

TEST_F(CierrePrincipal, LaCopiaDUnaSolicitudPresentadaTampocPregunta)
{
    // An application presented with a local reference, as the annex command
    // leaves it: its pages' code labels are stored with the code.
    const QString presentada = QStringLiteral("Presentada");
    const QString referencia = QStringLiteral("507812500010156");
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(presentada), NuevaSolicitud());
    {
        const std::unique_ptr<TFVELDCoop> form(CrearFormulario());
        form->CargarSolicitud(presentada);
        form->Edicion(inventario::Campo::solemp)->setText(QStringLiteral("FUSTERIA"));
        MostrarCodigo(form.get(), referencia);
        form->SetEstado(QStringLiteral("PresentadaM"));
        form->PonerCodigo(referencia, QStringLiteral("PresentadaM"));
        form->GuardarSolicitud();
    }

    // The copy has no code and is open for editing; its stored labels still
    // hold the code until it is saved.
    duplicar(presentada);
    const QString copia = QStringLiteral("Copia de ") + presentada;
    TFSolicitud *form = abrir(copia);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CodigoMostrado(), QString());
    EXPECT_EQ(empresa(form), QStringLiteral("FUSTERIA"));
    EXPECT_EQ(cerrar(form), QStringList{});
    EXPECT_EQ(cerrar(abrir(copia), QStringLiteral("S")), QStringList{pregunta(copia)});
}

// Applications at the load's bounds, the most bare rows and the widest ones,
// open from the manager, take the longest name the keyboard gives, save
// with "Desa" and close without a question: what was saved is what the form
// holds, and it opens again with its rows.
TEST_F(CierrePrincipal, AlLimitEsDesenEsTanquenSensePreguntarIEsTornenAObrir)
{
    const inventario::EspecRejilla &r = *inventario::especRejilla(inventario::Campo::mem2_5);
    QStringList ancha;
    for (std::size_t col = 0; col < r.columnas.size(); ++col)
        ancha.append(r.columnas[col].alineacion == inventario::Alineacion::Izquierda
                         ? QString(inventario::Cota(inventario::entrada(r, col)), u'&')
                         : QString());
    struct Forma {
        const char *nombre;
        QStringList fila;
    };
    const QString nombreEmpresa(inventario::control(inventario::Campo::solemp).maxLength, u'&');
    for (const Forma &forma : {Forma{"Files nues", {}}, Forma{"Files amples", ancha}}) {
        SCOPED_TRACE(forma.nombre);
        const QString nombre = QString::fromUtf8(forma.nombre);
        const int filas = MasFilasAdmitidas(nombre, inventario::Campo::mem2_5, forma.fila);
        TFSolicitud *form = abrir(nombre);
        ASSERT_NE(form, nullptr);
        irAEmpresa(form);
        QTest::keyClicks(QApplication::focusWidget(), nombreEmpresa);
        guion->limpiar();
        desar(form);
        EXPECT_EQ(guion->textos(), QStringList{});
        EXPECT_EQ(cerrar(form), QStringList{});

        form = abrir(nombre);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Datos().FilasCompletas(inventario::Campo::mem2_5).size(), filas);
        EXPECT_EQ(empresa(form), nombreEmpresa);
        EXPECT_EQ(cerrar(form), QStringList{});
    }
}

// A character no XML file carries, pasted into a field, stays out of it:
// what the field holds saves, the application closes without a question
// and opens again as it was saved.
TEST_F(CierrePrincipal, UnCaracterQueElFitxerNoPotGuardarNoEntraAlCamp)
{
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(kNova), NuevaSolicitud());
    TFSolicitud *form = abrir(kNova);
    ASSERT_NE(form, nullptr);
    irAEmpresa(form);
    QApplication::clipboard()->setText(QStringLiteral("A\u000BB"));
    tecla(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(empresa(form), QStringLiteral("AB"));
    guion->limpiar();
    desar(form);
    EXPECT_EQ(guion->textos(), QStringList{});
    EXPECT_EQ(cerrar(form), QStringList{});
    EXPECT_EQ(empresa(abrir(kNova)), QStringLiteral("AB"));
}
