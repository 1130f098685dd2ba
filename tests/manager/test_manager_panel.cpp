// The manager of stored applications: its list and its commands, with the
// files and companion folders they leave on disk.
#include "AyudaManager.h"
#include "LlamadasIntervenidas.h"
#include "OtroPrograma.h"
#include "OtroUsuario.h"
#include "RegistroAvisos.h"
#include "Modales.h"
#include "Teclado.h"

#include "app/DialogosNombre.h"
#include "data/OperacionesCarpeta.h"
#include "app/PanelSolicitudes.h"
#include "app/SelectorCarpeta.h"
#include "app/TNsolicitud.h"
#include "app/TSelDir.h"
#include "app/TUPanel.h"
#include "appform/TFVELDCoop.h"
#include "data/AlmacenSolicitudes.h"
#include "data/ServicioAlmacen.h"
#include "data/Excepcion.h"
#include "data/DocumentoCifrado.h"
#include "data/FicheroDatos.h"
#include "data/FicheroSeguro.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"
#include "form/TFSolicitud.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>

namespace {

// Each message text a test expects, compared whole against what the message stub recorded; kVersio
// is kept without its final period because open shows it bare while duplicate and rename add one.
const QString kNoPertany = QStringLiteral("Esta sol·licitud no pertany a este programa.");
const QString kVersio = QStringLiteral("Esta sol·licitud pertany a una versió anterior de l'aplicació");
const QString kNoObrir = QStringLiteral("No s'ha pogut obrir el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.");
const QString kSeleccionarUna = QStringLiteral("Ha de seleccionar una sol·licitud per poder-la obrir.");
const QString kSeleccionarAlmenys = QStringLiteral("Ha de seleccionar almenys un document.");
const QString kPreguntaEliminar = QStringLiteral("Està segur que vol eliminar les sol·licituds seleccionades?");
const QString kNoEsborrades = QStringLiteral("Alguna de les sol·licituds no han estat esborrades. Comprovi que existeix el fitxer o té permisos d'accés.");
const QString kNoFitxerDades = QStringLiteral("El fitxer no és un fitxer de dades de l'aplicació KOLIBRA 2019.");
// An import error starts with this text and then, on a line of its own, the same reason an open
// gives, which the unreadable-file test checks by swapping kNoObrir for this prefix.
const QString kErrorImportant = QStringLiteral("Ha succeït un error important els documents.");
const QString kErrorExportant = QStringLiteral("Ha succeït un error exportant els documents.");

// The path of an application's file from its name, with the lower-case extension the store writes:
// "A" gives "A.mrx".
QString mrx(const QString &nombre)
{
    return nombre + QStringLiteral(".mrx");
}

// Sets only the modification time, which the date column shows and sorts by; the file is opened
// first because setFileTime works only on an open file.
void fijarFecha(const QString &ruta, const QDateTime &fecha)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(fecha, QFileDevice::FileModificationTime));
}

// Every test time falls in one fixed month and year, so a test varies only the day and the clock;
// a clock of 0:00:00 is the midnight case, which the list shows as a date alone.
QDateTime fecha(int dia, int hora, int minuto, int segundo)
{
    return QDateTime(QDate(2019, 3, dia), QTime(hora, minuto, segundo));
}

// A form whose load fails half way, with the program's own exception or
// with another one.
class FormularioQueFalla : public TFSolicitud {
public:
    explicit FormularioQueFalla(bool propia) : propia_(propia) {}
    // Validation does nothing and leaving a field always succeeds, so the only way this form can
    // fail is its load.
    void ValidarSolicitud() override {}
    bool SalirCampo() override { return true; }
    // Takes the name before failing, so the form the panel made already carries the application's
    // name when the exception leaves it; propia picks the program's Excepcion with the text
    // "1001", otherwise a std::runtime_error whose what() is "load failed", and both texts come
    // back in the expected messages.
    void CargarSolicitud(const QString &nombre) override
    {
        Renombrar(nombre);
        if (propia_)
            throw Excepcion(QStringLiteral("1001"));
        throw std::runtime_error("load failed");
    }

private:
    bool propia_;
};

// Each test gets a fresh TUPanel parented to the main window; the helpers below read its table,
// choose a row by name and open through the same command the button runs.
class PanelTest : public ManagerTest {
protected:
    // The panel shown as the user meets it, and the click on one of its
    // commands.
    void mostrar()
    {
        // Shown without modality and then waited on until it is the active window, so the test's
        // clicks and keys land on the panel itself.
        panel->setModal(false);
        panel->show();
        // The simulated desktop is built over the shown panel and kept in the fixture, so that
        // TearDown can drop it before the panel it was built on.
        escritorio = std::make_unique<EscritorioSimulado>(panel.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    }
    void pulsar(const QString &orden)
    {
        // Every button whose text matches overwrites boton, so the last one found is the one
        // clicked; when none matches the test fails and prints the text it looked for.
        QPushButton *boton = nullptr;
        for (QPushButton *b : panel->findChildren<QPushButton *>())
            if (b->text() == orden)
                boton = b;
        ASSERT_NE(boton, nullptr) << orden.toStdString();
        QTest::mouseClick(boton, Qt::LeftButton);
    }

    // The base set-up runs first because the panel is given the base's main window as its parent.
    void SetUp() override
    {
        ManagerTest::SetUp();
        panel = std::make_unique<TUPanel>(principal.get());
    }
    // Dropped in the reverse order of building: the desktop made over the panel goes first, then
    // the panel, and only then the base tear-down.
    void TearDown() override
    {
        escritorio.reset();
        panel.reset();
        ManagerTest::TearDown();
    }

    // Column 0 holds the names and column 1 the date texts; rows come in the table's current
    // order, so a sort shows up directly in the returned list.
    QStringList filas(int columna = 0) const
    {
        QStringList lista;
        for (int f = 0; f < panel->cuadro->rowCount(); ++f)
            lista.append(panel->cuadro->item(f, columna)->text());
        return lista;
    }

    // Reloads from disk first so that files a test has just written are rows; with a name listed
    // twice, as a top file and a sub-folder copy, the first row found is the one chosen.
    void seleccionar(const QString &nombre)
    {
        panel->CargarLista();
        const QList<QTableWidgetItem *> items = panel->cuadro->findItems(nombre, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << nombre.toStdString();
        panel->cuadro->selectRow(items.first()->row());
    }

    // The request forms open under the main window, whatever opened them.
    QList<TFSolicitud *> abiertos() const { return FormulariosAbiertos(principal.get()); }

    // Opens through ObrirExecute, as the button does, and returns the open form with that name, or
    // nullptr when none is open; an application already open is found as well, so a second call
    // returns the first window.
    TFSolicitud *abrir(const QString &nombre)
    {
        seleccionar(nombre);
        panel->ObrirExecute();
        for (TFSolicitud *f : abiertos())
            if (f->NombreSolicitud() == nombre)
                return f;
        return nullptr;
    }

    // The desktop stays empty unless mostrar was called; tests that show the panel themselves keep
    // their own local one.
    std::unique_ptr<TUPanel> panel;
    std::unique_ptr<EscritorioSimulado> escritorio;
};

} // namespace

// ---- List ---------------------------------------------------------------

TEST_F(PanelTest, ListsTheFolderAndItsSubFoldersWithDatesAndBothSortOrders)
{
    // The default locale is saved here and put back at the end, because the date column is written
    // in the default locale and later tests read dates too.
    const QLocale localAnterior;
    QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));

    // Three files at the top of the folder; below it Arxiu holds delta, a second beta and, one
    // level further down, epsilon.
    crear(QStringLiteral("beta"));
    crear(QStringLiteral("alfa"));
    crear(QStringLiteral("gamma"), false);
    EscribirSolicitudGuardada(apps(QStringLiteral("Arxiu/delta.mrx")));
    EscribirSolicitudGuardada(apps(QStringLiteral("Arxiu/Vell/epsilon.mrx")));
    EscribirSolicitudGuardada(apps(QStringLiteral("Arxiu/beta.mrx")));
    // Neither a .txt file nor a .mrx.bak copy is an application, so neither of them becomes a row.
    escribirTodo(apps(QStringLiteral("nota.txt")), "x");
    escribirTodo(apps(QStringLiteral("zeta.mrx.bak")), "x");
    // Distinct times give the date sort a fixed order: delta, epsilon, then both beta rows, then
    // gamma, then alfa. The Arxiu beta is older than the top one, yet its row shows the top file's
    // time.
    fijarFecha(apps(mrx(QStringLiteral("beta"))), fecha(5, 14, 3, 22));
    fijarFecha(apps(mrx(QStringLiteral("alfa"))), fecha(7, 0, 0, 0));
    fijarFecha(apps(mrx(QStringLiteral("gamma"))), fecha(6, 9, 0, 5));
    fijarFecha(apps(QStringLiteral("Arxiu/delta.mrx")), fecha(1, 8, 0, 0));
    fijarFecha(apps(QStringLiteral("Arxiu/Vell/epsilon.mrx")), fecha(2, 23, 59, 59));
    fijarFecha(apps(QStringLiteral("Arxiu/beta.mrx")), fecha(3, 10, 0, 0));

    panel->show();
    // Six rows: the two non-applications are out, both beta files are in, and epsilon two levels
    // down is listed.
    EXPECT_EQ(panel->Ltotales->text(), QStringLiteral("6"));
    EXPECT_EQ(filas(), (QStringList{"alfa", "beta", "beta", "delta", "epsilon", "gamma"}));
    // A name also at the top shows the top file's date; one found only in
    // a sub-folder shows its own.
    EXPECT_EQ(filas(1), (QStringList{"7/3/19", "5/3/19 14:03:22", "5/3/19 14:03:22", "1/3/19 8:00:00",
                                     "2/3/19 23:59:59", "6/3/19 9:00:05"}));
    // ImagenColumna gives a header's image: 2 marks ascending, 1 descending and -1 none, as the
    // clicks below show column by column.
    EXPECT_EQ(panel->ImagenColumna(0), 2);
    EXPECT_EQ(panel->ImagenColumna(1), -1);

    // Row 5 is gamma, the last in name order; each sort below keeps that same application chosen
    // wherever its row lands.
    panel->cuadro->selectRow(5);
    // A first click on another column sorts it ascending and clears the image of the column sorted
    // before.
    panel->cuadroColumnClick(1);
    EXPECT_EQ(filas(), (QStringList{"delta", "epsilon", "beta", "beta", "gamma", "alfa"}));
    EXPECT_EQ(panel->ImagenColumna(0), -1);
    EXPECT_EQ(panel->ImagenColumna(1), 2);
    EXPECT_EQ(panel->Seleccionados(), QStringList{"gamma"});

    // A second click on the same column reverses its order and turns the image to descending.
    panel->cuadroColumnClick(1);
    EXPECT_EQ(filas(), (QStringList{"alfa", "gamma", "beta", "beta", "epsilon", "delta"}));
    EXPECT_EQ(panel->ImagenColumna(1), 1);

    // Back on names: ascending again, the date column loses its image, and gamma is still the
    // chosen row.
    panel->cuadroColumnClick(0);
    EXPECT_EQ(filas(), (QStringList{"alfa", "beta", "beta", "delta", "epsilon", "gamma"}));
    EXPECT_EQ(panel->ImagenColumna(0), 2);
    EXPECT_EQ(panel->ImagenColumna(1), -1);
    EXPECT_EQ(panel->Seleccionados(), QStringList{"gamma"});

    // A second click on names gives descending order; the two beta rows stay next to each other.
    panel->cuadroColumnClick(0);
    EXPECT_EQ(filas(), (QStringList{"gamma", "epsilon", "delta", "beta", "beta", "alfa"}));

    // A reload restores the name order and keeps the header images.
    panel->CargarLista();
    // The rows come back in ascending name order while column 0 keeps the descending image it had
    // before the reload.
    EXPECT_EQ(filas().first(), QStringLiteral("alfa"));
    EXPECT_EQ(panel->ImagenColumna(0), 1);

    QLocale::setDefault(localAnterior);
}

