// The application form's life: state and code, lock and unlock, the local
// reference, the wait window and the companion folder.

#include "FixtureFormulario.h"

#include "appform/AdjuntoInforme.h"
#include "codbarras/UCodbarras.h"
#include "form/ColoresCampo.h"
#include "form/Componentes.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace inventario;

namespace {

// Reads the eleven code labels codMERIX_S_1 to codMERIX_S_11 in order, so a test can compare all
// of them against one list of eleven equal strings.
QStringList etiquetasCodigo(const TFVELDCoop &f)
{
    QStringList textos;
    for (int i = 1; i <= 11; ++i)
        textos.append(f.findChild<TPBEditEx *>(QStringLiteral("codMERIX_S_%1").arg(i))->text());
    return textos;
}

// The inputs and commands a locked form must refuse.
QStringList habilitados(TFVELDCoop &f)
{
    // Gathers the name of every enabled control in the Controles table, then every enabled push
    // button except Bteditar, then every enabled tool bar. An empty result is what the tests take
    // as a locked form. Bteditar is left out because it must stay usable on a locked form.
    QStringList nombres;
    for (const Control &c : Controles)
        if (f.Control(c.id)->isEnabled())
            nombres.append(qtexto(c.nombre));
    for (QPushButton *b : f.findChildren<QPushButton *>())
        if (b->isEnabled() && b->objectName() != QLatin1String("Bteditar"))
            nombres.append(b->objectName());
    for (QToolBar *b : f.findChildren<QToolBar *>())
        if (b->isEnabled())
            nombres.append(b->objectName());
    return nombres;
}

} // namespace

// ---- local reference -----------------------------------------------------------------

TEST(ReferenciaLocal, DigitsDeLaDataIHoraIElsSufixosDeLongitud)
{
    // Day 43658 (10 July 2019) plus fractions that binary floating point
    // holds exactly.
    struct Cas {
        // Fraction of a day added to the day number, so each case fixes the time part of the
        // reading.
        long double fraccion;
        const char *referencia;
    };
    // Each expected reference is all digits; the trailing comments give how many digits each part
    // contributes and what is appended to reach the length that is checked.
    const Cas casos[] = {
        {0.5078125L, "507812500010156"},     // 10 + 5 digits: as it is
        {0.25L, "250000000050001"},          // 10 + 4: "1" appended
        {0.0625L, "625000000125012"},        // 9 + 4: "12"
        {0.03125L, "312500000625123"},       // 9 + 3: "123"
        {0.0000152587890625L, "1525870"},    // other lengths stay
    };
    // Both arguments get the same reading here. The last assertion below uses two different
    // readings.
    for (const Cas &c : casos) {
        const long double t = 43658.0L + c.fraccion;
        // The fraction is streamed so that a failing case names itself.
        EXPECT_EQ(ReferenciaLocal(t, t), QString::fromLatin1(c.referencia)) << static_cast<double>(c.fraccion);
    }
    // The two readings feed the two parts.
    EXPECT_EQ(ReferenciaLocal(43658.25L, 43658.5078125L), QStringLiteral("507812500050001"));
}

// Checks FechaHoraLocal by bracketing it between two clock readings taken just before and just
// after. Each reading is turned into the same count the function returns: whole days since the
// epoch the lambda uses, plus milliseconds since midnight over 86,400,000. For example, noon gives
// 43,200,000 / 86,400,000 = 0.5 added to the day count.
TEST(ReferenciaLocal, LaDataIHoraLocalsComptenDiesDesDel30DeDesembreDe1899)
{
    const QDateTime abans = QDateTime::currentDateTime();
    const long double t = FechaHoraLocal();
    const QDateTime despres = QDateTime::currentDateTime();
    const auto valor = [](const QDateTime &d) {
        return static_cast<long double>(QDate(1899, 12, 30).daysTo(d.date()))
               + QTime(0, 0).msecsTo(d.time()) / 86400000.0L;
    };
    EXPECT_GE(t, valor(abans));
    EXPECT_LE(t, valor(despres));
}

