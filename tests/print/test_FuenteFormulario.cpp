#include "print/FuenteFormulario.h"
#include "plantillas/LineasMemo.h"

#include "data/AlmacenSolicitudes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using inventario::Campo;

namespace {

template <typename W>
W *crear(QWidget *padre, Campo campo)
{
    auto *w = new W(padre);
    w->setObjectName(inventario::qnombre(campo));
    return w;
}

// The lines a shown memo lays out; an empty block after a final line
// break is where the cursor may go, not a line of the text.
QStringList lineasEnPantalla(QPlainTextEdit *memo)
{
    QStringList lineas;
    QAbstractTextDocumentLayout *disposicion = memo->document()->documentLayout();
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        disposicion->blockBoundingRect(b);  // lays the block out
        const QTextLayout *l = b.layout();
        for (int i = 0; i < l->lineCount(); ++i)
            lineas.append(b.text().mid(l->lineAt(i).textStart(), l->lineAt(i).textLength()));
    }
    if (memo->document()->lastBlock().text().isEmpty() && memo->document()->blockCount() > 1)
        lineas.removeLast();
    return lineas;
}

// A window holding a form: two pages in tabs, the second one never shown.
struct Ventana {
    QWidget principal;
    QTabWidget *formulario = new QTabWidget(&principal);
    QWidget *pagina1 = new QWidget;
    QWidget *pagina2 = new QWidget;

    Ventana()
    {
        formulario->addTab(pagina1, QStringLiteral("1"));
        formulario->addTab(pagina2, QStringLiteral("2"));
        formulario->setGeometry(0, 0, 800, 600);
    }
};

} // namespace

TEST(FuenteFormulario, ReadsTheControlsByTheirInventoryNames)
{
    Ventana v;
    crear<QLineEdit>(v.pagina1, Campo::solemp)->setText(QStringLiteral("EMPRESA & CIA"));
    auto *combo = crear<QComboBox>(v.pagina1, Campo::soltip);
    combo->addItems({QStringLiteral("empresa micro"), QStringLiteral("empresa petita")});
    combo->setCurrentIndex(1);
    crear<QCheckBox>(v.pagina1, Campo::sol2)->setChecked(true);
    crear<QCheckBox>(v.pagina1, Campo::sol4);
    crear<QPlainTextEdit>(v.pagina2, Campo::dadgmem)->setPlainText(QStringLiteral("una\ndues"));
    auto *rejilla = crear<QTableWidget>(v.pagina2, Campo::GridCapital);
    rejilla->setColumnCount(4);
    rejilla->setRowCount(2);
    rejilla->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Marta")));
    rejilla->setItem(1, 3, new QTableWidgetItem(QStringLiteral("40,00")));
    auto *acreSi = crear<QCheckBox>(v.pagina2, Campo::acreSi);
    acreSi->setEnabled(false);
    crear<QCheckBox>(v.pagina2, Campo::acreNo);

    // The print runs with the main window disabled: that is not the form's own state.
    v.principal.setEnabled(false);

    const FuenteFormulario f(*v.formulario, QStringLiteral("Prova"), QStringLiteral("123"));
    EXPECT_EQ(f.Texto(Campo::solemp), QStringLiteral("EMPRESA & CIA"));
    EXPECT_EQ(f.Texto(Campo::soltip), QStringLiteral("empresa petita"));
    EXPECT_EQ(f.Texto(Campo::dadgmem), QStringLiteral("una\ndues"));
    EXPECT_TRUE(f.Marcada(Campo::sol2));
    EXPECT_FALSE(f.Marcada(Campo::sol4));
    const QList<QStringList> filas{{QStringLiteral("Marta"), {}, {}, {}}, {{}, {}, {}, QStringLiteral("40,00")}};
    EXPECT_EQ(f.Filas(Campo::GridCapital), filas);
    EXPECT_FALSE(f.Habilitada(Campo::acreSi));
    EXPECT_TRUE(f.Habilitada(Campo::acreNo));
    EXPECT_EQ(f.CodigoFichero(), QStringLiteral("123"));
    EXPECT_EQ(f.CarpetaSolicitud(), AlmacenSolicitudes::RutaCarpeta(QStringLiteral("Prova")));

    // Controls the form lacks read empty.
    EXPECT_EQ(f.Texto(Campo::solnif), QString());
    EXPECT_FALSE(f.Marcada(Campo::lopd));
    EXPECT_TRUE(f.Filas(Campo::dpc).isEmpty());
    EXPECT_FALSE(f.Habilitada(Campo::lopd));
}

// A memo on a page never shown breaks its lines where it will once shown,
// with and without the vertical scroll bar.
TEST(FuenteFormulario, MemoLinesOfAHiddenPageMatchTheScreen)
{
    const QString corto = QStringLiteral("El projecte desenvolupa un sensor d'humitat de baix cost per al reg de precisió.");
    // Words of every length, so that a scroll bar's width moves some break.
    QString llarg;
    for (int i = 0; i < 300; ++i)
        llarg += QString(i % 11 + 1, QLatin1Char('m')) + (i % 40 == 39 ? QStringLiteral("\n") : QStringLiteral(" "));

    for (const QString &texto : {corto, llarg}) {
        Ventana v;
        auto *memo = crear<QPlainTextEdit>(v.pagina2, Campo::dadgmem);
        memo->setGeometry(10, 10, 260, 120);
        memo->setPlainText(texto);
        v.principal.resize(820, 620);
        v.principal.show();
        QApplication::processEvents();
        ASSERT_FALSE(memo->isVisible());

        const FuenteFormulario f(*v.formulario, QStringLiteral("Prova"), {});
        const QStringList calculadas = LineasMostradas(f.Texto(Campo::dadgmem), f.Aspecto(Campo::dadgmem));

        v.formulario->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_TRUE(memo->isVisible());
        EXPECT_EQ(calculadas.join(QLatin1Char('|')).toStdString(),
                  lineasEnPantalla(memo).join(QLatin1Char('|')).toStdString());
        EXPECT_GT(calculadas.size(), texto.count(QLatin1Char('\n')) + 1);
    }
}
