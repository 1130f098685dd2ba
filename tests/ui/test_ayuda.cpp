#include "ui/TFAyuda00.h"

#include "CarpetaTemporal.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>

class AyudaTest : public CarpetaProgramaTemporal {};

TEST_F(AyudaTest, LoadsAHelpDocumentAtTheCallersSize)
{
    TFAyuda00 ayuda;
    EXPECT_EQ(ayuda.windowTitle(), QStringLiteral("Ajuda"));
    ayuda.CargarAyuda(205, 328, QStringLiteral("ajuda11.rvf"));
    ayuda.show();
    QTest::qWait(20);
    EXPECT_EQ(ayuda.size(), QSize(328, 205));
    EXPECT_TRUE(ayuda.Memo()->toPlainText().contains(QStringLiteral("Nom de l'empresa")));
    EXPECT_EQ(ayuda.BarraAceptar()->x(), ayuda.PanelInferior()->width() / 2 - 34);
    EXPECT_EQ(ayuda.Action1()->text(), QStringLiteral("&Accepta"));
}

TEST_F(AyudaTest, EnterInTheViewAndTheButtonCloseTheWindow)
{
    TFAyuda00 ayuda;
    ayuda.show();
    QTest::keyClick(ayuda.Memo(), Qt::Key_Return);
    EXPECT_FALSE(ayuda.isVisible());
    EXPECT_EQ(ayuda.result(), QDialog::Accepted);
    ayuda.show();
    ayuda.Action1()->trigger();
    EXPECT_FALSE(ayuda.isVisible());
}

TEST_F(AyudaTest, DocumentsAreFoundByTheirOldNamesWithoutRegardToCase)
{
    EXPECT_EQ(TFAyuda00::RutaAyuda(QStringLiteral("Ajuda40.rvf")), ruta(QStringLiteral("Ajuda/ajuda40.html")));
    EXPECT_TRUE(TFAyuda00::ExisteAyuda(QStringLiteral("Ajuda59.rvf")));
    EXPECT_FALSE(TFAyuda00::ExisteAyuda(QStringLiteral("ajuda999.rvf")));
}

TEST_F(AyudaTest, EveryHelpDocumentTheFormsNameIsThere)
{
    // Field help, declaration boxes, help buttons, row editors and the
    // dialogs without a code.
    const QList<int> numeros{11, 12, 13, 14, 15, 16, 17, 18, 19, 26, 29, 34, 35, 37, 40, 51, 52, 54, 56,
                             57, 58, 59, 60, 61, 62, 64, 67, 68, 70, 71, 73, 74, 75, 116};
    QStringList nombres;
    for (const int n : numeros)
        nombres << QStringLiteral("ajuda%1.rvf").arg(n);
    nombres << QStringLiteral("ajuda_sensecodi.rvf");
    for (const QString &nombre : nombres) {
        ASSERT_TRUE(TFAyuda00::ExisteAyuda(nombre)) << nombre.toStdString();
        const QString html = QString::fromUtf8(leerTodo(TFAyuda00::RutaAyuda(nombre)));
        EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << nombre.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("<h1>[^<]+</h1>")).match(html).hasMatch()) << nombre.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(ruta(QStringLiteral("Ajuda/Ayuda.htm"))));
}
