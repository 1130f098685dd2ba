#pragma once

#include "form/TCodPuntos.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

// What the four field controls share: their background colour, the focus
// colour and the enter and exit notifications. The notifications come from
// SeguimientoFoco, only when the focus moves between controls of one form;
// a message box or another window taking the focus is no exit.
class ControlCampo {
public:
    virtual ~ControlCampo();

    QWidget *Widget() const { return widget_; }

    // Background colour.
    QColor Color() const { return color_; }
    void SetColor(const QColor &color);

    // Background while the control has the focus, and whether it is applied.
    QColor ColorEdit() const { return colorEdit_; }
    void SetColorEdit(const QColor &v) { colorEdit_ = v; }
    bool ColorActivo() const { return colorActivo_; }
    void SetColorActivo(bool v) { colorActivo_ = v; }

    // The control that makes this one required while it shows a text.
    QWidget *ObligadoSi() const { return obligadoSi_; }
    void SetObligadoSi(QWidget *v) { obligadoSi_ = v; }

    // Called by SeguimientoFoco when the focus enters or leaves the control
    // within its form.
    void Entrar();
    void Salir();
    // The exit check refused the value and kept the focus: the focus colour
    // comes back, without a new enter.
    void Retener();

protected:
    explicit ControlCampo(QWidget *widget);

    // Paints the background colour into the widget.
    virtual void AplicarColor(const QColor &color) = 0;
    virtual void EmitirEnter() = 0;
    virtual void EmitirExit() = 0;
    // After OnEnter (the edit selects its text).
    virtual void DespuesDeEntrar() {}

private:
    QWidget *widget_;
    QColor color_;
    QColor colorEdit_;
    QColor colorRecordado_;
    bool colorActivo_ = true;
    QPointer<QWidget> obligadoSi_;
};

// Metadata of a required field (edit, memo, combo box).
class MetadatosCampo {
public:
    bool Obligado() const { return obligado_; }
    void SetObligado(bool v) { obligado_ = v; }
    // The field's name in the required-field message.
    QString NombreCampo() const { return nombreCampo_; }
    void SetNombreCampo(const QString &v) { nombreCampo_ = v; }
    QString Apartado() const { return apartado_; }
    void SetApartado(const QString &v) { apartado_ = v; }
    TCodPuntos *CodPuntos() const { return codPuntos_; }
    // Joins the code group; none clears the reference only.
    void SetCodPuntos(TCodPuntos *grupo, QWidget *control);
    int CodOrden() const { return codOrden_; }
    void SetCodOrden(int v) { codOrden_ = v; }

private:
    bool obligado_ = false;
    QString nombreCampo_;
    QString apartado_;
    QPointer<TCodPuntos> codPuntos_;
    int codOrden_ = 0;
};

// The field control a widget belongs to (the widget itself, or the control
// that contains it), or none.
ControlCampo *CampoDe(QWidget *widget);

// The text a control shows: an edit's or memo's text, a combo box's chosen
// item, a check box's or label's caption. Empty for other widgets.
QString TextoControl(const QObject *control);
// Sets the text of an edit, memo, combo box (its edit text) or label.
void SetTextoControl(QObject *control, const QString &texto);