// Presenting a new application assigns it a reference and sets its state to PresentadaM. The
// reference must be 7 to 16 digits. It goes into the stored header, into all eleven labels with
// the "KOLIBRA " prefix, and into the stored codMERIX_S_5 field. The barcode image stays hidden in
// this state, and the form must end locked.
TEST_F(Formulario, UnaSolicitudNovaRepReferenciaIEstatPresentadaMIEsBloqueja)
{
    // The print that follows may ask about the PDF viewer.
    VigilanteModales modales;
    auto f = abrir();
    f->Edicion(Campo::soldni)->setText(QStringLiteral("12345678Z"));
    PresentarSinCodigo(f.get());

    EXPECT_EQ(f->Estado(), QStringLiteral("PresentadaM"));
    // Reads back the file the present step wrote, so the checks below see the stored data and not
    // just the widgets.
    QDomDocument doc = leer(QStringLiteral("prova"));
    const TXMLCabeceraType cabecera = Getsolicitud(doc).cabecera();
    const QString referencia = cabecera.codigoMERIX();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{7,16}$")).match(referencia).hasMatch()) << referencia.toStdString();
    EXPECT_EQ(cabecera.estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(etiquetasCodigo(*f), QStringList(11, QStringLiteral("KOLIBRA ") + referencia));
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("codMERIX_S_5")), QStringLiteral("KOLIBRA ") + referencia);
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("soldni")), QStringLiteral("12345678Z"));
    EXPECT_FALSE(f->IcodMERIX_S_1()->isVisibleTo(f.get()));

    // The stored hash is the one of the document before its state changed.
    const QString hash = cabecera.hash();
    // Clearing the state and recomputing must reproduce the stored hash. This shows the hash was
    // taken while the state was still empty.
    cabecera.setEstado(QString());
    EXPECT_EQ(CalcularHashSolicitud(Getsolicitud(doc)), hash);

    EXPECT_TRUE(habilitados(*f).isEmpty()) << habilitados(*f).join(u' ').toStdString();
}

// Runs once for each presented state. Opening an already presented file must keep its stored code,
// show it locked, and show the barcode image only for Presentada. Presenting again must leave the
// file's bytes unchanged.
TEST_F(Formulario, UnaSolicitudPresentadaConservaElSeuCodi)
{
    VigilanteModales modales;
    const QString codigo = QStringLiteral("123456789012345");
    for (const QString &estado : {QStringLiteral("Presentada"), QStringLiteral("PresentadaM")}) {
        SCOPED_TRACE(estado.toStdString());
        crearConEstado(QStringLiteral("presentada"), estado, codigo);
        // Raw bytes taken before the form opens, so that any later write, even one with the same
        // content, shows as a difference.
        const QByteArray abans = leerTodo(rutaDe(QStringLiteral("presentada")));
        auto f = abrir(QStringLiteral("presentada"));
        EXPECT_EQ(f->Estado(), estado);
        EXPECT_EQ(etiquetasCodigo(*f), QStringList(11, QStringLiteral("KOLIBRA ") + codigo));
        EXPECT_TRUE(habilitados(*f).isEmpty());
        const bool ambBarres = estado == QLatin1String("Presentada");
        EXPECT_EQ(f->IcodMERIX_S_1()->isVisibleTo(f.get()), ambBarres);
        if (ambBarres) {
            // Both images are converted to one pixel format, so the comparison looks at pixels and
            // not at how each image stores them.
            EXPECT_EQ(f->IcodMERIX_S_1()->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                      GenerarCodigoBarras(QStringLiteral("KLB19-") + codigo, TamanoCodigoBarrasFormulario)
                          .convertToFormat(QImage::Format_RGB32));
        }

        PresentarSinCodigo(f.get());
        EXPECT_EQ(leerTodo(rutaDe(QStringLiteral("presentada"))), abans);
        EXPECT_EQ(f->Estado(), estado);
    }
}

