#include "form/ColoresCampo.h"
#include "form/TCheckBoxEx.h"
#include "form/TCodPuntos.h"
#include "form/TComboBoxExt.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types each character as a key carrying that text (QTest cannot type
// characters outside Latin-1).
void teclear(QWidget *w, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent pulsar(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsar);
        QKeyEvent soltar(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &soltar);
    }
}

} // namespace

TEST(Controles, ColorsDeWindowsEnOrdreBlauVerdVermell)
{
    EXPECT_EQ(ColoresCampo::Crema, QColor(254, 244, 205));
    EXPECT_EQ(ColoresCampo::Foco, QColor(216, 213, 249));
    EXPECT_EQ(ColoresCampo::Gris, QColor(239, 239, 239));
    EXPECT_EQ(ColorWindows(0xCDF4FE), QColor(254, 244, 205));

    TPBEditEx edit;
    TMemoEx memo;
    TComboBoxExt combo;
    TCheckBoxEx caja;
    for (ControlCampo *c : std::initializer_list<ControlCampo *>{&edit, &memo, &combo, &caja}) {
        EXPECT_EQ(c->Color(), ColoresCampo::Crema);
        EXPECT_EQ(c->ColorEdit(), ColoresCampo::Foco);
        EXPECT_TRUE(c->ColorActivo());
    }
    EXPECT_EQ(edit.palette().color(QPalette::Base), ColoresCampo::Crema);
    EXPECT_FALSE(edit.Obligado());
}