TEST_F(PanelTest, NameSortComparesWindows1252Bytes)
{
    // Under Windows-1252 bytes "B" is 0x42, "a" 0x61, "b" 0x62 and "à" 0xE0, so capitals come
    // before small letters and the accented letter comes last; "ab" falls between "a" and "b" as
    // the longer name with the same start.
    for (const char *nombre : {"b", "a", "B", "à", "ab"})
        crear(QString::fromUtf8(nombre), false);
    panel->CargarLista();
    // Clicking the date column and then the name column brings ascending names through the click
    // path, not only through the load.
    panel->cuadroColumnClick(1);
    panel->cuadroColumnClick(0);
    EXPECT_EQ(filas(), (QStringList{"B", "a", "ab", "b", "à"}));
}

TEST_F(PanelTest, EmptyFolderListsNothingAndTheNameColumnMakesRoomForTheScrollBar)
{
    // An empty folder gives no rows and a total of "0".
    panel->CargarLista();
    EXPECT_EQ(panel->Ltotales->text(), QStringLiteral("0"));
    EXPECT_EQ(panel->cuadro->rowCount(), 0);

    // Thirteen rows fit without a vertical scroll bar and leave the name column at 265 pixels; the
    // fourteenth brings the bar, and the column gives up 18 pixels to 247 so both columns still
    // fit.
    for (int i = 0; i < 13; ++i)
        crear(QStringLiteral("s%1").arg(i), false);
    panel->CargarLista();
    EXPECT_EQ(panel->cuadro->columnWidth(0), 265);
    crear(QStringLiteral("s13"), false);
    panel->CargarLista();
    EXPECT_EQ(panel->cuadro->columnWidth(0), 247);
}

// The user's locale decides the date's text; without one the program's own
// language does, whose dates are numeric (no English month names).
TEST(TextoFecha, FollowsTheUserLocaleAndIsCatalanWithoutOne)
{
    // The default locale is saved and restored at the end, since TextoFecha reads the default and
    // every test after this one shares it.
    const QLocale anterior;
    struct Caso {
        QLocale local;
        QString tarda;
        QString mitjanit;
    };
    // QLocale::c() gives the same text as Catalan, numeric day, month and two-digit year; English
    // in the United Kingdom writes two-digit days and months with a four-digit year. In each
    // locale a midnight time shows as its date alone.
    const QList<Caso> casos = {
        {QLocale::c(), QStringLiteral("5/3/19 14:03:22"), QStringLiteral("7/3/19")},
        {QLocale(QLocale::Catalan, QLocale::Spain), QStringLiteral("5/3/19 14:03:22"), QStringLiteral("7/3/19")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("05/03/2019 14:03:22"),
         QStringLiteral("07/03/2019")},
    };
    for (const Caso &caso : casos) {
        // Names the locale in any failure from this pass, so a wrong text points at the locale
        // that made it.
        SCOPED_TRACE(caso.local.name().toStdString());
        QLocale::setDefault(caso.local);
        EXPECT_EQ(TUPanel::TextoFecha(fecha(5, 14, 3, 22)), caso.tarda);
        EXPECT_EQ(TUPanel::TextoFecha(fecha(7, 0, 0, 0)), caso.mitjanit);
    }
    QLocale::setDefault(anterior);
}

// The list is what the window shows most: a dozen rows in view, each date
// whole on its one line, and no sideways scroll bar, empty or full.
TEST_F(PanelTest, TheListShowsADozenRowsWithWholeDatesAndNoSidewaysScrollBar)
{
    panel->setModal(false);
    panel->show();
    // A short wait lets the layout settle before the scroll bar is read; an empty list must show
    // no sideways bar either.
    QTest::qWait(20);
    EXPECT_FALSE(panel->cuadro->horizontalScrollBar()->isVisible());

    // Long names check that wide text in the name column still brings no sideways bar.
    for (int i = 0; i < 3; ++i)
        crear(QStringLiteral("Sol·licitud amb un nom força llarg %1").arg(i), false);
    panel->CargarLista();
    QTest::qWait(20);
    EXPECT_FALSE(panel->cuadro->horizontalScrollBar()->isVisible());
    const int alto = panel->cuadro->rowHeight(0);
    // The rows in view are the viewport's height divided by one row's height, and there must be at
    // least 12 of them.
    EXPECT_GE(panel->cuadro->viewport()->height() / alto, 12);
    const QFontMetrics medida(panel->cuadro->font());
    for (int fila = 0; fila < panel->cuadro->rowCount(); ++fila) {
        const QString texto = panel->cuadro->item(fila, 1)->text();
        // Each date is narrower than its column and each row is less than two lines tall, so no
        // date is cut or wrapped onto a second line.
        EXPECT_LT(medida.horizontalAdvance(texto), panel->cuadro->columnWidth(1)) << texto.toStdString();
        EXPECT_LT(alto, 2 * medida.lineSpacing());
    }
    // The help below takes less room than the list.
    EXPECT_LT(panel->Ayuda->height(), panel->cuadro->height() / 2);
}

// The help remembers the height it takes at each width: what it answers is
// what a plain label of the same text answers, after a change of font too.
TEST_F(PanelTest, TheHelpTakesTheHeightsOfAPlainLabelAfterAFontChangeToo)
{
    // A plain label set up as the help is, wrapping, selectable by mouse, with the same text and
    // font, gives the reference heights.
    QLabel llana;
    llana.setWordWrap(true);
    llana.setTextInteractionFlags(Qt::TextSelectableByMouse);
    llana.setText(panel->Ayuda->text());
    llana.setFont(panel->Ayuda->font());
    QFont grande = panel->Ayuda->font();
    // Double the pixel size, so that a height remembered for the old font and still answered after
    // the change would no longer match the label.
    grande.setPixelSize(2 * QFontInfo(grande).pixelSize());
    for (const QFont &fuente : {panel->Ayuda->font(), grande}) {
        panel->Ayuda->setFont(fuente);
        llana.setFont(fuente);
        // Width 120 comes again after the others, so the answer remembered for it is compared with
        // the label after two other widths, and the whole round runs again after the font change.
        for (const int ancho : {120, 280, 359, 120})
            EXPECT_EQ(panel->Ayuda->heightForWidth(ancho), llana.heightForWidth(ancho))
                << ancho << " at " << QFontInfo(fuente).pixelSize() << " px";
    }
}

// A save cut short between naming its temporary file and the rename leaves
// the complete file beside the application, and a report's copy cut short
// leaves one in the companion folder; loading the list removes such files
// of our own writer, and nothing else: a user's own copies keep their
// names, however much they look like a temporary file, and nothing deeper
// than a companion folder, where the program never writes, is touched.
// What the store itself decides (the header check, the clean-up on listing,
// the duplicate's header, what each command copies, moves, deletes or
// refuses on disk) is tested on the service (tests/data); here, what the
// dialog adds: its questions and messages, the names and targets it passes,
// its rows and selection.