TEST_F(Formulario, DesbloquejarDescartaElCodiIRetornaLEdicio)
{
    // Starts from a locked PresentadaM file. The extra fields give: a company name that must
    // survive, one filled master field (as3_nom) to drive the enabling check below, and two code
    // labels that must be emptied.
    crearConEstado(QStringLiteral("bloc"), QStringLiteral("PresentadaM"), QStringLiteral("555"),
                   {{QStringLiteral("solemp"), QStringLiteral("EMPRESA SL")},
                    {QStringLiteral("as3_nom"), QStringLiteral("Pere")},
                    {QStringLiteral("codMERIX_S_1"), QStringLiteral("KOLIBRA 555")},
                    {QStringLiteral("codMERIX_S_7"), QStringLiteral("KOLIBRA 555")}});
    auto f = abrir(QStringLiteral("bloc"));
    ASSERT_TRUE(habilitados(*f).isEmpty());

    // Bteditar is the only push button a locked form leaves enabled. Clicking it unlocks the form
    // and writes the file again.
    f->findChild<QPushButton *>(QStringLiteral("Bteditar"))->click();

    QDomDocument doc = leer(QStringLiteral("bloc"));
    const TXMLCabeceraType cabecera = Getsolicitud(doc).cabecera();
    // After unlocking, the stored state, code and code labels are blank, while ordinary data such
    // as solemp is kept. The stored hash must match the rewritten content.
    EXPECT_EQ(cabecera.estado(), QString());
    EXPECT_EQ(cabecera.codigoMERIX(), QString());
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("codMERIX_S_1")), QString());
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("codMERIX_S_7")), QString());
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("solemp")), QStringLiteral("EMPRESA SL"));
    const QString hash = cabecera.hash();
    EXPECT_EQ(CalcularHashSolicitud(Getsolicitud(doc)), hash);

    EXPECT_EQ(f->Estado(), QString());
    EXPECT_EQ(etiquetasCodigo(*f), QStringList(11, QString()));
    struct Esperado {
        Campo campo;
        bool habilitado;
        QColor color;
    };
    // Each row gives whether the control is enabled and which colour its field shows once the form
    // is editable again. A dependent field follows whether its master has text, so as1_carrec
    // stays grey and as3_carrec is cream.
    const Esperado esperados[] = {
        {Campo::soldni, true, ColoresCampo::Crema},
        {Campo::as1_carrec, false, ColoresCampo::Gris},   // its master is empty
        {Campo::as3_carrec, true, ColoresCampo::Crema},   // its master has a text
        {Campo::altres_mesures, false, ColoresCampo::Gris},
        {Campo::totcostsub, false, ColoresCampo::Blanco},
        {Campo::solinvpre, false, ColoresCampo::Blanco},
        {Campo::dadescnae, false, ColoresCampo::Blanco},
        {Campo::codMERIX_S_1, false, ColoresCampo::Blanco},
        {Campo::soltip, true, ColoresCampo::Crema},
        {Campo::sol1, true, ColoresCampo::Blanco},
    };
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(std::string(nombre(e.campo)));
        EXPECT_EQ(f->Control(e.campo)->isEnabled(), e.habilitado);
        EXPECT_EQ(CampoDe(f->Control(e.campo))->Color(), e.color);
    }
    // The grid, the activity-code button and the M_2 tool bar must come back along with the
    // fields.
    EXPECT_TRUE(f->Rejilla(Campo::dpc)->isEnabled());
    EXPECT_TRUE(f->Boton(Boton::BitBtncnae)->isEnabled());
    EXPECT_TRUE(f->findChild<QToolBar *>(QStringLiteral("M_2"))->isEnabled());
}

// Locking by itself: nothing that edits is enabled, and each field that wraps its own control
// turns white. The page control and Bteditar stay enabled, so the pages can still be browsed and
// unlocked.
TEST_F(Formulario, ElBlocDeixaEsFullejarPeroNoEditar)
{
    auto f = abrir();
    BloquearFormulario(f.get());
    EXPECT_TRUE(habilitados(*f).isEmpty()) << habilitados(*f).join(u' ').toStdString();
    for (const Control &c : Controles) {
        // Only controls whose field object wraps that same widget are checked. A control that is
        // part of a larger field keeps whatever colour its owner sets.
        if (ControlCampo *campo = CampoDe(f->Control(c.id)); campo && campo->Widget() == f->Control(c.id)) {
            EXPECT_EQ(campo->Color(), ColoresCampo::Blanco) << c.nombre;
        }
    }
    EXPECT_TRUE(f->AdvPageControl1()->isEnabled());
    EXPECT_TRUE(f->findChild<QPushButton *>(QStringLiteral("Bteditar"))->isEnabled());
}

