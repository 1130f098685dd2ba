#pragma once

#include "solicitud/Solicitud.h"

#include <QDomDocument>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class TFErrores;
class QAction;
class TXMLPLECS;
class TStringAlignGrid;

// Controls of a form in tab order.
using VectorControles = QList<QPointer<QWidget>>;

// Base of the window that holds one open application, a child of the main
// window's multiple-document area. The main window, the manager, the error
// list and the submission code act on an open application only through these
// operations; the form tells the main window what changes through its
// signals, and reports its errors into the list it is given. The form holds
// the application as data (Datos): the store loads it and saves it, with its
// header, and a form with controls binds them to it (MostrarDatos shows what
// a load read).
class TFSolicitud : public QWidget {
    Q_OBJECT

public:
    explicit TFSolicitud(QWidget *parent = nullptr);
    ~TFSolicitud() override;

    // Virtual operations, in their historical slot order.
    // Loads the application of that name. Raises Excepcion when the file
    // cannot be read or a stored value does not fit its control; the form is
    // then left without the file's header and refuses to save.
    virtual void CargarSolicitud(const QString &nombre);
    // Writes the form's data, with the header's code and state, into the
    // application file; the file is replaced whole or not at all. Raises
    // Excepcion.
    virtual void GuardarSolicitud();
    virtual void ValidarSolicitud() = 0;
    // Moves the focus off the current field so that its exit check runs;
    // true when the field let the focus go (see MoverFoco).
    virtual bool SalirCampo() = 0;
    virtual void ControlesOrdenados(QWidget *padre, VectorControles &controles);
    virtual void IrAControl(QWidget *control);
    virtual void IrAControlNombre(const QString &nombre);
    virtual void LimpiarDependientes(QWidget *control);
    // True when the form holds nothing the file lacks, or nothing changed
    // since the form last matched its file (its load or its last save).
    virtual bool SinCambios();
    virtual std::shared_ptr<TXMLPLECS> GenerarPLECS(bool Borrador, const QString &Codigo);
    virtual std::shared_ptr<TXMLPLECS> GenerarPLECSImpresion(bool Borrador, const QString &Codigo);
    virtual void ImprimirFormulario(bool Borrador, std::shared_ptr<TXMLPLECS> Paquete);
    virtual void ImprimirSolicitud();
    // The command Editar on a form that shows a code: the form drops the code
    // and its lock and opens for editing again; it reports its own failure.
    virtual void EditarSolicitud();
    // The code the form shows on its pages, or empty (a form without code
    // labels shows none).
    virtual QString CodigoMostrado() const;

    // Window events. FormClose chooses what happens to the window; a form
    // that overrides FormClose or FormShow runs the base first.
    enum class AccionCierre { caNone, caHide, caFree, caMinimize };
    virtual void FormActivate();
    virtual void FormShow();
    virtual void FormClose(AccionCierre &accion);

    bool ModoConsulta = false;
    int IdiomaFormulario = 1;
    // The interface language of the main window the form is shown in, which
    // its questions and print messages speak (Catalan until told).
    bool Catalan() const { return catalan_; }
    void SetCatalan(bool catalan) { catalan_ = catalan; }

    // The application as data, the one copy of it: every input, its grids
    // and its file's header. The save, the print, the export and the
    // submission read it, never the controls.
    const Solicitud &Datos() const { return datos_; }
    // The same for those that write it: the form's binding as its controls
    // change, and the submission, which records the header it obtains.
    Solicitud &Modelo() { return datos_; }

    // The application the form holds: set by the load, changed by Renombrar.
    const QString &NombreSolicitud() const { return datos_.Nombre(); }
    // The manager renamed the application's file: the open form follows it.
    void Renombrar(const QString &nuevo);

    // The submission state of the data's header: empty, "Presentada" or
    // "PresentadaM". The load takes it from the file; the submission and
    // the local reference set it, and the save writes it.
    const QString &Estado() const { return datos_.Estado(); }
    void SetEstado(const QString &estado) { datos_.PonerEstado(estado); }