// Open, duplicate and rename check the header first; a file of another
// release or program is set aside, never destroyed.
TEST_F(PanelTest, FilesOfAnotherReleaseOrProgramAreSetAsideWithTheirMessage)
{
    // Each command is a member pointer, paired with whether its message ends in a period: open's
    // does not, duplicate's and rename's do.
    struct Orden {
        const char *nombre;
        void (TUPanel::*ejecutar)();
        bool conPunto;
    };
    const Orden ordenes[] = {
        {"obrir", &TUPanel::ObrirExecute, false},
        {"duplicar", &TUPanel::DuplicarExecute, true},
        {"renombrar", &TUPanel::RenombrarExecute, true},
    };
    for (const Orden &orden : ordenes) {
        // 1 writes this program's header with an older date, which gives kVersio; -1 writes
        // another program's header, which gives kNoPertany.
        for (int resultado : {1, -1}) {
            const QString nombre = QStringLiteral("Vella");
            EscribirSolicitudGuardada(apps(mrx(nombre)), resultado == 1 ? QStringLiteral("KLB19") : QStringLiteral("ALTRE"),
                              resultado == 1 ? QStringLiteral("01/01/2018") : QStringLiteral("09/07/2019"));
            // The bytes before the command, to show that the set-aside copy is the same file,
            // unchanged.
            const QByteArray bytes = leerTodo(apps(mrx(nombre)));
            escribirTodo(apps(QStringLiteral("Vella/adjunt.pdf")), "pdf");
            // Cleared for each pass, so that exactly one message, this command's, is expected.
            mensajes->limpiar();
            seleccionar(nombre);

            (panel.get()->*orden.ejecutar)();

            // Built from the case: kVersio with or without its period for an older release,
            // kNoPertany for another program.
            const QString esperado = resultado == 1 ? kVersio + (orden.conPunto ? QStringLiteral(".") : QString()) : kNoPertany;
            EXPECT_EQ(mensajes->textos(), QStringList{esperado}) << orden.nombre;
            // The file is gone from its name and lies whole under .mrx.bak; no row, no window, and
            // the manager did not close as accepted.
            EXPECT_FALSE(QFile::exists(apps(mrx(nombre)))) << orden.nombre;
            EXPECT_EQ(leerTodo(apps(QStringLiteral("Vella.mrx.bak"))), bytes) << orden.nombre;
            // Its folder goes aside with it, under the same suffix.
            EXPECT_EQ(leerTodo(apps(QStringLiteral("Vella.bak/adjunt.pdf"))), "pdf") << orden.nombre;
            EXPECT_FALSE(QFileInfo::exists(apps(QStringLiteral("Vella")))) << orden.nombre;
            EXPECT_TRUE(filas().isEmpty()) << orden.nombre;
            EXPECT_TRUE(abiertos().isEmpty());
            EXPECT_NE(panel->result(), QDialog::Accepted);
            // Both set-aside entries go, so the next pass finds the plain .bak suffix free again
            // rather than moving on to .bak2.
            QFile::remove(apps(QStringLiteral("Vella.mrx.bak")));
            QDir(apps(QStringLiteral("Vella.bak"))).removeRecursively();
        }
    }

    // An earlier copy set aside is kept too.
    escribirTodo(apps(QStringLiteral("Vella.mrx.bak")), "abans");
    // Another program's file again, so Obrir sets it aside; with .mrx.bak already taken it goes to
    // .mrx.bak2 and the earlier copy keeps its bytes.
    EscribirSolicitudGuardada(apps(mrx(QStringLiteral("Vella"))), QStringLiteral("ALTRE"));
    seleccionar(QStringLiteral("Vella"));
    panel->ObrirExecute();
    EXPECT_EQ(leerTodo(apps(QStringLiteral("Vella.mrx.bak"))), "abans");
    EXPECT_TRUE(QFile::exists(apps(QStringLiteral("Vella.mrx.bak2"))));
}

// A name whose file was set aside is free again: "Nova" makes it anew.
TEST_F(PanelTest, ASetAsideApplicationLeavesItsNameFreeForANewOne)
{
    // The suffix is chosen for file and folder together: 1 fails because Vella.mrx.bak exists, 2
    // fails because the folder Vella.bak2 exists, and 3 is free for both, giving Vella.mrx.bak3
    // and Vella.bak3.
    escribirTodo(apps(QStringLiteral("Vella.mrx.bak")), "abans");
    escribirTodo(apps(QStringLiteral("Vella.bak2/vell.txt")), "vell");
    EscribirSolicitudGuardada(apps(mrx(QStringLiteral("Vella"))), QStringLiteral("ALTRE"));
    escribirTodo(apps(QStringLiteral("Vella/adjunt.pdf")), "pdf");
    seleccionar(QStringLiteral("Vella"));
    panel->ObrirExecute();
    // The first suffix free for both the file and the folder.
    EXPECT_EQ(contenido(apps()), (QStringList{"Vella.bak2/", "Vella.bak2/vell.txt", "Vella.bak3/",
                                              "Vella.bak3/adjunt.pdf", "Vella.mrx.bak", "Vella.mrx.bak3"}));

    mensajes->limpiar();
    // Accepting a name now held only by set-aside entries; a dialog still visible after the accept
    // has refused the name, which is reported, and it is closed so that NovaExecute returns.
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) {
        d->Edit1()->setText(QStringLiteral("Vella"));
        d->accionAceptar()->trigger();
        if (d->isVisible()) {
            ADD_FAILURE() << "The new application was refused";
            d->reject();
        }
    });
    panel->NovaExecute();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(filas(), QStringList{"Vella"});
    // The new file is of this release and its folder starts empty, with nothing brought back from
    // the set-aside folder.
    EXPECT_EQ(ServicioAlmacen::ComprobarSolicitud(QStringLiteral("Vella")), ServicioAlmacen::Origen::EstaVersion);
    EXPECT_TRUE(QDir(apps(QStringLiteral("Vella"))).isEmpty());
}

// ---- Open -----------------------------------------------------------------

TEST_F(PanelTest, OpenLoadsTheApplicationInANewWindowAndClosesTheManager)
{
    crear(QStringLiteral("A"));
    TFSolicitud *formulario = abrir(QStringLiteral("A"));
    ASSERT_NE(formulario, nullptr);
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // Accepted is how the manager ends after opening, and the form is the single MDI sub-window.
    EXPECT_EQ(panel->result(), QDialog::Accepted);
    EXPECT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->widget(), formulario);

    // Already open: no second window, and the manager closes.
    panel->setResult(0);
    abrir(QStringLiteral("A"));
    EXPECT_EQ(abiertos().size(), 1);
    EXPECT_EQ(panel->result(), QDialog::Accepted);
}

TEST_F(PanelTest, OpenUsesTheGivenCreatorAndPlacesItsForm)
{
    crear(QStringLiteral("A"));
    int creados = 0;
    // The panel is rebuilt with a creator that counts its calls; the form it returns fails its
    // load, so only the count is checked.
    panel = std::make_unique<TUPanel>(principal.get(), [&creados](QWidget *) -> TFSolicitud * {
        ++creados;
        return new FormularioQueFalla(false);
    });
    abrir(QStringLiteral("A"));
    // One open, one call to the creator.
    EXPECT_EQ(creados, 1);
}

TEST_F(PanelTest, ALoadThatFailsLeavesNoWindowOpen)
{
    crear(QStringLiteral("A"));
    for (bool propia : {true, false}) {
        mensajes->limpiar();
        // A new panel on each pass, with a creator whose form fails in the way this pass picks.
        panel = std::make_unique<TUPanel>(principal.get(),
                                          [propia](QWidget *) { return new FormularioQueFalla(propia); });
        // The log lines checked below are read from this registro, made just before the open.
        RegistroAvisos registro;
        abrir(QStringLiteral("A"));
        // The box says what the user can do and why; the log keeps both.
        EXPECT_EQ(mensajes->textos(),
                  QStringList{kNoObrir + u'\n' + (propia ? QStringLiteral("1001") : QStringLiteral("load failed"))});
        EXPECT_TRUE(registro.lineas.contains(kNoObrir + QStringLiteral(" Causa: ")
                                             + (propia ? QStringLiteral("1001") : QStringLiteral("load failed"))))
            << registro.lineas.join(u'\n').toStdString();
        // The failed form leaves no MDI sub-window and no open form, and the manager does not
        // close as accepted.
        EXPECT_TRUE(abiertos().isEmpty());
        EXPECT_TRUE(area->subWindowList().isEmpty());
        EXPECT_NE(panel->result(), QDialog::Accepted);
    }
}

// A stored list box choice that is no number stops the opening, told in the
// program's language: opened with Enter on its row, as the user does.
TEST_F(PanelTest, AStoredChoiceThatIsNoNumberIsToldInCatalan)
{
    // One stored value, "empresa petita" under soltip, which the TFVELDCoop form cannot take as an
    // integer while it loads.
    EscribirSolicitudConValor(apps(mrx(QStringLiteral("Tipus"))), QStringLiteral("soltip"),
                              QStringLiteral("empresa petita"));
    // Scripted for the manager that AbrirPanelSolicitudes shows: take focus, press Enter on the
    // chosen row, then close the manager so that the call returns.
    dialogos->siguiente<TUPanel>([](TUPanel *p) {
        p->activateWindow();
        QApplication::processEvents();
        tecla(Qt::Key_Return);
        p->reject();
    });
    AbrirPanelSolicitudes(principal.get(), [](QWidget *) { return new TFVELDCoop; });
    // The reason follows the general text on its own line, and it is in Catalan.
    EXPECT_EQ(mensajes->textos(), QStringList{kNoObrir + QStringLiteral("\n'empresa petita' no és un nombre enter vàlid")});
    EXPECT_TRUE(abiertos().isEmpty());
}

