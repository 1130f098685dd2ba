#pragma once

#include "inventario/InventarioCampos.h"

#include <QDialog>
#include <QList>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

class QAction;
class QGroupBox;
class QToolButton;
class TCheckBoxEx;
class TGrupoEx;
class TFVELDCoop;
class TPBEditEx;

namespace editores {

// What a field takes and how it is checked when the user leaves it.
enum class Clase : std::uint8_t {
    Texto,
    Importe,     // digits and one comma; a positive amount no larger than its length allows
    Fecha1900,   // a date from 1900, rewritten dd/mm/yyyy
    Fecha2000,   // a date from 01/01/2000, with its own message
    Porcentaje,  // 0 to 100, rewritten with two decimals
    Casilla,     // a check box of the editor's one box group
};

// The order in which a refused value is undone.
enum class Deshacer : std::uint8_t { MensajeVaciarVolver, VolverMensajeVaciar, VaciarVolverMensaje };

// One field of a row editor, in the window's creation order (the order of
// the required-field check).
struct EspecCampo {
    std::string_view nombre;  // component name
    std::string_view rotulo;  // caption beside it
    // Maximum length; 0 unlimited. A field of a grid column takes its
    // column's from the field inventory instead.
    int longitud = 0;
    Clase clase = Clase::Texto;
    int columna = -1;                   // the grid column it stands for; -1 none
    std::string_view nombreCampo = {};  // quoted in the required-field message
    bool obligado = false;
    bool oculto = false;
    bool soloLectura = false;  // computed
    bool aceptaConIntro = false;  // Enter accepts in this field and moves on in the others
};

// What distinguishes one editor window from another besides its fields.
struct Opciones {
    QString titulo;       // window caption
    QString tituloGrupo;  // caption of the group box around the fields
    // How an amount above the largest value of its length is undone.
    Deshacer limite = Deshacer::VaciarVolverMensaje;
    // Caption of the box group of the check boxes.
    QString grupoCasillas = {};
};

} // namespace editores

// A modal window that edits one grid row in fields: their entry, key and
// exit rules, Enter to move on (or to accept in one field), Esc and the
// window's border to cancel, and the accept and cancel tool buttons. What
// accepting writes is the subclass's.
class EditorFila : public QDialog {
    Q_OBJECT

public:
    ~EditorFila() override;

    // The field of a row of the editor's table (editors name their rows);
    // raises for a row the table does not have.
    QWidget *Campo(std::size_t fila) const;
    TPBEditEx *Edicion(std::size_t fila) const;
    TCheckBoxEx *Casilla(std::size_t fila) const;
    // Every field in creation order.
    const QList<QWidget *> &Campos() const { return campos_; }
    QGroupBox *GroupBox1() const { return grupo_; }
    QAction *AccionAceptar() const { return aceptar_; }
    QAction *AccionCancelar() const { return cancelar_; }
    QToolButton *BotonAceptar() const { return botonAceptar_; }

    // What accepting and cancelling do (also Enter in the accepting field,
    // Esc in any field, closing the window).
    virtual void AceptarExecute() = 0;
    virtual void CancelarExecute();

protected:
    // An editor of the form's grid `rejilla`.
    EditorFila(TFVELDCoop *form, inventario::Campo rejilla, std::span<const editores::EspecCampo> campos,
               const editores::Opciones &opciones);

    // Whether `valores` can go into row `destino` of the grid (from 1; 0 or
    // past its rows: a new row) so that the application still opens once
    // saved (limites::FilaNoCabe); when not, says why and answers false, and
    // the fields keep what was typed.
    bool FilaCabe(const QStringList &valores, int destino);

    // After the exit check of a field: `aceptado` is false when it refused
    // the value (the field is then empty and has the focus back).
    virtual void DespuesDeSalir(TPBEditEx *campo, bool aceptado);
    // After a field's own enter rule.
    virtual void AlEntrar(TPBEditEx *campo);

    void reject() override;
    bool eventFilter(QObject *objeto, QEvent *event) override;

    const editores::EspecCampo *Espec(const QWidget *campo) const;
    TGrupoEx *GrupoCasillas() const { return grupoCasillas_; }

    TFVELDCoop *form_;
    const inventario::Campo rejilla_;

    // Undoes a refused value: the box, the empty field, the focus back, in
    // the given order.
    void Rechazar(TPBEditEx *campo, const QString &mensaje, editores::Deshacer orden);
    // An information box with OK.
    void Informar(const QString &texto);
    // Empties every field and unticks every box.
    void VaciarCampos();
    // Moves the focus within the window; the field left runs its exit check
    // first. True when `destino` holds the focus afterwards.
    bool MoverFoco(QWidget *destino);
    // Runs a handler so that nothing it raises leaves it: a failure while a
    // field is checked refuses that field with the failure's text (a message
    // code becomes its sentence); any other is shown in an information box.
    void Protegido(TPBEditEx *campo, const std::function<void()> &f);
    // A help document of the help folder in a modal window over this one,
    // when the document exists.
    void MostrarAyuda(const QString &fichero, int alto, int ancho);
    // The button beside a field that offers the field's list, kept hidden
    // as the window has it; a click runs `alPulsar` protected.
    void CrearBotonLista(const QString &nombre, const std::function<void()> &alPulsar);

private:
    void CrearVentana(std::span<const editores::EspecCampo> campos);
    QWidget *CrearCampo(const editores::EspecCampo &e, QWidget *padre);
    void Entrar(TPBEditEx *campo);
    void Salir(TPBEditEx *campo);
    // The field's own check; false when it refused the value.
    bool ComprobarCampo(TPBEditEx *campo, const editores::EspecCampo &e);

    std::vector<editores::EspecCampo> especs_;
    editores::Opciones opciones_;
    QList<QWidget *> campos_;
    QGroupBox *grupo_ = nullptr;
    TGrupoEx *grupoCasillas_ = nullptr;
    QAction *aceptar_ = nullptr;
    QAction *cancelar_ = nullptr;
    QToolButton *botonAceptar_ = nullptr;
    bool enSalida_ = false;
};
