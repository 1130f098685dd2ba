// The base of the application windows: load and save through the data it
// holds, the check for changes, the close sequence, the tab order and the
// jump to a control. What the store reads and writes is tested on the store
// (tests/solicitud).

#include "CarpetaTemporal.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "form/SeguimientoFoco.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TFSolicitud.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/UMenErr.h"
#include "form/UValidaciones.h"
#include "platformui/ServicioMensajes.h"
#include "ui/TFErrores.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QDir>
#include <QHash>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using inventario::Campo;

// A small application form: two pages with edits, a memo, a combo box, a
// required group of check boxes and a grid, each bound to an input of the
// application's data as the application form binds its own.
class TFPrueba : public TFSolicitud {
public:
    // Builds two tab pages under paginas. The page widgets have no parent until addTab reparents
    // them to the tab widget. Every control gets its initial state before enlazar connects it at
    // the end, so setup changes such as the combo's index -1 write nothing into the data.
    TFPrueba()
    {
        paginas = new QTabWidget(this);
        paginas->setObjectName(QStringLiteral("AdvPageControl1"));
        (new QVBoxLayout(this))->addWidget(paginas);
        auto *p1 = new QWidget;
        p1->setObjectName(QStringLiteral("pagina1"));
        auto *c1 = new QVBoxLayout(p1);
        nombre = edit(p1, c1, "nombre");
        nombre->SetObligado(true);
        nombre->SetNombreCampo(QStringLiteral("Nom de l'empresa"));
        carrec = edit(p1, c1, "carrec");
        carrec->SetObligado(true);
        carrec->SetObligadoSi(nombre);
        carrec->SetNombreCampo(QStringLiteral("Càrrec"));
        telefon = edit(p1, c1, "telefon");
        retenir = edit(p1, c1, "retenir");
        memo = new TMemoEx(p1);
        memo->setObjectName(QStringLiteral("observacions"));
        c1->addWidget(memo);
        combo = new TComboBoxExt(p1);
        combo->setObjectName(QStringLiteral("tipus"));
        combo->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        // With -1 no item is selected; the binding is made later, so this writes nothing.
        combo->setCurrentIndex(-1);
        combo->SetObligado(true);
        combo->SetNombreCampo(QStringLiteral("Tipus"));
        c1->addWidget(combo);

        auto *p2 = new QWidget;
        p2->setObjectName(QStringLiteral("pagina2"));
        auto *c2 = new QVBoxLayout(p2);
        // The group is a child of the form, not of page 2; only the check boxes sit on the page
        // and join the group through SetGrupo.
        grupo = new TGrupoEx(this);
        grupo->SetNombre(QStringLiteral("Opcions"));
        grupo->SetObligado(true);
        for (const char *n : {"op1", "op2"}) {
            auto *caja = new TCheckBoxEx(p2);
            caja->setObjectName(QString::fromLatin1(n));
            caja->SetGrupo(grupo);
            c2->addWidget(caja);
        }
        // The loop keeps no pointers, so the boxes are looked up by their object names.
        op1 = p2->findChild<TCheckBoxEx *>(QStringLiteral("op1"));
        op2 = p2->findChild<TCheckBoxEx *>(QStringLiteral("op2"));
        taula = new TStringAlignGrid(p2);
        taula->setObjectName(QStringLiteral("taula"));
        // Row 0 is the header and row 1 the first data row; both the grid binding and
        // AnadirFilaPrueba start the data at row 1.
        taula->SetColCount(3);
        taula->SetRowCount(2);
        c2->addWidget(taula);
        // This edit, on page 2, is what CodigoMostrado returns.
        codigo = edit(p2, c2, "codMERIX_S_1");
        paginas->addTab(p1, QStringLiteral("1"));
        paginas->addTab(p2, QStringLiteral("2"));

        // Exit checks as the application form writes them.
        connect(telefon, &TPBEditEx::OnExit, this, [this] {
            // This local shadows the member edit codigo and only receives the validator's code.
            QString codigo;
            if (telefon->text().isEmpty() || vTelefono(telefon->text(), codigo))
                return;
            platform::informacion(this, DevuelveMensaje(codigo, QStringLiteral("cat")));
            telefon->clear();
            IrAControl(telefon);
        });
        // The text X makes the field keep the focus on exit; the close tests use it to get a
        // refused close.
        connect(retenir, &TPBEditEx::OnExit, this, [this] {
            if (retenir->text() == QLatin1String("X"))
                IrAControl(retenir);
        });

        // Each control is paired with one input; the same map serves MostrarDatos and the
        // destructor.
        enlazar(nombre, Campo::solemp);
        enlazar(carrec, Campo::solproject);
        enlazar(telefon, Campo::solimport);
        enlazar(retenir, Campo::solinvpre);
        enlazar(memo, Campo::dadgmem);
        enlazar(combo, Campo::soltip);
        enlazar(op1, Campo::sol1);
        enlazar(op2, Campo::sol2);
        enlazar(taula, Campo::GridCapital);
        enlazar(codigo, Campo::codMERIX_S_1);
    }

