// The form's pickers: the buttons beside the fields that are never typed
// open their chooser and write its result into the field. The report page's
// commands are bound here too (TFVELDCoopAdjunto.cpp).
#include "appform/TFVELDCoop.h"

#include "appform/RejillaLista.h"
#include "appform/TFCnae.h"
#include "appform/TFMeses.h"
#include "appform/TFseleccion.h"
#include "form/TPBEditEx.h"
#include "listas/LimitesListas.h"
#include "platformui/ServicioMensajes.h"
#include "ui/OrdenProtegida.h"

#include <QPushButton>
#include <QRadioButton>

using namespace inventario;

namespace {

// Each selection-list button: its list and the field it fills.
struct EspecSeleccion {
    Boton boton;
    std::string_view lista;
    Campo campo;
};
constexpr EspecSeleccion kSelecciones[] = {
    {Boton::Bentitat_jur, "TipoEmpresa", Campo::entitat_jur},
    {Boton::Bnom_servei, "Serveis", Campo::nom_servei},
    {Boton::Btecnologies, "Tecnologies", Campo::tecnologia},
    {Boton::Bambit_sec, "AmbitSectorial", Campo::ambit_sec},
};

// Every value a chooser may take from its list fits the bound of the field
// it goes to: no choice makes the application refused when it is opened
// again.
constexpr qsizetype columnaDeCodigos(std::string_view lista, std::size_t columna)
{
    for (const listas::ListaCodigos &l : listas::kListasCodigos)
        if (lista == l.nombre)
            return l.columnas[columna].maximo;
    return 0;
}
constexpr bool caben(qsizetype valor, int entrada)
{
    return valor > 0 && valor <= inventario::Cota(entrada);
}
static_assert([] {
    for (const EspecSeleccion &e : kSelecciones)
        if (!caben(listas::MaximoCelda(e.lista), inventario::entrada(e.campo)))
            return false;
    // The type of aid of both de minimis grids (column 2 of their rows).
    for (const Campo rejilla : {Campo::mem2_6, Campo::mem2_7})
        if (!caben(listas::MaximoCelda("tipuajutminimis"), inventario::entrada(*inventario::especRejilla(rejilla), 2)))
            return false;
    return caben(columnaDeCodigos("mesos", 1), inventario::entrada(Campo::solmesf))
           && caben(columnaDeCodigos("cp", 1), inventario::entrada(Campo::dadesmunici))
           && caben(columnaDeCodigos("cp", 2), inventario::entrada(Campo::dadescomarca))
           && caben(columnaDeCodigos("cnae", 0), inventario::entrada(Campo::dadescnae))
           && caben(columnaDeCodigos("IAE98", 0), inventario::entrada(Campo::dadesiae));
}());

const char kNotaCnae[] = "A l'hora de cercar el seu epígraf cal tenir en compte que el llistat és el del CCAE 2009.";
const char kNotaIAE[] =
    "A l'hora de cercar el seu epígraf cal tenir en compte que el llistat es divideix en tres classificacions "
    "segons es tracti d'activitats empresarials, professionals o artístiques. Cal que afegeixin al seu epígraf "
    "com a primer dígit el 1, 2 o 3 en funció de la classificació si no s'ha considerat abans.";

void elegirActividad(TPBEditEx *campo, const listas::ListadosActividad &listados, bool iae)
{
    // Without owner: centred on the screen.
    TFCnae ventana;
    if (iae)
        ventana.CargarIAE(listados.iae);
    else
        ventana.CargarCnae(listados.cnae);
    if (!campo->text().isEmpty()) {
        ventana.PerCodi()->setChecked(true);
        ventana.abuscar()->setText(campo->text());
        ventana.abuscarChange();
    }
    if (iae)
        ventana.Panel4()->setVisible(true);
    ventana.PonerNota(QString::fromUtf8(iae ? kNotaIAE : kNotaCnae));
    ventana.exec();
    if (ventana.Aceptado)
        campo->setText(ventana.Codigo);
}

} // namespace

void TFVELDCoop::ConectarSelectores()
{
    const std::pair<inventario::Boton, void (TFVELDCoop::*)()> botones[] = {
        {Boton::BitBtncnae, &TFVELDCoop::BitBtncnaeClick},
        {Boton::BitBtn1, &TFVELDCoop::BitBtn1Click},
        {Boton::BitBtnMes, &TFVELDCoop::BitBtnMesClick},
        {Boton::bt_ruta, &TFVELDCoop::bt_rutaClick},
        {Boton::bt_visor, &TFVELDCoop::bt_visorClick},
        {Boton::BitBtn3, &TFVELDCoop::BitBtn3Click},
    };
    for (const auto &[boton, manejador] : botones)
        connect(Boton(boton), &QAbstractButton::clicked, this,
                [this, manejador] { EjecutarProtegido(this, [&] { (this->*manejador)(); }); });
    for (const EspecSeleccion &e : kSelecciones)
        connect(Boton(e.boton), &QAbstractButton::clicked, this,
                [this, boton = e.boton] { EjecutarProtegido(this, [&] { ClickSeleccion(boton); }); });
}

void TFVELDCoop::SetListados(std::shared_ptr<const listas::ListadosActividad> listados)
{
    if (listados)
        listados_ = std::move(listados);
}

void TFVELDCoop::BitBtncnaeClick()
{
    elegirActividad(Edicion(Campo::dadescnae), *listados_, false);
}

void TFVELDCoop::BitBtn1Click()
{
    elegirActividad(Edicion(Campo::dadesiae), *listados_, true);
}

void TFVELDCoop::BitBtnMesClick()
{
    TFMeses ventana(window());
    ventana.cargarDatosMeses();
    // The month field's change runs its date check.
    if (ventana.exec() == QDialog::Accepted)
        Edicion(Campo::solmesf)->setText(ventana.Mes);
}

void TFVELDCoop::ClickSeleccion(inventario::Boton boton)
{
    const auto *e = std::find_if(std::begin(kSelecciones), std::end(kSelecciones),
                                 [boton](const EspecSeleccion &s) { return s.boton == boton; });
    if (e == std::end(kSelecciones))
        return;
    TPBEditEx *campo = Edicion(e->campo);
    const std::optional<QString> valor =
        TFseleccion::Elegir(this, qtexto(e->lista), campo->text(), [this, e](TFseleccion &ventana) {
            // The legal form is required once its list has been offered,
            // even when the user cancels.
            if (e->campo == Campo::entitat_jur)
                Obligar(e->campo, true);
            if (e->campo == Campo::nom_servei) {
                ventana.setFixedWidth(650);
                ventana.StringGrid1()->setColumnWidth(0, 600);
            }
        });
    if (valor)
        campo->setText(*valor);
}