// Walks the three code setters. MostrarCodigoBarras fills the labels and shows the image.
// BorrarCodigo empties the labels and hides the image. MostrarCodigo fills the labels but leaves
// the image hidden.
TEST_F(Formulario, MostrarIEsborrarElCodi)
{
    auto f = abrir();
    MostrarCodigoBarras(f.get(), QStringLiteral("42"));
    EXPECT_TRUE(f->IcodMERIX_S_1()->isVisibleTo(f.get()));
    EXPECT_EQ(etiquetasCodigo(*f), QStringList(11, QStringLiteral("KOLIBRA 42")));
    BorrarCodigo(f.get());
    EXPECT_FALSE(f->IcodMERIX_S_1()->isVisibleTo(f.get()));
    EXPECT_EQ(etiquetasCodigo(*f), QStringList(11, QString()));
    MostrarCodigo(f.get(), QStringLiteral("43"));
    EXPECT_FALSE(f->IcodMERIX_S_1()->isVisibleTo(f.get()));
    // Index 10 is codMERIX_S_11, the last label.
    EXPECT_EQ(etiquetasCodigo(*f)[10], QStringLiteral("KOLIBRA 43"));
}

// ---- load flag, wait window --------------------------------------------------------------

// ---- the application as data --------------------------------------------------------

// The load fills the controls from the stored fields (names in any letter
// case); every later change of a control, from code or from a user, is in
// the data the print, the export and the save read.
TEST_F(Formulario, LesDadesSonLesDelsControlsDesDeLaCarregaIEnCadaCanvi)
{
    // The stored names need not match the control names' case (SOLEMP). soltip is stored as a list
    // index, and the memo holds a CRLF pair that the data must return as a single LF.
    crearConEstado(QStringLiteral("dades"), QString(), QStringLiteral("123"),
                   {{QStringLiteral("SOLEMP"), QStringLiteral("EMPRESA & CIA")},
                    {QStringLiteral("soltip"), QStringLiteral("1")},
                    {QStringLiteral("sol2"), QStringLiteral("S")},
                    {QStringLiteral("dadgmem"), QStringLiteral("una\r\ndues")}});
    QWidget principal;
    // The form is a child of principal, which deletes it. Disabling principal later therefore
    // disables the form's widgets as seen from outside.
    auto *f = new TFVELDCoop(&principal);
    // The error list must be attached before the load, which may report into it.
    f->SetListaErrores(lista_.get());
    f->CargarSolicitud(QStringLiteral("dades"));

    EXPECT_EQ(f->Edicion(Campo::solemp)->text(), QStringLiteral("EMPRESA & CIA"));
    EXPECT_TRUE(f->Casilla(Campo::sol2)->isChecked());
    const Solicitud &d = f->Datos();
    EXPECT_EQ(d.Texto(Campo::solemp), QStringLiteral("EMPRESA & CIA"));
    // Datos gives the shown text of a list: index 1 of soltip reads "empresa petita".
    EXPECT_EQ(d.Texto(Campo::soltip), QStringLiteral("empresa petita"));
    EXPECT_EQ(d.Texto(Campo::dadgmem), QStringLiteral("una\ndues"));
    EXPECT_TRUE(d.Marcada(Campo::sol2));
    EXPECT_FALSE(d.Marcada(Campo::lopd));
    EXPECT_EQ(d.Codigo(), QStringLiteral("123"));
    EXPECT_EQ(d.Nombre(), QStringLiteral("dades"));
    EXPECT_EQ(d.Carpeta(), AlmacenSolicitudes::RutaCarpeta(QStringLiteral("dades")));

    f->Edicion(Campo::solnif)->setText(QStringLiteral("B12345674"));
    f->Casilla(Campo::lopd)->setChecked(true);
    // Index 0 of the company-type list shows "empresa micro", as checked below.
    f->Combo(Campo::soltip)->setCurrentIndex(0);
    TStringAlignGrid *capital = f->Rejilla(Campo::GridCapital);
    // Row 0 is the header, so a row count of 3 leaves two data rows. Cells are addressed column
    // first: (0,1) is the first column of row 1, and (3,2) is the fourth column of row 2.
    capital->SetRowCount(3);
    capital->SetCells(0, 1, QStringLiteral("Marta"));
    capital->SetCells(3, 2, QStringLiteral("40,00"));
    // The print runs with the main window disabled: that is not the form's own state.
    principal.setEnabled(false);

    EXPECT_EQ(f->Datos().Texto(Campo::solnif), QStringLiteral("B12345674"));
    EXPECT_TRUE(f->Datos().Marcada(Campo::lopd));
    EXPECT_EQ(f->Datos().Texto(Campo::soltip), QStringLiteral("empresa micro"));
    // The expected rows leave out the header and give all four columns, empty cells included.
    const QList<QStringList> filas{{QStringLiteral("Marta"), {}, {}, {}}, {{}, {}, {}, QStringLiteral("40,00")}};
    EXPECT_EQ(f->Datos().Filas(Campo::GridCapital), filas);
    // Habilitada reports the form's own enabled state: acreSi is off and solemp on, even though
    // principal is disabled at this point.
    EXPECT_FALSE(f->Datos().Habilitada(Campo::acreSi));
    EXPECT_TRUE(f->Datos().Habilitada(Campo::solemp));
}

