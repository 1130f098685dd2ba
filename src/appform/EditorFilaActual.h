#pragma once

#include "appform/EditorFila.h"

#include <QList>
#include <QString>

#include <optional>

class TFVELDCoop;
class TStringAlignGrid;

// A row editor that writes the grid's current row itself, as the
// declaration sheets' editors and the shareholder editor do. In add mode the
// window stays open and each accept fills the current row and moves on to a
// new empty last row; in modify mode one accept rewrites the row and closes.
class EditorFilaActual : public EditorFila {
    Q_OBJECT

public:
    // Add mode: answers Aceptado, which stays false (the rows are written
    // while the window is open).
    bool Anadir();
    // Modify mode on the grid's current row: answers whether it was
    // accepted.
    bool Modificar();
    bool ModoModificar() const { return modificar_; }

    void AceptarExecute() override;
    void CancelarExecute() override;

protected:
    // A required field (a row of the editor's table) with its message;
    // `siLleno` is the field that makes it required only while it holds a
    // text.
    struct Obligatorio {
        std::size_t campo;
        QString mensaje;
        std::optional<std::size_t> siLleno = {};
    };

    EditorFilaActual(TFVELDCoop *form, inventario::Campo rejilla, std::span<const editores::EspecCampo> campos,
                     const editores::Opciones &opciones, const QString &textoAnadir);

    // The required fields in the order they are checked.
    virtual QList<Obligatorio> Obligatorios() const = 0;
    // Writes the form's total fields of the grid.
    virtual void EscribirTotales() {}
    // Row heights after the grid changed.
    virtual void AjustarFilas() = 0;
    // Captions that depend on the grid, set as the window opens.
    virtual void PrepararVentana() {}
    // The row modify mode works on.
    int FilaModificada() const { return fila_; }

    TStringAlignGrid *grid_;

private:
    // The row an accept writes: in add mode an empty row (the current one,
    // or a new last row when the current one holds anything). Prevista
    // answers it before it is made (0: a new row).
    int FilaPrevista() const;
    int FilaDestino();
    void Mostrar(bool modificar);

    int columnaClave_;
    QString textoAnadir_;
    bool modificar_ = false;
    bool aceptado_ = false;
    int fila_ = 0;
};

// Whether every cell of a grid row is empty, the one past the last column
// included.
bool FilaVacia(const TStringAlignGrid *grid, int fila);