TEST(Controles, MajusculesEnEscriureIEnPosarElTextDesDelCodi)
{
    TPBEditEx edit;
    edit.SetCaracteres(tcMayusculas);
    QStringList vistos;
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString &t) { vistos.append(t); });

    teclear(&edit, QStringLiteral("abç"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABÇ"));
    // The change event sees the text already in upper case.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("ABÇ")}));

    edit.setText(QStringLiteral("abcd"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABCD"));
    edit.setCursorPosition(2);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("ABXCD"));
    EXPECT_EQ(edit.cursorPosition(), 3);

    // One character at a time, and only within Windows-1252.
    EXPECT_EQ(MayusculasCaracter(QStringLiteral("straße µ ÿ")), QStringLiteral("STRAßE µ Ÿ"));
    edit.SetCaracteres(tcMinusculas);
    edit.setText(QStringLiteral("ÀBC"));
    EXPECT_EQ(edit.text(), QStringLiteral("àbc"));
}

TEST(Controles, LaLongitudMaximaNomesLimitaElQueEscriuElUsuari)
{
    TPBEditEx edit;
    edit.SetLongitudMaxima(5);
    QTest::keyClicks(&edit, QStringLiteral("abcdefg"));
    EXPECT_EQ(edit.text(), QStringLiteral("abcde"));

    // From code nothing is cut, and the user can shorten but not lengthen it.
    edit.setText(QStringLiteral("1234567890"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234567890"));
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234567890"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("123456789"));

    // A paste is cut to what still fits.
    edit.setText(QStringLiteral("ab"));
    edit.end(false);
    QApplication::clipboard()->setText(QStringLiteral("xyzuv"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("abxyz"));
}

TEST(Controles, IntroEscapIEuroNoEsPodenEscriure)
{
    TPBEditEx edit;
    teclear(&edit, QStringLiteral("a€b"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));

    // A key filter may change or drop what is typed.
    edit.SetOnKeyPress([](QChar &tecla, const QString &) { tecla = tecla == u',' ? QChar() : tecla; });
    QTest::keyClicks(&edit, QStringLiteral("1,5"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab15"));
}

TEST(Controles, GrupsIGrupsDeCodiLlistenEnOrdreDeDefinicio)
{
    TGrupoEx grupo;
    TCodPuntos cod;
    TCheckBoxEx primera, segunda;
    TPBEditEx edit;
    segunda.SetGrupo(&grupo);
    primera.SetGrupo(&grupo);
    ASSERT_EQ(grupo.Miembros().size(), 2);
    EXPECT_EQ(grupo.Primero(), &segunda);
    // Leaving a group clears the reference only.
    segunda.SetGrupo(nullptr);
    EXPECT_EQ(segunda.Grupo(), nullptr);
    EXPECT_EQ(grupo.Miembros().size(), 2);

    edit.SetCodPuntos(&cod);
    edit.SetCodPuntos(nullptr);
    EXPECT_EQ(edit.CodPuntos(), nullptr);
    ASSERT_EQ(cod.Controles().size(), 1);
    EXPECT_EQ(cod.Controles().first(), &edit);
}

TEST(Controles, MemoGuardaElsSaltsComCrLf)
{
    TMemoEx memo;
    memo.SetTexto(QStringLiteral("u\ndos\r\ntres\rquatre\u00A0!"));
    EXPECT_EQ(memo.Texto(), QStringLiteral("u\r\ndos\r\ntres\r\nquatre\u00A0!"));
    EXPECT_EQ(memo.toPlainText().count(u'\n'), 3);
}

TEST(Controles, CampBloquejatEsLlegibleEnNegreSobreBlanc)
{
    TPBEditEx edit;
    edit.resize(120, 20);
    edit.setFrame(false);
    edit.setAlignment(Qt::AlignRight);
    edit.setText(QStringLiteral("1.234,00"));
    edit.setEnabled(false);
    edit.SetColor(Qt::white);
    const QImage imagen = edit.grab().toImage();
    int masOscuro = 255, ultimaColumnaConTinta = -1;
    for (int x = 0; x < imagen.width(); ++x)
        for (int y = 0; y < imagen.height(); ++y) {
            const int gris = qGray(imagen.pixel(x, y));
            masOscuro = std::min(masOscuro, gris);
            if (gris < 128)
                ultimaColumnaConTinta = x;
        }
    // Black ink, not the dimmed grey of a disabled edit, on a white ground,
    // and a right-aligned text stops short of the right edge.
    EXPECT_LT(masOscuro, 60);
    EXPECT_EQ(imagen.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_GT(ultimaColumnaConTinta, imagen.width() / 2);
    EXPECT_LT(ultimaColumnaConTinta, imagen.width() - 1);
}

// A locked field with a frame reads as locked, not as a stark black box: a
// light flat frame on its own colour, and its text centred in the height as
// an input's is, whatever the field's height.
TEST(Controles, CampBloquejatAmbMarcLleugerITextCentratEnAlcada)
{
    for (const int alto : {20, 26, 34}) {
        SCOPED_TRACE(alto);
        TPBEditEx edit;
        edit.resize(160, alto);
        edit.setText(QStringLiteral("Marta Puig Soler"));
        edit.setEnabled(false);
        edit.SetColor(Qt::white);
        const QImage imagen = edit.grab().toImage();
        // The frame: grey, never black.
        for (const QPoint p : {QPoint(0, 0), QPoint(80, 0), QPoint(0, alto / 2), QPoint(159, alto - 1)})
            EXPECT_GT(qGray(imagen.pixel(p)), 150) << p.x() << "," << p.y();
        EXPECT_LT(qGray(imagen.pixel(80, 0)), 250) << "a frame is drawn";
        int primera = -1, ultima = -1;
        for (int y = 1; y < imagen.height() - 1; ++y)
            for (int x = 1; x < imagen.width() - 1; ++x)
                if (qGray(imagen.pixel(x, y)) < 128) {
                    if (primera < 0)
                        primera = y;
                    ultima = y;
                }
        ASSERT_GE(primera, 0) << "the text is drawn";
        // Ink from cap height to the descender of "g": as much room above as
        // below, give or take the font's descent.
        const int arriba = primera, abajo = alto - 1 - ultima;
        EXPECT_LE(std::abs(arriba - abajo), 4) << arriba << " above, " << abajo << " below";
        EXPECT_GE(arriba, 3) << "the text does not touch the top";
    }
}
