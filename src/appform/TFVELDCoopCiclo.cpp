// The form's life: load, save with state and hash, the code on the pages,
// the lock and its undoing, the local reference, the wait window and the
// companion folder.

#include "appform/TFVELDCoop.h"

#include "appform/AdjuntoInforme.h"
#include "codbarras/UCodbarras.h"
#include "data/AlmacenSolicitudes.h"
#include "data/ParametrosPrograma.h"
#include "form/ColoresCampo.h"
#include "form/Componentes.h"
#include "form/TCheckBoxEx.h"
#include "form/TComboBoxExt.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "plantillas/GenerarPLECS.h"
#include "solicitud/ServicioSolicitud.h"
#include "platformui/ServicioMensajes.h"
#include "ui/OrdenProtegida.h"
#include "ui/TFBarraEspera.h"
#include "ui/TFErrores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

using namespace inventario;

namespace {

const QString kPresentada = QStringLiteral("Presentada");
const QString kPresentadaM = QStringLiteral("PresentadaM");
// The labels that show the code, one a page.
constexpr Campo kEtiquetasCodigo[] = {
    Campo::codMERIX_S_1, Campo::codMERIX_S_2, Campo::codMERIX_S_3, Campo::codMERIX_S_4,
    Campo::codMERIX_S_5, Campo::codMERIX_S_6, Campo::codMERIX_S_7, Campo::codMERIX_S_8,
    Campo::codMERIX_S_9, Campo::codMERIX_S_10, Campo::codMERIX_S_11,
};

bool presentada(const QString &estado)
{
    return estado == kPresentada || estado == kPresentadaM;
}

void ponerEtiquetasCodigo(TFVELDCoop *form, const QString &texto)
{
    for (Campo c : kEtiquetasCodigo)
        form->Edicion(c)->setText(texto);
    Q_EMIT form->CodigoCambiado(!texto.isEmpty());
}

// Whether the control is one of these inputs.
bool esUnoDe(const TFVELDCoop &form, const QObject *c, std::span<const Campo> campos)
{
    return std::any_of(campos.begin(), campos.end(), [&](Campo e) { return form.Control(e) == c; });
}

} // namespace

// ---- load and save -------------------------------------------------------------

void TFVELDCoop::CargarSolicitud(const QString &nombre)
{
    const MarcaCarga marca(*this);
    TFSolicitud::CargarSolicitud(nombre);

    // Their change handlers copy them to the company page.
    for (Campo c : {Campo::solemp, Campo::solnif}) {
        TPBEditEx *edit = Edicion(c);
        Q_EMIT edit->textChanged(edit->text());
    }

    PrepararTablas();
    PrepararTablasDeclaracion();
    AjustarFilasMem2_5();
    AjustarFilasMinimis(Rejilla(Campo::mem2_6));
    AjustarFilasMinimis(Rejilla(Campo::mem2_7));
    AjustarFilasCapital();
    ComprobarAdjunto();

    const QString &estado = Estado();
    if (estado == kPresentada) {
        BloquearFormulario(this);
        MostrarCodigoBarras(this, CodigoMERIX());
    } else if (estado == kPresentadaM) {
        BloquearFormulario(this);
        MostrarCodigo(this, CodigoMERIX());
    } else {
        BorrarCodigo(this);
    }
    FijarDatosCargados();
}

void TFVELDCoop::GuardarSolicitud()
{
    TFSolicitud::GuardarSolicitud();
    LimpiarCarpetaAdjuntos(FicherosSobrantes(), Datos().Texto(Campo::ruta));
}

void TFVELDCoop::FormClose(AccionCierre &accion)
{
    TFSolicitud::FormClose(accion);
    // The close may have saved or not: the stored application is the file.
    try {
        const std::optional<QString> rutaGuardada = ServicioSolicitud::ValorGuardado(NombreSolicitud(), Campo::ruta);
        LimpiarCarpetaAdjuntos(FicherosSobrantesGuardados(), rutaGuardada.value_or(QString()));
    } catch (...) {
        // Without the stored application no file is known to be spare.
    }
}

// ---- printing ----------------------------------------------------------------------

std::shared_ptr<TXMLPLECS> TFVELDCoop::GenerarPLECS(bool Borrador, const QString &Codigo)
{
    return impresion::GenerarPLECS(DatosImpresion(), Borrador, Codigo);
}

