#include "form/ColoresCampo.h"
#include "form/SeguimientoFoco.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "platformui/ServicioMensajes.h"

#include "ServicioConVentana.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class Foco : public ::testing::Test {
protected:
    void SetUp() override
    {
        anterior_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(servicio_));
        auto *capa = new QVBoxLayout(&ventana_);
        for (TPBEditEx *e : {a_, b_, c_}) {
            capa->addWidget(e);
            QObject::connect(e, &TPBEditEx::OnEnter, [this, e] { entradas_.append(e->objectName()); });
            QObject::connect(e, &TPBEditEx::OnExit, [this, e] { salidas_.append(e->objectName()); });
        }
        a_->setObjectName(QStringLiteral("a"));
        b_->setObjectName(QStringLiteral("b"));
        c_->setObjectName(QStringLiteral("c"));
        ventana_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
        a_->setFocus();
        // The change is handled once Qt has finished it.
        QCoreApplication::processEvents();
        entradas_.clear();
    }
    void TearDown() override { platform::ServicioMensajes::instalar(std::move(anterior_)); }

    // A Tab from the field that has the focus. When a box it opened has
    // closed, the window system gives the activation back to the window (the
    // headless platform needs to be asked).
    void tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!ventana_.isActiveWindow())
            ventana_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
    }

    ServicioConVentana *servicio_ = new ServicioConVentana;
    std::unique_ptr<platform::ServicioMensajes> anterior_;
    QWidget ventana_;
    TPBEditEx *a_ = new TPBEditEx(&ventana_);
    TPBEditEx *b_ = new TPBEditEx(&ventana_);
    TPBEditEx *c_ = new TPBEditEx(&ventana_);
    QStringList entradas_, salidas_;
};

} // namespace

TEST_F(Foco, ElColorDeFocusVaAmbElCampActiu)
{
    EXPECT_EQ(a_->Color(), ColoresCampo::Foco);
    c_->SetColorActivo(false);
    tab();
    EXPECT_EQ(a_->Color(), ColoresCampo::Crema);
    EXPECT_EQ(b_->Color(), ColoresCampo::Foco);
    tab();
    EXPECT_TRUE(c_->hasFocus());
    EXPECT_EQ(c_->Color(), ColoresCampo::Crema);
    EXPECT_EQ(salidas_, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(entradas_, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
}

TEST_F(Foco, UnaAltraFinestraNoEsUnaSortida)
{
    QWidget altra;
    auto *boton = new QPushButton(&altra);
    altra.show();
    altra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    boton->setFocus();
    EXPECT_TRUE(salidas_.isEmpty());
    // The field keeps its focus colour while another window is in front.
    EXPECT_EQ(a_->Color(), ColoresCampo::Foco);
    altra.hide();
    ventana_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
    EXPECT_TRUE(a_->hasFocus());
    EXPECT_TRUE(salidas_.isEmpty());
    EXPECT_TRUE(entradas_.isEmpty());
}

TEST_F(Foco, LaComprovacioQueMostraUnaCaixaIRetornaElFocusCorreUnCop)
{
    bool dentro = false;
    QObject::connect(a_, &TPBEditEx::OnExit, [&] {
        if (a_->text() != QLatin1String("malament"))
            return;
        if (dentro) {
            ADD_FAILURE() << "the exit check ran again from inside itself";
            return;
        }
        dentro = true;
        platform::informacion(a_, QStringLiteral("No és correcte"));
        a_->clear();
        a_->setFocus();
        dentro = false;
    });
    a_->setText(QStringLiteral("malament"));
    tab();
    EXPECT_TRUE(servicio_->tomoElFoco);
    EXPECT_TRUE(servicio_->volvioElFoco);
    EXPECT_EQ(servicio_->mensajes().size(), 1);
    EXPECT_TRUE(a_->hasFocus());
    EXPECT_EQ(salidas_, QStringList{QStringLiteral("a")});
    // The field the user tabbed to was never entered.
    EXPECT_TRUE(entradas_.isEmpty());

    // The next Tab leaves the now empty field normally.
    tab();
    EXPECT_EQ(salidas_, (QStringList{QStringLiteral("a"), QStringLiteral("a")}));
    EXPECT_EQ(entradas_, QStringList{QStringLiteral("b")});
    EXPECT_EQ(servicio_->mensajes().size(), 1);
}

TEST_F(Foco, UnaCaixaSenseRetornarElFocusDeixaEntrarAlCampSeguent)
{
    QObject::connect(a_, &TPBEditEx::OnExit, [this] { platform::informacion(a_, QStringLiteral("Avís")); });
    tab();
    EXPECT_TRUE(servicio_->tomoElFoco);
    EXPECT_TRUE(b_->hasFocus());
    EXPECT_EQ(salidas_, QStringList{QStringLiteral("a")});
    EXPECT_EQ(entradas_, QStringList{QStringLiteral("b")});
    EXPECT_EQ(b_->Color(), ColoresCampo::Foco);
}

TEST_F(Foco, MoureElFocusDesDelCodiCorreLaComprovacioAbansDeTornar)
{
    bool dentro = false;
    QObject::connect(a_, &TPBEditEx::OnExit, [&] { dentro = true; });
    EXPECT_TRUE(SeguimientoFoco::MoverFoco(c_));
    EXPECT_TRUE(dentro);
    EXPECT_TRUE(SeguimientoFoco::TieneFoco(c_));
}

// A grid selects whole rows and is never edited in place: Tab goes on to the
// next field instead of walking its cells unseen.
TEST(FocoRejilla, TabSurtDeLaRejillaDUnCop)
{
    QWidget ventana;
    auto *capa = new QVBoxLayout(&ventana);
    auto *abans = new TPBEditEx(&ventana);
    auto *rejilla = new TStringAlignGrid(&ventana);
    auto *despres = new TPBEditEx(&ventana);
    for (QWidget *w : {static_cast<QWidget *>(abans), static_cast<QWidget *>(rejilla), static_cast<QWidget *>(despres)})
        capa->addWidget(w);
    rejilla->SetColCount(4);
    rejilla->SetRowCount(3);
    rejilla->SetCells(0, 1, QStringLiteral("Primera"));
    rejilla->SetCells(0, 2, QStringLiteral("Segona"));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    abans->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(abans, Qt::Key_Tab);
    ASSERT_TRUE(rejilla->hasFocus());
    QTest::keyClick(rejilla, Qt::Key_Tab);
    EXPECT_TRUE(despres->hasFocus());
    QTest::keyClick(despres, Qt::Key_Backtab);
    QTest::keyClick(rejilla, Qt::Key_Backtab);
    EXPECT_TRUE(abans->hasFocus());
}
