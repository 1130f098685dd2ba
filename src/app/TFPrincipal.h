#pragma once

#include "listas/UListadosInicio.h"

#include <QMainWindow>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class TDockPanel;
class TFErrores;
class TFSolicitud;

// The main window: the frame of the open applications, with every command of
// the program, the dock panel at its foot that receives the error list, and
// the status bar. Its commands act on the active application through the
// operations of TFSolicitud; the applications it makes or opens report into
// its error list and tell it their code display.
class TFPrincipal : public QMainWindow {
    Q_OBJECT

public:
    // The commands, one action each; an action's object name is its
    // command's name.
    enum class Comando {
        Nueva, Panel, Guardar, Salir, EditCut1, EditCopy1, EditPaste1, Enviar, Borrador, Validar, Imprimir,
        Contenidos, Acercade, WindowCascade1, WindowTileHorizontal1, WindowTileVertical1, ConfInt, Action1,
        Vista, Asistente, Zmas, Zmenos, Web, Funcajuda, Editar, Action3, CheckConfig, Configuracio,
        ConfigCentral, SiguienteVentana, AnteriorVentana, IrAErrores,
    };
    static constexpr std::size_t NumComandos = 32;

    // `listados`: the activity-code lists read at start-up, which the
    // application forms it makes offer in their choosers (none: empty ones).
    explicit TFPrincipal(std::shared_ptr<const listas::ListadosActividad> listados = {}, QWidget *parent = nullptr);
    ~TFPrincipal() override;

    // The interface language, Catalan from the start to the end; the windows
    // and forms it opens are told it.
    static constexpr bool kCatalan = true;
    bool Catalan() const { return kCatalan; }
    bool PrimeraActivacion() const { return primeraActivacion_; }

    // Closes the open applications, the view-only ones first, then the
    // rest; true when none is left open.
    bool CerrarSolicitudes();

    QAction *Accion(Comando comando) const { return acciones_[static_cast<std::size_t>(comando)]; }
    QMdiArea *AreaHijos() const { return mdiArea_; }
    TDockPanel *DockPanel3() const { return dockPanel3_; }
    TFErrores *ListaErrores() const { return listaErrores_; }
    // The status bar's three panels.
    QLabel *PanelEstado(int indice) const;

    // The active application window, or null when none is open.
    TFSolicitud *SolicitudActiva() const;
    // Shows an application window as a child of this one and activates it.
    QMdiSubWindow *AbrirSolicitud(TFSolicitud *solicitud);

    // A new, empty application window of this main window (not yet shown),
    // made by FabricaFormularios; null when that makes none. The manager and
    // the error list's jump open applications in these.
    TFSolicitud *NuevoFormulario();
    // The application form's by default.
    std::function<TFSolicitud *()> FabricaFormularios;

    // What is enabled follows from the open windows, the focused field and
    // the draft in progress.
    void ActualizarAcciones();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct DatosAccion;

    void CrearAreaHijos();
    void CrearAcciones();
    void CrearMenus();
    void CrearBarras();
    void CrearAcoplamiento();
    void CrearBarraEstado();
    void BuscarJava();

    // Runs a command; an exception shows its message and the program goes on.
    void Protegido(const std::function<void()> &orden);

    // Steps shared by the commands.
    void Conectar(TFSolicitud *solicitud);
    void ValidarEnLista(TFSolicitud *solicitud);
    bool HayErrores() const;
    void AcoplarListaErrores();
    void IrAlError(const QString &solicitud, const QString &control);

    // The commands.
    void NuevaExecute();
    void PanelExecute();
    void GuardarExecute();
    void SalirExecute();
    void EditCutExecute();
    void EditCopyExecute();
    void EditPasteExecute();
    void EnviarExecute();
    void BorradorExecute();
    void ValidarExecute();
    void ImprimirExecute();
    void EditarExecute();
    void Action1Execute();
    void FuncajudaExecute();
    void WebExecute();
    void ConfIntExecute();
    void Action3Execute();
    void CheckConfigExecute();
    void ConfigCentralExecute();
    void AcercadeExecute();
    void IrAErroresExecute();
    void Ninguna() {}

    QMdiArea *mdiArea_ = nullptr;
    TDockPanel *dockPanel3_ = nullptr;
    TFErrores *listaErrores_ = nullptr;
    std::array<QAction *, NumComandos> acciones_{};
    QList<QLabel *> paneles_;
    bool primeraActivacion_ = true;
    bool borradorEnCurso_ = false;
};
