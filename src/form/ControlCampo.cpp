#include "form/ControlCampo.h"

#include "form/SeguimientoFoco.h"
#include "form/TMemoEx.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

ControlCampo::ControlCampo(QWidget *widget) : widget_(widget)
{
    SeguimientoFoco::Asegurar();
}

ControlCampo::~ControlCampo() = default;

void ControlCampo::SetColor(const QColor &color)
{
    color_ = color;
    AplicarColor(color);
    widget_->update();
}

void ControlCampo::Entrar()
{
    if (colorActivo_) {
        colorRecordado_ = color_;
        SetColor(colorEdit_);
        widget_->repaint();
    }
    EmitirEnter();
    DespuesDeEntrar();
}

void ControlCampo::Salir()
{
    if (colorActivo_ && colorRecordado_.isValid()) {
        SetColor(colorRecordado_);
        widget_->repaint();
    }
    EmitirExit();
}

void ControlCampo::Retener()
{
    if (colorActivo_ && color_ != colorEdit_) {
        colorRecordado_ = color_;
        SetColor(colorEdit_);
        widget_->repaint();
    }
}

void MetadatosCampo::SetCodPuntos(TCodPuntos *grupo, QWidget *control)
{
    codPuntos_ = grupo;
    if (grupo)
        grupo->Registrar(control);
}

ControlCampo *CampoDe(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *campo = dynamic_cast<ControlCampo *>(w))
            return campo;
        if (w == SeguimientoFoco::FormularioDe(w))
            break;
    }
    return nullptr;
}

QString TextoControl(const QObject *control)
{
    if (auto *memo = qobject_cast<const TMemoEx *>(control))
        return memo->Texto();
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *texto = qobject_cast<const QPlainTextEdit *>(control))
        return texto->toPlainText();
    if (auto *texto = qobject_cast<const QTextEdit *>(control))
        return texto->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (auto *boton = qobject_cast<const QAbstractButton *>(control))
        return boton->text();
    if (auto *etiqueta = qobject_cast<const QLabel *>(control))
        return etiqueta->text();
    return {};
}

void SetTextoControl(QObject *control, const QString &texto)
{
    if (auto *memo = qobject_cast<TMemoEx *>(control))
        memo->SetTexto(texto);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(texto);
    else if (auto *plano = qobject_cast<QPlainTextEdit *>(control))
        plano->setPlainText(texto);
    else if (auto *rico = qobject_cast<QTextEdit *>(control))
        rico->setPlainText(texto);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        if (combo->isEditable())
            combo->setEditText(texto);
        else
            combo->setCurrentIndex(combo->findText(texto));
    } else if (auto *boton = qobject_cast<QAbstractButton *>(control))
        boton->setText(texto);
    else if (auto *etiqueta = qobject_cast<QLabel *>(control))
        etiqueta->setText(texto);
}