// Cargando must be true while the load sets controls, as seen from a slot on sol2's toggled
// signal. It must be false once the load ends, and also when the load throws.
TEST_F(Formulario, LaMarcaDeCarregaDuraLaCarregaIEsTreuTambeSiFalla)
{
    crearConEstado(QStringLiteral("decl"), QString(), QString(), {{QStringLiteral("sol2"), QStringLiteral("S")}});
    TFVELDCoop f;
    QList<bool> vistes;
    QObject::connect(f.Casilla(Campo::sol2), &QCheckBox::toggled, [&] { vistes.append(f.Cargando()); });
    f.CargarSolicitud(QStringLiteral("decl"));
    // Exactly one toggle: the stored "S" ticks the box once, during the load.
    EXPECT_EQ(vistes, QList<bool>{true});
    EXPECT_FALSE(f.Cargando());

    TFVELDCoop g;
    EXPECT_ANY_THROW(g.CargarSolicitud(QStringLiteral("no-existeix")));
    EXPECT_FALSE(g.Cargando());
    // A form whose load failed refuses to save.
    EXPECT_ANY_THROW(g.GuardarSolicitud());
}

// The wait window disables the top-level window that holds the form and enables it again on hide.
// Hiding twice, and destroying the form with the window still up, must also leave the main window
// enabled.
TEST_F(Formulario, LaFinestraDEsperaDeshabilitaIHabilitaLaFinestraPrincipal)
{
    QMainWindow principal;
    {
        auto f = abrir();
        // The form is made the central widget, so principal is the window that MostrarBarraEspera
        // disables.
        principal.setCentralWidget(f.get());
        f->MostrarBarraEspera(QStringLiteral("Generant PDF"));
        EXPECT_FALSE(principal.isEnabled());
        ASSERT_NE(f->BarraEspera(), nullptr);
        EXPECT_EQ(f->BarraEspera()->Mensaje(), QStringLiteral("Generant PDF"));
        f->OcultarBarraEspera();
        EXPECT_TRUE(principal.isEnabled());
        EXPECT_EQ(f->BarraEspera(), nullptr);
        // Hiding with none shown still gives the main window back.
        principal.setEnabled(false);
        f->OcultarBarraEspera();
        EXPECT_TRUE(principal.isEnabled());
        // A form closed with its wait window up does not leave it disabled.
        f->MostrarBarraEspera(QStringLiteral("Adjuntant memoria..."));
    }
    // The inner scope has ended and the form is gone, so this checks the re-enabling done when a
    // form closes with its wait window showing.
    EXPECT_TRUE(principal.isEnabled());
}

// ---- companion folder -------------------------------------------------------------------

