#include "app/DialogosNombre.h"
#include "app/TFAjudaWeb.h"
#include "app/TNsolicitud.h"
#include "app/TSelDir.h"
#include "app/TUPanel.h"
#include "appform/TFCnae.h"
#include "appform/TFGridCopia.h"
#include "appform/TFMeses.h"
#include "appform/TFpobl.h"
#include "appform/TFseleccion.h"
#include "netui/TFConexionInternet.h"
#include "netui/TFConfcentral.h"
#include "netui/TFConfirmacion.h"
#include "netui/TFSocket.h"
#include "netui/TFsensecodi.h"
#include "print/TFAcrobat.h"
#include "print/TFJava.h"
#include "ui/TFAyuda00.h"
#include "app/TFQuant.h"
#include "app/TFSalir.h"
#include "app/TFimprimir.h"

#include "CarpetaTemporal.h"

#include <QLabel>
#include <QTest>
#include <QWindow>
#include <QTextBlock>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {

QStringList parrafos(QTextBrowser *vista)
{
    QStringList lista;
    for (QTextBlock b = vista->document()->begin(); b.isValid(); b = b.next())
        lista.append(b.text());
    return lista;
}

} // namespace

TEST(VentanasTest, TheNoticeShowsSixRedParagraphsEachAfterAnEmptyOne)
{
    TFimprimir aviso;
    aviso.show();
    EXPECT_EQ(aviso.windowTitle(), QStringLiteral("Informació Important"));
    EXPECT_EQ(aviso.size(), QSize(492, 366));
    const QStringList texto = parrafos(aviso.Memo());
    ASSERT_EQ(texto.size(), 12);
    for (int i = 0; i < 12; i += 2)
        EXPECT_TRUE(texto[i].isEmpty()) << i;
    EXPECT_EQ(texto[1], QStringLiteral("La validació i generació de l'annex específic del formulari de sol·licitud no "
                                       "implica la presentació de la sol·licitud."));
    EXPECT_EQ(texto[3], QStringLiteral("Cal generar el pdf i adjuntar-ho a la sol·licitud genèrica. "));
    EXPECT_TRUE(texto[5].contains(QStringLiteral("Punt Gestio")));
    EXPECT_TRUE(texto[9].contains(QStringLiteral("\"Editar\"")));
    const QTextBlock segundo = aviso.Memo()->document()->findBlockByNumber(1);
    EXPECT_EQ(segundo.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_EQ(segundo.blockFormat().alignment(), Qt::AlignJustify);

    // Shown again, the text is not repeated; Enter closes the window.
    aviso.hide();
    aviso.show();
    EXPECT_EQ(parrafos(aviso.Memo()).size(), 12);
    QTest::keyClick(aviso.Memo(), Qt::Key_Enter);
    EXPECT_FALSE(aviso.isVisible());
}

TEST(VentanasTest, TheAboutBoxShowsTheProgrammeInBold)
{
    TFQuant quant;
    quant.show();
    EXPECT_EQ(quant.windowTitle(), QStringLiteral("Quant a l'aplicació..."));
    EXPECT_TRUE(quant.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(quant.size(), QSize(363, 352));
    EXPECT_EQ(parrafos(quant.Memo()),
              QStringList({QStringLiteral("Annex específic del formulari de sol·licitud dels ajuts destinats a incentivar "
                                          "el creixement en fases inicials de start-ups tecnològiques ")}));
    const QTextBlock bloque = quant.Memo()->document()->begin();
    EXPECT_EQ(bloque.begin().fragment().charFormat().fontWeight(), QFont::Bold);
}

TEST(VentanasTest, ThePrivacyNoticeGivesTheDataProtectionClause)
{
    TFSalir salir;
    salir.show();
    EXPECT_EQ(salir.windowTitle(), QStringLiteral("Sobre la privacitat de les seves dades"));
    const QStringList texto = parrafos(salir.Memo());
    ASSERT_EQ(texto.size(), 2);
    EXPECT_TRUE(texto[0].isEmpty());
    EXPECT_TRUE(texto[1].contains(QStringLiteral("15/1999")));
    EXPECT_TRUE(texto[1].contains(QStringLiteral("“protecció de dades”")));
}

class AjudaWebTest : public CarpetaProgramaTemporal {};

TEST_F(AjudaWebTest, ModeOneShowsTheHelpPage)
{
    TFAjudaWeb ajuda;
    ajuda.CargarPagina(2);
    EXPECT_TRUE(ajuda.Navegador()->toPlainText().isEmpty());
    EXPECT_TRUE(ajuda.windowTitle().isEmpty());

    ajuda.CargarPagina(1);
    EXPECT_EQ(ajuda.windowTitle(), QStringLiteral("Ajuda PALTO 2019"));
    EXPECT_EQ(ajuda.Titulo()->text(), QStringLiteral("AJUDA PALTO 2019"));
    EXPECT_TRUE(ajuda.Titulo()->isHidden());
    EXPECT_TRUE(ajuda.Navegador()->toPlainText().contains(QStringLiteral("Funcionament de l'aplicació")));
    EXPECT_EQ(ajuda.size(), QSize(674, 521));
}

class BordesTest : public CarpetaProgramaTemporal {};

// Every dialog asks the window manager for a caption and a close box and
// for no maximise button; a minimise button only the manager and the web
// help have. Without a close box, minimise or maximise function an X11
// window manager offers them all, so the windows with no border icons of
// their own close as their cancelling answer does.
TEST_F(BordesTest, CapDialegOfereixMaximitzarIMinimitzarNomesElGestorILAjudaWeb)
{
    struct Caso {
        const char *nombre;
        std::function<QWidget *()> crear;
        bool minimizar;
    };
    QWidget principal;
    const QList<Caso> casos = {
        {"TFimprimir", [] { return new TFimprimir; }, false},
        {"TFQuant", [] { return new TFQuant; }, false},
        {"TFSalir", [] { return new TFSalir; }, false},
        {"TFAyuda00", [] { return new TFAyuda00; }, false},
        {"TNsolicitud", [] { return new TNsolicitud; }, false},
        {"TForm4", [] { return new TForm4; }, false},
        {"TFRenombre", [] { return new TFRenombre; }, false},
        {"TSelDir", [] { return new TSelDir; }, false},
        {"TFConfcentral", [] { return new TFConfcentral(true); }, false},
        {"TFJava", [] { return new TFJava(true); }, false},
        {"TFConexionInternet", [] { return new TFConexionInternet(true); }, false},
        {"TFSocket", [] { return new TFSocket; }, false},
        {"TFConfirmacion", [] { return new TFConfirmacion(true); }, false},
        {"TFsensecodi", [] { return new TFsensecodi; }, false},
        {"TFAcrobat", [] { return new TFAcrobat; }, false},
        {"TFMeses", [] { return new TFMeses; }, false},
        {"TFGridCopia", [] { return new TFGridCopia; }, false},
        {"TFpobl", [] { return new TFpobl; }, false},
        {"TFCnae", [] { return new TFCnae; }, false},
        {"TFseleccion", [] { return new TFseleccion; }, false},
        {"TUPanel", [&principal] { return new TUPanel(&principal); }, true},
        {"TFAjudaWeb", [] { return new TFAjudaWeb; }, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::unique_ptr<QWidget> ventana(c.crear());
        ventana->show();
        const Qt::WindowFlags b = ventana->windowHandle()->flags();
        EXPECT_FALSE(b & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(b & Qt::WindowMinimizeButtonHint), c.minimizar);
        EXPECT_TRUE(b & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(b & Qt::WindowTitleHint);
        // A window manager offers to maximise any window it may resize.
        EXPECT_EQ(ventana->minimumSize(), ventana->maximumSize());
    }
}
