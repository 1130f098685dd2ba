#pragma once

#include "FixtureFormulario.h"
#include "TeclearTexto.h"

#include "form/TCheckBoxEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

// Every box as the form saw it: its text, the control that had the form's
// focus and what a watched field held at that moment (the order in which a
// refused value is undone shows there).
class GuionConFoco : public platform::ServicioMensajesGuion {
public:
    struct Instante {
        platform::TipoMensaje tipo;
        QString texto;
        QString foco;
        QString campo;
    };

    platform::Boton mostrar(QWidget *padre, platform::TipoMensaje tipo, const QString &texto,
                            platform::Botones botones) override
    {
        QWidget *foco = formulario ? formulario->focusWidget() : QApplication::focusWidget();
        instantes.append({tipo, texto, foco ? foco->objectName() : QString(),
                          observado ? observado->text() : QString()});
        return ServicioMensajesGuion::mostrar(padre, tipo, texto, botones);
    }

    QPointer<QWidget> formulario;
    QPointer<QLineEdit> observado;
    QList<Instante> instantes;
};

// The application "prova" open in a shown, active form; boxes scripted and
// recorded; no help documents, so entering an empty field opens no window.
class Reglas : public Formulario {
protected:
    void SetUp() override
    {
        Formulario::SetUp();
        QDir(ruta(QStringLiteral("Ajuda"))).removeRecursively();
        guionFormulario_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion));
        f = abrir();
        guion->formulario = f.get();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        // The fields are set and gone to by the tests: the keyboard starts
        // on the page tabs (a click on the first one), not in the first
        // field, where the form puts it.
        QTabBar *pestanas = f->AdvPageControl1()->tabBar();
        QTest::mouseClick(pestanas, Qt::LeftButton, {}, pestanas->tabRect(0).center());
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        f.reset();
        platform::ServicioMensajes::instalar(std::move(guionFormulario_));
        Formulario::TearDown();
    }

    TPBEditEx *e(inventario::Campo c) const { return f->Edicion(c); }

    // Goes to the field as the error list does, then types over its text.
    void escribir(inventario::Campo c, const QString &texto)
    {
        f->IrAControl(e(c));
        teclear(e(c), texto);
    }

    // Ctrl+V of a text put on the clipboard.
    static void enganxar(QWidget *w, const QString &texto)
    {
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
    }

    // A text dragged from another program and dropped at the end of the
    // control's text.
    static void deixarAnar(QWidget *w, const QString &texto)
    {
        if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
            w = memo->viewport();
        QMimeData dades;
        dades.setText(texto);
        const QPointF punt(w->width() - 2, w->height() / 2);
        QDragEnterEvent entra(punt.toPoint(), Qt::CopyAction, &dades, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &entra);
        QDragMoveEvent passa(punt.toPoint(), Qt::CopyAction, &dades, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &passa);
        QDropEvent deixa(punt, Qt::CopyAction, &dades, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &deixa);
    }

    // Tab out of the focused control.
    void tab()
    {
        QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
        if (!f->isActiveWindow())
            f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }

    QString foco() const { return f->focusWidget() ? f->focusWidget()->objectName() : QString(); }

    QStringList textos() const
    {
        QStringList t;
        for (const GuionConFoco::Instante &i : guion->instantes)
            t.append(i.texto);
        return t;
    }

    // No rule let an error out: the form would have shown it in an error box.
    bool sinErrores() const
    {
        return std::none_of(guion->instantes.cbegin(), guion->instantes.cend(), [](const GuionConFoco::Instante &i) {
            return i.tipo == platform::TipoMensaje::Error;
        });
    }

    GuionConFoco *guion = new GuionConFoco;
    std::unique_ptr<TFVELDCoop> f;

private:
    std::unique_ptr<platform::ServicioMensajes> guionFormulario_;
};
