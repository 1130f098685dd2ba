// Names that become files: the check on accept, the typing filter of the
// name fields, and the dialogs that ask for names and folders.
#include "AyudaManager.h"
#include "AyudaPruebas.h"
#include "Modales.h"
#include "Teclado.h"

#include "app/DialogosNombre.h"
#include "data/OperacionesCarpeta.h"
#include "app/PanelSolicitudes.h"
#include "app/SelectorCarpeta.h"
#include "app/TNsolicitud.h"
#include "app/TSelDir.h"
#include "app/TUPanel.h"
#include "data/AlmacenSolicitudes.h"
#include "data/ServicioAlmacen.h"
#include "data/FicheroDatos.h"
#include "data/XmlPlano.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <utility>

using OperacionesCarpeta::NombreValido;

namespace {

// The one refusal text the new, rename and other name dialogs are all expected to show for an
// invalid name.
const QString kNoValido = QStringLiteral("El nom de la sol·licitud no és vàlid.");

struct CasoNombre {
    QString nombre;
    bool valido;
};

// The cases cover path separators of both kinds, dot names, blank or whitespace-only text, control
// characters and length. Length counts on-disk bytes including ".mrx": 251 + 4 = 255 passes and
// 252 + 4 = 256 fails. 126 'à' is only 126 characters, but at two UTF-8 bytes each it makes 252 +
// 4 = 256 bytes, so it is refused too.
QList<CasoNombre> casosNombre()
{
    return {
        {QStringLiteral("Empresa 2019"), true},
        {QStringLiteral("x.y,z*"), true},
        {QStringLiteral("Sol·licitud àéí"), true},
        {QStringLiteral("../x"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral(" "), false},
        {QStringLiteral("\t \t"), false},
        {QString(), false},
        {QStringLiteral("a\nb"), false},
        {QStringLiteral("a") + QChar(0x7f), false},
        {QString(300, u'a'), false},
        {QString(251, u'a'), true},   // with ".mrx", the longest file name
        {QString(252, u'a'), false},
        {QString(126, u'à'), false},  // two bytes each on disk
    };
}

} // namespace

TEST(NombreValido, RefusesWhatCouldLeaveTheFolderOrNotBeAFileName)
{
    // Streaming the name makes a failure show which case broke.
    for (const CasoNombre &caso : casosNombre())
        EXPECT_EQ(NombreValido(caso.nombre), caso.valido) << caso.nombre.toStdString();
}

TEST(CampoNombre, TypingDropsForbiddenCharactersAndEnterNeedsAText)
{
    TForm4 dialogo;
    CampoNombre *campo = dialogo.Edit1();
    // keyClicks sends one key event per character, so the field's typing filter applies: '/' and
    // ':' are dropped and "abc" remains.
    QTest::keyClicks(campo, QStringLiteral("a/b:c"));
    EXPECT_EQ(campo->text(), QStringLiteral("abc"));
    campo->clear();
    // The quote, angle brackets, question mark, backslash and pipe are dropped, while the dot,
    // comma and asterisk are kept.
    QTest::keyClicks(campo, QStringLiteral("x.y,z*\"<>?\\|"));
    EXPECT_EQ(campo->text(), QStringLiteral("x.y,z*"));

    // Pasted text is not filtered (the check on accept stops it).
    campo->clear();
    // insert bypasses key events, so the filter never sees the text; only the check on accept can
    // refuse it.
    campo->insert(QStringLiteral("a/b"));
    EXPECT_EQ(campo->text(), QStringLiteral("a/b"));

    campo->clear();
    // With an empty field Accept is disabled, and Enter then ends the dialog as cancelled. One
    // typed letter enables Accept, and Enter then accepts.
    EXPECT_FALSE(dialogo.accionAceptar()->isEnabled());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(dialogo.Cancelado);
    QTest::keyClick(campo, Qt::Key_N);
    EXPECT_TRUE(dialogo.accionAceptar()->isEnabled());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_FALSE(dialogo.Cancelado);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}

TEST(CampoNombre, TheLengthLimitHoldsForTypingButNotForTextSetFromCode)
{
    // Typing stops at 40 characters in this dialog and at 50 in TNsolicitud, whatever is typed
    // beyond.
    TForm4 corto;
    QTest::keyClicks(corto.Edit1(), QString(45, u'a'));
    EXPECT_EQ(corto.Edit1()->text().size(), 40);

    TNsolicitud largo;
    QTest::keyClicks(largo.Edit1(), QString(55, u'b'));
    EXPECT_EQ(largo.Edit1()->text().size(), 50);
    // setText is not cut, so 300 characters stay; this is why the length check on accept is still
    // needed.
    largo.Edit1()->setText(QString(300, u'c'));
    EXPECT_EQ(largo.Edit1()->text().size(), 300);
}

class NuevaSolicitudTest : public ManagerTest {};

TEST_F(NuevaSolicitudTest, AcceptTakesTheNameWithoutSpacesAndCreatesTheApplication)
{
    TNsolicitud dialogo;
    // Leading spaces and a trailing tab are stripped on accept. The field is left holding the
    // trimmed name, and that name is what the store uses on disk.
    dialogo.Edit1()->setText(QStringLiteral("  Empresa\t"));
    dialogo.accionAceptar()->trigger();

    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(dialogo.Edit1()->text(), QStringLiteral("Empresa"));
    // No message box may appear on a successful create.
    EXPECT_TRUE(mensajes->textos().isEmpty());
    // What the store writes for it is tested on the store (tests/data).
    EXPECT_EQ(contenido(apps()), (QStringList{QStringLiteral("Empresa.mrx"), QStringLiteral("Empresa/")}));
}

// The dialog as a keyboard user meets it: the caption in the dialog's own
// font, and Accept and Cancel as buttons under the field, reached with Tab.
TEST_F(NuevaSolicitudTest, TheButtonsSitUnderTheFieldAndTakeTheKeyboard)
{
    TNsolicitud dialogo;
    // Shown non-modally so the test keeps control instead of blocking in exec; the short wait lets
    // activation and focus arrive before the focus assertion.
    dialogo.setModal(false);
    dialogo.show();
    dialogo.activateWindow();
    QTest::qWait(20);
    CampoNombre *campo = dialogo.Edit1();
    ASSERT_EQ(QApplication::focusWidget(), campo);

    QLabel *etiqueta = nullptr;
    // The caption is found by its buddy link rather than by text, so the check also proves the
    // label is attached to the field.
    for (QLabel *l : dialogo.findChildren<QLabel *>())
        if (l->buddy() == campo)
            etiqueta = l;
    ASSERT_NE(etiqueta, nullptr);
    EXPECT_EQ(etiqueta->text(), QStringLiteral("Nom:"));
    EXPECT_EQ(etiqueta->font(), dialogo.font());

    QStringList textos;
    for (QPushButton *b : dialogo.findChildren<QPushButton *>()) {
        textos.append(b->text());
        // Both points are mapped into dialog coordinates: each button's top must lie below the
        // field's bottom edge.
        EXPECT_GT(b->mapTo(&dialogo, QPoint(0, 0)).y(), campo->mapTo(&dialogo, QPoint(0, campo->height())).y())
            << b->text().toStdString();
    }
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Accepta"), QStringLiteral("Cancel·la")}));

    // Accept waits for a name, so Tab goes from the empty field to Cancel.
    QTest::keyClick(campo, Qt::Key_Tab);
    // Tab from the empty field must skip the disabled Accept and land on Cancel.
    auto *boton = qobject_cast<QPushButton *>(QApplication::focusWidget());
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), QStringLiteral("Cancel·la"));
    // Shift+Tab returns to the field, where typing "Tecles" enables Accept; the next Tab then
    // stops on Accept.
    QTest::keyClick(boton, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClicks(campo, QStringLiteral("Tecles"));
    QTest::keyClick(campo, Qt::Key_Tab);
    boton = qobject_cast<QPushButton *>(QApplication::focusWidget());
    ASSERT_NE(boton, nullptr);
    EXPECT_EQ(boton->text(), QStringLiteral("Accepta"));
    // Space presses the focused button, so the dialog is accepted without Enter or the mouse.
    QTest::keyClick(boton, Qt::Key_Space);
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(contenido(apps()), (QStringList{QStringLiteral("Tecles.mrx"), QStringLiteral("Tecles/")}));
}