// A stored file that cannot be read is refused with the general text and,
// after it, the reader's reason in Catalan (not only "check the
// permissions"); "Obrir" and "Importar" alike, at once also for a FIFO,
// and the file stays as it is.
TEST_F(PanelTest, AFileThatCannotBeReadIsRefusedWithItsReason)
{
    // A good encrypted application; the short cases below are cut from it.
    TCrypto crypto;
    const QByteArray bueno = crypto.EncriptarStream(XmlPlano::documentoUtf8(NuevaSolicitud()));
    // One element plus 100 nested ones, 101 levels against the ten allowed, never closed.
    QByteArray profundo = "<solicitud>";
    for (int i = 0; i < 100; ++i)
        profundo += "<a>";
    struct Caso {
        const char *nombre;
        std::function<void(const QString &)> crearFichero;
        QString motivo;
    };
    // Makes a case's writer that puts fixed bytes at the path it is given.
    const auto contenido = [](QByteArray bytes) {
        return [bytes](const QString &ruta) { escribirTodo(ruta, bytes); };
    };
    // Gran is one byte over the store's size limit, the 1048576 bytes its message names; Tallada
    // keeps 24 + 4 × 16 = 88 bytes; Curta keeps 10; Soroll is 100 'q' bytes; Plana is the XML with
    // no encryption; Canonada is a FIFO made with mkfifo and mode 0600.
    const Caso casos[] = {
        {"Gran", [](const QString &ruta) {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             ASSERT_TRUE(f.resize(AlmacenSolicitudes::kFormato.bytes + 1));
         }, QStringLiteral("és massa gran: el màxim són 1048576 bytes.")},
        {"Profunda", contenido(crypto.EncriptarStream(profundo)),
         QStringLiteral("no és vàlid. El document té elements niats a més de 10 nivells")},
        // Cut after a whole block of the cipher, the rest deciphers as it was.
        {"Tallada", contenido(bueno.left(24 + 4 * 16)), QStringLiteral("no és vàlid. El document s'acaba abans d'hora")},
        {"Curta", contenido(bueno.left(10)), QStringLiteral("no és vàlid. El fitxer xifrat està malmès o incomplet.")},
        // Garbage of a salt of its own each time: its first fault is where
        // it happens to fall, most often at its first byte.
        {"AltraClau",
         contenido(TCrypto(QByteArrayLiteral("una altra clau de cinquanta caracters per a proves"))
                       .EncriptarStream(XmlPlano::documentoUtf8(NuevaSolicitud()))),
         QStringLiteral("no és vàlid. El contingut no és un document XML vàlid (línia ")},
        {"Soroll", contenido(QByteArray(100, 'q')), QStringLiteral("no és vàlid. El contingut no és un document XML vàlid")},
        {"Plana", contenido(XmlPlano::documentoUtf8(NuevaSolicitud())),
         QStringLiteral("no és vàlid. El contingut no és un document XML vàlid")},
        {"Canonada", [](const QString &ruta) { ASSERT_EQ(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0); },
         QStringLiteral("no és un fitxer sinó una carpeta, una canonada o un dispositiu.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString nombre = QString::fromLatin1(c.nombre);
        const QString fichero = apps(mrx(nombre));
        c.crearFichero(fichero);
        // Read only from a regular file, since opening a FIFO to read waits for a writer.
        const QByteArray antes = QFileInfo(fichero).isFile() ? leerTodo(fichero) : QByteArray();
        // A reader that waited on the FIFO is let go after a while, to fail
        // here rather than hang.
        const RescateFifo rescate(fichero);

        mensajes->limpiar();
        // The list is reloaded so the new file is a row before it is chosen.
        panel->CargarLista();
        seleccionar(nombre);
        panel->ObrirExecute();
        ASSERT_EQ(mensajes->textos().size(), 1);
        const QString obrir = mensajes->textos().first();
        // The message starts with kNoObrir and a new line, names the file in double quotes, and
        // holds this case's reason.
        EXPECT_TRUE(obrir.startsWith(kNoObrir + u'\n')) << obrir.toStdString();
        EXPECT_TRUE(obrir.contains(QStringLiteral("\"%1\"").arg(fichero))) << obrir.toStdString();
        EXPECT_TRUE(obrir.contains(c.motivo)) << obrir.toStdString();
        EXPECT_TRUE(abiertos().isEmpty());

        mensajes->limpiar();
        // The same file through Importar: its message is the import prefix followed by everything
        // after kNoObrir, so both commands give one and the same reason.
        mensajes->responderFicheros({fichero});
        panel->ImportarExecute();
        ASSERT_EQ(mensajes->textos().size(), 1);
        EXPECT_EQ(mensajes->textos().first(), kErrorImportant + obrir.mid(kNoObrir.size()));

        // A regular file keeps its bytes; each case's file is then removed so it is not a row in
        // the next case.
        if (QFileInfo(fichero).isFile()) {
            EXPECT_EQ(leerTodo(fichero), antes);
        }
        QFile::remove(fichero);
    }
}

TEST_F(PanelTest, OpenWithoutSelection)
{
    // An empty list: Obrir asks for a choice and the manager stays open.
    panel->CargarLista();
    panel->ObrirExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kSeleccionarUna});
    EXPECT_NE(panel->result(), QDialog::Accepted);

    // With A already open and no row chosen, Obrir says nothing and closes the manager as
    // accepted.
    crear(QStringLiteral("A"));
    abrir(QStringLiteral("A"));
    mensajes->limpiar();
    panel->setResult(0);
    panel->cuadro->clearSelection();
    panel->ObrirExecute();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(panel->result(), QDialog::Accepted);
}

TEST_F(PanelTest, TheModalManagerOpensARowOnDoubleClick)
{
    crear(QStringLiteral("A"));
    crear(QStringLiteral("B"));
    dialogos->siguiente<TUPanel>([](TUPanel *p) {
        // Row 1 is B; the click chooses it and the double click opens it, which must close the
        // modal manager so that AbrirPanelSolicitudes returns.
        const QRect fila = p->cuadro->visualItemRect(p->cuadro->item(1, 0));
        QTest::mouseClick(p->cuadro->viewport(), Qt::LeftButton, {}, fila.center());
        QTest::mouseDClick(p->cuadro->viewport(), Qt::LeftButton, {}, fila.center());
        if (p->isVisible()) {
            ADD_FAILURE() << "The manager stayed open";
            p->reject();
        }
    });
    AbrirPanelSolicitudes(principal.get());
    ASSERT_EQ(abiertos().size(), 1);
    EXPECT_EQ(abiertos().first()->NombreSolicitud(), QStringLiteral("B"));
}

// ---- Keyboard ---------------------------------------------------------------

TEST_F(PanelTest, TheManagerOpensWithItsFirstRowChosenAndEnterOpensIt)
{
    crear(QStringLiteral("A"));
    crear(QStringLiteral("B"));
    // The manager comes up with its first row, A, chosen, so Enter alone opens it.
    dialogos->siguiente<TUPanel>([](TUPanel *p) {
        p->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(p->Seleccionados(), QStringList{"A"});
        tecla(Qt::Key_Return);
        if (p->isVisible()) {
            ADD_FAILURE() << "Enter did not open the first row";
            p->reject();
        }
    });
    AbrirPanelSolicitudes(principal.get());
    EXPECT_TRUE(mensajes->textos().isEmpty());
    ASSERT_EQ(abiertos().size(), 1);
    EXPECT_EQ(abiertos().first()->NombreSolicitud(), QStringLiteral("A"));
}

TEST_F(PanelTest, TabGoesThroughEveryCommandAndEnterOpensTheChosenRow)
{
    crear(QStringLiteral("A"));
    crear(QStringLiteral("B"));
    QStringList recorrido;
    dialogos->siguiente<TUPanel>([&recorrido](TUPanel *p) {
        p->activateWindow();
        QApplication::processEvents();
        // The list has the keys first; Tab goes round the commands back to it.
        recorrido.append(nombreFoco());
        // At most 20 Tabs, stopping once focus is back on the list, so focus that never comes back
        // still ends the walk.
        for (int i = 0; i < 20; ++i) {
            tecla(Qt::Key_Tab);
            if (QApplication::focusWidget() == p->cuadro)
                break;
            recorrido.append(nombreFoco());
        }
        // Ctrl+End chooses the last row, B, and Enter opens it.
        tecla(Qt::Key_End, Qt::ControlModifier);
        tecla(Qt::Key_Return);
        if (p->isVisible()) {
            ADD_FAILURE() << "Enter did not open the row";
            p->reject();
        }
    });
    AbrirPanelSolicitudes(principal.get());
    // The walk starts on the list and reaches each command button once, in this order.
    EXPECT_EQ(recorrido, (QStringList{"cuadro", "Nova", "Obrir", "Suprimir", "&Importar", "&Exportar", "Renombra",
                                      "Duplica", "Surt"}));
    ASSERT_EQ(abiertos().size(), 1);
    EXPECT_EQ(abiertos().first()->NombreSolicitud(), QStringLiteral("B"));
}

