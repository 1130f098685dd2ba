#include "appform/TFGridEditor.h"

#include "appform/TFGridCopia.h"
#include "data/UUtilidades.h"
#include "form/TCheckBoxEx.h"
#include "form/TGrupoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/Uoperaciones_grids.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

using namespace editores;

namespace {

// The hidden expense type of the budget editors, the last row of each:
// part of no grid row.
constexpr EspecCampo kTipus = {"tipus", "Tipus:", 0, Clase::Texto, -1, {}, false, true, true};

// The personal editor's rows, in the order of its table.
enum FilaPersonal : std::size_t { kPersona, kCargo, kHoras, kCosteHoras, kImporte };
const EspecCampo kPersonal[] = {
    {.nombre = "Persona", .rotulo = "Nom de la persona:", .columna = 0, .nombreCampo = "Nom de la persona",
     .obligado = true},
    {.nombre = "Cargo", .rotulo = "Càrrec que ocupa a l'empresa:", .columna = 1,
     .nombreCampo = "Càrrec que ocupa a l'empresa", .obligado = true},
    {.nombre = "Horas", .rotulo = "Hores dedicades:", .clase = Clase::Importe, .columna = 3,
     .nombreCampo = "Hores dedicades", .obligado = true},
    {.nombre = "CosteHoras", .rotulo = "Cost / hora (€):", .clase = Clase::Importe, .columna = 4,
     .nombreCampo = "Cost / hora (€)", .obligado = true, .aceptaConIntro = true},
    {.nombre = "Importe", .rotulo = "Import (€):", .clase = Clase::Importe, .columna = 5, .soloLectura = true},
    kTipus,
};

const EspecCampo kMaterial[] = {
    {.nombre = "despesa", .rotulo = "Descripció de la despesa:", .columna = 0,
     .nombreCampo = "Descripció de la despesa", .obligado = true},
    {.nombre = "quantia", .rotulo = "Quantitat:", .clase = Clase::Importe, .columna = 3, .nombreCampo = "Quantitat",
     .obligado = true},
    {.nombre = "import", .rotulo = "Import (€):", .clase = Clase::Importe, .columna = 4, .nombreCampo = "Import",
     .obligado = true, .aceptaConIntro = true},
    kTipus,
};

const EspecCampo kColaboracion[] = {
    {.nombre = "Descripcio", .rotulo = "Descripció despesa:", .columna = 0, .nombreCampo = "Descripció despesa",
     .obligado = true},
    {.nombre = "Horas", .rotulo = "Hores dedicades:", .clase = Clase::Importe, .columna = 2,
     .nombreCampo = "Hores dedicades", .obligado = true},
    {.nombre = "Importe", .rotulo = "Import (€):", .clase = Clase::Importe, .columna = 3, .nombreCampo = "Import",
     .obligado = true, .aceptaConIntro = true},
    // The row's identifier, in the cell past the last column.
    {.nombre = "ID", .rotulo = "ID:", .columna = 4, .oculto = true},
    kTipus,
};

const EspecCampo kAltres[] = {
    {.nombre = "Descripcio", .rotulo = "Descripció de la despesa:", .columna = 0,
     .nombreCampo = "Descripció de la despesa", .obligado = true},
    {.nombre = "Importe", .rotulo = "Import (€):", .clase = Clase::Importe, .columna = 2, .nombreCampo = "Import",
     .obligado = true, .aceptaConIntro = true},
    kTipus,
};

const EspecCampo kAssistent[] = {
    {.nombre = "as2_1", .rotulo = "Nom:", .columna = 0, .nombreCampo = "nom de l'assistent", .obligado = true},
    {.nombre = "as2_2", .rotulo = "Càrrec:", .columna = 1, .nombreCampo = "càrrec de l'assistent", .obligado = true},
    {.nombre = "as2_3", .rotulo = "Màrqueting i vendes", .clase = Clase::Casilla, .columna = 2},
    {.nombre = "as2_4", .rotulo = "Finances i control", .clase = Clase::Casilla, .columna = 3},
    {.nombre = "as2_5", .rotulo = "Operacions", .clase = Clase::Casilla, .columna = 4},
    {.nombre = "as2_6", .rotulo = "Organització i RR.HH", .clase = Clase::Casilla, .columna = 5},
    {.nombre = "as2_7", .rotulo = "Revisió 360", .clase = Clase::Casilla, .columna = 6},
    {.nombre = "as2_8", .rotulo = "Presentació resultats", .clase = Clase::Casilla, .columna = 7},
};

constexpr int kAnchoCarrecAs2 = 682;

QString mensajeObligado(const QString &nombre)
{
    return QStringLiteral("El camp \"") + nombre + QStringLiteral("\" no pot estar buit.");
}

} // namespace