TEST_F(NuevaSolicitudTest, RefusedNamesKeepTheDialogOpenAndWriteNothing)
{
    // Only the .mrx is written, with no folder, so the final listing must hold exactly that one
    // file.
    crear(QStringLiteral("Existent"), false);
    struct Caso {
        QString texto;
        QString mensaje;
    };
    const QList<Caso> casos = {
        {QStringLiteral("Existent"), QStringLiteral("Existeix una sol·licitud amb aquest nom.")},
        {QStringLiteral("../x"), kNoValido},
        {QStringLiteral("a/b"), kNoValido},
        {QStringLiteral("."), kNoValido},
        {QStringLiteral(".."), kNoValido},
        {QStringLiteral(" "), kNoValido},
        {QString(300, u'n'), kNoValido},
    };
    for (const Caso &caso : casos) {
        // The recorded messages are cleared for each case, so every case expects exactly one
        // message. A fresh dialog per case keeps one refusal from affecting the next.
        mensajes->limpiar();
        TNsolicitud dialogo;
        dialogo.Edit1()->setText(caso.texto);
        dialogo.accionAceptar()->trigger();
        EXPECT_NE(dialogo.result(), QDialog::Accepted) << caso.texto.toStdString();
        EXPECT_EQ(mensajes->textos(), QStringList{caso.mensaje}) << caso.texto.toStdString();
    }
    // Nothing may be created in the applications folder, nor in its parent through "../x".
    EXPECT_EQ(contenido(apps()), QStringList{QStringLiteral("Existent.mrx")});
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("x.mrx"))));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("x"))));
}

