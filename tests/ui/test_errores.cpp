/*
 * Tests for TFErrores, the list of validation errors. Rows are added with AnadirError and read
 * back through Celda, CeldaControl, ColorFila and AlturaFila, and the static helpers
 * CaracteresPorLinea, LineasFila and TablaHtml are checked on their own. A double click, made
 * either with real mouse events through dobleClic or by calling gridDblClick, must emit IrAlError
 * with the row's application and control name. The ImpresionErroresTest fixture installs scripted
 * shell and message services for each test and reinstalls the previous ones afterwards. It walks
 * Imprimir1Click's fallbacks: print the HTML page, open it, hand a PDF to the viewer, then tell
 * the user where the file is.
 */
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"
#include "ui/TFErrores.h"

#include "CarpetaTemporal.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>

using namespace platform;

namespace {

// Builds a named QLineEdit to stand as a row's control. The static list keeps every widget for the
// whole run and nothing here deletes them, so a row's pointer stays valid after the test that made
// it.
QWidget *control(const QString &nombre)
{
    static QList<QLineEdit *> controles;
    auto *c = new QLineEdit;
    c->setObjectName(nombre);
    controles.append(c);
    return c;
}

// The text of a PDF, blanks as in the rows.
QString TextoDePDF(const QString &pdf)
{
    // The -enc UTF-8 option keeps the accented Catalan text intact, -raw keeps the text in the
    // order it was drawn, and the trailing "-" sends it to standard output.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-raw"),
                                                  pdf, QStringLiteral("-")});
    pdftotext.waitForFinished();
    // simplified() turns line breaks and runs of blanks into single spaces, so a row that the PDF
    // wraps over several lines still matches its one-line cell text.
    return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
}

// A user's double click on a row of the shown list.
void dobleClic(TFErrores &lista, int fila)
{
    lista.show();
    QTableWidget *grid = lista.grid();
    // Aims at the centre of the row's first cell as it is drawn, in viewport coordinates, so the
    // events land on that row.
    const QPoint centro = grid->visualRect(grid->model()->index(fila, 0)).center();
    // A single click comes first, as a user's first press would, so the row is current before the
    // double click.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centro);
}

} // namespace

// A fresh list shows one empty row, and the first error fills that row instead of adding a second
// one. Row 0 is tinted (255,251,240) and row 1 is white, both in ColorFila and in the item's
// background. LimpiarErrores goes back to one empty row, which the next error fills again.
TEST(ErroresTest, RowsAreFilledFromTheFirstOneAndClearedToOneEmptyRow)
{
    TFErrores lista;
    ASSERT_EQ(lista.Filas(), 1);
    EXPECT_TRUE(lista.Celda(0).isEmpty());

    lista.AnadirError(QStringLiteral("Prova"), QStringLiteral("El camp \"NIF\" no pot estar buit."), control("solnif"));
    lista.AnadirError(QStringLiteral("Prova"), QStringLiteral("Segon error."), control("soldni"));
    ASSERT_EQ(lista.Filas(), 2);
    // The cell reads "[Error] " + message + "-Sol·licitud: " + application, and the quotes inside
    // the message are kept.
    EXPECT_EQ(lista.Celda(0), QStringLiteral("[Error] El camp \"NIF\" no pot estar buit.-Sol·licitud: Prova"));
    EXPECT_EQ(lista.CeldaControl(0), QStringLiteral("solnif"));
    EXPECT_EQ(lista.CeldaControl(1), QStringLiteral("soldni"));
    EXPECT_EQ(lista.ColorFila(0), QColor(255, 251, 240));
    EXPECT_EQ(lista.ColorFila(1), QColor(Qt::white));
    EXPECT_EQ(lista.grid()->item(0, 0)->background().color(), QColor(255, 251, 240));
    EXPECT_EQ(lista.grid()->item(1, 0)->background().color(), QColor(Qt::white));

    lista.LimpiarErrores();
    ASSERT_EQ(lista.Filas(), 1);
    EXPECT_TRUE(lista.Celda(0).isEmpty());
    // A null control is accepted, and its row has an empty control name.
    lista.AnadirError(QStringLiteral("B"), QStringLiteral("m"), nullptr);
    EXPECT_EQ(lista.Filas(), 1);
    EXPECT_EQ(lista.Celda(0), QStringLiteral("[Error] m-Sol·licitud: B"));
    EXPECT_TRUE(lista.CeldaControl(0).isEmpty());
}

TEST(ErroresTest, SpanishRowsUseTheirOwnSuffix)
{
    TFErrores lista;
    // Idioma is set before the row is added, so the suffix is chosen when the text is built.
    lista.Idioma = QStringLiteral("es");
    lista.AnadirError(QStringLiteral("Sol A"), QStringLiteral("Falta."), nullptr);
    EXPECT_EQ(lista.Celda(0), QStringLiteral("[Error] Falta.-Solicitud: Sol A"));
}