std::shared_ptr<TXMLPLECS> TFVELDCoop::GenerarPLECSImpresion(bool Borrador, const QString &Codigo)
{
    return impresion::GenerarPLECSImpresion(DatosImpresion(), Borrador, Codigo);
}

impresion::EsperaImpresion TFVELDCoop::EsperaDeImpresion()
{
    return {[this](const QString &mensaje) { MostrarBarraEspera(mensaje); }, [this] { OcultarBarraEspera(); }};
}

// Without a package the draft or annex is filled from the form; a handed-in
// one is let go once printed.
void TFVELDCoop::ImprimirFormulario(bool Borrador, std::shared_ptr<TXMLPLECS> Paquete)
{
    impresion::Imprimir(
        Datos(), this, Catalan(), Borrador,
        [&] { return Paquete ? std::exchange(Paquete, nullptr) : GenerarPLECS(Borrador, QString()); },
        EsperaDeImpresion());
}

void TFVELDCoop::ImprimirSolicitud()
{
    impresion::Imprimir(Datos(), this, Catalan(), false, [this] { return GenerarPLECSImpresion(false, QString()); },
                        EsperaDeImpresion());
}

// ---- companion folder ------------------------------------------------------------

QString TFVELDCoop::CarpetaAdjuntos() const
{
    return adjunto::CarpetaSolicitud(NombreSolicitud());
}

QStringList TFVELDCoop::FicherosAdjuntos() const
{
    return adjunto::Ficheros(adjunto::CarpetaExistente(NombreSolicitud()));
}

QStringList TFVELDCoop::FicherosSobrantes() const
{
    return adjunto::Sobrantes(FicherosAdjuntos(), {Datos().Texto(Campo::ruta)});
}

QStringList TFVELDCoop::FicherosSobrantesGuardados() const
{
    return adjunto::Sobrantes(FicherosAdjuntos(), Cargada() ? QStringList{Datos().Texto(Campo::ruta)} : QStringList{});
}

void TFVELDCoop::LimpiarCarpetaAdjuntos(QStringList sobrantes, const QString &rutaGuardada)
{
    // The report the stored application names stays, whatever the form
    // shows at this moment.
    sobrantes.removeAll(rutaGuardada);
    adjunto::Borrar(NombreSolicitud(), sobrantes);
}

void TFVELDCoop::ComprobarAdjunto()
{
    TFErrores *lista = ListaErrores();
    if (!lista)
        return;
    lista->Idioma = QStringLiteral("cat");
    lista->LimpiarErrores();
    TPBEditEx *ruta = Edicion(Campo::ruta);
    const QString texto = ruta->text();
    if (!texto.isEmpty() && !FicherosAdjuntos().contains(QFileInfo(texto).fileName()))
        lista->AnadirError(NombreSolicitud(),
                           QStringLiteral("El arxiu ") + texto + QStringLiteral(" no es troba al directori de treball."),
                           ruta);
    if (lista->HayErrores())
        lista->MostrarAcoplada();
    else
        lista->ShowDockable(false);
}

// ---- wait window ------------------------------------------------------------------

QWidget *TFVELDCoop::VentanaPrincipal() const
{
    QWidget *ventana = window();
    return ventana != this ? ventana : nullptr;
}

void TFVELDCoop::MostrarBarraEspera(const QString &mensaje)
{
    if (QWidget *principal = VentanaPrincipal())
        principal->setEnabled(false);
    // One wait window at a time.
    if (TFBarraEspera *anterior = barraEspera_) {
        barraEspera_ = nullptr;
        anterior->Ocultar();
        delete anterior;
    }
    barraEspera_ = new TFBarraEspera(this);
    barraEspera_->Mostrar(mensaje);
}

void TFVELDCoop::OcultarBarraEspera()
{
    if (TFBarraEspera *barra = barraEspera_) {
        barraEspera_ = nullptr;
        barra->Ocultar();
        delete barra;
    }
    if (QWidget *principal = VentanaPrincipal())
        principal->setEnabled(true);
}

// ---- unlock -------------------------------------------------------------------------

void TFVELDCoop::BteditarClick()
{
    ServicioSolicitud::DescartarCodigo(NombreSolicitud());
    CargarSolicitud(NombreSolicitud());
    RestaurarEdicion();
}

void TFVELDCoop::EditarSolicitud()
{
    // A failed unlock is reported here: nothing may leave a slot.
    EjecutarProtegido(this, [this] { BteditarClick(); });
}