// A folder of the name left behind: an empty one becomes the new
// application's folder; anything else refuses the name, in Catalan, before
// anything is written.
TEST_F(NuevaSolicitudTest, ALeftoverFolderIsAdoptedWhenEmptyAndOtherwiseRefusesTheName)
{
    // Four leftovers share names with new applications: an empty folder, a folder with a file, a
    // plain file and a symbolic link to a folder outside.
    QDir().mkpath(apps(QStringLiteral("Buida")));
    escribirTodo(apps(QStringLiteral("Plena/adjunt.pdf")), "pdf");
    escribirTodo(apps(QStringLiteral("Fitxer")), "fitxer");
    QDir().mkpath(ruta(QStringLiteral("fora")));
    ASSERT_TRUE(QFile::link(ruta(QStringLiteral("fora")), apps(QStringLiteral("Enllac"))));
    // The listing is taken before any dialog runs, so each refused case can prove it wrote
    // nothing.
    const QStringList abans = contenido(apps());
    struct Caso {
        QString nombre;
        bool aceptado;
    };
    const Caso casos[] = {
        {QStringLiteral("Plena"), false},
        {QStringLiteral("Fitxer"), false},
        {QStringLiteral("Enllac"), false},
        {QStringLiteral("Buida"), true},
    };
    for (const Caso &caso : casos) {
        mensajes->limpiar();
        TNsolicitud dialogo;
        dialogo.Edit1()->setText(caso.nombre);
        dialogo.accionAceptar()->trigger();
        EXPECT_EQ(dialogo.result() == QDialog::Accepted, caso.aceptado) << caso.nombre.toStdString();
        // Only refused names expect the occupied-folder message; the empty folder is accepted
        // silently.
        const QStringList esperados = caso.aceptado ? QStringList() : QStringList{DialogoNombre::MensajeCarpetaOcupada(caso.nombre)};
        EXPECT_EQ(mensajes->textos(), esperados) << caso.nombre.toStdString();
        if (!caso.aceptado) {
            EXPECT_EQ(contenido(apps()), abans) << caso.nombre.toStdString();
        }
    }
    // After acceptance the adopted folder must still be a folder, and the store must report the
    // application as this version.
    EXPECT_TRUE(QFileInfo(apps(QStringLiteral("Buida"))).isDir());
    EXPECT_EQ(ServicioAlmacen::ComprobarSolicitud(QStringLiteral("Buida")), ServicioAlmacen::Origen::EstaVersion);
}

TEST_F(NuevaSolicitudTest, CancelWritesNothing)
{
    TNsolicitud dialogo;
    dialogo.Edit1()->setText(QStringLiteral("Nom"));
    // Cancelling with a name typed must still create nothing at all.
    dialogo.accionCancelar()->trigger();
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_TRUE(contenido(apps()).isEmpty());
}

class DialogosNombreTest : public ManagerTest {};

