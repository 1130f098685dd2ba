#pragma once

#include "appform/EditorFila.h"

#include <QStringList>

class TStringAlignGrid;

// The budget and attendee row editors: each is given its grid and a mode
// (0 add, 1 modify the grid's current row), checks its required fields in
// creation order and writes whole rows through the shared grid operations.
// In add mode the window stays open for the next row.
class TFGridEditor : public EditorFila {
    Q_OBJECT

public:
    void AsignarGrid(TStringAlignGrid *grid) { grid_ = grid; }
    // Add rows, or modify the grid's current row, loaded into the fields.
    enum class Modo { Afegir, Modificar };
    void AsignarModo(Modo modo);
    // The fields from the remembered row.
    void CargarFila();
    // The row as the fields make it, column by column; the fields are
    // emptied.
    QStringList LeerFila();
    // The first required field left empty (or box group with no box
    // ticked) is reported and takes the focus; true when there is none.
    bool ValidarObligados();

    void AceptarExecute() override;

    // The hidden expense-type button of the budget editors.
    void BitBtntipusClick();

protected:
    // `columnas`: how many texts a row has; `tipoDespesa`: the window holds
    // the hidden expense-type field and its button.
    TFGridEditor(TFVELDCoop *form, inventario::Campo rejilla, std::span<const editores::EspecCampo> campos,
                 const editores::Opciones &opciones, int columnas, bool tipoDespesa);

    // Writes the row into the grid: modified in place or added.
    virtual bool EscribirFila(const QStringList &valores);

    TStringAlignGrid *grid_ = nullptr;
    Modo modo_ = Modo::Afegir;
    int fila_ = 0;

private:
    QStringList ValoresFila() const;
    void PonerValores(const QStringList &valores);

    int columnas_;
};

// Staff costs (dpc): the amount is hours times the cost of an hour.
class TFGridPersonalPropi : public TFGridEditor {
    Q_OBJECT
public:
    explicit TFGridPersonalPropi(TFVELDCoop *form);

protected:
    void DespuesDeSalir(TPBEditEx *campo, bool aceptado) override;
};

// Equipment and investment costs (dmi).
class TFGridmaterial : public TFGridEditor {
    Q_OBJECT
public:
    explicit TFGridmaterial(TFVELDCoop *form);
};

// External collaborations (dcd2).
class TFGridColaboracion : public TFGridEditor {
    Q_OBJECT
public:
    explicit TFGridColaboracion(TFVELDCoop *form);
};

// Other costs (dad).
class TFGridAltres : public TFGridEditor {
    Q_OBJECT
public:
    explicit TFGridAltres(TFVELDCoop *form);
};

// Further attendees (as2): name, post and the collective days ticked.
class TFGridAssistent : public TFGridEditor {
    Q_OBJECT
public:
    explicit TFGridAssistent(TFVELDCoop *form);

    // "AJUDA": the attendees' help, when the help folder holds it.
    void AyudaClick();

protected:
    // The post column is widened while the row is written, so that the
    // row's height follows its text, and hidden again afterwards.
    bool EscribirFila(const QStringList &valores) override;
};

// The attendees' grid (as2) keeps its post column (1) hidden. Runs
// `cambio` with that column shown 682 pixels wide, so that the row heights
// a change of the grid sets follow the post as well, and hides it again
// afterwards.
void ConCarrecAs2Visible(TStringAlignGrid *grid, const std::function<void()> &cambio);