// The jump goes to the application of the row's record, however its text
// reads: a message or a name may hold the suffix itself.
TEST(ErroresTest, TheJumpTakesTheApplicationFromTheRowsRecord)
{
    struct Caso {
        const char *solicitud;
        const char *mensaje;
        const char *idioma;
        const char *texto;
    };
    const Caso casos[] = {
        {"Nom amb espais", "m", "cat", "[Error] m-Sol·licitud: Nom amb espais"},
        {"Nom", "m", "es", "[Error] m-Solicitud: Nom"},
        {"b-Sol·licitud: c", "a", "cat", "[Error] a-Sol·licitud: b-Sol·licitud: c"},
        {"c", "a-Sol·licitud: b", "cat", "[Error] a-Sol·licitud: b-Sol·licitud: c"},
        // A language the list does not know writes the Catalan suffix.
        {"Nom", "m", "en", "[Error] m-Sol·licitud: Nom"},
    };
    for (const Caso &c : casos) {
        TFErrores lista;
        lista.Idioma = QString::fromUtf8(c.idioma);
        // This overload takes the application, the control name and the message directly, with no
        // widget.
        lista.AnadirError({QString::fromUtf8(c.solicitud), QStringLiteral("solnif"), QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(lista.Celda(0), QString::fromUtf8(c.texto));
        QStringList saltos;
        QObject::connect(&lista, &TFErrores::IrAlError,
                         [&](const QString &solicitud, const QString &campo) { saltos << solicitud << campo; });
        lista.grid()->setCurrentCell(0, 0);
        // Calls the handler directly on the current cell, with no mouse events. The third and
        // fourth cases give the same text yet must jump to different applications, so the name
        // cannot come from splitting the text at the suffix.
        lista.gridDblClick();
        EXPECT_EQ(saltos, QStringList({QString::fromUtf8(c.solicitud), QStringLiteral("solnif")})) << c.texto;
    }
}

TEST(ErroresTest, LineLengthFollowsTheGridWidth)
{
    // Partial characters count as none: at 32 pixels the fraction 0.97 truncates to 0, while 33
    // pixels already give 1.
    EXPECT_EQ(TFErrores::CaracteresPorLinea(385), 50);
    EXPECT_EQ(TFErrores::CaracteresPorLinea(25), 0);
    EXPECT_EQ(TFErrores::CaracteresPorLinea(32), 0); // 0,97 toward zero
    EXPECT_EQ(TFErrores::CaracteresPorLinea(33), 1);
}

TEST(ErroresTest, WrapsAfterBlanksCommasHyphensAndFullStops)
{
    // 51 characters fit on one line of a 385-pixel grid; one more breaks it.
    const QString justa = QString(46, QLatin1Char('a')) + QStringLiteral(" bbbb");
    ASSERT_EQ(justa.size(), 51);
    // LineasFila takes the text and the most characters a line may hold.
    EXPECT_EQ(TFErrores::LineasFila(justa, 51).size(), 1);
    // At 52 characters the break falls after the blank, and the blank stays at the end of the
    // first line.
    EXPECT_EQ(TFErrores::LineasFila(justa + QLatin1Char('b'), 51),
              QStringList({QString(46, QLatin1Char('a')) + QLatin1Char(' '), QStringLiteral("bbbbb")}));
    // With room for 5, each piece ends with its own separator. "cuatro" is longer than 5 and stays
    // whole.
    EXPECT_EQ(TFErrores::LineasFila(QStringLiteral("uno,dos-tres.cuatro"), 5),
              QStringList({QStringLiteral("uno,"), QStringLiteral("dos-"), QStringLiteral("tres."), QStringLiteral("cuatro")}));
    // A word longer than a line stays whole.
    EXPECT_EQ(TFErrores::LineasFila(QString(80, QLatin1Char('x')), 51).size(), 1);
    // An empty text still gives one empty line, not an empty list.
    EXPECT_EQ(TFErrores::LineasFila(QString(), 51), QStringList({QString()}));
}

TEST(ErroresTest, QuotesDoNotKeepTheTextFromBreakingButAreShown)
{
    const QString texto = QStringLiteral("El camp \"nom de la persona de contacte\" no pot estar buit.");
    const QStringList lineas = TFErrores::LineasFila(texto, 20);
    EXPECT_GT(lineas.size(), 2);
    // Joining the lines with nothing between them gives back the text, so wrapping neither drops
    // nor adds characters.
    EXPECT_EQ(lineas.join(QString()), texto);
    // The first line already holds the opening quote, so the break falls inside the quoted name.
    EXPECT_TRUE(lineas[0].contains(QLatin1Char('"')));
}

TEST(ErroresTest, RowHeightIsFifteenPixelsPerLine)
{
    TFErrores lista;
    // The list is sized and shown so that the grid has a real width for the wrap.
    lista.resize(487, 228);
    lista.show();
    // The wrap width is one more than CaracteresPorLinea, as in the earlier test: a 385-pixel grid
    // gives 50 + 1 = 51.
    const int maxCol = TFErrores::CaracteresPorLinea(lista.grid()->width()) + 1;
    const QString larga = QStringLiteral("Ha de reomplir el quadre de la distribució del capital fins que s'especifiqui "
                                         "el 100% de participació.");
    lista.AnadirError(QStringLiteral("S"), QStringLiteral("Curt."), nullptr);
    lista.AnadirError(QStringLiteral("S"), larga, nullptr);
    EXPECT_EQ(lista.AlturaFila(0), 15);
    const int lineas = static_cast<int>(TFErrores::LineasFila(lista.Celda(1), maxCol).size());
    EXPECT_GT(lineas, 1);
    EXPECT_EQ(lista.AlturaFila(1), 15 * lineas);
    // The text column is the grid width less 25 pixels.
    EXPECT_EQ(lista.grid()->columnWidth(0), lista.grid()->width() - 25);
}

TEST(ErroresTest, DoubleClickReadsBothNamesBeforeTheJump)
{
    TFErrores lista;
    lista.AnadirError(QStringLiteral("Primera"), QStringLiteral("e1"), control("solemp"));
    lista.AnadirError(QStringLiteral("Segona"), QStringLiteral("e2"), control("dadescp"));
    QStringList saltos;
    // The jump opens the application, which validates it again and so
    // rebuilds the list under the double click.
    QObject::connect(&lista, &TFErrores::IrAlError, [&](const QString &solicitud, const QString &nombre) {
        lista.LimpiarErrores();
        lista.AnadirError(QStringLiteral("Altra"), QStringLiteral("x"), control("altre"));
        saltos << solicitud << nombre;
    });
    dobleClic(lista, 1);
    EXPECT_EQ(saltos, QStringList({QStringLiteral("Segona"), QStringLiteral("dadescp")}));
}

TEST(ErroresTest, DoubleClickOnAnEmptyListDoesNothing)
{
    TFErrores lista;
    int saltos = 0;
    QObject::connect(&lista, &TFErrores::IrAlError, [&](const QString &, const QString &) { ++saltos; });
    // A new list holds only its empty row, and double-clicking that row must emit nothing.
    dobleClic(lista, 0);
    EXPECT_EQ(saltos, 0);
}

TEST(ErroresTest, HtmlTableKeepsTheRowsInOrderAndEscapesThem)
{
    const QString html = TFErrores::TablaHtml({QStringLiteral("[Error] a < b & c > d-Sol·licitud: Això"),
                                               QStringLiteral("[Error] \"cost\" 60.000 €-Sol·licitud: X")});
    // Each row becomes its own tr, in order. <, & and > become entities, and ·, ò and € become
    // &middot;, &ograve; and &#8364;, while double quotes are written as they are.
    EXPECT_EQ(html, QStringLiteral("<table bgcolor=#FFFFFF>\n"
                                   " <tr>\n  <td align=left>\n"
                                   "[Error] a &lt; b &amp; c &gt; d-Sol&middot;licitud: Aix&ograve;\n"
                                   "  </td>\n </tr>\n"
                                   " <tr>\n  <td align=left>\n"
                                   "[Error] \"cost\" 60.000 &#8364;-Sol&middot;licitud: X\n"
                                   "  </td>\n </tr>\n"
                                   "</table>\n"));
}

class ImpresionErroresTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        // The temporary program folder is prepared before the services are swapped, and in
        // TearDown it is torn down after they are put back.
        CarpetaProgramaTemporal::SetUp();
        shell_ = new ServicioShellGuion;
        // The installed unique_ptr owns the scripted service, and shell_ is only a view kept for
        // the checks. The service that instalar returns is held and reinstalled in TearDown.
        shellAnterior_ = ServicioShell::instalar(std::unique_ptr<ServicioShell>(shell_));
        guion_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(guion_));
        // Every test starts with two rows, one of them with a "<" that TablaHtml has to escape.
        lista_.AnadirError(QStringLiteral("Prova"), QStringLiteral("El camp \"DNI\" no pot estar buit."), control("soldni"));
        lista_.AnadirError(QStringLiteral("Prova"), QStringLiteral("Error: 1 < 2"), control("solnif"));
    }
    void TearDown() override
    {
        ServicioShell::instalar(std::move(shellAnterior_));
        ServicioMensajes::instalar(std::move(mensajesAnterior_));
        CarpetaProgramaTemporal::TearDown();
    }

    TFErrores lista_;
    ServicioShellGuion *shell_ = nullptr;
    ServicioMensajesGuion *guion_ = nullptr;

