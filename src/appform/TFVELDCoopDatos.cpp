// The binding of the form's controls to its application data: a control's
// change updates the data, a load fills the controls from the data read.

#include "appform/TFVELDCoop.h"

#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "print/FormaPantalla.h"

#include <QLayout>

#include <algorithm>
#include <utility>

using namespace inventario;

void TFVELDCoop::EnlazarDatos()
{
    for (const inventario::Control &c : Controles) {
        const Campo campo = c.id;
        auto leer = [this, campo] { LeerControl(campo); };
        switch (c.tipo) {
        case TipoControl::Edicion: connect(Edicion(campo), &QLineEdit::textChanged, this, leer); break;
        case TipoControl::Memo: connect(Memo(campo), &QPlainTextEdit::textChanged, this, leer); break;
        case TipoControl::Combo: connect(Combo(campo), &QComboBox::currentIndexChanged, this, leer); break;
        case TipoControl::Casilla: connect(Casilla(campo), &QCheckBox::toggled, this, leer); break;
        case TipoControl::Rejilla: connect(Rejilla(campo), &TStringAlignGrid::ContenidoCambiado, this, leer); break;
        }
        LeerControl(campo);
    }
}

std::optional<Campo> TFVELDCoop::CampoDeControl(const QWidget *control) const
{
    const auto it = std::find(controles_.cbegin(), controles_.cend(), control);
    if (!control || it == controles_.cend())
        return std::nullopt;
    return static_cast<Campo>(it - controles_.cbegin());
}

MetadatosCampo *TFVELDCoop::Metadatos(Campo campo) const
{
    switch (control(campo).tipo) {
    case TipoControl::Edicion: return Edicion(campo);
    case TipoControl::Memo: return Memo(campo);
    case TipoControl::Combo: return Combo(campo);
    case TipoControl::Casilla:
    case TipoControl::Rejilla: return nullptr;
    }
    return nullptr;
}

void TFVELDCoop::LeerControl(Campo campo)
{
    // What the binding itself shows is the model's already.
    if (mostrando_ == campo)
        return;
    switch (control(campo).tipo) {
    case TipoControl::Edicion: Modelo().PonerValor(campo, Edicion(campo)->text()); break;
    case TipoControl::Memo: Modelo().PonerValor(campo, Memo(campo)->Texto()); break;
    case TipoControl::Combo: Modelo().PonerValor(campo, QString::number(Combo(campo)->currentIndex())); break;
    case TipoControl::Casilla: Modelo().PonerMarcada(campo, Casilla(campo)->isChecked()); break;
    case TipoControl::Rejilla: {
        // Each data row with its columns and the cell past the last.
        const TStringAlignGrid *grid = Rejilla(campo);
        QList<QStringList> filas;
        for (int f = 1; f < grid->RowCount(); ++f) {
            QStringList fila;
            for (int col = 0; col <= grid->ColCount(); ++col)
                fila.append(grid->Cells(col, f));
            filas.append(fila);
        }
        // A cell is set in steps (its item made, then its text): only a
        // change of the rows is written.
        if (filas != Modelo().FilasCompletas(campo))
            Modelo().PonerFilas(campo, std::move(filas));
        break;
    }
    }
}

void TFVELDCoop::RellenarControl(Campo campo, const Solicitud &origen)
{
    // Set as a user's edit would be, so that the field's rules run.
    switch (control(campo).tipo) {
    case TipoControl::Edicion: Edicion(campo)->setText(origen.Valor(campo)); break;
    case TipoControl::Memo: Memo(campo)->SetTexto(origen.Valor(campo)); break;
    case TipoControl::Combo: Combo(campo)->setCurrentIndex(origen.Valor(campo).toInt()); break;
    case TipoControl::Casilla: Casilla(campo)->setChecked(origen.Marcada(campo)); break;
    case TipoControl::Rejilla: Rejilla(campo)->SetFilas(origen.FilasCompletas(campo)); break;
    }
}

void TFVELDCoop::MostrarDatos(const QList<Campo> &leidos)
{
    // Filled from a copy: the rules that the filling fires may change other
    // inputs, which the binding writes into the data.
    const Solicitud leida = Datos();
    for (Campo campo : leidos)
        RellenarControl(campo, leida);
}

void TFVELDCoop::EscribirCalculado(Campo campo, const QString &valor)
{
    Modelo().PonerValor(campo, valor);
    // Shown as an edit would be, so that the rules of the field run; the
    // binding does not write it again.
    const std::optional<Campo> anterior = std::exchange(mostrando_, campo);
    try {
        RellenarControl(campo, Datos());
    } catch (...) {
        mostrando_ = anterior;
        throw;
    }
    mostrando_ = anterior;
}

void TFVELDCoop::Habilitar(QWidget *control, bool habilitado)
{
    control->setEnabled(habilitado);
    if (const std::optional<Campo> campo = CampoDeControl(control))
        Modelo().PonerHabilitada(*campo, habilitado);
}

void TFVELDCoop::Obligar(Campo campo, bool obligado)
{
    if (MetadatosCampo *metadatos = Metadatos(campo))
        metadatos->SetObligado(obligado);
    Modelo().PonerObligado(campo, obligado);
}

void TFVELDCoop::Obligar(inventario::Grupo grupo, bool obligado)
{
    Grupo(grupo)->SetObligado(obligado);
    Modelo().PonerObligado(grupo, obligado);
}

const Solicitud &TFVELDCoop::DatosImpresion()
{
    for (const inventario::Control &c : Controles) {
        if (c.tipo != TipoControl::Memo)
            continue;
        // A sheet never shown has not laid its inputs out, and a memo there
        // would print its lines broken at a widget's default width.
        if (QWidget *papel = Memo(c.id)->parentWidget(); papel && papel->layout())
            papel->layout()->activate();
        Modelo().PonerForma(c.id, FormaEnPantalla(*Memo(c.id)));
    }
    return Datos();
}
