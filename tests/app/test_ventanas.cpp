#include "app/TFAjudaWeb.h"
#include "app/TFQuant.h"
#include "app/TFSalir.h"
#include "app/TFimprimir.h"

#include "CarpetaTemporal.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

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
    EXPECT_FALSE(aviso.windowFlags() & Qt::WindowCloseButtonHint);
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
