#pragma once

#include "data/FicheroDatos.h"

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
// signals, and reports its errors into the list it is given. What the form
// stores is driven by its components (every named TPBEdit, memo, check box
// and combo box is one "campo", every named TStringAlignGrid one "tabla"),
// unless the form binds them to an application's data (LeerDatos,
// EscribirDatos).
class TFSolicitud : public QWidget {
    Q_OBJECT

public:
    explicit TFSolicitud(QWidget *parent = nullptr);
    ~TFSolicitud() override;

    // Virtual operations, in their historical slot order.
    virtual void EscribirCampos(const TXMLCamposType &campos);
    // Loads the application of that name. Raises Excepcion when the file
    // cannot be read or a stored value does not fit its control; the form is
    // then left without a document and refuses to save.
    virtual void CargarSolicitud(const QString &nombre);
    // Writes the form into the application file; the file is replaced whole
    // or not at all. Raises Excepcion.
    virtual void GuardarSolicitud();
    virtual void ValidarSolicitud() = 0;
    // Moves the focus off the current field so that its exit check runs;
    // true when the field let the focus go (see MoverFoco).
    virtual bool SalirCampo() = 0;
    virtual void ComprobarObligatorios(const VectorControles &controles);
    virtual void ControlesOrdenados(QWidget *padre, VectorControles &controles);
    virtual void IrAControl(QWidget *control);
    virtual void IrAControlNombre(const QString &nombre);
    virtual void LimpiarDependientes(QWidget *control);
    // True when the form holds nothing the file lacks, or nothing changed
    // since the form last matched its file (its load or its last save).
    // Rewrites "datos" of the open document from the controls and leaves its
    // "hash" empty.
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

    // What ComprobarObligatorios reports, in order: each message with the
    // control the error is bound to.
    struct ErrorCampo {
        QString mensaje;
        QPointer<QWidget> control;
    };
    QList<ErrorCampo> ErroresObligatorios(const VectorControles &controles) const;

    void LeerCampos(const TXMLCamposType &campos);
    void LeerTablas(const TXMLTablasType &tablas);
    void EscribirTablas(const TXMLTablasType &tablas);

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

    // The application the form holds: set by the load, changed by Renombrar.
    const QString &NombreSolicitud() const { return nombreSolicitud_; }
    // The manager renamed the application's file: the open form follows it.
    void Renombrar(const QString &nuevo);

    // The form's submission state: empty, "Presentada" or "PresentadaM". The
    // application form takes it from the file it loads; the submission and
    // the local reference set it, and the save writes it.
    const QString &Estado() const { return estado_; }
    void SetEstado(const QString &estado) { estado_ = estado; }

    // The open document, the hash of its stored file, and its header's code
    // and state (which the submission may set before the form's state).
    const QDomDocument &Documento() const { return documento_; }
    const QString &HashDatos() const { return hashDatos_; }
    QString CodigoMERIX() const;
    QString EstadoCabecera() const;
    // The one way to change the open document from outside: its header takes
    // the code and, when given, the state; a non-empty `hashGuardado` (the
    // stored file's, once the file took the same header) becomes HashDatos.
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
        ~MarcaCarga() { --form_.cargando_; }
        MarcaCarga(const MarcaCarga &) = delete;
        MarcaCarga &operator=(const MarcaCarga &) = delete;

    private:
        TFSolicitud &form_;
    };

    // The open document through its bindings, for the form's own load and
    // save.
    TXMLSolicitudType NodoSolicitud() { return Getsolicitud(documento_); }
    // Makes `documento` the open one and takes its stored hash.
    void AdoptarDocumento(const QDomDocument &documento);

    // The stored data into the controls and back: the base takes every named
    // control (LeerCampos, LeerTablas, EscribirCampos, EscribirTablas); a
    // form bound to an application's data reads and writes that instead.
    virtual void LeerDatos(const TXMLDatosType &datos);
    virtual void EscribirDatos(const TXMLDatosType &datos);

    // Steps shared with the application form's own load and save.
    QString RutaFicheroSolicitud() const;
    // A new in-memory document read from the application file; raises.
    QDomDocument LeerFicheroSolicitud() const;
    // Empties "campos" and "tablas" of the document and writes the controls
    // into them (nothing in view-only mode).
    void VolcarDatos(const TXMLSolicitudType &solicitud);
    // Replaces the application file with the document (hash already set),
    // which then becomes the open one; its hash becomes HashDatos unless it
    // is empty.
    void EscribirFicheroSolicitud(const QDomDocument &documento);
    // Refuses (raises) to save a form whose load failed.
    void ComprobarCargada() const;
    // Notes what the form holds at the end of a load as what closing
    // unchanged must find; a form that goes on loading after the base's load
    // calls it again when it is done.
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
    QString nombreSolicitud_;
    QString estado_;
    QDomDocument documento_;
    QString hashDatos_;
    // The hash of the form's data when it last matched its file: as loaded,
    // or as last saved.
    QString hashReferencia_;
    QPointer<TFErrores> listaErrores_;

    // The hash of the document with "datos" written from the controls; the
    // document keeps them and an empty "hash".
    QString HashFormulario(const TXMLSolicitudType &solicitud);

    // The close keys the window answers itself: those its document window
    // does not already take.
    void ActualizarTeclasCierre();

    QAction *cerrar_ = nullptr;
    int cargando_ = 0;
    bool cargada_ = false;
    bool conectadoArea_ = false;
    bool mostrada_ = false;
};