TEST_F(DialogosNombreTest, RenameRefusesTakenAndHostileNames)
{
    crear(QStringLiteral("Vell"), false);
    crear(QStringLiteral("Altre"), false);
    // The extension is upper-case, and the name must still count as taken.
    EscribirSolicitudGuardada(apps(QStringLiteral("Majuscules.MRX")));
    escribirTodo(apps(QStringLiteral("Restes/adjunt.pdf")), "pdf");
    // Rename uses its own "Ja existeix" wording for a taken name; a leftover folder and an invalid
    // name get the same texts as in the new dialog.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("Vell"), QStringLiteral("Ja existeix una sol·licitud amb aquest nom.")},
        {QStringLiteral("Altre"), QStringLiteral("Ja existeix una sol·licitud amb aquest nom.")},
        {QStringLiteral("Majuscules"), QStringLiteral("Ja existeix una sol·licitud amb aquest nom.")},
        {QStringLiteral("Restes"), DialogoNombre::MensajeCarpetaOcupada(QStringLiteral("Restes"))},
        {QStringLiteral("../Altre"), kNoValido},
        {QStringLiteral(".."), kNoValido},
    };
    for (const auto &[texto, mensaje] : casos) {
        mensajes->limpiar();
        TFRenombre dialogo;
        // The old name feeds the window title. It also makes "Vell" count as taken, so renaming to
        // the same name is refused.
        dialogo.NombreAnterior = QStringLiteral("Vell");
        dialogo.show();
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Renombra - Vell"));
        dialogo.nombre()->setText(texto);
        dialogo.accionAceptar()->trigger();
        EXPECT_FALSE(dialogo.Aceptado) << texto.toStdString();
        // A refusal keeps the dialog on screen for another try.
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(mensajes->textos(), QStringList{mensaje});
    }
    TFRenombre dialogo;
    dialogo.NombreAnterior = QStringLiteral("Vell");
    dialogo.show();
    dialogo.nombre()->setText(QStringLiteral(" Nou "));
    dialogo.accionAceptar()->trigger();
    EXPECT_TRUE(dialogo.Aceptado);
    // Rename accepts " Nou " but, unlike the new dialog, leaves the surrounding spaces in the
    // field.
    EXPECT_EQ(dialogo.nombre()->text(), QStringLiteral(" Nou "));
}

TEST_F(DialogosNombreTest, AnotherNameDialogStartsEmptyAndReportsCancel)
{
    TForm4 dialogo;
    dialogo.Edit1()->setText(QStringLiteral("abans"));
    dialogo.show();
    // Showing the dialog clears any earlier text.
    EXPECT_TRUE(dialogo.Edit1()->text().isEmpty());

    dialogo.Edit1()->setText(QStringLiteral("a/b"));
    dialogo.accionAceptar()->trigger();
    EXPECT_EQ(mensajes->textos(), QStringList{kNoValido});
    EXPECT_TRUE(dialogo.isVisible());

    // After a refusal Cancel still works, and the dialog can be shown again; a valid accept then
    // clears Cancelado.
    dialogo.accionCancelar()->trigger();
    EXPECT_TRUE(dialogo.Cancelado);

    dialogo.show();
    dialogo.Edit1()->setText(QStringLiteral("Nou"));
    dialogo.accionAceptar()->trigger();
    EXPECT_FALSE(dialogo.Cancelado);
}

TEST_F(DialogosNombreTest, FolderChooserAcceptsOnlyAnExistingFolder)
{
    escribirTodo(ruta(QStringLiteral("fitxer.txt")), "x");
    // A plain file, a path that does not exist and an empty path are each refused with the same
    // message.
    for (const QString &texto : {ruta(QStringLiteral("fitxer.txt")), ruta(QStringLiteral("no-hi-es")), QString()}) {
        mensajes->limpiar();
        TSelDir dialogo;
        dialogo.show();
        dialogo.selector()->setRuta(texto);
        dialogo.accionAceptar()->trigger();
        EXPECT_FALSE(dialogo.Aceptado);
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("La ruta especificada no hi és vàlida.")});
    }
    TSelDir dialogo;
    dialogo.show();
    dialogo.selector()->setRuta(ruta(QStringLiteral("PDF")));
    dialogo.accionAceptar()->trigger();
    EXPECT_TRUE(dialogo.Aceptado);
    EXPECT_EQ(dialogo.Ruta(), ruta(QStringLiteral("PDF")));

    // Closing the window after picking a valid path still leaves the dialog unaccepted.
    TSelDir cerrado;
    cerrado.show();
    cerrado.selector()->setRuta(ruta(QStringLiteral("PDF")));
    cerrado.close();
    EXPECT_FALSE(cerrado.Aceptado);
}