private:
    std::unique_ptr<ServicioShell> shellAnterior_;
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
};

TEST_F(ImpresionErroresTest, WritesTheErrorPageAndPrintsIt)
{
    EXPECT_TRUE(lista_.Imprimir1Click());
    // The page goes to errores.html in the temporary folder, and it is exactly TablaHtml of the
    // two cells.
    const QString pagina = ruta(QStringLiteral("errores.html"));
    ASSERT_TRUE(QFileInfo::exists(pagina));
    const QString html = QString::fromUtf8(leerTodo(pagina));
    EXPECT_EQ(html, TFErrores::TablaHtml({lista_.Celda(0), lista_.Celda(1)}));
    EXPECT_FALSE(html.contains(QStringLiteral("soldni"))); // control names are not printed
    // The print writes no Int.err file, sends the page to the printer once, opens nothing and
    // shows no message.
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("Int.err"))));
    EXPECT_EQ(shell_->impresos, QStringList({pagina}));
    EXPECT_TRUE(shell_->abiertos.isEmpty());
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

TEST_F(ImpresionErroresTest, WithoutPrinterThePageIsOpened)
{
    // When the scripted printing fails, the same page is opened instead, and still no message is
    // shown.
    shell_->respuestaImprimir = false;
    EXPECT_TRUE(lista_.Imprimir1Click());
    EXPECT_EQ(shell_->abiertos, QStringList({ruta(QStringLiteral("errores.html"))}));
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

// Where nothing takes the page (no printer, no program for web pages), the
// list goes to the PDF viewer, as the prints show their PDFs, and the user
// prints it from there.
TEST_F(ImpresionErroresTest, WhereNothingTakesThePageTheViewerShowsTheList)
{
    shell_->respuestaImprimir = false;
    shell_->respuestaAbrir = false;
    QStringList mostrados;
    lista_.SetVisorPDF([&](const QString &pdf) {
        mostrados.append(pdf);
        return true;
    });
    EXPECT_TRUE(lista_.Imprimir1Click());
    const QString pdf = ruta(QStringLiteral("errores.pdf"));
    EXPECT_EQ(mostrados, QStringList{pdf});
    EXPECT_TRUE(guion_->mensajes().isEmpty());
    // The attempt to open the HTML page comes before the PDF and is still recorded.
    EXPECT_EQ(shell_->abiertos, QStringList{ruta(QStringLiteral("errores.html"))});
    // The rows in list order, as the page holds them.
    const QString texto = TextoDePDF(pdf);
    const qsizetype primera = texto.indexOf(lista_.Celda(0));
    EXPECT_GE(primera, 0) << texto.toStdString();
    EXPECT_GT(texto.indexOf(lista_.Celda(1)), primera) << texto.toStdString();
    // The PDF must not be readable by the group or by others.
    EXPECT_EQ(QFileInfo(pdf).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

// With no viewer either, the user is told in plain words where the list is.
TEST_F(ImpresionErroresTest, WithNoViewerEitherTheUserIsToldWhereTheListIs)
{
    shell_->respuestaImprimir = false;
    shell_->respuestaAbrir = false;
    lista_.SetVisorPDF([](const QString &) { return false; });
    // The call returns false, but the PDF is still written and the one message gives its path.
    EXPECT_FALSE(lista_.Imprimir1Click());
    const QString pdf = ruta(QStringLiteral("errores.pdf"));
    ASSERT_EQ(guion_->mensajes().size(), 1);
    EXPECT_EQ(guion_->mensajes()[0].tipo, TipoMensaje::Informacion);
    EXPECT_EQ(guion_->mensajes()[0].texto,
              QStringLiteral("Aquest ordinador no té cap impressora ni cap programa per mostrar la llista d'errors. "
                             "La llista s'ha desat al fitxer:\n")
                  + pdf);
    EXPECT_TRUE(TextoDePDF(pdf).contains(lista_.Celda(1)));
}

TEST_F(ImpresionErroresTest, AnUnwritablePageIsReported)
{
    // A folder in the way of the page: it cannot be written.
    QDir().mkpath(ruta(QStringLiteral("errores.html")));
    EXPECT_FALSE(lista_.Imprimir1Click());
    EXPECT_TRUE(shell_->impresos.isEmpty());
    ASSERT_EQ(guion_->mensajes().size(), 1);
    EXPECT_EQ(guion_->mensajes()[0].tipo, TipoMensaje::Error);
}