    // The controls go after the form: none may write into its data then.
    ~TFPrueba() override
    {
        // Removes every connection from a bound control to this form, which covers both the
        // enlazar lambdas and the exit checks. keys() returns a copy, so the loop does not walk
        // the live map.
        for (QWidget *w : enlaces_.keys())
            disconnect(w, nullptr, this, nullptr);
    }

    void ValidarSolicitud() override {}
    // Returns MoverFoco's answer for moving the focus onto paginas. The retenir close tests expect
    // a refused close while that field holds the focus.
    bool SalirCampo() override { return MoverFoco(ControlPaginas()); }
    QWidget *ControlPaginas() override { return paginas; }
    // The Editar test expects CodigoCambiado to report false when this text is empty and true when
    // it is filled.
    QString CodigoMostrado() const override { return codigo->text(); }

    // Receives the inputs that a load read. Each input that has a bound control is shown from one
    // copy of the data; inputs without a control are skipped.
    void MostrarDatos(const QList<Campo> &leidos) override
    {
        // The copy is taken before any control changes; each mostrar fires the control's bound
        // signal, which writes back through Modelo().
        const Solicitud leida = Datos();
        for (Campo c : leidos)
            if (QWidget *w = enlaces_.key(c))
                mostrar(w, leida, c);
    }

