/*
 * Sets up the current-row editor shared by both de minimis grids. It is built with mem2_6 or
 * mem2_7 and keeps that grid in rejilla_, so one field table serves both. Pesca() adds the
 * fishing-sector suffix to the window title, the group title and every required-field message. The
 * aid type column can be filled only through an extra list button made in the constructor. Totals
 * and row adjustment go back to the form for the grid being edited.
 */
#include "appform/TFmem2_6.h"

#include "appform/TFVELDCoop.h"
#include "appform/TFseleccion.h"
#include "form/TPBEditEx.h"

#include <QGroupBox>

using namespace editores;

namespace {

// Indices into kCampos in the same order; observacions has no index.
enum Fila : std::size_t { kExpedient, kTitol, kTajut, kCost, kImport, kImportCredit, kSubvencio, kDatasol, kDatacon, kOrganisme };
const EspecCampo kCampos[] = {
    {.nombre = "expedient", .rotulo = "Núm. Expedient:", .columna = 0},
    {.nombre = "titol", .rotulo = "Títol projecte:", .columna = 1},
    // The aid type, hidden and read-only: only its hidden list button
    // fills it, so a row keeps what it held.
    {.nombre = "tajut", .rotulo = "Tipus ajut:", .columna = 2, .oculto = true, .soloLectura = true},
    {.nombre = "cost", .rotulo = "Cost subvencionable sol·licitat/atorgat:", .clase = Clase::Importe, .columna = 3},
    {.nombre = "import", .rotulo = "Import ajut sol·licitat/atorgat:", .clase = Clase::Importe, .columna = 4},
    {.nombre = "import_credit", .rotulo = "Import crèdit atorgat:", .clase = Clase::Importe, .columna = 5},
    {.nombre = "subvencio", .rotulo = "Subvenció Bruta Equivalent (SBE):", .clase = Clase::Importe, .columna = 6},
    {.nombre = "datasol", .rotulo = "Data sol·licitud:", .clase = Clase::Fecha2000, .columna = 7},
    {.nombre = "datacon", .rotulo = "Data concessió:", .clase = Clase::Fecha2000, .columna = 8},
    {.nombre = "organisme", .rotulo = "Organisme Atorgant:", .columna = 9},
    {.nombre = "observacions", .rotulo = "Observacions:", .columna = 10, .aceptaConIntro = true},
};

const QString kTitulo = QStringLiteral("Declaració de les ajudes rebudes/solicitades  en concepte de minimis");
const QString kTituloGrupo = QStringLiteral("Declaració de les ajudes rebudes/solicitades en concepte de mínimis");
const QString kPesca = QStringLiteral(" en el sector pesquer");

Opciones opciones()
{
    return {kTitulo, kTituloGrupo, Deshacer::VolverMensajeVaciar};
}

} // namespace

TFmem2_6::TFmem2_6(TFVELDCoop *form, inventario::Campo rejilla)
    : EditorFilaActual(form, rejilla, kCampos, opciones(), QStringLiteral("&Afegir"))
{
    setObjectName(QStringLiteral("Fmem2_6"));
    // This button is the only way to set the hidden, read-only aid type.
    CrearBotonLista(QStringLiteral("BitBtntajut"), [this] { BitBtntajutClick(); });
}

bool TFmem2_6::Pesca() const
{
    return rejilla_ == inventario::Campo::mem2_7;
}

void TFmem2_6::PrepararVentana()
{
    // Only mem2_7 gets the suffix. For example, its title becomes kTitulo followed by " en el
    // sector pesquer".
    setWindowTitle(kTitulo + (Pesca() ? kPesca : QString()));
    GroupBox1()->setTitle(kTituloGrupo + (Pesca() ? kPesca : QString()));
}

QList<EditorFilaActual::Obligatorio> TFmem2_6::Obligatorios() const
{
    // The suffix goes inside the quotes. For example, for mem2_6, "Títol projecte" gives: El camp
    // "Títol projecte del full adjunt de la declaració d'ajuts en concepte de minimis" no pot
    // estar buit.
    const QString full = QStringLiteral(" del full adjunt de la declaració d'ajuts en concepte de minimis")
        + (Pesca() ? kPesca : QString());
    auto mensaje = [&](const char *campo) {
        return QStringLiteral("El camp \"") + QString::fromUtf8(campo) + full + QStringLiteral("\" no pot estar buit");
    };
    // Three fields carry only a message; the two amounts also name kDatacon, the grant date.
    return {
        {kTitol, mensaje("Títol projecte")},
        {kDatasol, mensaje("Data sol·licitud")},
        {kOrganisme, mensaje("Organisme atorgant")},
        {kCost, mensaje("Cost subvencionable sol·licitat/atorgat"), kDatacon},
        {kImport, mensaje("Import d'ajut atorgat"), kDatacon},
    };
}

void TFmem2_6::EscribirTotales()
{
    form_->ActualizarTotales(rejilla_);
}

void TFmem2_6::AjustarFilas()
{
    form_->AjustarFilasMinimis(grid_);
}

void TFmem2_6::BitBtntajutClick()
{
    TPBEditEx *tajut = Edicion(kTajut);
    // Opens the tipuajutminimis list at the current value. The callback runs before the window is
    // shown, so the aid type becomes required even if the user cancels. If the list cannot be
    // read, the callback never runs and nothing changes.
    const std::optional<QString> valor = TFseleccion::Elegir(this, QStringLiteral("tipuajutminimis"), tajut->text(),
                                                             [tajut](TFseleccion &) { tajut->SetObligado(true); });
    if (valor)
        tajut->setText(*valor);
}
