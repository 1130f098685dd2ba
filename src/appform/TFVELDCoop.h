#pragma once

#include "inventario/InventarioCampos.h"
#include "form/TFSolicitud.h"
#include "listas/UListadosInicio.h"
#include "print/ImpresionFormulario.h"
#include "solicitud/Solicitud.h"
#include "ui/TFBarraEspera.h"

#include <QPointer>
#include <QSize>
#include <QStringList>

#include <array>
#include <optional>

class QAbstractButton;
class QAction;
class QLabel;
class QScrollArea;
class QTabWidget;
class QToolBar;
class QWheelEvent;
class TCheckBoxEx;
class TCodPuntos;
class TComboBoxExt;
class TGrupoEx;
class MetadatosCampo;
class TMemoEx;
class TPBEditEx;
class TStringAlignGrid;

// The KOLIBRA application form: every input of one application on tabbed,
// scrolling pages. The inputs, their names (the data keys of the file) and
// their metadata come from the field inventory; this class builds them,
// lays them out, and runs the form's life: load, save with state and hash,
// the code display, the lock and its undoing, and the clean-up of the
// application's companion folder.
class TFVELDCoop : public TFSolicitud {
    Q_OBJECT

public:
    explicit TFVELDCoop(QWidget *parent = nullptr);
    ~TFVELDCoop() override;

    // ---- operations of the base form ------------------------------------
    void CargarSolicitud(const QString &nombre) override;
    void GuardarSolicitud() override;
    // Whole-form validation into the error list (TFVELDCoopValidar.cpp):
    // required fields page by page, costs, capital, declarations, report.
    void ValidarSolicitud() override;
    // The printable form filled from the inputs, and its draft and annex
    // PDFs.
    std::shared_ptr<TXMLPLECS> GenerarPLECS(bool Borrador, const QString &Codigo) override;
    std::shared_ptr<TXMLPLECS> GenerarPLECSImpresion(bool Borrador, const QString &Codigo) override;
    void ImprimirFormulario(bool Borrador, std::shared_ptr<TXMLPLECS> Paquete) override;
    void ImprimirSolicitud() override;
    // The unlock of the hidden button Bteditar.
    void EditarSolicitud() override;
    QString CodigoMostrado() const override;
    bool SalirCampo() override;
    // The error list's jump: its rows name the control an error is bound to,
    // an input by its stored name or the chooser button that takes an
    // input's required-field error.
    void IrAControlNombre(const QString &nombre) override;
    // Also gives the keyboard to the first field of the first page that
    // takes typing (the applicant's name above it is read-only).
    void FormShow() override;
    void FormClose(AccionCierre &accion) override;

    // ---- the application as data (TFVELDCoopDatos.cpp) --------------------
    // Datos() with how each memo lays its lines out on the screen, which
    // the printable form follows.
    const Solicitud &DatosImpresion();

    // What the rules decide, into the control and the data at once: a
    // control switched on or off (one that is no input only changes), an
    // input or a group of boxes made required or not.
    void Habilitar(QWidget *control, bool habilitado);
    void Obligar(inventario::Campo campo, bool obligado);
    void Obligar(inventario::Grupo grupo, bool obligado);
    // A value the form computes (a total): written into the data and shown
    // by its control, whose own rules run; the binding does not write it
    // back.
    void EscribirCalculado(inventario::Campo campo, const QString &valor);

    // ---- components ------------------------------------------------------
    QWidget *Control(inventario::Campo campo) const { return controles_[indice(campo)]; }
    // The input a control is, or none for a control that is no input.
    std::optional<inventario::Campo> CampoDeControl(const QWidget *control) const;
    TPBEditEx *Edicion(inventario::Campo campo) const;
    TMemoEx *Memo(inventario::Campo campo) const;
    TComboBoxExt *Combo(inventario::Campo campo) const;
    TCheckBoxEx *Casilla(inventario::Campo campo) const;
    TStringAlignGrid *Rejilla(inventario::Campo campo) const;
    TGrupoEx *Grupo(inventario::Grupo grupo) const { return grupos_[static_cast<std::size_t>(grupo)]; }
    TCodPuntos *GrupoCodigo(inventario::CodPuntos c) const { return codPuntos_[static_cast<std::size_t>(c)]; }
    // Every button and grid-bar action the form has, by id.
    QAbstractButton *Boton(inventario::Boton boton) const { return botones_[static_cast<std::size_t>(boton)]; }
    QAction *Accion(inventario::Accion accion) const { return acciones_[static_cast<std::size_t>(accion)]; }
    // The hidden unlock button, which the lock leaves enabled.
    QAbstractButton *Bteditar() const { return Boton(inventario::Boton::Bteditar); }

    QTabWidget *AdvPageControl1() const { return paginas_; }
    QTabWidget *AdvPageControl2() const { return paginasPresupuesto_; }
    // The scroll box of a content holder ("sc1", "ScrollBox1", ...).
    QScrollArea *Contenedor(inventario::Pagina pagina) const { return contenedores_[indicePagina(pagina)]; }
    QLabel *IcodMERIX_S_1() const { return codigoBarras_; }