// The folder dialog finished with keys alone: it opens on the home folder,
// chosen in the tree and in view; Tab reaches the labelled path field and
// both buttons; what is typed in the tree goes into the path field; Enter
// accepts through the existing-folder check, Alt+A too, Escape cancels; the
// next one opens on the folder accepted last.
TEST_F(DialogosNombreTest, TheExportFolderDialogIsFinishedWithKeysAlone)
{
    const QString casa = ruta(QStringLiteral("casa"));
    QDir().mkpath(casa + QStringLiteral("/Documents"));
    // HOME is pointed at the test's own folder, because the dialog is expected to open on it.
    const VariableEntorno home("HOME", QFile::encodeName(casa));
    // Each dialog shown as the manager shows it, worked by `pasos` once it
    // has the keyboard.
    const auto mostrar = [this](const std::function<void(TSelDir *)> &pasos) {
        // The handler is registered for the next TSelDir. Steps are deferred with a zero-delay
        // timer so they run inside exec's event loop, once the dialog is shown and active.
        dialogos->siguiente<TSelDir>([pasos](TSelDir *d) {
            QTimer::singleShot(0, d, [d, pasos] {
                EXPECT_TRUE(activarVentana(d));
                pasos(d);
            });
        });
        TSelDir d;
        d.exec();
        // Each run reports whether it was accepted and the path it returned.
        return std::pair{d.Aceptado, d.Ruta()};
    };
    const auto teclaEn = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Keys go to whatever widget has focus, as a keyboard user's would.
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };

    const auto primera = mostrar([&](TSelDir *d) {
        QTreeView *arbol = d->selector()->arbol();
        QLineEdit *campo = d->selector()->campo();
        EXPECT_EQ(QApplication::focusWidget(), arbol);
        EXPECT_EQ(campo->text(), casa);
        auto *modelo = static_cast<QFileSystemModel *>(arbol->model());
        EXPECT_EQ(modelo->filePath(arbol->currentIndex()), casa);
        // Scrolling the current row into view may finish after showing, so the test waits until
        // that row's centre lies inside the viewport.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return arbol->viewport()->rect().contains(arbol->visualRect(arbol->currentIndex()).center());
        }));
        const QLabel *rotulo = nullptr;
        for (const QLabel *l : d->findChildren<QLabel *>())
            if (l->buddy() == campo)
                rotulo = l;
        ASSERT_NE(rotulo, nullptr);
        EXPECT_EQ(rotulo->text(), QStringLiteral("&Carpeta:"));

        QStringList cadena;
        // Four Tabs must visit the path field, Accept, Cancel and then return to the tree, in that
        // order.
        for (int i = 0; i < 4; ++i) {
            teclaEn(Qt::Key_Tab);
            cadena.append(nombreFoco());
        }
        EXPECT_EQ(cadena, QStringList({QStringLiteral("Ruta"), QStringLiteral("&Accepta"), QStringLiteral("Cancel·la"),
                                       QStringLiteral("ArbolDir")}));
        // Accept is the default button, which is what lets Enter in the path field accept.
        EXPECT_TRUE(d->findChild<QPushButton *>(QStringLiteral("AceptaBoton"))->isDefault());

        // The arrow keys choose another folder, which the field follows.
        teclaEn(Qt::Key_Down);
        // One Down arrow moves the tree off the home folder, and the field must show the new
        // folder in native separators.
        EXPECT_NE(campo->text(), casa);
        EXPECT_EQ(campo->text(), QDir::toNativeSeparators(modelo->filePath(arbol->currentIndex())));

        // Typed in the tree, a path goes into the field; the tree's choice
        // stays, and Enter refuses a folder that is not there.
        const QModelIndex elegida = arbol->currentIndex();
        // Each character is sent to the focused widget: the first moves focus from the tree to the
        // field, and the rest land there.
        for (const QChar c : QStringLiteral("/no-hi-es"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        EXPECT_EQ(campo->text(), QStringLiteral("/no-hi-es"));
        EXPECT_EQ(QApplication::focusWidget(), campo);
        // Typing must not move the tree's selection.
        EXPECT_EQ(arbol->currentIndex(), elegida);
        teclaEn(Qt::Key_Return);
        EXPECT_EQ(mensajes->textos(), QStringList{QStringLiteral("La ruta especificada no hi és vàlida.")});
        EXPECT_TRUE(d->isVisible());

        // The whole text is selected so the typed path replaces it rather than being appended.
        campo->selectAll();
        QTest::keyClicks(campo, ruta(QStringLiteral("PDF")));
        teclaEn(Qt::Key_Return);
    });
    EXPECT_EQ(primera, std::pair(true, ruta(QStringLiteral("PDF"))));

    // On the folder accepted last; Alt+A accepts it.
    EXPECT_EQ(mostrar([&](TSelDir *) { teclaEn(Qt::Key_A, Qt::AltModifier); }),
              std::pair(true, ruta(QStringLiteral("PDF"))));
    // Escape must leave the dialog unaccepted; the path is not checked.
    EXPECT_FALSE(mostrar([&](TSelDir *) { teclaEn(Qt::Key_Escape); }).first);
}