    // The code of the data's header, and the state its file holds (which the
    // submission may set before the form's own).
    const QString &CodigoMERIX() const { return datos_.Codigo(); }
    const QString &EstadoCabecera() const { return datos_.EstadoGuardado(); }
    // The one way to change the header from outside: it takes the code and,
    // when given, the state its file holds; a non-empty `hashGuardado` (the stored file's,
    // once the file took the same header) becomes the data's hash.
    void PonerCodigo(const QString &codigo, const std::optional<QString> &estado = std::nullopt,
                     const QString &hashGuardado = {});

    // The error list the form reports into (validation, a missing report);
    // none by default.
    void SetListaErrores(TFErrores *lista);
    TFErrores *ListaErrores() const;

    void SetModoConsulta(bool valor) { ModoConsulta = valor; }
    void SetIdiomaFormulario(int valor) { IdiomaFormulario = valor; }

    // True while CargarSolicitud fills the controls (their change handlers
    // may look at it); reset also when the load fails.
    bool Cargando() const { return cargando_ > 0; }
    // True once an application was loaded whole.
    bool Cargada() const { return cargada_; }

Q_SIGNALS:
    // Whether the form shows a code: sent when the form becomes the active
    // window and whenever its code display changes. The main window's Editar
    // follows it.
    void CodigoCambiado(bool conCodigo);

protected:
    // Keeps Cargando() true for as long as it lives, also when the load
    // fails; a form that goes on loading after the base's load holds one
    // over its whole load.
    class MarcaCarga {
    public:
        explicit MarcaCarga(TFSolicitud &form) : form_(form) { ++form_.cargando_; }
        ~MarcaCarga()
        {
            if (--form_.cargando_ == 0)
                form_.guardadoCarga_ = QDomDocument();
        }
        MarcaCarga(const MarcaCarga &) = delete;
        MarcaCarga &operator=(const MarcaCarga &) = delete;

    private:
        TFSolicitud &form_;
    };

    // Shows in the controls what the load read, each input of `leidos` in
    // the file's order, as a user's edit would (so that the rules run). The
    // data already holds it; the base has no controls to show it in.
    virtual void MostrarDatos(const QList<inventario::Campo> &leidos);

    // Refuses (raises) to save a form whose load failed.
    void ComprobarCargada() const;
    // Notes what the form holds at the end of a load as what closing
    // unchanged must find; a form that goes on loading after the base's load
    // calls it when it is done (the base's load leaves it to a form that
    // holds a MarcaCarga over its whole load).
    void FijarDatosCargados();

    // The main page control, to which the close sequence moves the focus;
    // a form without pages is its own.
    virtual QWidget *ControlPaginas();
    // Moves the focus within the form; the field left runs its exit check
    // before this returns. True when `destino` holds the focus afterwards.
    bool MoverFoco(QWidget *destino);

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool catalan_ = true;
    Solicitud datos_;
    // The hash the data had when it last matched its file: as loaded, or as
    // last saved; not the file's own (that is the data's header).
    QString hashReferencia_;
    // While a load runs, the file as it read it, less the inputs: the hashes
    // of the load need not read and parse the file again.
    QDomDocument guardadoCarga_;
    QPointer<TFErrores> listaErrores_;

    // The close keys the window answers itself: those its document window
    // does not already take.
    void ActualizarTeclasCierre();
    // IrAControl's pages, scrolling and focus, with the form's window
    // brought forward first when `alFrente`.
    void Saltar(QWidget *control, bool alFrente);
    static void TraerAlFrente(QWidget *ventana);

    QAction *cerrar_ = nullptr;
    int cargando_ = 0;
    bool cargada_ = false;
    bool conectadoArea_ = false;
    bool mostrada_ = false;
    // The control a jump asked for before the form first showed.
    QPointer<QWidget> saltoPendiente_;
};
