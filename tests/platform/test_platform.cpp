/*
 * Tests the platform layer: how the program folder and its parts are found, the message service in
 * its scripted and Qt forms, the proxy list built from an environment, and Qt's file chooser. The
 * tests of a real Qt box start a polling QTimer before the blocking call, because the box runs its
 * own event loop and the timer fires inside it. On each tick the timer looks for the active modal
 * widget, reads what the test needs, and closes the box with Escape so that the blocking call
 * returns. SelectorFicherosTest points HOME, XDG_CONFIG_HOME and the QSettings user paths at a
 * temporary home, installs Qt's Catalan translation, and puts all of these back in TearDown.
 */
#include "platform/CarpetaPrograma.h"
#include "platform/ProxySistema.h"
#include "platformui/ServicioMensajes.h"

#include "CarpetaTemporal.h"
#include "TextoLegible.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QFileDialog>
#include <QDateTime>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QUrl>
#include <QWindow>

#include <functional>

#include <sys/stat.h>

using namespace platform;

// Adds nothing to CarpetaProgramaTemporal: the tests take raiz(), ruta() and escribirTodo from it.
class CarpetaProgramaTest : public CarpetaProgramaTemporal {};

TEST_F(CarpetaProgramaTest, KolibraHomeOverridesTheProgramFolder)
{
    // The fixture's temporary root is what the program takes as its folder, and rutaPrograma
    // builds its paths under that root.
    EXPECT_EQ(carpetaPrograma(), raiz());
    // The fixture must already have laid out this part under its root, or the folder would not
    // exist.
    EXPECT_TRUE(QDir(rutaPrograma(QStringLiteral("Sol·licituds"))).exists());
}

TEST_F(CarpetaProgramaTest, LooksPartsUpWithoutRegardToCase)
{
    escribirTodo(ruta(QStringLiteral("Llistats/primera.bd")), "x");
    // Each existing part of the path is matched without regard to case and comes back with its
    // spelling on disk, so "llistats/PRIMERA.bd" yields "Llistats/primera.bd"; in the next check
    // the folder is corrected even though the file is not there.
    EXPECT_EQ(rutaPrograma(QStringLiteral("llistats/PRIMERA.bd")), ruta(QStringLiteral("Llistats/primera.bd")));
    // A missing part stays as written.
    EXPECT_EQ(rutaPrograma(QStringLiteral("llistats/nou.bd")), ruta(QStringLiteral("Llistats/nou.bd")));
}

TEST(ServicioMensajesTest, ScriptedServiceRecordsAndAnswers)
{
    // The raw pointer is kept for scripting and inspection after ownership passes to instalar,
    // which returns the service it replaces so that it can be put back at the end.
    auto *guion = new ServicioMensajesGuion;
    auto anterior = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion));

    EXPECT_TRUE(preguntaSiNo(nullptr, QStringLiteral("Desitja sortir?"))); // empty queue: first button
    // Queues the answer for the next question only; the later error call takes no answer.
    guion->responder(BotonNo);
    EXPECT_FALSE(preguntaSiNo(nullptr, QStringLiteral("Desitja sortir?")));
    error(nullptr, QStringLiteral("malament"));

    // Three records: the two questions and the error, in the order they were raised.
    ASSERT_EQ(guion->mensajes().size(), 3);
    EXPECT_EQ(guion->mensajes()[2].tipo, TipoMensaje::Error);
    EXPECT_EQ(guion->textos().last(), QStringLiteral("malament"));
    ServicioMensajes::instalar(std::move(anterior));
}

TEST(ServicioMensajesTest, CatalanCaptionsAndButtons)
{
    EXPECT_EQ(tituloMensaje(TipoMensaje::Aviso), QStringLiteral("Avís"));
    EXPECT_EQ(tituloMensaje(TipoMensaje::Confirmacion), QStringLiteral("Confirmació"));
    // The "&" marks the mnemonic letter of the button, as Qt reads button texts.
    EXPECT_EQ(textoBoton(BotonSi), QStringLiteral("&Sí"));
    EXPECT_EQ(textoBoton(BotonCancela), QStringLiteral("Cancel·la"));
}