    // Whether the page's tab is shown; the budget sheets always are.
    bool PaginaVisible(inventario::Pagina pagina) const;
    void MostrarPagina(inventario::Pagina pagina, bool mostrar);

    // ---- grids -----------------------------------------------------------
    // Headers and widths of the budget and attendee grids, then their rows.
    void PrepararTablas();
    // Headers and widths of the declaration grids and the capital grid.
    void PrepararTablasDeclaracion();
    void AjustarTabla(TStringAlignGrid *grid);
    // Lines of a row's tallest cell, all columns but the last (column 0 only
    // for the attendee grid).
    static int LineasFila(int fila, const TStringAlignGrid *grid);
    void AjustarFilasMem2_5();
    void AjustarFilasMinimis(TStringAlignGrid *grid);
    void AjustarFilasCapital();
    // Empties a declaration grid to its one empty row and zeroes its totals.
    void VaciarTablaDeclaracion(TStringAlignGrid *grid);
    // Total of the capital grid's "% Participació" column.
    double SumaParticipacion() const;

    // ---- grid commands (TFVELDCoopRejillas.cpp) ---------------------------
    enum class ComandoRejilla : std::uint8_t { Afegir, Eliminar, Editar };
    // A grid's add, delete or edit command, as its buttons and bars run it:
    // the row editors open modally; the grid's totals follow.
    void EjecutarComando(inventario::Campo rejilla, ComandoRejilla comando);
    // A double click on a grid, or Enter while it has the focus.
    void AtajoRejilla(inventario::Campo rejilla);
    // Whether the grid can take another row and the application still open
    // once saved; says why when it cannot.
    bool CabeOtraFila(inventario::Campo rejilla);
    // Every total field of the grid from its column, a cell that is no
    // amount left out; the first such cell's fault is raised once every
    // total is written.
    void ActualizarTotales(inventario::Campo rejilla);
    // The grids draw their cells with the colours of the paper form and
    // take a double click, or Enter, as their shortcut.
    void ConectarRejillas();

    // ---- field rules (TFVELDCoopReglas.cpp) ------------------------------
    // projdurada: the years from dginiral to dgfinral, empty without both.
    void CalcularDurada();

    // ---- pickers (TFVELDCoopSelectores.cpp) -------------------------------
    // The activity-code lists the choosers offer (read at start-up); a form
    // that was given none offers empty ones.
    void SetListados(std::shared_ptr<const listas::ListadosActividad> listados);
    const listas::ListadosActividad &Listados() const { return *listados_; }
    // The activity-code choosers (CCAE, IAE) and the month chooser.
    void BitBtncnaeClick();
    void BitBtn1Click();
    void BitBtnMesClick();
    // A selection-list button (Bentitat_jur, ...): its list, chosen into
    // its field.
    void ClickSeleccion(inventario::Boton boton);

    // ---- help ------------------------------------------------------------
    // Shows a help document of the help folder modally, when it exists.
    void MostrarAyuda(const QString &fichero, int alto, int ancho, bool conPropietario = true);
    // The field help of a help context (the size depends on the context).
    void MostrarAyudaCampo(int contexto);
    static QSize TamanoAyudaCampo(int contexto);

    // ---- life cycle ------------------------------------------------------
    void MostrarBarraEspera(const QString &mensaje);
    void OcultarBarraEspera();
    // The two above as the print commands take them.
    impresion::EsperaImpresion EsperaDeImpresion();
    TFBarraEspera *BarraEspera() const { return barraEspera_; }

    // The unlock: discards the stored code and state, reloads and restores
    // editing.
    void BteditarClick();
    void RestaurarEdicion();