namespace {

// One byte is enough: the tests only look at which entries exist.
void escribir(const QString &ruta)
{
    escribirTodo(ruta, QByteArrayLiteral("x"));
}

QStringList contenido(const QString &carpeta)
{
    // Hidden entries are listed and . and .. are not, sorted by name, so results compare against
    // fixed lists.
    QStringList nombres = QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    return nombres;
}

} // namespace

// Fills the companion folder of the application "prova" with four files, one of them hidden, plus
// a subfolder holding one file. The save and clean-up tests then check which of these survive.
class CarpetaCompanera : public Formulario {
protected:
    void SetUp() override
    {
        Formulario::SetUp();
        carpeta_ = ruta(QStringLiteral("Sol·licituds/prova"));
        for (const char *nombre : {"informe.pdf", "altre.txt", ".ocult", "nou.pdf"})
            escribir(carpeta_ + QLatin1Char('/') + QLatin1String(nombre));
        escribir(carpeta_ + QStringLiteral("/sub/dins.txt"));
    }
    QString carpeta_;
};

// Saving removes every file in the folder except the one named in the ruta field. The subfolder
// and its contents are kept. With ruta empty, every file goes and only sub remains.
TEST_F(CarpetaCompanera, DesarDeixaNomesElFitxerDelCampRutaIElsSubdirectoris)
{
    auto f = abrir();
    f->Edicion(Campo::ruta)->setText(QStringLiteral("informe.pdf"));
    f->GuardarSolicitud();
    EXPECT_EQ(contenido(carpeta_), (QStringList{QStringLiteral("informe.pdf"), QStringLiteral("sub")}));
    EXPECT_EQ(contenido(carpeta_ + QStringLiteral("/sub")), QStringList{QStringLiteral("dins.txt")});

    f->Edicion(Campo::ruta)->setText(QString());
    f->GuardarSolicitud();
    EXPECT_EQ(contenido(carpeta_), QStringList{QStringLiteral("sub")});
}

// The stored file names informe.pdf. The field is changed to nou.pdf, and the only question on
// close is answered No. The folder keeps all its files and the stored ruta is still informe.pdf.
TEST_F(CarpetaCompanera, TancarSenseDesarConservaElFitxerDeLaSolicitudGuardada)
{
    crearConEstado(QStringLiteral("prova"), QString(), QString(), {{QStringLiteral("ruta"), QStringLiteral("informe.pdf")}});
    auto f = abrir();
    f->Edicion(Campo::ruta)->setText(QStringLiteral("nou.pdf"));
    f->show();
    guion_->responder(platform::BotonNo);
    f->close();
    EXPECT_EQ(guion_->mensajes().size(), 1);
    EXPECT_EQ(contenido(carpeta_),
              (QStringList{QStringLiteral("informe.pdf"), QStringLiteral("nou.pdf"), QStringLiteral("sub")}));
    EXPECT_EQ(ValorGuardado(leer(QStringLiteral("prova")), QStringLiteral("ruta")), QStringLiteral("informe.pdf"));
}

// Loading a file whose ruta names a file missing from the folder adds one row with that message to
// lista_, and still shows the name in the field. Loading one whose file exists leaves row 0 empty.
TEST_F(CarpetaCompanera, LaCarregaInformaDUnInformeQueFalta)
{
    crearConEstado(QStringLiteral("prova"), QString(), QString(), {{QStringLiteral("ruta"), QStringLiteral("perdut.pdf")}});
    auto f = abrir();
    ASSERT_EQ(lista_->Filas(), 1);
    EXPECT_TRUE(lista_->Celda(0).contains(QStringLiteral("El arxiu perdut.pdf no es troba al directori de treball.")));
    EXPECT_EQ(f->Edicion(Campo::ruta)->text(), QStringLiteral("perdut.pdf"));

    crearConEstado(QStringLiteral("prova"), QString(), QString(), {{QStringLiteral("ruta"), QStringLiteral("informe.pdf")}});
    abrir();
    EXPECT_TRUE(lista_->Celda(0).isEmpty());
}