// The system's texts break their lines with a CR alone: the box shows each
// line on its own, never two sentences run together.
TEST(ServicioMensajesTest, TheBoxShowsACarriageReturnAsALineBreak)
{
    ServicioMensajesQt servicio;
    QString mostrado;
    // A zero timeout fires only once the box's own event loop is running, so the box exists by
    // then; accepting it lets mostrar return.
    QTimer::singleShot(0, [&mostrado] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *caja = qobject_cast<QMessageBox *>(w); caja && caja->isVisible()) {
                mostrado = caja->text();
                caja->accept();
            }
    });
    // The text mixes a lone CR with a CRLF: "Generat\rS'ha" must become "Generat\nS'ha", and
    // "x\r\ny" must become "x\ny" with no doubled break.
    servicio.mostrar(nullptr, TipoMensaje::Error,
                     QStringLiteral("Formulari No Generat\rS'ha produït el següent error: x\r\ny"), BotonAcepta);
    EXPECT_EQ(mostrado, QStringLiteral("Formulari No Generat\nS'ha produït el següent error: x\ny"));
}

// The real box as the user meets it: over the window it belongs to, also
// when the chooser that raised it is still loading and not on screen, and
// with a text that can be selected and copied, with the keyboard too.
TEST(ServicioMensajesTest, ABoxStandsOverItsWindowAndItsTextCanBeCopied)
{
    // The main window gets a known geometry so its centre can be compared with the box's centre.
    QWidget principal;
    principal.setGeometry(350, 200, 400, 300);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    // The chooser is given as the box's parent but is never shown, which is the case of a chooser
    // that is still loading.
    QDialog eleccion(&principal);
    eleccion.resize(200, 150);
    // Starts from an empty clipboard, so leftover text cannot pass for the copy.
    QApplication::clipboard()->clear();

    const QString texto = QStringLiteral("La llista \"Serveis\" està malmesa.");
    QRect caja;
    QString copiado;
    QTimer sondeo;
    // Polls every 10 ms until the active modal widget is a message box, then stops so the box is
    // handled only once.
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        sondeo.stop();
        caja = box->geometry();
        // Tab reaches the text, as it reaches the buttons.
        auto *rotulo = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        // Up to four Tab presses, each sent to whatever holds the focus, until the label has it;
        // if it never does, copiado stays empty and the check fails.
        for (int i = 0; i < 4 && rotulo && !rotulo->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (rotulo && rotulo->hasFocus()) {
            QTest::keyClick(rotulo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(rotulo, Qt::Key_C, Qt::ControlModifier);
            copiado = QApplication::clipboard()->text();
        }
        // With Acepta as the only button, Escape still makes mostrar answer BotonAcepta, as
        // checked below.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    sondeo.start(10);
    ServicioMensajesQt servicio;
    EXPECT_EQ(servicio.mostrar(&eleccion, TipoMensaje::Aviso, texto, BotonAcepta), BotonAcepta);
    // A null rect means the poll never found the box.
    ASSERT_TRUE(caja.isValid());
    // The box's centre must be within 2 pixels (Manhattan distance) of the main window's centre,
    // not of its unshown parent; the streamed coordinates show where it landed when it is not.
    EXPECT_LE((caja.center() - principal.geometry().center()).manhattanLength(), 2)
        << caja.center().x() << "," << caja.center().y();
    EXPECT_EQ(copiado, texto);
}

TEST(ProxySistemaTest, TheEnvironmentBecomesTheSystemsProxyList)
{
    struct Caso {
        const char *descripcion;
        QList<QPair<const char *, const char *>> variables;
        const char *lista;
    };
    // Expected lists: a single "host:port" when both protocols share a proxy, otherwise
    // "http=...;https=..." pairs. Hosts come out in lower case ("H1" gives "h1"), the lower-case
    // variable wins over the upper-case one, and a missing port becomes 80, or 443 for an https
    // proxy URL.
    const Caso casos[] = {
        {"no proxy", {}, ""},
        {"one proxy for both protocols", {{"http_proxy", "http://h1:3128/"}, {"https_proxy", "http://h1:3128"}},
         "h1:3128"},
        {"all_proxy serves every protocol", {{"all_proxy", "h1:3128"}}, "h1:3128"},
        {"two proxies", {{"http_proxy", "http://H1:8080"}, {"https_proxy", "http://H2:8443"}},
         "http=h1:8080;https=h2:8443"},
        {"upper-case names", {{"HTTP_PROXY", "http://h1:8080"}}, "http=h1:8080"},
        {"the lower-case name first", {{"HTTP_PROXY", "http://no:1"}, {"http_proxy", "http://si:2"}}, "http=si:2"},
        {"HTTPS only", {{"https_proxy", "http://h2:8443"}}, "https=h2:8443"},
        {"all_proxy fills the protocol without one",
         {{"http_proxy", "http://h1:8080"}, {"all_proxy", "http://h3:3128"}},
         "http=h1:8080;https=h3:3128"},
        {"user and password are not part of the list", {{"http_proxy", "http://jo:clau@h1:8080"}}, "http=h1:8080"},
        {"no port: 80, 443 for an https proxy", {{"http_proxy", "http://h1"}, {"https_proxy", "https://h2"}},
         "http=h1:80;https=h2:443"},
        {"a socks proxy is not an HTTP one", {{"all_proxy", "socks5://s:1080"}}, "socks=s:1080"},
        {"blank values count as unset", {{"http_proxy", "  "}}, ""},
    };
    for (const Caso &c : casos) {
        // A fresh, empty environment for each case, so the variables of the process running the
        // tests do not leak in.
        QProcessEnvironment entorno;
        for (const auto &[nombre, valor] : c.variables)
            entorno.insert(QString::fromLatin1(nombre), QString::fromLatin1(valor));
        // ListaProxy reads only the environment it is given; the description names the failing
        // case.
        EXPECT_EQ(ListaProxy(entorno), QString::fromLatin1(c.lista)) << c.descripcion;
    }
}

// Each kind of box as it opens: its Catalan caption over the text, and in
// its title bar a close box but no minimise or maximise button.
TEST(ServicioMensajesTest, EachBoxOpensWithItsCatalanCaptionAndNoMinimiseOrMaximise)
{
    struct Caso {
        TipoMensaje tipo;
        Botones botones;
        const char *titulo;
    };
    const Caso casos[] = {
        {TipoMensaje::Informacion, BotonAcepta, "Informació"},
        {TipoMensaje::Aviso, BotonAcepta, "Avís"},
        {TipoMensaje::Error, BotonAcepta, "Error"},
        {TipoMensaje::Confirmacion, BotonSi | BotonNo, "Confirmació"},
        {TipoMensaje::Informacion, BotonSi | BotonNo | BotonCancela, "Informació"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        QString titulo;
        Qt::WindowFlags banderas;
        QTimer sondeo;
        // Each case gets its own timer, connection and captured state, so one box's values never
        // reach the next case.
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The flags are read from the native window, so the poll waits until the box has one.
            if (!caja || !caja->windowHandle())
                return;
            sondeo.stop();
            titulo = caja->windowTitle();
            banderas = caja->windowHandle()->flags();
            QTest::keyClick(caja, Qt::Key_Escape);
        });
        sondeo.start(10);
        ServicioMensajesQt servicio;
        servicio.mostrar(nullptr, c.tipo, QStringLiteral("Text"), c.botones);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        // Neither minimise nor maximise may be set, for every kind of box and every set of
        // buttons.
        EXPECT_FALSE(banderas & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(banderas & Qt::WindowCloseButtonHint);
    }
}

// Qt's file chooser as the program opens it: through the service, with Qt's
// own texts in Catalan, and Qt's own settings in a configuration folder of
// the test's.
class SelectorFicherosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(casa_.isValid());
        // Records whether each variable was set and its value, so TearDown can tell an unset
        // variable from an empty one.
        for (const char *variable : {"HOME", "XDG_CONFIG_HOME"})
            anteriores_.append({variable, qEnvironmentVariableIsSet(variable), qgetenv(variable)});
        // The temporary home and its .config take the place of the user's, so Qt's settings files
        // land in casa_.
        qputenv("HOME", casa_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa_.filePath(QStringLiteral(".config")).toUtf8());
        // Qt takes the user's configuration folder from the environment once
        // per process.
        ponerCarpetaAjustes(casa_.filePath(QStringLiteral(".config")));
        // Loads the Catalan qtbase catalogue from Qt's own translations folder; without it the
        // chooser's texts stay in English, so setup fails.
        ASSERT_TRUE(traduccion_.load(QLocale(QStringLiteral("ca")), QStringLiteral("qtbase"), QStringLiteral("_"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&traduccion_);
        ASSERT_TRUE(carpeta_.isValid());
        // A file in the chooser's folder gives its list a row; elegir waits for one.
        escribirTodo(carpeta_.filePath(QStringLiteral("sol.mrx")), "x");
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&traduccion_);
        // Each variable returns to its earlier value, or is unset if it was unset before.
        for (const Anterior &a : std::as_const(anteriores_)) {
            if (a.habia)
                qputenv(a.nombre, a.valor);
            else
                qunsetenv(a.nombre);
        }
        // Points the QSettings user paths back at the standard configuration location once the
        // environment is restored.
        ponerCarpetaAjustes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }

    // The open chooser on the test's folder; `usar` works it once it shows
    // its files in the detail view, and closes it. The chosen path.
    QString elegir(const std::function<void(QFileDialog *, QTreeView *)> &usar)
    {
        // Ensures usar runs once, even if the timer fires again before it stops.
        bool usado = false;
        QTimer sondeo;
        QObject::connect(&sondeo, &QTimer::timeout, [&] {
            auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialogo || usado)
                return;
            auto *vista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
            // The detail view may not be shown yet: a click on the detail-mode button asks for it,
            // and the next tick checks again.
            if (!vista || !vista->isVisible()) {
                if (auto *detalle = dialogo->findChild<QToolButton *>(QStringLiteral("detailModeButton")))
                    QTest::mouseClick(detalle, Qt::LeftButton);
                return;
            }
            // The chooser fills its model after it opens, so an empty root means it is still
            // loading and the tick is skipped.
            if (vista->model()->rowCount(vista->rootIndex()) == 0)
                return;
            usado = true;
            sondeo.stop();
            usar(dialogo, vista);
            // When usar has not closed the chooser itself, Escape closes it and the call returns
            // an empty path.
            if (dialogo->isVisible())
                QTest::keyClick(dialogo, Qt::Key_Escape);
        });
        sondeo.start(20);
        // Blocks in the chooser's modal loop, where the polling timer does its work.
        const QString elegido = ServicioMensajesQt().elegirFicheroAbrir(nullptr, QStringLiteral("Importar"),
                                                                         carpeta_.path(), QStringLiteral("*"));
        // False when the chooser never reached a loaded detail view before it closed.
        EXPECT_TRUE(usado);
        return elegido;
    }

    // Qt's settings file inside the temporary home, where the chooser keeps its history.
    QString ajustesQt() const { return casa_.filePath(QStringLiteral(".config/QtProject.conf")); }

    // Temporary home for HOME and XDG_CONFIG_HOME.
    QTemporaryDir casa_;
    // The folder the chooser opens, holding sol.mrx.
    QTemporaryDir carpeta_;

private:
    // Sets the user-scope path for both formats, so settings written in either format land in
    // `carpeta`.
    static void ponerCarpetaAjustes(const QString &carpeta)
    {
        for (const QSettings::Format formato : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(formato, QSettings::UserScope, carpeta);
    }

    // One environment variable as it was before SetUp; habia is false when it was unset.
    struct Anterior {
        const char *nombre;
        bool habia;
        QByteArray valor;
    };
    QList<Anterior> anteriores_;
    QTranslator traduccion_;
};

// The file chooser in its detail view, on a system that names no locale
// (the program then sets the interface language as the default one): the
// dates read in Catalan, not in English.
TEST_F(SelectorFicherosTest, TheFileChoosersDatesAreInTheInterfaceLanguage)
{
    // Copy of the default locale, put back after the chooser closes.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Catalan, QLocale::Spain));
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    QFile fichero(carpeta.filePath(QStringLiteral("sol.mrx")));
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    const QDateTime fecha(QDate(2026, 12, 13), QTime(10, 30));
    // Gives the file a fixed modification time, so the displayed date can be compared with a
    // formatted one.
    ASSERT_TRUE(fichero.setFileTime(fecha, QFileDevice::FileModificationTime));
    fichero.close();

    QString mostrada;
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto *dialogo = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        // Clicks the detail-mode button on each tick until the date has been read.
        if (auto *detalle = dialogo->findChild<QToolButton *>(QStringLiteral("detailModeButton")); detalle && mostrada.isNull())
            QTest::mouseClick(detalle, Qt::LeftButton);
        auto *vista = dialogo->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!vista || !vista->isVisible())
            return;
        // Looks for the file's row by its display name, starting at the first row under the view's
        // root.
        const QModelIndexList filas = vista->model()->match(vista->model()->index(0, 0, vista->rootIndex()),
                                                            Qt::DisplayRole, QStringLiteral("sol.mrx"));
        if (filas.isEmpty())
            return;
        sondeo.stop();
        // Column 3 is the modification-date column, as the next test checks by its heading.
        mostrada = filas.first().siblingAtColumn(3).data().toString();
        QTest::keyClick(dialogo, Qt::Key_Escape);
    });
    sondeo.start(20);
    ServicioMensajesQt servicio;
    // Escape closes the chooser, so no file is chosen and the result is empty.
    EXPECT_TRUE(servicio.elegirFicheroAbrir(nullptr, QStringLiteral("Importar"), carpeta.path(), QStringLiteral("*")).isEmpty());
    // The default locale is restored before the checks, so a failed check leaves no Catalan
    // default for later tests.
    QLocale::setDefault(anterior);
    EXPECT_EQ(mostrada, QLocale(QLocale::Catalan, QLocale::Spain).toString(fecha, QLocale::ShortFormat));
    // An English month abbreviation in the date would show that the translation or locale was not
    // applied.
    EXPECT_FALSE(mostrada.contains(QStringLiteral("Dec")));
}