TEST_F(PanelTest, ACommandRunsFromTheKeyboardAndANewApplicationComesUpSelected)
{
    crear(QStringLiteral("A"));
    crear(QStringLiteral("C"));
    // Shown as a plain window, so that the test can type into it between
    // the dialogs it opens.
    panel->setModal(false);
    panel->show();
    EscritorioSimulado escritorio(panel.get());
    QTest::qWait(20);
    // The list has the keys when the panel is shown; one Tab reaches Nova and Space presses it.
    ASSERT_EQ(QApplication::focusWidget(), panel->cuadro);
    tecla(Qt::Key_Tab);
    ASSERT_EQ(nombreFoco(), QStringLiteral("Nova"));
    // The name dialog gets "B" typed and Enter, which accepts it and creates B between A and C.
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) {
        d->activateWindow();
        QTest::keyClicks(d->Edit1(), QStringLiteral("B"));
        QTest::keyClick(d->Edit1(), Qt::Key_Return);
    });
    tecla(Qt::Key_Space);
    // A short wait lets focus come back to the list after the dialog closes.
    QTest::qWait(20);

    // The new row is chosen and the list has the keys: Enter opens it.
    EXPECT_EQ(panel->Seleccionados(), QStringList{"B"});
    ASSERT_EQ(QApplication::focusWidget(), panel->cuadro);
    tecla(Qt::Key_Return);
    EXPECT_EQ(panel->result(), QDialog::Accepted);
    ASSERT_EQ(abiertos().size(), 1);
    EXPECT_EQ(abiertos().first()->NombreSolicitud(), QStringLiteral("B"));
}

// Home and End go to the first and the last row, as the arrows go to the
// next ones.
TEST_F(PanelTest, HomeAndEndGoToTheFirstAndTheLastRow)
{
    for (const char *nombre : {"A", "B", "C", "D"})
        crear(QString::fromLatin1(nombre));
    panel->setModal(false);
    panel->show();
    EscritorioSimulado escritorio(panel.get());
    ASSERT_TRUE(activarVentana(panel.get()));
    ASSERT_EQ(QApplication::focusWidget(), panel->cuadro);
    // Each key and the row it must leave chosen, over the four rows A to D.
    const std::pair<Qt::Key, const char *> pasos[] = {
        {Qt::Key_End, "D"}, {Qt::Key_Up, "C"}, {Qt::Key_Home, "A"}, {Qt::Key_Down, "B"}, {Qt::Key_End, "D"},
    };
    for (const auto &[k, elegida] : pasos) {
        tecla(k);
        EXPECT_EQ(panel->Seleccionados(), QStringList{elegida}) << QKeySequence(k).toString().toStdString();
    }
}

// ---- Delete ---------------------------------------------------------------

TEST_F(PanelTest, DeleteTakesTheFileAndItsFolderAfterYes)
{
    crear(QStringLiteral("A"));
    crear(QStringLiteral("B"));
    seleccionar(QStringLiteral("A"));
    // One No is queued: the question is asked and A stays on disk.
    mensajes->responder(platform::BotonNo);
    panel->EliminarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kPreguntaEliminar});
    EXPECT_TRUE(QFile::exists(apps(mrx("A"))));

    // Run again with no No queued, A's file and folder both go while B is untouched, and the total
    // drops to 1.
    panel->EliminarExecute();
    EXPECT_EQ(contenido(apps()), (QStringList{"B.mrx", "B/", "B/adjunt.pdf"}));
    EXPECT_EQ(filas(), QStringList{"B"});
    EXPECT_EQ(panel->Ltotales->text(), QStringLiteral("1"));

    mensajes->limpiar();
    // With nothing chosen the command asks for at least one, and no question is asked.
    panel->cuadro->clearSelection();
    panel->EliminarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kSeleccionarAlmenys});
}

TEST_F(PanelTest, AnOpenApplicationIsNotDeleted)
{
    crear(QStringLiteral("A"));
    abrir(QStringLiteral("A"));
    mensajes->limpiar();
    seleccionar(QStringLiteral("A"));
    panel->EliminarExecute();
    // The question is asked first; the refusal of an open application follows it, and A's file and
    // folder stay.
    EXPECT_EQ(mensajes->textos(),
              (QStringList{kPreguntaEliminar, QStringLiteral("No es pot eliminar una sol·licitud mentre estigui oberta.")}));
    EXPECT_EQ(contenido(apps()), (QStringList{"A.mrx", "A/", "A/adjunt.pdf"}));
}

// "Suprimir" that cannot delete a file says why under its general text, as
// the other commands do; the application keeps its folder and the other
// rows go.
TEST_F(PanelTest, AFailedDeleteSaysWhyKeepsItsFolderAndLetsTheOthersGo)
{
    crear(QStringLiteral("Falta"));
    crear(QStringLiteral("C"));
    // Shown, so that the row is chosen by a real click and the command runs through its button.
    mostrar();
    // Another program takes the file away once it is listed.
    QFile::remove(apps(mrx("Falta")));
    const QTableWidgetItem *fila = panel->cuadro->findItems(QStringLiteral("Falta"), Qt::MatchExactly).value(0);
    ASSERT_NE(fila, nullptr);
    QTest::mouseClick(panel->cuadro->viewport(), Qt::LeftButton, {}, panel->cuadro->visualItemRect(fila).center());
    // Yes to the question, so the delete is tried and fails on the missing file.
    mensajes->responder(platform::BotonSi);
    pulsar(QStringLiteral("Suprimir"));

    // The general text, then on its own line this file's reason, with its quoted path.
    EXPECT_EQ(mensajes->textos(),
              (QStringList{kPreguntaEliminar,
                           kNoEsborrades + QStringLiteral("\nNo s'ha pogut esborrar el fitxer \"%1\": no existeix.")
                                               .arg(apps(mrx("Falta")))}));
    // The folder of the application that could not be deleted stays where it was.
    EXPECT_TRUE(QFile::exists(apps(QStringLiteral("Falta/adjunt.pdf"))));

    // Called directly: false because Falta fails, yet C's file and folder go, leaving only Falta's
    // folder.
    EXPECT_FALSE(panel->EliminarSeleccionados({QStringLiteral("Falta"), QStringLiteral("C")}));
    EXPECT_EQ(contenido(apps()), (QStringList{"Falta/", "Falta/adjunt.pdf"}));
}

TEST_F(PanelTest, ListedNamesThatAreDotsNeverReachTheFoldersAroundThem)
{
    crear(QStringLiteral("Keep"));
    // "..mrx" lists as "." and "...mrx" as "..", names that as folders would point at the
    // applications folder and at its parent.
    EscribirSolicitudGuardada(apps(QStringLiteral("..mrx")));
    EscribirSolicitudGuardada(apps(QStringLiteral("...mrx")));
    panel->CargarLista();
    EXPECT_TRUE(filas().contains(QStringLiteral(".")));
    EXPECT_TRUE(filas().contains(QStringLiteral("..")));

    // Opening "." gives only the general text and no window.
    panel->AbrirSolicitudes({QStringLiteral(".")});
    EXPECT_EQ(mensajes->textos(), QStringList{kNoObrir});
    EXPECT_TRUE(abiertos().isEmpty());

    // Deleting both returns true and leaves Keep's file and folder in place.
    EXPECT_TRUE(panel->EliminarSeleccionados({QStringLiteral("."), QStringLiteral("..")}));
    EXPECT_EQ(contenido(apps()), (QStringList{"Keep.mrx", "Keep/", "Keep/adjunt.pdf"}));
}

// ---- Duplicate ------------------------------------------------------------

TEST_F(PanelTest, DuplicateTwiceListsBothCopies)
{
    crear(QStringLiteral("X"));
    seleccionar(QStringLiteral("X"));
    panel->DuplicarExecute();
    seleccionar(QStringLiteral("X"));
    panel->DuplicarExecute();

    EXPECT_TRUE(mensajes->textos().isEmpty());
    // "(" sorts before "d", so the second copy, "Copia (2) de X", comes first.
    EXPECT_EQ(filas(), (QStringList{"Copia (2) de X", "Copia de X", "X"}));
}

TEST_F(PanelTest, DuplicateOfAMissingFileSaysSo)
{
    crear(QStringLiteral("X"));
    seleccionar(QStringLiteral("X"));
    // Removed after the listing, so the row still names X when the command runs.
    QFile::remove(apps(mrx("X")));
    panel->DuplicarExecute();
    EXPECT_EQ(mensajes->textos(),
              QStringList{QStringLiteral("No s'ha pogut duplicar el fitxer. Comprovi que el fitxer existeix i té permisos "
                                         "d'accés.\nNo s'ha pogut obrir el fitxer \"%1\": no existeix.")
                              .arg(apps(mrx("X")))});
}

// ---- Rename ---------------------------------------------------------------

TEST_F(PanelTest, RenameMovesFileAndFolderAndRenamesTheOpenWindow)
{
    crear(QStringLiteral("Vell"));
    TFSolicitud *formulario = abrir(QStringLiteral("Vell"));
    ASSERT_NE(formulario, nullptr);

    seleccionar(QStringLiteral("Vell"));
    // The dialog's title names the application being renamed.
    dialogos->siguiente<TFRenombre>([](TFRenombre *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Renombra - Vell"));
        d->nombre()->setText(QStringLiteral("Nou"));
        d->accionAceptar()->trigger();
    });
    panel->RenombrarExecute();

    EXPECT_TRUE(mensajes->textos().isEmpty());
    // File and folder move together, and the open form takes the new name and the title made from
    // it.
    EXPECT_EQ(contenido(apps()), (QStringList{"Nou.mrx", "Nou/", "Nou/adjunt.pdf"}));
    EXPECT_EQ(formulario->NombreSolicitud(), QStringLiteral("Nou"));
    EXPECT_EQ(formulario->windowTitle(), QStringLiteral("Sol·licitud-Nou"));
    EXPECT_EQ(filas(), QStringList{"Nou"});
}