TFGridEditor::TFGridEditor(TFVELDCoop *form, inventario::Campo rejilla, std::span<const EspecCampo> campos,
                           const Opciones &opciones, int columnas, bool tipoDespesa)
    : EditorFila(form, rejilla, campos, opciones), columnas_(columnas)
{
    if (tipoDespesa)
        CrearBotonLista(QStringLiteral("BitBtntipus"), [this] { BitBtntipusClick(); });
}

void TFGridEditor::AsignarModo(Modo modo)
{
    modo_ = modo;
    if (modo == Modo::Afegir) {
        AccionAceptar()->setText(QStringLiteral("Afegir"));
        return;
    }
    AccionAceptar()->setText(QStringLiteral("Modificar"));
    fila_ = grid_->Row();
    CargarFila();
}

void TFGridEditor::CargarFila()
{
    QStringList valores;
    for (int col = 0; col < columnas_; ++col)
        valores.append(grid_->Cells(col, fila_));
    PonerValores(valores);
}

void TFGridEditor::PonerValores(const QStringList &valores)
{
    for (QWidget *w : Campos()) {
        const int col = Espec(w)->columna;
        if (col < 0 || col >= valores.size())
            continue;
        if (auto *edit = qobject_cast<TPBEditEx *>(w))
            edit->setText(valores.at(col));
        else if (auto *caja = qobject_cast<TCheckBoxEx *>(w))
            caja->setChecked(valores.at(col) == QLatin1String("S"));
    }
}

QStringList TFGridEditor::ValoresFila() const
{
    QStringList valores(columnas_);
    for (QWidget *w : Campos()) {
        const int col = Espec(w)->columna;
        if (col < 0 || col >= columnas_)
            continue;
        if (auto *edit = qobject_cast<TPBEditEx *>(w))
            valores[col] = edit->text();
        else if (auto *caja = qobject_cast<TCheckBoxEx *>(w))
            valores[col] = caja->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    }
    return valores;
}

QStringList TFGridEditor::LeerFila()
{
    const QStringList valores = ValoresFila();
    VaciarCampos();
    return valores;
}

