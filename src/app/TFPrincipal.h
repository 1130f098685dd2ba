#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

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
// operations of TFSolicitud.
class TFPrincipal : public QMainWindow {
    Q_OBJECT

public:
    explicit TFPrincipal(QWidget *parent = nullptr);
    ~TFPrincipal() override;

    // The fixed program settings.
    static QString DirAjuda();
    static QString DirLlistats();
    static QString DirSolicituds();
    static QString RutaSolicituds();
    static bool Cifrado();
    static QString ExtensionDatos();
    static QString IdProyecto();
    static QString IdAplicacion();
    static QString FechaVersion();
    static QString VersionPrograma();

    // Language flag, set once at creation.
    bool Catalan() const;
    void SetCatalan(bool valor);
    // Written by each closing application window; read and cleared by the
    // close query.
    bool CierreCancelado() const;
    void SetCierreCancelado(bool valor);
    bool PrimeraActivacion() const { return primeraActivacion_; }

    // Closes the open applications: the view-only ones first, then the rest.
    void CerrarSolicitudes();

    // An action by its name ("Guardar", "WindowCascade1", ...).
    QAction *Accion(const QString &nombre) const;
    QMdiArea *AreaHijos() const { return mdiArea_; }
    TDockPanel *DockPanel3() const { return dockPanel3_; }
    // The status bar's three panels.
    QLabel *PanelEstado(int indice) const;

    // The active application window, or null when none is open.
    TFSolicitud *SolicitudActiva() const;
    // Shows an application window as a child of this one and activates it.
    QMdiSubWindow *AbrirSolicitud(TFSolicitud *solicitud);

    // Makes a new, empty application window for the error list's jump to an
    // application that is not open; the application form's by default.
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
    void Ninguna() {}

    QMdiArea *mdiArea_ = nullptr;
    TDockPanel *dockPanel3_ = nullptr;
    TFErrores *listaErrores_ = nullptr;
    QHash<QString, QAction *> acciones_;
    QList<QLabel *> paneles_;
    bool primeraActivacion_ = true;
    bool borradorEnCurso_ = false;
};