// The new name's folder is checked before anything moves: a taken one
// changes nothing, an empty one is taken over.
TEST_F(PanelTest, RenameHappensWholeOrNotAtAll)
{
    crear(QStringLiteral("Vell"));
    TFSolicitud *formulario = abrir(QStringLiteral("Vell"));
    ASSERT_NE(formulario, nullptr);
    // The form's title before any attempt, to show that a failed rename leaves it as it was.
    const QString titulo = formulario->windowTitle();
    // Nou holds a file, so the folder of that name is taken.
    escribirTodo(apps(QStringLiteral("Nou/altre.pdf")), "altre");
    const QStringList abans = contenido(apps());
    // Chooses Vell and renames through the dialog; a dialog still visible after accepting has
    // refused the name and is cancelled; despues runs only once the dialog accepted, between the
    // dialog and the rename itself.
    const auto renombrar = [this](const QString &nuevo, const std::function<void()> &despues = {}) {
        mensajes->limpiar();
        seleccionar(QStringLiteral("Vell"));
        dialogos->siguiente<TFRenombre>([nuevo, despues](TFRenombre *d) {
            d->nombre()->setText(nuevo);
            d->accionAceptar()->trigger();
            if (d->isVisible())
                d->accionCancelar()->trigger();
            else if (despues)
                despues();
        });
        panel->RenombrarExecute();
    };

    // Said in the dialog.
    renombrar(QStringLiteral("Nou"));
    EXPECT_EQ(mensajes->textos(), QStringList{DialogoNombre::MensajeCarpetaOcupada(QStringLiteral("Nou"))});
    EXPECT_EQ(contenido(apps()), abans);
    EXPECT_EQ(formulario->NombreSolicitud(), QStringLiteral("Vell"));
    EXPECT_EQ(formulario->windowTitle(), titulo);

    // Taken between the dialog and the rename.
    renombrar(QStringLiteral("Altre"), [this] { escribirTodo(apps(QStringLiteral("Altre/x.pdf")), "x"); });
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral(
                                      "No s'ha pogut renombrar el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.")});
    // Only the new Altre entries differ from before: nothing of Vell has moved.
    EXPECT_EQ(contenido(apps()), (QStringList{"Altre/", "Altre/x.pdf"} + abans));
    EXPECT_EQ(formulario->NombreSolicitud(), QStringLiteral("Vell"));

    // Nou is emptied and made again as an empty folder, which a rename is allowed to take over.
    QDir(apps(QStringLiteral("Nou"))).removeRecursively();
    QDir().mkpath(apps(QStringLiteral("Nou")));
    renombrar(QStringLiteral("Nou"));
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_EQ(contenido(apps()), (QStringList{"Altre/", "Altre/x.pdf", "Nou.mrx", "Nou/", "Nou/adjunt.pdf"}));
    EXPECT_EQ(formulario->NombreSolicitud(), QStringLiteral("Nou"));
}

TEST_F(PanelTest, RenameCancelledChangesNothing)
{
    crear(QStringLiteral("Vell"));
    seleccionar(QStringLiteral("Vell"));
    dialogos->siguiente<TFRenombre>([](TFRenombre *d) {
        d->nombre()->setText(QStringLiteral("Nou"));
        d->accionCancelar()->trigger();
    });
    panel->RenombrarExecute();
    EXPECT_EQ(contenido(apps()), (QStringList{"Vell.mrx", "Vell/", "Vell/adjunt.pdf"}));
}

// ---- Import ---------------------------------------------------------------

class ImportarTest : public PanelTest {
protected:
    // A path in a temporary folder apart from the applications folder, where the files the user
    // picks are written.
    QString fora(const QString &relativa) const { return externa.path() + u'/' + relativa; }
    QTemporaryDir externa;
};

// Two programs on one store. While "Importar" replaces an application,
// another program's listing holds the lock of the import's journal as it
// is made, and another lists the folder at one of the import's flushes
// (each in turn): the import replaces the file and its folder whole and
// says nothing more.
TEST_F(ImportarTest, AnImportReplacesTheApplicationWholeWhileOtherProgramsListTheFolder)
{
    // What the other programs run: a listing of the store.
    const auto listar = [] { ServicioAlmacen::Listar(); };
    EscribirSolicitudGuardada(fora(QStringLiteral("A.mrx")));
    escribirTodo(fora(QStringLiteral("A/nou.pdf")), "nou");
    mostrar();
    // Each run starts from a fresh store holding A, queues the file choice and Yes to overwrite,
    // and presses Importar on the shown panel.
    const auto importar = [&] {
        QDir(apps()).removeRecursively();
        crear(QStringLiteral("A"));
        mensajes->limpiar();
        mensajes->responderFicheros({fora(QStringLiteral("A.mrx"))});
        mensajes->responder(platform::BotonSi);
        pulsar(QStringLiteral("&Importar"));
    };
    // A first run only counts the intercepted calls, the import's flushes, passing each one on
    // unchanged.
    int descargas = 0;
    {
        const llamadas::Intervencion contar({}, [&](int, const std::function<int()> &llamar) {
            ++descargas;
            return llamar();
        });
        importar();
    }
    // More than one, so the loop below tries several points of the import.
    ASSERT_GT(descargas, 1);
    // Pass k: another program held at its first lock runs alongside, and at flush k another
    // program lists the folder and ends, before that flush goes on.
    for (int k = 1; k <= descargas; ++k) {
        SCOPED_TRACE(k);
        int descarga = 0;
        {
            const llamadas::Intervencion otros(OtroPrograma::RetieneAlPrimerBloqueo(listar),
                                               [&](int, const std::function<int()> &llamar) {
                                                   if (++descarga == k)
                                                       OtroPrograma(listar).terminar();
                                                   return llamar();
                                               });
            importar();
        }
        // Only the overwrite question is shown, and A is the imported file and folder, with
        // nothing left of the old A.
        EXPECT_EQ(mensajes->textos(),
                  QStringList{QStringLiteral("Ja hi ha una sol·licitud amb el nom 'A'. Desitja sobreescriure-la?")});
        EXPECT_EQ(contenido(apps()), (QStringList{"A.mrx", "A/", "A/nou.pdf"}));
        EXPECT_EQ(leerTodo(apps(mrx("A"))), leerTodo(fora(QStringLiteral("A.mrx"))));
    }
}

TEST_F(ImportarTest, ImportTakesEachChosenFileUnderItsOwnName)
{
    EscribirSolicitudGuardada(fora(QStringLiteral("Imp.mrx")));
    escribirTodo(fora(QStringLiteral("Imp/sub/doc.pdf")), "doc");
    // An older release with a capital extension; it still comes in, stored as Segona.mrx.
    EscribirSolicitudGuardada(fora(QStringLiteral("Segona.MRX")), QStringLiteral("KLB19"), QStringLiteral("01/01/2018"));
    mensajes->responderFicheros({fora(QStringLiteral("Imp.mrx")), fora(QStringLiteral("Segona.MRX"))});

    panel->ImportarExecute();

    // Each chosen file under its own name; what the store makes of the copy
    // is tested on the store (tests/data).
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // Folders nested inside the companion folder come along with it.
    EXPECT_EQ(contenido(apps()), (QStringList{"Imp.mrx", "Imp/", "Imp/sub/", "Imp/sub/doc.pdf", "Segona.mrx"}));
    EXPECT_EQ(filas(), (QStringList{"Imp", "Segona"}));
}

TEST_F(ImportarTest, ATakenNameAsksToOverwriteOrForAnotherName)
{
    // A and B are taken: No for A brings the name dialog, B is taken too and asked about, No
    // again, then C is free.
    crear(QStringLiteral("A"));
    crear(QStringLiteral("B"));
    EscribirSolicitudGuardada(fora(QStringLiteral("A.mrx")));
    mensajes->responderFicheros({fora(QStringLiteral("A.mrx"))});
    mensajes->responder(platform::BotonNo);
    mensajes->responder(platform::BotonNo);
    dialogos->siguiente<TForm4>([](TForm4 *d) {
        d->Edit1()->setText(QStringLiteral("B"));
        d->accionAceptar()->trigger();
    });
    dialogos->siguiente<TForm4>([](TForm4 *d) {
        d->Edit1()->setText(QStringLiteral("C"));
        d->accionAceptar()->trigger();
    });

    EXPECT_TRUE(panel->ImportarFicheros());
    EXPECT_EQ(mensajes->textos(), (QStringList{
                                      QStringLiteral("Ja hi ha una sol·licitud amb el nom 'A'. Desitja sobreescriure-la?"),
                                      QStringLiteral("Ja hi ha una sol·licitud amb el nom 'B'. Desitja sobreescriure-la?"),
                                  }));
    // C holds the imported bytes and A keeps its own.
    EXPECT_EQ(leerTodo(apps(mrx("C"))), leerTodo(fora(QStringLiteral("A.mrx"))));
    EXPECT_NE(leerTodo(apps(mrx("A"))), leerTodo(fora(QStringLiteral("A.mrx"))));
}