    // ---- report attachment (TFVELDCoopAdjunto.cpp) ---------------------------
    // The report page's commands: choose a PDF and attach it to the
    // companion folder, show it in the PDF viewer, remove it.
    void bt_rutaClick();
    void bt_visorClick();
    void BitBtn3Click();
    // Reports a stored report that is missing from the companion folder.
    void ComprobarAdjunto();
    // Names of the files directly in the companion folder.
    QStringList FicherosAdjuntos() const;
    // Those not named by the current text of `ruta`.
    QStringList FicherosSobrantes() const;
    // Those not named by the `ruta` of the form's data once it is loaded;
    // all of them before.
    QStringList FicherosSobrantesGuardados() const;
    // The companion folder, or empty when this application cannot have one.
    QString CarpetaAdjuntos() const;

protected:
    // The load fills the controls from the data read, each in the file's
    // order, firing their change handlers.
    void MostrarDatos(const QList<inventario::Campo> &leidos) override;
    QWidget *ControlPaginas() override;
    bool eventFilter(QObject *objeto, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void EnfocarPrimerCampo();
    struct Maqueta;
    friend struct Maqueta;

    static constexpr std::size_t indice(inventario::Campo c) { return static_cast<std::size_t>(c); }
    static constexpr std::size_t indicePagina(inventario::Pagina p) { return static_cast<std::size_t>(p); }

    // The binding of the controls to the form's data: each control's change
    // writes its value, a grid's its rows, once.
    void EnlazarDatos();
    void LeerControl(inventario::Campo campo);
    // The required-field metadata of an edit, memo or combo box; none for
    // the others.
    MetadatosCampo *Metadatos(inventario::Campo campo) const;
    // Sets the control to the input's value in `origen`.
    void RellenarControl(inventario::Campo campo, const Solicitud &origen);

    // Building (TFVELDCoopPaginas.cpp).
    void CrearComponentes();
    void CrearPaginas();
    QWidget *CrearControl(const inventario::Control &c, QWidget *papel);
    // Lays a page out; answers its inputs in the order of the sheet.
    QList<QWidget *> MaquetarPagina(inventario::Pagina pagina, QWidget *papel);
    void CrearBotonesAyuda();
    void ConectarManejadores();
    // Binds every field's enter, exit, key and change rule.
    void ConectarReglas();
    // Grid commands by kind of grid.
    void ComandoPresupuesto(inventario::Campo rejilla, ComandoRejilla comando);
    void ComandoFilaActual(inventario::Campo rejilla, ComandoRejilla comando);
    // Binds the chooser buttons and the report page's commands.
    void ConectarSelectores();
    // Names the button and keeps it under its id.
    void Registrar(inventario::Boton id, QAbstractButton *boton);
    void Registrar(inventario::Accion id, QAction *accion);
    // The control an input's required-field error is bound to.
    QWidget *ControlDeError(inventario::Campo campo) const;

    // Page handlers (TFVELDCoop.cpp).
    void ClickDeclaracion(const inventario::Declaracion &declaracion, TCheckBoxEx *emisor);
    void ClickUnoDeVarios(TCheckBoxEx *emisor);
    void ClickAyuda(inventario::Boton boton);
    bool RuedaPagina(QScrollArea *area, QWheelEvent *event);
    void FormCreate();

    // The main window the form is shown in, or null for a form that is a
    // window of its own.
    QWidget *VentanaPrincipal() const;

    // Deletes leftover files from the companion folder, sparing the one the
    // stored application names.
    void LimpiarCarpetaAdjuntos(QStringList sobrantes, const QString &rutaGuardada);

    // The input whose control the binding is setting from the data.
    std::optional<inventario::Campo> mostrando_;
    std::array<QWidget *, inventario::NumControles> controles_{};
    std::array<TGrupoEx *, inventario::NumGrupos> grupos_{};
    std::array<TCodPuntos *, 4> codPuntos_{};
    std::array<QScrollArea *, inventario::NumPaginas> contenedores_{};
    std::array<QWidget *, inventario::NumPaginas> hojas_{};
    QTabWidget *paginas_ = nullptr;
    QTabWidget *paginasPresupuesto_ = nullptr;
    QLabel *codigoBarras_ = nullptr;
    // Its caption is the title of the `dad` row editor.
    QLabel *Label_dad_ = nullptr;
    std::array<QAbstractButton *, inventario::NumBotones> botones_{};
    std::array<QAction *, inventario::NumAcciones> acciones_{};
    QPointer<TFBarraEspera> barraEspera_;
    std::shared_ptr<const listas::ListadosActividad> listados_;
    bool maximizada_ = false;
};

// ---- operations of the form's unit ----------------------------------------

// A new application form without parent: it becomes a child window of the
// main window when that opens it. The caller loads the application.
TFVELDCoop *CrearFormulario(std::shared_ptr<const listas::ListadosActividad> listados = {});

// Code display: the eleven page labels show "KOLIBRA " + code; with the
// barcode also the picture of the application's identifier + "-" + code.
// Each tells the main window through CodigoCambiado.
void MostrarCodigoBarras(TFVELDCoop *form, const QString &codigo);
void MostrarCodigo(TFVELDCoop *form, const QString &codigo);
void BorrarCodigo(TFVELDCoop *form);

// Disables every input, button, grid and bar but the unlock button; pages
// can still be browsed.
void BloquearFormulario(TFVELDCoop *form);

// The local-reference step of the annex command: a presented application is
// printed with its code; any other gets a reference made from the local date
// and time, the state "PresentadaM", is saved, printed and locked.
void PresentarSinCodigo(TFVELDCoop *form);

// The local date and time as days since 30 December 1899, the time of day as
// the fraction, to the millisecond.
long double FechaHoraLocal();
// The reference made from two readings of the clock.
QString ReferenciaLocal(long double primera, long double segunda);
// The same from two readings taken now, one after the other.
QString ReferenciaLocal();

// What the main window and the manager reach through their hooks, which know
// only the base form; other forms are left alone.
namespace appform {
// A new application form without parent, for the main window's area, whose
// choosers offer `listados`.
TFSolicitud *NuevoFormulario(std::shared_ptr<const listas::ListadosActividad> listados);
void PresentarSinCodigo(TFSolicitud *solicitud);
void BorrarCodigo(TFSolicitud *solicitud);
} // namespace appform
