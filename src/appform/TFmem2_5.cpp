/*
 * Sets up the current-row editor of the mem2_5 grid, for other aid received or requested for the
 * same costs. It gives eleven fields bound to grid columns 0 to 10 and lists which fields are
 * required, with their messages. EditorFilaActual does the editing from these specs. Totals and
 * row adjustment go back to the owning TFVELDCoop, through the same methods the form's grid
 * commands use.
 */
#include "appform/TFmem2_5.h"

#include "appform/TFVELDCoop.h"

using namespace editores;

namespace {

// Indices into kCampos in the same order; observacions has no index because no rule names it.
enum Fila : std::size_t {
    kOrganisme, kExpedient, kTitol, kDatasol, kCostprev, kDatacon, kCostatorgat, kImport, kCostcredit, kImportcredit,
};
const EspecCampo kCampos[] = {
    {.nombre = "organisme", .rotulo = "Organisme atorgant:", .columna = 0},
    {.nombre = "expedient", .rotulo = "Núm. Expedient:", .columna = 1},
    {.nombre = "titol", .rotulo = "Títol projecte:", .columna = 2},
    {.nombre = "datasol", .rotulo = "Data sol·licitud:", .clase = Clase::Fecha1900, .columna = 3},
    {.nombre = "costprev", .rotulo = "Cost previst:", .clase = Clase::Importe, .columna = 4},
    {.nombre = "datacon", .rotulo = "Data concessió:", .clase = Clase::Fecha1900, .columna = 5},
    {.nombre = "costatorgat", .rotulo = "Cost subvencionable atorgat:", .clase = Clase::Importe, .columna = 6},
    {.nombre = "import", .rotulo = "Import subvenció atorgat:", .clase = Clase::Importe, .columna = 7},
    {.nombre = "costcredit", .rotulo = "Cost crèdit atorgat:", .clase = Clase::Importe, .columna = 8},
    {.nombre = "importcredit", .rotulo = "Import crèdit atorgat:", .clase = Clase::Importe, .columna = 9},
    {.nombre = "observacions", .rotulo = "Observacions:", .columna = 10, .aceptaConIntro = true},
};

const QString kTitulo = QStringLiteral("Declaració de les ajudes rebudes/solicitades  per a les mateixes despeses");

Opciones opciones()
{
    // The same text serves as the window title and the group title.
    return {kTitulo, kTitulo, Deshacer::VolverMensajeVaciar};
}

QString mensaje(const char *campo)
{
    // For example, mensaje("cost previst") gives: El camp "cost previst del full adjunt de la
    // declaració d'ajuts per a les mateixes despeses" no pot estar buit. The closing quote comes
    // after the sheet's name.
    return QStringLiteral("El camp \"") + QString::fromUtf8(campo)
        + QStringLiteral(" del full adjunt de la declaració d'ajuts per a les mateixes despeses\" no pot estar buit");
}

} // namespace

TFmem2_5::TFmem2_5(TFVELDCoop *form)
    : EditorFilaActual(form, inventario::Campo::mem2_5, kCampos, opciones(), QStringLiteral("&Afegir"))
{
    setObjectName(QStringLiteral("Fmem2_5"));
}

QList<EditorFilaActual::Obligatorio> TFmem2_5::Obligatorios() const
{
    // Four fields carry only a message. The four granted amounts also name kDatacon, the grant
    // date, as a third member.
    return {
        {kOrganisme, mensaje("organisme atorgant")},
        {kTitol, mensaje("títol del projecte")},
        {kDatasol, mensaje("data sol·licitud")},
        {kCostprev, mensaje("cost previst")},
        {kCostatorgat, mensaje("cost subvencionable atorgat"), kDatacon},
        {kImport, mensaje("import subvenció atorgat"), kDatacon},
        {kCostcredit, mensaje("cost crèdit atorgat"), kDatacon},
        {kImportcredit, mensaje("import crèdit atorgat"), kDatacon},
    };
}

void TFmem2_5::EscribirTotales()
{
    form_->ActualizarTotales(inventario::Campo::mem2_5);
}

void TFmem2_5::AjustarFilas()
{
    form_->AjustarFilasMem2_5();
}
