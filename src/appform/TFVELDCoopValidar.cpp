// Whole-form validation: every problem of the application becomes one row of
// the error list, bound to the control to correct; no box is shown. The
// caller reads the list.

#include "appform/TFVELDCoop.h"

#include "appform/TFCapital.h"
#include "data/UUtilidades.h"
#include "form/TCheckBoxEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "form/UFuncion.h"
#include "ui/TFErrores.h"

#include <QScrollArea>

using namespace inventario;
using enum Campo;

namespace {

// The page of the attached report is checked by the presence of its file.
constexpr std::string_view kPaginaInforme = "sc8";

// A declaration box whose sheet must list at least one aid once it has a
// data row.
struct DeclaracionConAyudas {
    Campo casilla;
    Campo rejilla;
    std::string_view mensaje;
};

constexpr DeclaracionConAyudas kDeclaraciones[] = {
    {sol2, mem2_5,
     "Error: Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full adjunt de la declaració de "
     "les ajudes rebudes/sol·licitades per a les mateixes despeses\""},
    {sol4, mem2_6,
     "Error: Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full adjunt de la declaració de "
     "les ajudes rebudes/sol·licitades en concepte de minimis\""},
    {sol4_1, mem2_7,
     "Error: Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre \"Full adjunt de la declaració de "
     "les ajudes rebudes/sol·licitades en concepte de minimis en el sector pesquer\""},
};

constexpr double kCosteMinimo = 60000;

void anadirError(const TFVELDCoop &form, const QString &mensaje, QWidget *control)
{
    if (TFErrores *lista = form.ListaErrores())
        lista->AnadirError(form.NombreSolicitud(), mensaje, control);
}

// The file-name part of a stored report name.
QString nombreFichero(const QString &ruta)
{
    return ruta.mid(std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/')) + 1);
}

} // namespace

void TFVELDCoop::ValidarSolicitud()
{
    SalirCampo();
    // A memo switched by a box is required only while its box is ticked,
    // also when the box was never clicked since the form was built.
    for (const inventario::Control &c : Controles)
        if (c.obligadoSi && c.tipo == TipoControl::Memo)
            if (const TCheckBoxEx *maestro = Casilla(*c.obligadoSi))
                Memo(c.id)->SetObligado(c.obligado && maestro->isChecked());

    for (const EspecPagina &p : Paginas) {
        QScrollArea *pagina = Contenedor(p.id);
        if (p.contenedor != kPaginaInforme) {
            VectorControles controles;
            ControlesOrdenados(pagina, controles);
            ComprobarObligatorios(controles);
        }
        if (p.id == Pagina::pagina1)
            ComprobarCostes();
        else if (p.id == Pagina::pagina2)
            ComprobarCapital();
    }

    for (const DeclaracionConAyudas &d : kDeclaraciones) {
        const TStringAlignGrid *grid = Rejilla(d.rejilla);
        if (Casilla(d.casilla)->isChecked() && grid->RowCount() > 1
            && grid->Cells(especRejilla(d.rejilla)->columnaClave, 1).isEmpty())
            anadirError(*this, qtexto(d.mensaje), Rejilla(d.rejilla));
    }

    TPBEditEx *informe = Edicion(Campo::ruta);
    const QString nombre = informe->text();
    if (!nombre.isEmpty() && !FicherosAdjuntos().contains(nombreFichero(nombre)))
        anadirError(*this, QStringLiteral("El arxiu ") + nombre + QStringLiteral(" no es troba al directori de treball."),
                    informe);
}

void TFVELDCoop::ComprobarCostes()
{
    // An empty budget gets both rows.
    const double previsto = ValorImporte(Edicion(solinvpre)->text());
    if (previsto == 0)
        anadirError(*this, QStringLiteral("El cost subvencionable previst ha de ser més gran de zero.\""),
                    Edicion(solinvpre));
    if (!(previsto >= kCosteMinimo))
        anadirError(*this,
                    QStringLiteral("El cost total subvencionable del projecte ha de ser, com a mínim, de 60.000 € per "
                                   "poder ser susceptible d'aquests ajuts.\""),
                    Edicion(totcostsub));
}

void TFVELDCoop::ComprobarCapital()
{
    TStringAlignGrid *grid = Rejilla(GridCapital);
    if (grid->RowCount() == 2 && grid->Cells(1, 1).isEmpty()) {
        anadirError(*this, QStringLiteral("El camp \"distribució de capital\" no pot estar buit."), grid);
        return;
    }
    if (SumaParticipacion() != 100)
        anadirError(*this,
                    QStringLiteral("Ha de reomplir el quadre de la distribució del capital fins que s'especifiqui "
                                   "el 100% de participació."),
                    grid);
}

double TFVELDCoop::SumaParticipacion() const
{
    return TotalParticipacion(Rejilla(GridCapital));
}