// The date column is as wide as its heading, and the columns still fit the
// view: "Data de modificació" shows whole.
TEST_F(SelectorFicherosTest, TheDateHeadingShowsWhole)
{
    elegir([](QFileDialog *, QTreeView *vista) {
        const QHeaderView *cabecera = vista->header();
        constexpr int kFecha = 3;
        ASSERT_EQ(vista->model()->headerData(kFecha, Qt::Horizontal).toString(), QStringLiteral("Data de modificació"));
        // Not narrower than the heading asks for, so the heading is not cut.
        EXPECT_GE(cabecera->sectionSize(kFecha), cabecera->sectionSizeHint(kFecha));
        // The whole date section lies inside the viewport: its left edge is not scrolled off, and
        // its right edge is within the viewport's width.
        EXPECT_GE(cabecera->sectionViewportPosition(kFecha), 0);
        EXPECT_LE(cabecera->sectionViewportPosition(kFecha) + cabecera->sectionSize(kFecha), vista->viewport()->width());
    });
}

// A file chosen in the list: the chooser keeps the folder among its
// recent ones in Qt's settings file, which is the user's alone, whether the
// chooser made it or another program left it readable by others.
TEST_F(SelectorFicherosTest, QtsSettingsFileWithTheRecentFoldersIsTheUsersAlone)
{
    struct Caso {
        const char *que;
        QByteArray antes; // null: no file yet
    };
    // One case starts without the file; the other leaves a file with a foreign group that must
    // survive the chooser's write.
    const Caso casos[] = {{"no settings file yet", QByteArray()},
                          {"one another program left readable by others", "[Altre]\nclau=1\n"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        // Each case starts from the state it describes.
        QFile::remove(ajustesQt());
        if (!c.antes.isNull()) {
            escribirTodo(ajustesQt(), c.antes);
            // Leaves the file readable by others before the chooser writes to it.
            ASSERT_TRUE(QFile::setPermissions(ajustesQt(), QFile::Permissions(0x6644)));
        }
        // A double click on the file (typing its name races the name
        // completer, whose list may take the Enter).
        const QString elegido = elegir([](QFileDialog *, QTreeView *vista) {
            const QModelIndexList filas = vista->model()->match(vista->model()->index(0, 0, vista->rootIndex()),
                                                                Qt::DisplayRole, QStringLiteral("sol.mrx"));
            ASSERT_FALSE(filas.isEmpty());
            const QPoint punto = vista->visualRect(filas.first()).center();
            // A click first selects the row, then the double click on the same point opens the
            // file.
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, punto);
        });
        EXPECT_EQ(elegido, carpeta_.filePath(QStringLiteral("sol.mrx")));

        struct stat estado {};
        ASSERT_EQ(::stat(QFile::encodeName(ajustesQt()).constData(), &estado), 0);
        // Only owner read and write (0600) are allowed, in both cases.
        EXPECT_EQ(estado.st_mode & 0777, 0600u);
        const QSettings ajustes(ajustesQt(), QSettings::IniFormat);
        // The history holds the folder as a file URL, so the expected value is converted the same
        // way.
        EXPECT_TRUE(ajustes.value(QStringLiteral("FileDialog/history")).toStringList().contains(
            QUrl::fromLocalFile(carpeta_.path()).toString()));
        if (!c.antes.isNull()) {
            // The other program's key is still there, so the file was kept and not replaced.
            EXPECT_EQ(ajustes.value(QStringLiteral("Altre/clau")).toString(), QStringLiteral("1"));
        }
    }
}
