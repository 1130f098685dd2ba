#pragma once

#include "data/XmlPlano.h"
#include "inventario/InventarioCampos.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class Solicitud;

// What an application may hold so that the form shows it at once and the
// save writes what the reader takes back: each value within its bound
// (inventario::Cota of its entry length, and no run of more than
// kMaxMarcasSeguidas combining characters), and the document, as the save
// writes it, within the bounds of the application format. Every input that
// is not a grid counts at its bound, so that typing never takes an admitted
// application past them; the grids' rows count as they are written, and a
// grid grows only through its row editor, which asks here first.
namespace limites {

using Medida = XmlPlano::Medida;

// Why a value cannot be kept, as the end of a sentence about it ("té 321
// caràcters, i n'admet com a màxim 320"): past its bound, a run of marks too
// long, a character no XML file carries; none when it can be.
std::optional<QString> MotivoValor(QStringView valor, int entrada);

// The first value past its bound, named with the reason ("el camp ...
// té ..."); none when every value is within. The inputs and every cell of
// the grids; the header's values, read from its element as stored.
std::optional<QString> ValorFueraDeCota(const Solicitud &solicitud);
std::optional<QString> CabeceraFueraDeCota(const QDomElement &cabecera);
// A row of a grid as its editor would write it (`numero` counts from 1).
std::optional<QString> FilaFueraDeCota(inventario::Campo rejilla, const QStringList &fila, int numero);

// A grid row as the save writes it: its columns and the cell past the last.
Medida MedidaFila(inventario::Campo rejilla, const QStringList &fila);
// The whole document as the save would write it now, each input that is not
// a grid at its bound.
Medida MedidaAlGuardar(const Solicitud &solicitud);
// What a save keeps of the stored document `raiz` once its inputs are
// taken out (as ServicioSolicitud::Cargar keeps it): the declaration, the
// header, attachments and whatever else it holds, with the header's values
// that the program writes at their bound and the inputs' containers as the
// save fills them.
Medida MedidaResto(const QDomElement &raiz);
// The same for an application no file holds yet.
const Medida &MedidaRestoNueva();

// Why a document of that measure would not open again once saved; none
// when it would.
std::optional<QString> Exceso(const Medida &medida);

// Why row `destino` of a grid (from 1; past the grid's rows: a new row)
// cannot take `valores` (from column 0 on; the cells after them keep what
// they hold) as a row editor writes them: a value past its bound, or an
// application that would no longer open once saved. None when it can. With
// no values: whether the grid can take another row at all.
std::optional<QString> FilaNoCabe(const Solicitud &solicitud, inventario::Campo rejilla, const QStringList &valores,
                                  int destino);

} // namespace limites