    // Public so the tests can drive each control directly.
    QTabWidget *paginas;
    TPBEditEx *nombre, *carrec, *telefon, *retenir, *codigo;
    TMemoEx *memo;
    TComboBoxExt *combo;
    TGrupoEx *grupo;
    TCheckBoxEx *op1, *op2;
    TStringAlignGrid *taula;

private:
    // Each change of the control writes the input.
    void enlazar(QWidget *w, Campo c)
    {
        // Any widget gets a map entry, but only the five kinds below get a writing connection, and
        // mostrar shows only the same five.
        enlaces_.insert(w, c);
        // Edits write their text as typed, the memo writes through Texto(), the combo writes its
        // index as decimal text (-1 when nothing is selected), and check boxes write through
        // PonerMarcada.
        if (auto *e = qobject_cast<TPBEditEx *>(w))
            connect(e, &QLineEdit::textChanged, this, [this, c](const QString &t) { Modelo().PonerValor(c, t); });
        else if (auto *m = qobject_cast<TMemoEx *>(w))
            connect(m, &QPlainTextEdit::textChanged, this, [this, c, m] { Modelo().PonerValor(c, m->Texto()); });
        else if (auto *cb = qobject_cast<TComboBoxExt *>(w))
            connect(cb, &QComboBox::currentIndexChanged, this,
                    [this, c](int i) { Modelo().PonerValor(c, QString::number(i)); });
        else if (auto *caja = qobject_cast<TCheckBoxEx *>(w))
            connect(caja, &QCheckBox::toggled, this, [this, c](bool v) { Modelo().PonerMarcada(c, v); });
        else if (auto *g = qobject_cast<TStringAlignGrid *>(w))
            connect(g, &TStringAlignGrid::ContenidoCambiado, this, [this, c, g] {
                // Rebuilds all data rows on each grid change, skipping header row 0. Each row
                // takes columns 0 through ColCount inclusive, so the cell just past the last
                // column is stored too. With 3 columns and two data rows that gives 2 lists of 4
                // cells, the fourth holding the 7 that rellenar writes.
                QList<QStringList> filas;
                for (int f = 1; f < g->RowCount(); ++f) {
                    QStringList fila;
                    for (int col = 0; col <= g->ColCount(); ++col)
                        fila.append(g->Cells(col, f));
                    filas.append(fila);
                }
                Modelo().PonerFilas(c, filas);
            });
    }
    // The reverse of enlazar for one input, using the same five control kinds.
    static void mostrar(QWidget *w, const Solicitud &s, Campo c)
    {
        if (auto *e = qobject_cast<TPBEditEx *>(w)) {
            e->setText(s.Valor(c));
        } else if (auto *m = qobject_cast<TMemoEx *>(w)) {
            m->SetTexto(s.Valor(c));
        } else if (auto *cb = qobject_cast<TComboBoxExt *>(w)) {
            cb->setCurrentIndex(s.Valor(c).toInt());
        } else if (auto *caja = qobject_cast<TCheckBoxEx *>(w)) {
            caja->setChecked(s.Marcada(c));
        } else if (auto *g = qobject_cast<TStringAlignGrid *>(w)) {
            // Rows come back without the header, so the grid gets one row more than the list: 2
            // stored rows give RowCount 3. Cells beyond column ColCount are dropped, which matches
            // the width enlazar writes.
            const QList<QStringList> filas = s.FilasCompletas(c);
            g->SetRowCount(static_cast<int>(filas.size()) + 1);
            for (int i = 0; i < filas.size(); ++i)
                for (int j = 0; j < filas[i].size() && j <= g->ColCount(); ++j)
                    g->SetCells(j, i + 1, filas[i][j]);
        }
    }

    // Control to bound input; filled by enlazar and read by MostrarDatos and the destructor.
    QHash<QWidget *, Campo> enlaces_;

    // Creates a named edit on the page and adds it to that page's layout.
    static TPBEditEx *edit(QWidget *pagina, QVBoxLayout *capa, const char *nombre)
    {
        auto *e = new TPBEditEx(pagina);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setMinimumHeight(20);
        capa->addWidget(e);
        return e;
    }
};

