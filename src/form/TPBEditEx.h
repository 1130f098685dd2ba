#pragma once

#include "form/ControlCampo.h"
#include "form/TPBEdit.h"

#include <QPointer>

enum TTipoCaracter { tcNormal, tcMayusculas, tcMinusculas };

// The field edit: a TPBEdit that carries the metadata of a form field,
// takes the focus colour, forces its letter case and stays readable while it
// is disabled (its text then drawn in TextDisabled on its own background).
// Disabled, only the painting is its own: its shown text and what a screen
// reader reads stay Qt's, whole, as an input's.
// Use textChanged as its change event: it fires once with the text already in
// its forced case, for typing and for texts set from code alike.
class TPBEditEx : public TPBEdit, public ControlCampo, public MetadatosCampo {
    Q_OBJECT

public:
    explicit TPBEditEx(QWidget *parent = nullptr);

    // The control that takes the error (and the focus) instead of the field.
    QWidget *CompoFoco() const { return compoFoco_; }
    void SetCompoFoco(QWidget *v) { compoFoco_ = v; }

    TTipoCaracter Caracteres() const { return caracteres_; }
    void SetCaracteres(TTipoCaracter v);

    QColor TextDisabled() const { return textDisabled_; }
    void SetTextDisabled(const QColor &v);

    void SetCodPuntos(TCodPuntos *grupo) { MetadatosCampo::SetCodPuntos(grupo, this); }

Q_SIGNALS:
    void OnEnter();
    void OnExit();

protected:
    bool FiltrarTexto(QString &texto, int &cursor, bool porUsuario) override;
    void paintEvent(QPaintEvent *event) override;

    void AplicarColor(const QColor &color) override;
    void EmitirEnter() override { Q_EMIT OnEnter(); }
    void EmitirExit() override { Q_EMIT OnExit(); }
    void DespuesDeEntrar() override { selectAll(); }

private:
    void pintarDeshabilitado();

    QPointer<QWidget> compoFoco_;
    TTipoCaracter caracteres_ = tcNormal;
    QColor textDisabled_ = Qt::black;
};

// Upper or lower case, one character at a time (no "ß" to "SS"); a letter
// whose other case Windows-1252 lacks stays as it is.
QString MayusculasCaracter(const QString &texto);
QString MinusculasCaracter(const QString &texto);