bool TFGridEditor::ValidarObligados()
{
    bool grupoVisto = false;
    for (QWidget *w : Campos()) {
        if (auto *edit = qobject_cast<TPBEditEx *>(w)) {
            if (edit->Obligado() && edit->text().isEmpty()) {
                Informar(mensajeObligado(edit->NombreCampo()));
                edit->setFocus(Qt::OtherFocusReason);
                return false;
            }
            continue;
        }
        auto *caja = qobject_cast<TCheckBoxEx *>(w);
        TGrupoEx *grupo = caja ? caja->Grupo() : nullptr;
        if (!grupo || grupoVisto || !grupo->Obligado() || grupo->Primero() != caja)
            continue;
        grupoVisto = true;
        const QList<TCheckBoxEx *> miembros = grupo->Miembros();
        if (std::none_of(miembros.begin(), miembros.end(), [](const TCheckBoxEx *c) { return c->isChecked(); })) {
            Informar(mensajeObligado(grupo->Nombre()));
            caja->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TFGridEditor::AceptarExecute()
{
    // Leaving the field runs its check; a refused value keeps the focus.
    if (!MoverFoco(Campos().constFirst()))
        return;
    if (!ValidarObligados())
        return;
    const QStringList valores = ValoresFila();
    // A new row takes an empty grid's only row (AnadirFila).
    const int destino = modo_ == Modo::Modificar ? fila_ : (GridVacio(grid_) ? 1 : 0);
    if (grid_ && !FilaCabe(valores, destino))
        return;
    if (!EscribirFila(valores)) {
        // The fields keep what was typed.
        Informar(QStringLiteral("No s'ha pogut escriure la fila a la taula: les dades continuen a la finestra."));
        return;
    }
    VaciarCampos();
    if (modo_ == Modo::Modificar)
        accept();
    else
        Campos().constFirst()->setFocus(Qt::OtherFocusReason);
}

bool TFGridEditor::EscribirFila(const QStringList &valores)
{
    if (!grid_)
        return false;
    if (modo_ == Modo::Modificar)
        return fila_ >= 1 && !ModificarFila(grid_, fila_, valores);
    return !AnadirFila(grid_, valores);
}

void TFGridEditor::BitBtntipusClick()
{
    if (const std::optional<QString> codigo = TFGridCopia::Elegir(this))
        Edicion(static_cast<std::size_t>(Campos().size()) - 1)->setText(*codigo);
}

// ---- the family -------------------------------------------------------------------------

TFGridPersonalPropi::TFGridPersonalPropi(TFVELDCoop *form)
    : TFGridEditor(form, inventario::Campo::dpc, kPersonal,
                   {QStringLiteral("Despeses del personal contractat o de nova contractació dedicat al projecte"), {}},
                   7, true)
{
    setObjectName(QStringLiteral("FGridPersonalPropi"));
}

void TFGridPersonalPropi::DespuesDeSalir(TPBEditEx *campo, bool)
{
    if (campo != Edicion(kHoras) && campo != Edicion(kCosteHoras))
        return;
    const QString horas = Edicion(kHoras)->text();
    const QString coste = Edicion(kCosteHoras)->text();
    Edicion(kImporte)->setText(horas.isEmpty() || coste.isEmpty()
                                     ? QStringLiteral("0,00")
                                     : ImporteATexto(TextoAImporte(horas) * TextoAImporte(coste)));
}

TFGridmaterial::TFGridmaterial(TFVELDCoop *form)
    : TFGridEditor(form, inventario::Campo::dmi, kMaterial, {QStringLiteral("Despeses d'inversions materials i immaterials"), {}}, 5,
                   true)
{
    setObjectName(QStringLiteral("FGridmaterial"));
}

TFGridColaboracion::TFGridColaboracion(TFVELDCoop *form)
    : TFGridEditor(form, inventario::Campo::dcd2, kColaboracion, {QStringLiteral("Despeses de col·laboracions externes"), {}}, 6, true)
{
    setObjectName(QStringLiteral("FGridColaboracion"));
}

TFGridAltres::TFGridAltres(TFVELDCoop *form)
    : TFGridEditor(form, inventario::Campo::dad, kAltres, {QStringLiteral("Despeses"), {}}, 4, true)
{
    setObjectName(QStringLiteral("FGridAltres"));
}

TFGridAssistent::TFGridAssistent(TFVELDCoop *form)
    : TFGridEditor(form, inventario::Campo::as2, kAssistent,
                   {QStringLiteral("Dades altres assistents"), {}, Deshacer::VaciarVolverMensaje,
                    QStringLiteral("A quina jornada col·lectiva assistirà?")},
                   8, false)
{
    setObjectName(QStringLiteral("FGridAssistent"));
    auto *ayuda = new QPushButton(QStringLiteral("AJUDA"), GroupBox1());
    ayuda->setObjectName(QStringLiteral("BitBtnAjuda"));
    auto *rejilla = static_cast<QGridLayout *>(GroupBox1()->layout());
    rejilla->addWidget(ayuda, rejilla->rowCount(), 1, Qt::AlignLeft);
    connect(ayuda, &QPushButton::clicked, this, [this] { Protegido(nullptr, [this] { AyudaClick(); }); });
}

void TFGridAssistent::AyudaClick()
{
    MostrarAyuda(QStringLiteral("ajuda60.rvf"), 250, 450);
}

bool TFGridAssistent::EscribirFila(const QStringList &valores)
{
    if (!grid_)
        return false;
    bool escrita = false;
    ConCarrecAs2Visible(grid_, [&] { escrita = TFGridEditor::EscribirFila(valores); });
    return escrita;
}

void ConCarrecAs2Visible(TStringAlignGrid *grid, const std::function<void()> &cambio)
{
    grid->SetColWidths(1, kAnchoCarrecAs2);
    cambio();
    grid->SetColWidths(1, 0);
}
