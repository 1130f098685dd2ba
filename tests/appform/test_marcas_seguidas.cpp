// No edit of the user's leaves in a control what an application file may not
// hold: a run of more combining characters than the file takes, or a
// control character no XML file carries. Typed, pasted or deleted, in a
// field of the form, in a memo and in a row editor's field alike.

#include "test_editores_fixture.h"

#include "data/UCadenas.h"

using namespace inventario;
using enum Campo;

namespace {

QString marques(qsizetype n)
{
    return QString(QChar(0x0301)).repeated(n);
}

// A zero-width space ends a cluster: the marks after it are a run of their
// own, which deleting it joins to the run before it.
const QString kDosRatxes = QStringLiteral("e") + marques(20) + QChar(0x200B) + marques(20);

// One thing the user does with the keyboard.
struct Paso {
    enum Tipo { Tecla, Escriu, Enganxa } tipo;
    Qt::Key tecla = Qt::Key_unknown;
    Qt::KeyboardModifiers modificadors = Qt::NoModifier;
    QString texto = {};
};

Paso tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return {Paso::Tecla, k, m};
}
Paso escriu(const QString &t)
{
    return {Paso::Escriu, Qt::Key_unknown, Qt::NoModifier, t};
}
Paso enganxa(const QString &t)
{
    return {Paso::Enganxa, Qt::Key_unknown, Qt::NoModifier, t};
}

struct CasoEdicion {
    const char *que;
    QString inicial;  // pasted into the empty control first
    std::vector<Paso> pasos;
    QString esperado;
};

const std::vector<CasoEdicion> &casosMarcas()
{
    static const std::vector<CasoEdicion> c = {
        {"the thirtieth mark typed", QStringLiteral("e") + marques(29), {tecla(Qt::Key_End), escriu(marques(1))},
         QStringLiteral("e") + marques(kMaxMarcasSeguidas)},
        {"a mark typed after thirty", QStringLiteral("e") + marques(30), {tecla(Qt::Key_End), escriu(marques(1))},
         QStringLiteral("e") + marques(30)},
        {"a paste that lengthens a run", QStringLiteral("e") + marques(20),
         {tecla(Qt::Key_End), enganxa(marques(11))}, QStringLiteral("e") + marques(20)},
        {"a paste that holds a long run", QStringLiteral("x"),
         {tecla(Qt::Key_End), enganxa(QStringLiteral("e") + marques(31))}, QStringLiteral("x")},
        {"BackSpace on what parts two runs", kDosRatxes,
         {tecla(Qt::Key_End), tecla(Qt::Key_Left), tecla(Qt::Key_Backspace)}, kDosRatxes},
        {"Delete on what parts two runs", kDosRatxes,
         {tecla(Qt::Key_End), tecla(Qt::Key_Left), tecla(Qt::Key_Left), tecla(Qt::Key_Delete)}, kDosRatxes},
        {"a mark typed over what parts two runs", kDosRatxes,
         {tecla(Qt::Key_End), tecla(Qt::Key_Left), tecla(Qt::Key_Left, Qt::ShiftModifier), escriu(marques(1))},
         kDosRatxes},
        // The refused edit is nowhere in the undo history.
        {"undo and redo after a refused BackSpace", kDosRatxes,
         {tecla(Qt::Key_End), tecla(Qt::Key_Left), tecla(Qt::Key_Backspace), tecla(Qt::Key_Z, Qt::ControlModifier),
          tecla(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)},
         kDosRatxes},
    };
    return c;
}

// A paste from another program may hold them; the rest of it is taken.
const std::vector<CasoEdicion> &casosControl()
{
    static const std::vector<CasoEdicion> c = {
        {"a paste with control characters", QStringLiteral("x"),
         {tecla(Qt::Key_End), enganxa(QStringLiteral("A\u000BB\u0001C\u001FD\uFFFF"))}, QStringLiteral("xABCD")},
        {"a paste of nothing but them", QStringLiteral("x"),
         {tecla(Qt::Key_End), enganxa(QStringLiteral("\u0008\u000C"))}, QStringLiteral("x")},
    };
    return c;
}

// The text with each run of one character written once with its count:
// "e 0301x20 200B 0301x20".
std::string forma(const QString &texto)
{
    std::string salida;
    for (qsizetype i = 0; i < texto.size();) {
        qsizetype j = i;
        while (j < texto.size() && texto.at(j) == texto.at(i))
            ++j;
        const QChar c = texto.at(i);
        salida += salida.empty() ? "" : " ";
        salida += c.unicode() < 0x80 ? std::string(1, char(c.unicode()))
                                     : QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0').toStdString();
        if (j - i > 1)
            salida += "x" + std::to_string(j - i);
        i = j;
    }
    return salida;
}

QString textoDe(QWidget *w)
{
    if (auto *memo = qobject_cast<TMemoEx *>(w))
        return memo->Texto();
    return qobject_cast<QLineEdit *>(w)->text();
}

void hacer(QWidget *w, const Paso &p)
{
    switch (p.tipo) {
    case Paso::Tecla: QTest::keyClick(w, p.tecla, p.modificadors); break;
    case Paso::Escriu: teclear(w, p.texto); break;
    case Paso::Enganxa:
        QApplication::clipboard()->setText(p.texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

// Every case in the control that has the keyboard, each from an emptied
// control.
void recorrer(QWidget *w, const std::vector<CasoEdicion> &casos)
{
    ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    for (const CasoEdicion &c : casos) {
        SCOPED_TRACE(c.que);
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        hacer(w, enganxa(c.inicial));
        ASSERT_EQ(forma(textoDe(w)), forma(c.inicial));
        for (const Paso &p : c.pasos)
            hacer(w, p);
        EXPECT_EQ(forma(textoDe(w)), forma(c.esperado));
    }
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_Delete);
}


} // namespace

class MarquesSeguides : public Editores {
protected:
    // The table in a field of the form, in a memo and in a row editor's field.
    void enCadaControl(const std::vector<CasoEdicion> &casos)
    {
        for (QWidget *w : {static_cast<QWidget *>(e(solproject)), static_cast<QWidget *>(f->Memo(dadgmem))}) {
            SCOPED_TRACE(w->objectName().toStdString());
            f->IrAControl(w);
            recorrer(w, casos);
        }
        conEditor([&] { clicar(Accion::dad_nuevo); }, [&](EditorFila &ed) {
            SCOPED_TRACE("row editor");
            clicEn(ed, "Descripcio");
            recorrer(ed.focusWidget(), casos);
            esc(ed);
        });
    }
};

TEST_F(MarquesSeguides, CapEdicioDeLUsuariDeixaMesDeTrentaMarquesSeguides)
{
    enCadaControl(casosMarcas());
}

TEST_F(MarquesSeguides, CapEdicioDeLUsuariDeixaUnCaracterQueElFitxerNoPotGuardar)
{
    enCadaControl(casosControl());
}