QString TFVELDCoop::CodigoMostrado() const
{
    return Edicion(Campo::codMERIX_S_1)->text();
}

namespace {

// Read-only whatever the unlock does, besides the computed fields.
constexpr Campo kSiempreBloqueados[] = {
    Campo::solmesf,     Campo::solinvpre,   Campo::dadesnom,    Campo::dadesdni,    Campo::dadescnae,
    Campo::dadesiae,    Campo::projdurada,  Campo::totcostsub,  Campo::mem2_5_11_4, Campo::mem2_5_11_6,
    Campo::mem2_5_11_7, Campo::mem2_5_11_8, Campo::mem2_5_11_9, Campo::mem2_6_11_2, Campo::mem2_6_11_3,
    Campo::mem2_7_11_2, Campo::mem2_7_11_3,
};

// A control switched on or off with its field's colour; the form records
// it for an input.
void estado(TFVELDCoop &form, QWidget *w, bool habilitado, const QColor &color)
{
    form.Habilitar(w, habilitado);
    if (ControlCampo *campo = CampoDe(w); campo && campo->Widget() == w)
        campo->SetColor(color);
}

// Enabled and cream while the master has a text or is ticked, else
// disabled and grey; a master of another kind changes nothing.
void segunMaestro(TFVELDCoop &form, QWidget *w, QWidget *maestro)
{
    if (auto *edit = qobject_cast<TPBEditEx *>(maestro)) {
        const bool lleno = !edit->text().isEmpty();
        estado(form, w, lleno, lleno ? ColoresCampo::Crema : ColoresCampo::Gris);
    } else if (auto *caja = qobject_cast<TCheckBoxEx *>(maestro)) {
        estado(form, w, caja->isChecked(), caja->isChecked() ? ColoresCampo::Crema : ColoresCampo::Gris);
    }
}

// Filled by the form or a chooser: the unlock leaves it read-only.
bool calculado(const TFVELDCoop &form, const QWidget *w)
{
    const std::optional<Campo> campo = form.CampoDeControl(w);
    return campo && (control(*campo).calculado
                     || std::find(std::begin(kSiempreBloqueados), std::end(kSiempreBloqueados), *campo)
                         != std::end(kSiempreBloqueados));
}

bool esBoton(const TFVELDCoop &form, QObject *c)
{
    return qobject_cast<QPushButton *>(c) && c != form.Bteditar();
}

bool esRapidoRejillaOBarra(QObject *c)
{
    return qobject_cast<QToolButton *>(c) || qobject_cast<TStringAlignGrid *>(c) || qobject_cast<QToolBar *>(c);
}

} // namespace

void TFVELDCoop::RestaurarEdicion()
{
    for (QObject *c : ComponentesEnOrden(this)) {
        if (auto *edit = qobject_cast<TPBEditEx *>(c)) {
            if (esUnoDe(*this, edit, kEtiquetasCodigo))
                continue;
            if (edit->ObligadoSi()) {
                segunMaestro(*this, edit, edit->ObligadoSi());
                continue;
            }
            if (calculado(*this, edit))
                estado(*this, edit, false, ColoresCampo::Blanco);
            else
                estado(*this, edit, true, ColoresCampo::Crema);
        } else if (auto *memo = qobject_cast<TMemoEx *>(c)) {
            if (memo->ObligadoSi())
                segunMaestro(*this, memo, memo->ObligadoSi());
            else
                estado(*this, memo, true, ColoresCampo::Crema);
        } else if (auto *caja = qobject_cast<TCheckBoxEx *>(c)) {
            estado(*this, caja, true, ColoresCampo::Blanco);
        } else if (auto *combo = qobject_cast<TComboBoxExt *>(c)) {
            estado(*this, combo, true, ColoresCampo::Crema);
        } else if (esBoton(*this, c) || esRapidoRejillaOBarra(c)) {
            Habilitar(static_cast<QWidget *>(c), true);
        }
    }
}

// ---- code display and lock ------------------------------------------------------------

void MostrarCodigoBarras(TFVELDCoop *form, const QString &codigo)
{
    if (QLabel *imagen = form->IcodMERIX_S_1()) {
        imagen->setPixmap(QPixmap::fromImage(GenerarCodigoBarras(
            ParametrosPrograma::IdAplicacion() + QStringLiteral("-") + codigo, TamanoCodigoBarrasFormulario)));
        imagen->show();
    }
    ponerEtiquetasCodigo(form, QStringLiteral("KOLIBRA ") + codigo);
}