TEST_F(ImportarTest, OverwriteReplacesFileAndFolder)
{
    crear(QStringLiteral("A"));
    escribirTodo(apps(QStringLiteral("A/vell.txt")), "vell");
    EscribirSolicitudGuardada(fora(QStringLiteral("A.mrx")));
    escribirTodo(fora(QStringLiteral("A/nou.txt")), "nou");
    mensajes->responderFicheros({fora(QStringLiteral("A.mrx"))});
    mensajes->responder(platform::BotonSi);

    EXPECT_TRUE(panel->ImportarFicheros());
    // The old vell.txt is gone: the folder is replaced, not merged.
    EXPECT_EQ(contenido(apps()), (QStringList{"A.mrx", "A/", "A/nou.txt"}));
}

TEST_F(ImportarTest, ImportingAnApplicationOntoItselfCopiesAndDeletesNothing)
{
    crear(QStringLiteral("A"));
    // The chosen file is the store's own A.mrx; with Yes to overwrite, nothing is copied over
    // itself or deleted.
    mensajes->responderFicheros({apps(mrx("A"))});
    mensajes->responder(platform::BotonSi);

    EXPECT_TRUE(panel->ImportarFicheros());
    EXPECT_EQ(contenido(apps()), (QStringList{"A.mrx", "A/", "A/adjunt.pdf"}));
}

TEST_F(ImportarTest, CancellingTheOtherNameEndsTheImport)
{
    crear(QStringLiteral("A"));
    EscribirSolicitudGuardada(fora(QStringLiteral("A.mrx")));
    EscribirSolicitudGuardada(fora(QStringLiteral("D.mrx")));
    mensajes->responderFicheros({fora(QStringLiteral("A.mrx")), fora(QStringLiteral("D.mrx"))});
    mensajes->responder(platform::BotonNo);
    // Cancelling the other name stops the whole import, so D.mrx, chosen after A, does not come in
    // either; the command still returns true.
    dialogos->siguiente<TForm4>([](TForm4 *d) { d->accionCancelar()->trigger(); });

    EXPECT_TRUE(panel->ImportarFicheros());
    EXPECT_EQ(contenido(apps()), (QStringList{"A.mrx", "A/", "A/adjunt.pdf"}));
}

TEST_F(ImportarTest, FilesThatAreNotApplicationsOfThisProgram)
{
    EscribirSolicitudGuardada(fora(QStringLiteral("Bona.mrx")));
    EscribirSolicitudGuardada(fora(QStringLiteral("Aliena.mrx")), QStringLiteral("ALTRE"));
    EscribirSolicitudGuardada(fora(QStringLiteral("Text.txt")));
    escribirTodo(fora(QStringLiteral("Brossa.mrx")), QByteArray(100, 'b'));

    // One good file, one with another program's header and one good content under a .txt name:
    // Bona comes in and the other two share one message.
    mensajes->responderFicheros({fora(QStringLiteral("Bona.mrx")), fora(QStringLiteral("Aliena.mrx")),
                                 fora(QStringLiteral("Text.txt"))});
    panel->ImportarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kNoFitxerDades});
    EXPECT_EQ(contenido(apps()), QStringList{"Bona.mrx"});

    mensajes->limpiar();
    // A .txt file alone gets the same message, whatever it holds.
    mensajes->responderFicheros({fora(QStringLiteral("Text.txt"))});
    panel->ImportarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kNoFitxerDades});

    mensajes->limpiar();
    mensajes->responderFicheros({fora(QStringLiteral("Brossa.mrx"))});
    panel->ImportarExecute();
    EXPECT_EQ(mensajes->textos(),
              QStringList{kErrorImportant
                          + QStringLiteral("\nEl fitxer \"%1\" no és vàlid. El contingut no és un document XML vàlid "
                                           "(línia 1, columna 1): el fitxer està malmès o s'ha xifrat amb una altra "
                                           "clau.")
                                .arg(fora(QStringLiteral("Brossa.mrx")))});
    EXPECT_EQ(contenido(apps()), QStringList{"Bona.mrx"});

    mensajes->limpiar();
    panel->ImportarExecute(); // chooser cancelled
    EXPECT_TRUE(mensajes->textos().isEmpty());
}

TEST_F(ImportarTest, AFileNamedWithDotsIsImportedUnderANewNameAndWithoutAFolder)
{
    // Its name "." is not used as it stands: the other-name dialog comes up and gets "Punt".
    EscribirSolicitudGuardada(fora(QStringLiteral("..mrx")));
    // altre.txt sits in the folder the name "." would point at, the external folder itself, and
    // must not be copied.
    escribirTodo(fora(QStringLiteral("altre.txt")), "no");
    mensajes->responderFicheros({fora(QStringLiteral("..mrx"))});
    dialogos->siguiente<TForm4>([](TForm4 *d) {
        d->Edit1()->setText(QStringLiteral("Punt"));
        d->accionAceptar()->trigger();
    });
    EXPECT_TRUE(panel->ImportarFicheros());
    EXPECT_EQ(contenido(apps()), QStringList{"Punt.mrx"});
}