TEST_F(DialogosNombreTest, ChoosingAFolderInTheTreeWritesItsPath)
{
    SelectorCarpeta selector;
    auto *modelo = static_cast<QFileSystemModel *>(selector.arbol()->model());
    // A valid index means the model knows the folder, so choosing it in the tree must write that
    // same path.
    const QModelIndex indice = modelo->index(ruta(QStringLiteral("PDF")));
    ASSERT_TRUE(indice.isValid());
    selector.arbol()->setCurrentIndex(indice);
    EXPECT_EQ(selector.ruta(), ruta(QStringLiteral("PDF")));
}

TEST_F(DialogosNombreTest, NewFromTheMenuShowsTheManagerOnlyAfterOk)
{
    // Cancelling the name dialog makes the menu action return false; no manager is queued, and
    // none is expected.
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) { d->accionCancelar()->trigger(); });
    EXPECT_FALSE(NuevaSolicitudDesdeMenu(principal.get()));

    QStringList vistos;
    QStringList elegidas;
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) {
        d->Edit1()->setText(QStringLiteral("Primera"));
        d->accionAceptar()->trigger();
    });
    // The manager's handler records every row's first-column text and the chosen rows before
    // closing it.
    dialogos->siguiente<TUPanel>([&vistos, &elegidas](TUPanel *panel) {
        for (int fila = 0; fila < panel->cuadro->rowCount(); ++fila)
            vistos.append(panel->cuadro->item(fila, 0)->text());
        elegidas = panel->Seleccionados();
        panel->Salir->trigger();
    });
    // After OK the manager must list the single new application.
    EXPECT_TRUE(NuevaSolicitudDesdeMenu(principal.get()));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Primera")});
    // The new application is the chosen row: Enter opens it.
    EXPECT_EQ(elegidas, QStringList{QStringLiteral("Primera")});
}

// The main window's "Nova" shows the dialog and then the manager on its
// own: that manager, and no later one, comes up with the new row chosen (a
// later one with its first row).
TEST_F(DialogosNombreTest, TheManagerAfterTheNewDialogChoosesTheNewRowOnce)
{
    // A second application, "Altra", already exists, so the new row and a first row can be told
    // apart.
    EscribirSolicitudGuardada(apps(QStringLiteral("Altra.mrx")));
    QList<QStringList> elegidas;
    const auto anotar = [&elegidas](TUPanel *panel) {
        elegidas.append(panel->Seleccionados());
        panel->Salir->trigger();
    };
    dialogos->siguiente<TNsolicitud>([](TNsolicitud *d) {
        QTest::keyClicks(d->Edit1(), QStringLiteral("Segona"));
        QTest::keyClick(d->Edit1(), Qt::Key_Return);
    });
    dialogos->siguiente<TUPanel>(anotar);
    dialogos->siguiente<TUPanel>(anotar);
    // The first panel follows the new dialog and is expected to choose "Segona".
    ASSERT_TRUE(NuevaSolicitudDesdeMenu(principal.get()));
    // A manager opened afterwards is expected to choose its first row, "Altra", not the
    // application created earlier.
    AbrirPanelSolicitudes(principal.get());
    EXPECT_EQ(elegidas, (QList<QStringList>{{QStringLiteral("Segona")}, {QStringLiteral("Altra")}}));
}