void MostrarCodigo(TFVELDCoop *form, const QString &codigo)
{
    ponerEtiquetasCodigo(form, QStringLiteral("KOLIBRA ") + codigo);
}

void BorrarCodigo(TFVELDCoop *form)
{
    if (QLabel *imagen = form->IcodMERIX_S_1())
        imagen->hide();
    ponerEtiquetasCodigo(form, QString());
}

void BloquearFormulario(TFVELDCoop *form)
{
    // Disabled, the field with the keyboard would hand it to the next field,
    // and that one to the next, each scrolling its page to show itself: the
    // keyboard goes to the pages, which can still be browsed, as a locked
    // form's keyboard starts there.
    if (form->isAncestorOf(form->focusWidget()))
        form->AdvPageControl1()->setFocus(Qt::OtherFocusReason);
    for (QObject *c : ComponentesEnOrden(form)) {
        if (qobject_cast<QLineEdit *>(c) || qobject_cast<QPlainTextEdit *>(c) || qobject_cast<QCheckBox *>(c)
            || qobject_cast<QComboBox *>(c)) {
            estado(*form, static_cast<QWidget *>(c), false, ColoresCampo::Blanco);
        } else if (esBoton(*form, c) || esRapidoRejillaOBarra(c)) {
            form->Habilitar(static_cast<QWidget *>(c), false);
        }
    }
}

// ---- local reference --------------------------------------------------------------------

long double FechaHoraLocal()
{
    const QDateTime ahora = QDateTime::currentDateTime();
    // Days and milliseconds of the wall clock, whatever daylight saving did
    // between the two dates.
    const qint64 dias = QDate(1899, 12, 30).daysTo(ahora.date());
    const qint64 ms = QTime(0, 0).msecsTo(ahora.time());
    return static_cast<long double>(dias) + static_cast<long double>(ms) / 86400000.0L;
}

QString ReferenciaLocal(long double primera, long double segunda)
{
    const qint64 a = static_cast<qint64>(std::trunc(primera * 20000.0L)) % 20000;
    const qint64 b = static_cast<qint64>(std::trunc(segunda * 10000000000.0L)) % 10000000000LL;
    QString referencia = QString::number(b) + QString::number(a);
    switch (referencia.size()) {
    case 14:
        referencia += QStringLiteral("1");
        break;
    case 13:
        referencia += QStringLiteral("12");
        break;
    case 12:
        referencia += QStringLiteral("123");
        break;
    default:
        break;
    }
    return referencia;
}

QString ReferenciaLocal()
{
    const long double primera = FechaHoraLocal();
    return ReferenciaLocal(primera, FechaHoraLocal());
}

void PresentarSinCodigo(TFVELDCoop *form)
{
    if (presentada(form->EstadoCabecera())) {
        form->ImprimirSolicitud();
        return;
    }
    const QString referencia = ReferenciaLocal();

    const QString estadoAnterior = form->Estado();
    const QString codigoAnterior = form->CodigoMERIX();
    const QString estadoGuardado = form->EstadoCabecera();
    MostrarCodigo(form, referencia);
    form->SetEstado(kPresentadaM);
    form->PonerCodigo(referencia, kPresentadaM);
    try {
        form->GuardarSolicitud();
    } catch (...) {
        // Not saved, not presented: the form must not claim otherwise.
        form->SetEstado(estadoAnterior);
        form->PonerCodigo(codigoAnterior, estadoGuardado);
        BorrarCodigo(form);
        throw;
    }
    form->ImprimirSolicitud();
    BloquearFormulario(form);
}

namespace appform {

TFSolicitud *NuevoFormulario(std::shared_ptr<const listas::ListadosActividad> listados)
{
    return CrearFormulario(std::move(listados));
}

void PresentarSinCodigo(TFSolicitud *solicitud)
{
    if (auto *form = qobject_cast<TFVELDCoop *>(solicitud))
        ::PresentarSinCodigo(form);
}

void BorrarCodigo(TFSolicitud *solicitud)
{
    if (auto *form = qobject_cast<TFVELDCoop *>(solicitud))
        ::BorrarCodigo(form);
}

} // namespace appform
