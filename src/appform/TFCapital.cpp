#include "appform/TFCapital.h"

#include "appform/TFVELDCoop.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/UFuncion.h"
#include "inventario/InventarioCampos.h"
#include "solicitud/ValidacionSolicitud.h"

using namespace editores;

namespace {

enum Fila : std::size_t { kNom, kPlantilla, kFacturacio, kParticipacio };
const EspecCampo kCampos[] = {
    {.nombre = "nom", .rotulo = "Nom de l'accionista:", .columna = 0, .nombreCampo = "Nom de l'accionista",
     .obligado = true},
    {.nombre = "plantilla", .rotulo = "Plantilla:", .clase = Clase::Importe, .columna = 1, .nombreCampo = "Plantilla",
     .obligado = true},
    {.nombre = "facturacio", .rotulo = "Facturació (€):", .clase = Clase::Importe, .columna = 2,
     .nombreCampo = "Facturació (€)", .obligado = true},
    {.nombre = "participacio", .rotulo = "% Participació:", .clase = Clase::Porcentaje, .columna = 3,
     .nombreCampo = "% Participació", .obligado = true, .aceptaConIntro = true},
};

const QString kTitulo = QStringLiteral("Distribució del capital: Accionista");

// The help shown on entering an empty field of the first shareholder.
struct AyudaEntrada {
    Fila campo;
    int contexto;
    int alto;
    int ancho;
};
constexpr AyudaEntrada kAyudas[] = {
    {kPlantilla, 18, 295, 350},
    {kFacturacio, 74, 205, 328},
};

} // namespace

TFCapital::TFCapital(TFVELDCoop *form)
    : EditorFilaActual(form, inventario::Campo::GridCapital, kCampos, {kTitulo, kTitulo}, QStringLiteral("Afegir"))
{
    setObjectName(QStringLiteral("FCapital"));
}

QList<EditorFilaActual::Obligatorio> TFCapital::Obligatorios() const
{
    QList<Obligatorio> obligatorios;
    for (std::size_t fila = 0; fila < std::size(kCampos); ++fila)
        obligatorios.append({fila, QStringLiteral("El camp \"") + Edicion(fila)->NombreCampo()
                                       + QStringLiteral("\" no pot estar buit")});
    return obligatorios;
}

void TFCapital::AjustarFilas()
{
    form_->AjustarFilasCapital();
}

double TFCapital::CalculaParticipacio() const
{
    // The grid's rows count its heading row; the data's rows do not.
    return TotalParticipacion(form_->Datos().Filas(inventario::Campo::GridCapital),
                              ValorImporte(Edicion(kParticipacio)->text()), ModoModificar() ? FilaModificada() - 1 : -1);
}

void TFCapital::DespuesDeSalir(TPBEditEx *campo, bool aceptado)
{
    if (campo != Edicion(kParticipacio) || !aceptado)
        return;
    if (CalculaParticipacio() > 100)
        Rechazar(campo, QStringLiteral("No pot superar el 100% de la participació."), Deshacer::MensajeVaciarVolver);
}

void TFCapital::AlEntrar(TPBEditEx *campo)
{
    // Only for the first shareholder, while the field is still empty.
    if (!campo->text().isEmpty() || grid_->RowCount() != 2 || !grid_->Cells(1, 1).isEmpty())
        return;
    for (const AyudaEntrada &a : kAyudas) {
        if (campo != Edicion(a.campo))
            continue;
        try {
            MostrarAyuda(QStringLiteral("ajuda%1.rvf").arg(a.contexto), a.alto, a.ancho);
        } catch (...) {
            // Help never stands in the way of typing.
        }
    }
}