// With keys alone, after "Renombra", cancelled or done, and after an import,
// a row is still chosen: the renamed or imported one, else the one chosen
// before; and "Exportar" takes it to the folder chooser.
TEST_F(ImportarTest, ARowStaysChosenAfterRenameOrImportAndExportTakesIt)
{
    for (const char *nombre : {"A", "B", "C"})
        crear(QString::fromLatin1(nombre));
    EscribirSolicitudGuardada(fora(QStringLiteral("Nova.mrx")));
    panel->setModal(false);
    panel->show();
    EscritorioSimulado escritorio(panel.get());
    ASSERT_TRUE(activarVentana(panel.get()));
    // Tabs at most 12 times until the named widget has focus, then checks it got there.
    const auto anar = [](const QString &nombre) {
        for (int i = 0; i < 12 && nombreFoco() != nombre; ++i)
            tecla(Qt::Key_Tab);
        ASSERT_EQ(nombreFoco(), nombre);
    };
    // The dialog worked with keys once it has them: a new name and Enter,
    // or Escape.
    const auto dialogo = [this](const QString &nuevo) {
        // Returned as a function, so each case registers its dialog only just before its button is
        // pressed.
        return [this, nuevo] {
            dialogos->siguiente<QDialog>([nuevo](QDialog *d) {
                ASSERT_TRUE(activarVentana(d));
                if (!nuevo.isEmpty())
                    QTest::keyClicks(QApplication::focusWidget(), nuevo);
                tecla(nuevo.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
            });
        };
    };
    struct Caso {
        const char *nombre;
        const char *boton;
        std::function<void()> ventanas;
        QString elegida;
    };
    // Each case starts on the second row, B: a cancelled rename keeps B, a rename to Z chooses Z,
    // an import chooses Nova.
    const Caso casos[] = {
        {"Renombra cancel·lat", "Renombra", dialogo({}), "B"},
        {"Renombra", "Renombra", dialogo(QStringLiteral("Z")), "Z"},
        {"Importar", "&Importar", [&] { mensajes->responderFicheros({fora(QStringLiteral("Nova.mrx"))}); }, "Nova"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The second row.
        anar(QStringLiteral("cuadro"));
        // Ctrl+Home then Down reaches the second row whatever was chosen before.
        tecla(Qt::Key_Home, Qt::ControlModifier);
        tecla(Qt::Key_Down);
        c.ventanas();
        anar(QString::fromUtf8(c.boton));
        tecla(Qt::Key_Space);
        // The panel must be active again before the chosen row is read.
        ASSERT_TRUE(activarVentana(panel.get()));
        ASSERT_EQ(panel->Seleccionados(), QStringList{c.elegida});

        bool carpeta = false;
        // Escape closes the folder chooser; reaching it at all shows Exportar had a row to take.
        dialogos->siguiente<TSelDir>([&carpeta](TSelDir *d) {
            carpeta = true;
            ASSERT_TRUE(activarVentana(d));
            tecla(Qt::Key_Escape);
        });
        anar(QStringLiteral("&Exportar"));
        tecla(Qt::Key_Space);
        ASSERT_TRUE(activarVentana(panel.get()));
        EXPECT_TRUE(carpeta);
        // No message at all, so neither the request for a choice nor any error came up.
        EXPECT_EQ(mensajes->textos(), QStringList());
    }
}

// ---- Export ---------------------------------------------------------------

class ExportarTest : public PanelTest {
protected:
    // A path inside the target folder, or the folder itself when no relative part is given.
    QString destino(const QString &relativa = QString()) const { return carpeta.path() + u'/' + relativa; }

    // Registers, for the next folder chooser, the path to set and an accept.
    void elegirCarpeta(const QString &ruta)
    {
        dialogos->siguiente<TSelDir>([ruta](TSelDir *d) {
            d->selector()->setRuta(ruta);
            d->accionAceptar()->trigger();
        });
    }

    QTemporaryDir carpeta;
};

TEST_F(ExportarTest, ExportWritesTheFileInCapitalsAndItsFolder)
{
    crear(QStringLiteral("X"));
    seleccionar(QStringLiteral("X"));
    elegirCarpeta(carpeta.path());
    panel->ExportarExecute();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // The file takes the capital extension .MRX while the folder keeps the plain name.
    EXPECT_EQ(contenido(destino()), (QStringList{"X.MRX", "X/", "X/adjunt.pdf"}));
}

TEST_F(ExportarTest, AnExistingTargetIsOverwrittenOnYes)
{
    crear(QStringLiteral("X"));
    escribirTodo(destino(QStringLiteral("X.MRX")), "vell");
    escribirTodo(destino(QStringLiteral("X/vell.txt")), "vell");
    seleccionar(QStringLiteral("X"));
    elegirCarpeta(carpeta.path());
    mensajes->responder(platform::BotonSi);
    panel->ExportarExecute();
    // The question quotes the target's full path.
    EXPECT_EQ(mensajes->textos(), QStringList{destino(QStringLiteral("X.MRX")) + QStringLiteral(" ja existeix. Desitja sobreescriure'l?")});
    // X/vell.txt is gone: the target folder is replaced, not merged.
    EXPECT_EQ(contenido(destino()), (QStringList{"X.MRX", "X/", "X/adjunt.pdf"}));
}

TEST_F(ExportarTest, OnNoTheSaveDialogNamesTheFolderWithoutTheTypedExtension)
{
    crear(QStringLiteral("X"));
    escribirTodo(destino(QStringLiteral("X.MRX")), "vell");
    seleccionar(QStringLiteral("X"));
    elegirCarpeta(carpeta.path());
    mensajes->responder(platform::BotonNo);
    // No to overwrite opens a save dialog; its answer Altre.mrx gives Altre.MRX and a folder
    // Altre, with the typed extension left off the folder's name.
    mensajes->responderRuta(destino(QStringLiteral("Altre.mrx")));
    panel->ExportarExecute();
    EXPECT_EQ(contenido(destino()), (QStringList{"Altre.MRX", "Altre/", "Altre/adjunt.pdf", "X.MRX"}));
    // The existing X.MRX keeps its old bytes.
    EXPECT_EQ(leerTodo(destino(QStringLiteral("X.MRX"))), "vell");

    // Cancelling the save dialog writes nothing for that application.
    elegirCarpeta(carpeta.path());
    // No again with no path queued: the save dialog is cancelled.
    mensajes->responder(platform::BotonNo);
    panel->ExportarExecute();
    EXPECT_EQ(contenido(destino()), (QStringList{"Altre.MRX", "Altre/", "Altre/adjunt.pdf", "X.MRX"}));
}

// An export folder is the user's: exported into a copy of the applications
// folder, which holds the journals' reserve and a note of the user's named
// like a journal, an application replaces its earlier export there and
// nothing else changes.
TEST_F(ExportarTest, AnExportIntoACopyOfTheApplicationsFolderChangesNothingElseThere)
{
    crear(QStringLiteral("X"));
    // After a load the reserve exists in the applications folder, and a copy of it goes into the
    // target.
    panel->CargarLista();
    ASSERT_TRUE(QFile::exists(apps(Colocacion::kNombreReserva)));
    ASSERT_TRUE(QFile::copy(apps(Colocacion::kNombreReserva), destino(Colocacion::kNombreReserva)));
    escribirTodo(destino(QStringLiteral("X.MRX")), "vell");
    // A user's note named like a journal, given an old modification time.
    escribirTodo(destino(QStringLiteral(".kolibra-operacio-Abc123")), "Les meves notes\n");
    fijarFecha(destino(QStringLiteral(".kolibra-operacio-Abc123")), fecha(1, 9, 0, 0));
    const QByteArray reserva = leerTodo(destino(Colocacion::kNombreReserva));
    mostrar();
    const QTableWidgetItem *fila = panel->cuadro->findItems(QStringLiteral("X"), Qt::MatchExactly).value(0);
    ASSERT_NE(fila, nullptr);
    QTest::mouseClick(panel->cuadro->viewport(), Qt::LeftButton, {}, panel->cuadro->visualItemRect(fila).center());
    elegirCarpeta(carpeta.path());
    mensajes->responder(platform::BotonSi);

    pulsar(QStringLiteral("&Exportar"));

    EXPECT_EQ(mensajes->textos(), QStringList{destino(QStringLiteral("X.MRX")) + QStringLiteral(" ja existeix. Desitja sobreescriure'l?")});
    // Hidden entries included, so the note and the reserve are seen; both keep their bytes and
    // only X changes.
    EXPECT_EQ(Contenido(destino(), QDir::AllEntries | QDir::Hidden),
              (QStringList{".kolibra-operacio-Abc123", Colocacion::kNombreReserva, "X.MRX", "X/", "X/adjunt.pdf"}));
    EXPECT_EQ(leerTodo(destino(QStringLiteral(".kolibra-operacio-Abc123"))), "Les meves notes\n");
    EXPECT_EQ(leerTodo(destino(Colocacion::kNombreReserva)), reserva);
    EXPECT_EQ(leerTodo(destino(QStringLiteral("X.MRX"))), leerTodo(apps(mrx("X"))));
}

TEST_F(ExportarTest, ExportOntoTheApplicationsFolderCopiesAndDeletesNothing)
{
    crear(QStringLiteral("X"));
    seleccionar(QStringLiteral("X"));
    elegirCarpeta(apps());
    mensajes->responder(platform::BotonSi);
    panel->ExportarExecute();
    // The target is the applications folder itself: refused before any copy, and the store is as
    // it was.
    EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("Les sol·licituds ja són a la carpeta de sol·licituds: "
                                                             "no s'ha exportat res. Esculli una altra carpeta.")});
    EXPECT_EQ(contenido(apps()), (QStringList{"X.mrx", "X/", "X/adjunt.pdf"}));
}

// Files whose extension is in capitals (as exports write them) are
// applications like the others for every command.
TEST_F(ExportarTest, ApplicationsWhoseExtensionIsInCapitalsWorkWithEveryCommand)
{
    // Two capital spellings of the extension, each with a folder named by its first letter.
    for (const char *nombre : {"X.MRX", "Z.Mrx"}) {
        EscribirSolicitudGuardada(apps(QString::fromLatin1(nombre)));
        escribirTodo(apps(QString::fromLatin1(nombre).left(1) + QStringLiteral("/adjunt.pdf")), "pdf");
    }
    const QByteArray bytes = leerTodo(apps(QStringLiteral("X.MRX")));
    panel->CargarLista();
    // The extension is cut whatever its case.
    EXPECT_EQ(filas(), (QStringList{"X", "Z"}));

    TFSolicitud *formulario = abrir(QStringLiteral("X"));
    ASSERT_NE(formulario, nullptr);

    seleccionar(QStringLiteral("X"));
    panel->DuplicarExecute();

    seleccionar(QStringLiteral("X"));
    elegirCarpeta(carpeta.path());
    panel->ExportarExecute();
    EXPECT_EQ(leerTodo(destino(QStringLiteral("X.MRX"))), bytes);
    EXPECT_EQ(leerTodo(destino(QStringLiteral("X/adjunt.pdf"))), "pdf");

    // Z is deleted with Yes; X, which is open, is then renamed to Y.
    seleccionar(QStringLiteral("Z"));
    mensajes->responder(platform::BotonSi);
    panel->EliminarExecute();

    seleccionar(QStringLiteral("X"));
    dialogos->siguiente<TFRenombre>([](TFRenombre *d) {
        d->nombre()->setText(QStringLiteral("Y"));
        d->accionAceptar()->trigger();
    });
    panel->RenombrarExecute();

    EXPECT_EQ(mensajes->textos(), QStringList{kPreguntaEliminar});
    // Files the store writes itself have the lower-case extension: the duplicate and the renamed
    // file end in .mrx.
    EXPECT_EQ(contenido(apps()), (QStringList{"Copia de X.mrx", "Copia de X/", "Copia de X/adjunt.pdf", "Y.mrx", "Y/",
                                              "Y/adjunt.pdf"}));
    EXPECT_EQ(formulario->NombreSolicitud(), QStringLiteral("Y"));
}

TEST_F(ExportarTest, NoSelectionCancelAndFailure)
{
    crear(QStringLiteral("X"));
    panel->CargarLista();
    panel->ExportarExecute();
    EXPECT_EQ(mensajes->textos(), QStringList{kSeleccionarAlmenys});

    mensajes->limpiar();
    seleccionar(QStringLiteral("X"));
    // Cancelling the folder chooser writes nothing and says nothing.
    dialogos->siguiente<TSelDir>([](TSelDir *d) { d->accionCancelar()->trigger(); });
    panel->ExportarExecute();
    EXPECT_TRUE(mensajes->textos().isEmpty());
    EXPECT_TRUE(contenido(destino()).isEmpty());

    // A file where the folder should go.
    escribirTodo(destino(QStringLiteral("X")), "fitxer");
    elegirCarpeta(carpeta.path());
    panel->ExportarExecute();
    EXPECT_EQ(mensajes->textos(),
              QStringList{kErrorExportant + QStringLiteral("\nNo s'ha pogut copiar la carpeta: ja hi ha un fitxer amb "
                                                           "el seu nom, \"%1\".")
                                                .arg(destino(QStringLiteral("X")))});
    // The user's file stays as it was.
    EXPECT_EQ(leerTodo(destino(QStringLiteral("X"))), "fitxer");
}

// ---- New ------------------------------------------------------------------

TEST_F(PanelTest, NewReloadsTheListWhateverTheDialogEndsWith)
{
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) {
        d->Edit1()->setText(QStringLiteral("Nova"));
        d->accionAceptar()->trigger();
    });
    panel->NovaExecute();
    EXPECT_EQ(filas(), QStringList{"Nova"});
    // A new application has an empty folder.
    EXPECT_EQ(contenido(apps()), (QStringList{"Nova.mrx", "Nova/"}));

    // Made behind the panel's back; a cancelled dialog still reloads the list, so Altra shows.
    crear(QStringLiteral("Altra"), false);
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) { d->accionCancelar()->trigger(); });
    panel->NovaExecute();
    EXPECT_EQ(filas(), (QStringList{"Altra", "Nova"}));
}
