#pragma once

#include "data/XmlPlano.h"
#include "inventario/InventarioCampos.h"
#include "solicitud/FormaMemo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <bitset>
#include <optional>

class TXMLCamposType;
class TXMLDatosType;
class TXMLTablasType;

// One application as data, without widgets: the value of every input of the
// form keyed by its inventory entry, the rows of its grids, and what the
// file's header and the store say of it. The application form binds its
// controls to one (an edit of a control updates it, a load fills the controls
// from it); saving, validation, the printable form, the export document and
// the package read it.
//
// A new one holds every input as the form creates it: an edit's initial
// text, a box's initial tick, no item chosen, and a grid with one empty row.
class Solicitud {
public:
    Solicitud();

    // The value as the file stores it: an edit's text, a memo's text with its
    // lines separated by CR LF, a combo box's item index ("-1": none), a box's
    // "S" or "N". Empty for a grid.
    QString Valor(inventario::Campo campo) const;
    // Takes a stored value as the control would show it: a memo's line
    // breaks become CR LF, a box is ticked by "S" alone, a combo box's index
    // out of its items chooses none. Raises Excepcion for a combo box's value
    // that is not an integer.
    void PonerValor(inventario::Campo campo, const QString &valor);

    // The text a control shows: an edit's text, a memo's whole text (lines
    // separated by "\n"), a combo box's chosen item. Empty for a box or a grid.
    QString Texto(inventario::Campo campo) const;
    // An edit's or memo's text, or the item of a combo box (none when it is
    // not one of its items); a box or grid takes nothing.
    void PonerTexto(inventario::Campo campo, const QString &texto);
    // Whether a box is ticked.
    bool Marcada(inventario::Campo campo) const;
    void PonerMarcada(inventario::Campo campo, bool marcada);

    // The rows of a grid after its heading row, in order, each with one text
    // per column of the grid. A grid with no data shows one empty row.
    QList<QStringList> Filas(inventario::Campo rejilla) const;
    // Rows may carry one more text, past the last column: some grids keep a
    // row's identifier there, which the file stores and nothing shows.
    void PonerFilas(inventario::Campo rejilla, QList<QStringList> filas);
    // The rows as the file keeps them: each with its columns and the cell
    // past the last.
    QList<QStringList> FilasCompletas(inventario::Campo rejilla) const;

    // Whether the control can be changed (switched off by the form or the
    // lock); at first, unless the form creates it read-only.
    bool Habilitada(inventario::Campo campo) const;
    void PonerHabilitada(inventario::Campo campo, bool habilitada);
    // Whether an input, or a group of boxes, must be filled: at first as the
    // inventory says; the form's rules change some.
    bool Obligado(inventario::Campo campo) const;
    void PonerObligado(inventario::Campo campo, bool obligado);
    bool Obligado(inventario::Grupo grupo) const;
    void PonerObligado(inventario::Grupo grupo, bool obligado);
    // How a memo lays out its text; none given: no breaking.
    FormaMemo Forma(inventario::Campo memo) const;
    void PonerForma(inventario::Campo memo, const FormaMemo &forma);

    // How many times an input's value or a grid's rows were written, one
    // for each PonerValor, PonerTexto, PonerMarcada or PonerFilas: a binding
    // that writes one edit more than once, or writes back what it showed,
    // shows in it.
    quint64 Escrituras() const { return escrituras_; }

    // The application's name (its file's base name) and its companion
    // folder, which holds the attached report.
    const QString &Nombre() const { return nombre_; }
    void PonerNombre(const QString &nombre) { nombre_ = nombre; }
    const QString &Carpeta() const { return carpeta_; }
    void PonerCarpeta(const QString &carpeta) { carpeta_ = carpeta; }
    // The file header's code (`codigoMERIX`), state and hash.
    const QString &Codigo() const { return codigo_; }
    void PonerCodigo(const QString &codigo) { codigo_ = codigo; }
    const QString &Estado() const { return estado_; }
    void PonerEstado(const QString &estado) { estado_ = estado; }
    // The state the file's header holds: the submission records one there
    // before the application takes it as its own (Estado); a load or a save
    // makes the two agree.
    const QString &EstadoGuardado() const { return estadoGuardado_; }
    void PonerEstadoGuardado(const QString &estado) { estadoGuardado_ = estado; }
    const QString &Hash() const { return hash_; }
    void PonerHash(const QString &hash) { hash_ = hash; }
    // What the header takes once the file took it: the code, the state the
    // file holds when given, and the file's new hash unless it is empty (it
    // could not be computed).
    void RegistrarCodigo(const QString &codigo, const std::optional<QString> &estadoGuardado = std::nullopt,
                         const QString &hashGuardado = {});

    // What its file keeps besides the inputs, as a save writes it (the
    // header, attachments, ...: limites::MedidaResto); a new application's
    // until a load measures its file's.
    const XmlPlano::Medida &Resto() const { return resto_; }
    void PonerResto(const XmlPlano::Medida &resto) { resto_ = resto; }

    // Reads the stored "campos" and "tablas": a name matches its input in
    // any letter case, and one the form lacks is skipped. Answers the inputs
    // read, in the document's order. Raises Excepcion as PonerValor, having
    // changed nothing.
    QList<inventario::Campo> LeerDatos(const TXMLDatosType &datos);
    // Writes every input but the grids into `campos`, in the inventory's
    // order, after emptying it.
    void EscribirCampos(const TXMLCamposType &campos) const;
    // Writes every grid into `tablas` as one "tabla" per grid, in the
    // inventory's order: every data row and a trailing empty one, each with
    // its columns and the cell past the last (empty when the row has none).
    // A "tabla" of the grid's name already there is rewritten in place.
    void EscribirTablas(const TXMLTablasType &tablas) const;

private:
    static constexpr std::size_t indice(inventario::Campo c) { return static_cast<std::size_t>(c); }

    std::array<QString, inventario::NumControles> valores_;
    QHash<inventario::Campo, QList<QStringList>> filas_;
    std::bitset<inventario::NumControles> deshabilitadas_;
    std::bitset<inventario::NumControles> obligados_;
    std::bitset<inventario::NumGrupos> gruposObligados_;
    QHash<inventario::Campo, FormaMemo> formas_;
    QString nombre_;
    QString carpeta_;
    QString codigo_;
    QString estado_;
    QString estadoGuardado_;
    QString hash_;
    XmlPlano::Medida resto_;
    quint64 escrituras_ = 0;
};