class FormSolicitud : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        // Installs the scripted message service for each test and keeps the previous one for
        // TearDown. Ownership of guion_ passes to the service holder; the fixture keeps only the
        // raw pointer, which it uses to script answers and read the texts.
        anterior_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion_));
        // Clears the list so errors from an earlier test do not carry over.
        lista_.LimpiarErrores();
        // Every test starts with a file named prova holding a new, empty application.
        crear(QStringLiteral("prova"), NuevaSolicitud());
    }
    void TearDown() override
    {
        // instalar returns the unique_ptr for guion_, and that temporary is destroyed here.
        platform::ServicioMensajes::instalar(std::move(anterior_));
        CarpetaProgramaTemporal::TearDown();
    }

    // Paths and file access go through the store, so the tests read and write exactly what the
    // form does.
    static QString rutaDe(const QString &nombre) { return AlmacenSolicitudes::RutaFichero(nombre); }
    static void crear(const QString &nombre, const QDomDocument &doc) { AlmacenSolicitudes::Escribir(rutaDe(nombre), doc); }
    static QDomDocument leer(const QString &nombre) { return AlmacenSolicitudes::Leer(rutaDe(nombre)); }

    // Fills every kind of control and saves.
    static void rellenar(TFPrueba &f)
    {
        // The ampersand and the accented letters must survive the save and load round trip; the
        // first test checks the name.
        f.nombre->setText(QStringLiteral("Empresa & Fills, SL"));
        f.carrec->setText(QStringLiteral("Gerent"));
        f.memo->SetTexto(QStringLiteral("línia 1\nlínia 2"));
        f.combo->setCurrentIndex(1);
        f.op2->setChecked(true);
        // Row 0 is the header, which the grid binding does not store.
        f.taula->SetCells(0, 0, QStringLiteral("Capçalera"));
        // One full row followed by a row that fills only column 0.
        AnadirFilaPrueba(f.taula, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        AnadirFilaPrueba(f.taula, {QStringLiteral("d")});
        // A row identifier in the cell just past the last column.
        f.taula->SetCells(3, 1, QStringLiteral("7"));
    }
    // The grid starts with the header and one empty row. The first added row reuses that empty
    // row, and later rows append. Starting from 2 rows with an empty first cell, the first call
    // writes row 1; the second raises RowCount to 3 and writes row 2.
    static void AnadirFilaPrueba(TStringAlignGrid *g, const QStringList &valores)
    {
        const bool vacio = g->RowCount() == 2 && g->Cells(0, 1).isEmpty();
        if (!vacio)
            g->SetRowCount(g->RowCount() + 1);
        for (int c = 0; c < valores.size(); ++c)
            g->SetCells(c, g->RowCount() - 1, valores[c]);
    }
    // The form is destroyed when the call ends, so tests start from a file that holds a filled,
    // saved application.
    void guardarRelleno()
    {
        TFPrueba f;
        f.CargarSolicitud(QStringLiteral("prova"));
        rellenar(f);
        f.GuardarSolicitud();
    }

    // Owned by the installed service after SetUp, not by the fixture.
    platform::ServicioMensajesGuion *guion_ = new platform::ServicioMensajesGuion;
    std::unique_ptr<platform::ServicioMensajes> anterior_;
    TFErrores lista_;
};

} // namespace