// Empty, ".", ".." and "prova/.." are not application folders, so Borrar given any of them removes
// nothing, either in Sol·licituds or at its parent where clau.key lives.
TEST_F(CarpetaCompanera, LaNetejaNomesEsFaDinsLaCarpetaRealDeLaSolicitud)
{
    const QString solicituds = ruta(QStringLiteral("Sol·licituds"));
    escribir(solicituds + QStringLiteral("/altra.mrx"));
    const QStringList abans = contenido(solicituds);
    for (const QString &nombre : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("prova/..")}) {
        EXPECT_EQ(adjunto::CarpetaExistente(nombre), QString()) << nombre.toStdString();
        adjunto::Borrar(nombre, {QStringLiteral("altra.mrx"), QStringLiteral("prova.mrx"), QStringLiteral("clau.key")});
    }
    EXPECT_EQ(contenido(solicituds), abans);
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("clau.key"))));

    // A link named after an application leads nowhere the clean-up goes.
    const QString fuera = ruta(QStringLiteral("fora"));
    escribir(fuera + QStringLiteral("/x.txt"));
    // A symbolic link inside Sol·licituds pointing outside it is not taken as an application
    // folder, and the file behind it stays.
    ASSERT_TRUE(QFile::link(fuera, solicituds + QStringLiteral("/enllac")));
    EXPECT_EQ(adjunto::CarpetaExistente(QStringLiteral("enllac")), QString());
    adjunto::Borrar(QStringLiteral("enllac"), {QStringLiteral("x.txt")});
    EXPECT_TRUE(QFile::exists(fuera + QStringLiteral("/x.txt")));

    // A name with a path part is never a file of the folder.
    adjunto::Borrar(QStringLiteral("prova"), {QStringLiteral("sub/dins.txt"), QStringLiteral("../altra.mrx")});
    EXPECT_TRUE(QFile::exists(carpeta_ + QStringLiteral("/sub/dins.txt")));
    EXPECT_TRUE(QFile::exists(solicituds + QStringLiteral("/altra.mrx")));

    // Ficheros counts the four files at the top of the folder, the hidden one included. It leaves
    // out the subfolder and its file, and gives an empty list for a folder that does not exist.
    EXPECT_EQ(adjunto::Ficheros(carpeta_).size(), 4);
    EXPECT_TRUE(adjunto::Ficheros(ruta(QStringLiteral("Sol·licituds/no-hi-es"))).isEmpty());
}

// For each list field, the stored index is rewritten in a copy of a saved file. Opening and
// closing that file unchanged must raise no question, and saving it must store the same index, -1
// for no choice included.
TEST_F(Formulario, LIndexDesatDUnaLlistaEsConservaICarregarSenseCanvisNoPreguntaRes)
{
    // An application as a save leaves it, with every field and its hash.
    abrir()->GuardarSolicitud();
    const QDomDocument guardado = leer(QStringLiteral("prova"));
    // The hidden list of associations and the visible list of company types.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("entitat_col"), QStringLiteral("0")}, {QStringLiteral("entitat_col"), QStringLiteral("2")},
        {QStringLiteral("entitat_col"), QStringLiteral("4")}, {QStringLiteral("entitat_col"), QStringLiteral("-1")},
        {QStringLiteral("soltip"), QStringLiteral("1")},
    };
    for (const auto &[campo, indice] : casos) {
        SCOPED_TRACE((campo + QStringLiteral("=") + indice).toStdString());
        // A deep copy, so each case starts from the same saved document.
        QDomDocument doc = guardado.cloneNode().toDocument();
        const TXMLSolicitudType s = Getsolicitud(doc);
        const TXMLCamposType campos = s.datos().campos();
        for (int i = 0; i < campos.Count(); ++i)
            if (campos.Get_Item(i).nombre() == campo)
                campos.Get_Item(i).setValor(indice);
        // Recomputed so that the stored hash matches the edited field value.
        CalcularHashSolicitud(s);
        crear(QStringLiteral("llista"), doc);
        // Clears earlier messages, so the check below sees only those raised by this open and
        // close.
        guion_->limpiar();
        {
            auto f = abrir(QStringLiteral("llista"));
            f->show();
            f->close();
        }
        EXPECT_TRUE(guion_->mensajes().isEmpty());
        abrir(QStringLiteral("llista"))->GuardarSolicitud();
        EXPECT_EQ(ValorGuardado(leer(QStringLiteral("llista")), campo), indice);
    }
}