TEST_F(FormSolicitud, LaProvaDeCanvisVeuUnaEdicio)
{
    guardarRelleno();
    QDomDocument guardado = leer(QStringLiteral("prova"));
    // The hash that saving wrote into the header; the loaded form must report the same value.
    const QString hash = Getsolicitud(guardado).cabecera().hash();
    TFPrueba f;
    f.CargarSolicitud(QStringLiteral("prova"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sol·licitud: prova"));
    EXPECT_EQ(f.nombre->text(), QStringLiteral("Empresa & Fills, SL"));
    // The cell past the last column comes back, so the binding stored it.
    EXPECT_EQ(f.taula->Cells(3, 1), QStringLiteral("7"));
    EXPECT_EQ(f.Datos().Hash(), hash);
    EXPECT_TRUE(f.SinCambios());
    // Bringing another page to the front reorders nothing that is stored.
    f.paginas->setCurrentIndex(1);
    EXPECT_TRUE(f.SinCambios());
    // Row 2, column 1 belongs to the one-cell row, so this is a real change of data.
    f.taula->SetCells(1, 2, QStringLiteral("e"));
    EXPECT_FALSE(f.SinCambios());
    // Comparing keeps the stored hash as the file's.
    EXPECT_EQ(f.Datos().Hash(), hash);
    // Emptying the cell again restores the saved content, so SinCambios compares content rather
    // than keeping a dirty flag.
    f.taula->SetCells(1, 2, QString());
    EXPECT_TRUE(f.SinCambios());
    f.op1->setChecked(true);
    EXPECT_FALSE(f.SinCambios());

    // A presented application counts as unchanged whatever the controls show.
    QDomDocument doc = leer(QStringLiteral("prova"));
    // The state is changed in the file rather than in the form, and a new form loads it.
    Getsolicitud(doc).cabecera().setEstado(QStringLiteral("PresentadaM"));
    crear(QStringLiteral("prova"), doc);
    TFPrueba g;
    g.CargarSolicitud(QStringLiteral("prova"));
    g.nombre->setText(QStringLiteral("Una altra"));
    EXPECT_TRUE(g.SinCambios());
}

// A form whose load goes on after the base's, deriving a value the file does
// not hold, as the application form does with its code labels.
class TFPruebaDeriva : public TFPrueba {
public:
    // The derived value is written through the binding after the base load has finished, and
    // FijarDatosCargados is called only once it is in place.
    void CargarSolicitud(const QString &nombre) override
    {
        TFPrueba::CargarSolicitud(nombre);
        codigo->setText(QStringLiteral("derivat"));
        FijarDatosCargados();
    }
};

TEST_F(FormSolicitud, UnFormulariTalComEsVaCarregarNoTeResADesar)
{
    // The file as a new application holds it: a header with an empty hash
    // and no data.
    TFPrueba f;
    f.CargarSolicitud(QStringLiteral("prova"));
    EXPECT_TRUE(f.Datos().Hash().isEmpty());
    EXPECT_TRUE(f.SinCambios());
    f.nombre->setText(QStringLiteral("x"));
    EXPECT_FALSE(f.SinCambios());
    f.nombre->clear();
    // Clearing the field returns to the empty content that was loaded, so there is no change.
    EXPECT_TRUE(f.SinCambios());

    // Once saved, what counts is the saved data: undoing the saved edit is
    // a change again.
    f.nombre->setText(QStringLiteral("x"));
    f.GuardarSolicitud();
    EXPECT_TRUE(f.SinCambios());
    f.nombre->clear();
    EXPECT_FALSE(f.SinCambios());

    // A value the load derives is no change; the stored hash stays the one
    // of the file.
    QDomDocument guardado = leer(QStringLiteral("prova"));
    const QString hash = Getsolicitud(guardado).cabecera().hash();
    TFPruebaDeriva g;
    g.CargarSolicitud(QStringLiteral("prova"));
    EXPECT_EQ(g.Datos().Hash(), hash);
    EXPECT_TRUE(g.SinCambios());
    g.codigo->clear();
    EXPECT_TRUE(g.SinCambios()); // as the file holds it
    g.memo->SetTexto(QStringLiteral("nou"));
    EXPECT_FALSE(g.SinCambios());
}

TEST_F(FormSolicitud, UnaCarregaFallidaNoPotDesarSobreElFitxer)
{
    QDomDocument doc = NuevaSolicitud();
    // soltip is the combo's input; the value dos is no index, and the load raises Excepcion for
    // it.
    const TXMLCampoType c = Getsolicitud(doc).datos().campos().Add();
    c.setNombre(QStringLiteral("soltip"));
    c.setValor(QStringLiteral("dos"));
    crear(QStringLiteral("prova"), doc);
    // Kept so the end of the test can prove that the refused save left the file byte for byte as
    // it was.
    const QByteArray bytes = leerTodo(rutaDe(QStringLiteral("prova")));

    TFPrueba f;
    bool cargandoEnElCambio = false;
    // Records whether the form still reported itself as loading when a later edit came in; after
    // the failed load it must not.
    QObject::connect(f.nombre, &QLineEdit::textChanged, [&] { cargandoEnElCambio = f.Cargando(); });
    EXPECT_THROW(f.CargarSolicitud(QStringLiteral("prova")), Excepcion);
    EXPECT_FALSE(f.Cargando());
    EXPECT_FALSE(f.Cargada());
    f.nombre->setText(QStringLiteral("canvi"));
    EXPECT_FALSE(cargandoEnElCambio);
    // A form whose load failed refuses to save instead of writing its data over the file.
    EXPECT_THROW(f.GuardarSolicitud(), Excepcion);
    EXPECT_TRUE(f.SinCambios()); // nothing to save: closing asks nothing
    EXPECT_EQ(leerTodo(rutaDe(QStringLiteral("prova"))), bytes);

    // A missing file raises as well, and the loading state is cleared again.
    EXPECT_THROW(f.CargarSolicitud(QStringLiteral("no_existeix")), Excepcion);
    EXPECT_FALSE(f.Cargando());
}

TEST_F(FormSolicitud, OrdreDeTabulacioEnProfunditat)
{
    TFPrueba f;
    // Puts carrec before nombre in the focus chain, so the expected order follows that chain, not
    // creation order.
    QWidget::setTabOrder(f.carrec, f.nombre);
    VectorControles controles;
    f.ControlesOrdenados(f.paginas->widget(0), controles);
    QStringList nombres;
    for (const auto &c : controles)
        if (!c->objectName().isEmpty())
            nombres.append(c->objectName());
    EXPECT_EQ(nombres, (QStringList{"carrec", "nombre", "telefon", "retenir", "observacions", "tipus"}));

    // Starting from the form itself, the walk enters each page in turn: page 2's widget comes
    // before its check boxes, and those come before the grid.
    f.ControlesOrdenados(&f, controles);
    const auto posicion = [&](QWidget *w) { return controles.indexOf(w); };
    EXPECT_LT(posicion(f.paginas->widget(1)), posicion(f.op1));
    EXPECT_LT(posicion(f.op1), posicion(f.taula));
}

TEST_F(FormSolicitud, IrAControlPortaLaPaginaAlDavant)
{
    TFPrueba f;
    f.CargarSolicitud(QStringLiteral("prova"));
    f.show();
    // The focus checks below need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    // The page holding op2 is brought to the front before op2 gets the focus.
    f.IrAControl(f.op2);
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    EXPECT_TRUE(f.op2->hasFocus());

    // By name, with the exact letter case.
    f.IrAControlNombre(QStringLiteral("NOMBRE"));
    // NOMBRE matches no object name, so the page stays where it was.
    EXPECT_EQ(f.paginas->currentIndex(), 1);
    f.IrAControlNombre(QStringLiteral("nombre"));
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_TRUE(f.nombre->hasFocus());

    // Showing the form again starts on its first page.
    f.paginas->setCurrentIndex(1);
    f.hide();
    f.show();
    EXPECT_EQ(f.paginas->currentIndex(), 0);
}

namespace {

// The form as the main window holds it: a child of the document area.
class Cierre : public FormSolicitud {
protected:
    void SetUp() override
    {
        FormSolicitud::SetUp();
        // prova now holds a filled, saved application, so each close test starts from saved data.
        guardarRelleno();
        ventana_.setCentralWidget(area_);
        form_ = new TFPrueba;
        sub_ = area_->addSubWindow(form_);
        form_->CargarSolicitud(QStringLiteral("prova"));
        ventana_.show();
        sub_->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
        form_->nombre->setFocus();
        // Drops any messages from the setup, so each test sees only those of its close.
        guion_->limpiar();
    }
    // close() returns false when the close is refused. The posted deferred deletions are then run
    // so that, after a close that went through, the QPointer members read null.
    bool cerrar()
    {
        const bool cerrado = sub_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return cerrado;
    }
    // Reads the saved file again and returns the value of the named input, or an empty string when
    // the file has no such input.
    QString valorDe(const char *campo)
    {
        QDomDocument doc = leer(QStringLiteral("prova"));
        const TXMLCamposType campos = Getsolicitud(doc).datos().campos();
        for (int i = 0; i < campos.Count(); ++i)
            if (campos.Get_Item(i).nombre() == QLatin1String(campo))
                return campos.Get_Item(i).valor();
        return {};
    }

    QMainWindow ventana_;
    // setCentralWidget hands this area to the main window, which owns it from then on.
    QMdiArea *area_ = new QMdiArea;
    // QPointer lets the tests see when a close has deleted the form.
    QPointer<TFPrueba> form_;
    QPointer<QMdiSubWindow> sub_;
};

// The save question for the file prova; each close with changes is expected to ask it exactly
// once.
const QString kPregunta = QStringLiteral("Desitja guardar les dades de prova?");

} // namespace

TEST_F(Cierre, SenseCanvisEsTancaSensePreguntar)
{
    EXPECT_TRUE(cerrar());
    EXPECT_TRUE(guion_->mensajes().isEmpty());
    EXPECT_TRUE(form_.isNull());
    // Nothing is left that would keep the main window open.
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

TEST_F(Cierre, AmbCanvisSiDesaINoDescarta)
{
    form_->nombre->setText(QStringLiteral("Nova"));
    // The scripted service answers the next question with Yes.
    guion_->responder(platform::BotonSi);
    EXPECT_TRUE(cerrar());
    EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
    EXPECT_EQ(valorDe("solemp"), QStringLiteral("Nova"));
    EXPECT_TRUE(form_.isNull());

    // A second form on the same file; this time the question is answered No.
    form_ = new TFPrueba;
    sub_ = area_->addSubWindow(form_);
    form_->CargarSolicitud(QStringLiteral("prova"));
    sub_->show();
    form_->nombre->setFocus();
    form_->nombre->setText(QStringLiteral("Descartada"));
    guion_->limpiar();
    guion_->responder(platform::BotonNo);
    EXPECT_TRUE(cerrar());
    EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
    // The value is still that of the first save, so No discarded the edit.
    EXPECT_EQ(valorDe("solemp"), QStringLiteral("Nova"));
    EXPECT_TRUE(form_.isNull());
    // Nothing is left that would keep the main window open.
    EXPECT_TRUE(area_->subWindowList().isEmpty());
}

TEST_F(Cierre, UnCampQueRetéElFocusAnulaElTancament)
{
    form_->retenir->setFocus();
    // With text X the field keeps the focus when left.
    form_->retenir->setText(QStringLiteral("X"));
    guion_->responder(platform::BotonNo);
    // The question is still asked and answered No, yet the field that keeps the focus refuses the
    // close.
    EXPECT_FALSE(cerrar());
    EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
    ASSERT_FALSE(form_.isNull());
    EXPECT_TRUE(form_->retenir->hasFocus());
    // The window left keeps the main window open.
    EXPECT_EQ(area_->subWindowList(), QList<QMdiSubWindow *>{sub_.data()});
}

TEST_F(Cierre, LaComprovacioDeSortidaCorreAbansDeLaPregunta)
{
    // The exit check refuses the number, empties the field and keeps the
    // focus; the emptied field then lets the window close.
    form_->nombre->setText(QStringLiteral("Nova"));
    form_->telefon->setFocus();
    form_->telefon->setText(QStringLiteral("123"));
    // Answers are used in order: Accept for the phone message, then No for the save question.
    guion_->responder(platform::BotonAcepta);
    guion_->responder(platform::BotonNo);
    EXPECT_TRUE(cerrar());
    ASSERT_EQ(guion_->textos().size(), 2);
    // The exit check's message comes first, before the question.
    EXPECT_EQ(guion_->textos().at(0), DevuelveMensaje(QStringLiteral("2003")));
    EXPECT_EQ(guion_->textos().at(1), kPregunta);
    EXPECT_TRUE(form_.isNull());
}

TEST_F(Cierre, SiElDesarFallaLaFinestraEsQueda)
{
    form_->nombre->setText(QStringLiteral("Nova"));
    // With the file removed the save fails.
    ASSERT_TRUE(QFile::remove(rutaDe(QStringLiteral("prova"))));
    guion_->responder(platform::BotonSi);
    EXPECT_FALSE(cerrar());
    // The second message is the save error, and the window stays open.
    ASSERT_EQ(guion_->mensajes().size(), 2);
    EXPECT_EQ(guion_->mensajes().at(1).tipo, platform::TipoMensaje::Error);
    EXPECT_FALSE(form_.isNull());
    // The window left keeps the main window open.
    EXPECT_EQ(area_->subWindowList(), QList<QMdiSubWindow *>{sub_.data()});
}

TEST_F(Cierre, EditarSegueixElCodiDeLaFinestraActiva)
{
    // Editar as the main window wires it to its windows.
    auto *editar = new QAction(QStringLiteral("Editar"), &ventana_);
    auto *otra = new TFPrueba;
    // Each form's CodigoCambiado drives the action's enabled state.
    for (TFSolicitud *f : {static_cast<TFSolicitud *>(form_), static_cast<TFSolicitud *>(otra)})
        QObject::connect(f, &TFSolicitud::CodigoCambiado, editar, &QAction::setEnabled);
    otra->codigo->setText(QStringLiteral("KOLIBRA 123"));
    QMdiSubWindow *subOtra = area_->addSubWindow(otra);
    subOtra->show();

    // Activating a window makes its form report its code again: filled for otra, empty for form_.
    area_->setActiveSubWindow(subOtra);
    EXPECT_TRUE(editar->isEnabled());
    area_->setActiveSubWindow(sub_);
    EXPECT_FALSE(editar->isEnabled());
    area_->setActiveSubWindow(subOtra);
    EXPECT_TRUE(editar->isEnabled());
}

// Ctrl+F4 and the platform's own keys for closing a document close the
// window from the field being typed in, through the same sequence as its
// close box: the field's exit, the question, the save.
TEST_F(Cierre, LesTeclesDeTancarFanLaSeqüenciaDeTancament)
{
    QList<QKeySequence> tecles{QKeySequence(Qt::CTRL | Qt::Key_F4)};
    tecles += QKeySequence::keyBindings(QKeySequence::Close);
    // At least one platform binding for Close is expected besides Ctrl+F4.
    ASSERT_GE(tecles.size(), 2);
    int n = 0;
    for (const QKeySequence &tecla : std::as_const(tecles)) {
        SCOPED_TRACE(tecla.toString().toStdString());
        // The previous key closed the form, so a new one is opened for this key.
        if (!form_) {
            form_ = new TFPrueba;
            sub_ = area_->addSubWindow(form_);
            form_->CargarSolicitud(QStringLiteral("prova"));
            sub_->show();
            area_->setActiveSubWindow(sub_);
        }
        form_->nombre->setFocus();
        // Selecting all first makes the typed text replace the name.
        form_->nombre->selectAll();
        const QString escrit = QStringLiteral("Tecla%1").arg(++n);
        QTest::keyClicks(form_->nombre, escrit);
        guion_->limpiar();
        guion_->responder(platform::BotonSi);
        // The key goes to the focused field, as it would while typing.
        QTest::keySequence(QApplication::focusWidget(), tecla);
        // Runs the deferred deletions so that form_ reads null after the close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
        EXPECT_EQ(valorDe("solemp"), escrit);
        EXPECT_TRUE(form_.isNull());
        EXPECT_TRUE(area_->subWindowList().isEmpty());
    }

    // A form shown as a window of its own answers the same keys itself.
    for (const QKeySequence &tecla : std::as_const(tecles)) {
        SCOPED_TRACE(tecla.toString().toStdString());
        // A form with no parent is its own top-level window, so it must handle the key itself.
        QPointer<TFPrueba> sola = new TFPrueba;
        sola->CargarSolicitud(QStringLiteral("prova"));
        sola->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(sola));
        sola->nombre->setFocus();
        sola->nombre->selectAll();
        QTest::keyClicks(sola->nombre, QStringLiteral("Sola"));
        guion_->limpiar();
        guion_->responder(platform::BotonNo);
        QTest::keySequence(sola->nombre, tecla);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
        EXPECT_TRUE(sola.isNull());
        // Deleting a null pointer does nothing, so this only frees a form whose close did not go
        // through.
        delete sola;
    }

    // A field that keeps the focus with its text refuses the close, as it
    // does for the close box.
    form_ = new TFPrueba;
    sub_ = area_->addSubWindow(form_);
    form_->CargarSolicitud(QStringLiteral("prova"));
    sub_->show();
    // Shown top-level forms may have taken activation, so the main window is activated again
    // before the focus is set.
    ventana_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana_));
    area_->setActiveSubWindow(sub_);
    form_->retenir->setFocus();
    QTest::keyClicks(form_->retenir, QStringLiteral("X"));
    guion_->limpiar();
    guion_->responder(platform::BotonNo);
    // One key is enough to check the refusal.
    QTest::keySequence(form_->retenir, tecles.first());
    EXPECT_EQ(guion_->textos(), QStringList{kPregunta});
    ASSERT_FALSE(form_.isNull());
    EXPECT_TRUE(form_->retenir->hasFocus());
}
