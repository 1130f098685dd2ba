#pragma once

#include "inventario/Botones.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The inputs of the application form as data: one record per control in
// form-definition order (InventarioCampos.def), the check-box groups, the
// code groups, the pages, the grids and the declaration boxes that reveal
// pages. The form, the print templates and the export document all read the
// names from here, so a misspelt name fails to compile (Campo::soldni) or
// fails a run-time lookup (campoPorNombre) instead of printing a blank.
//
// Texts are UTF-8 literals; qtexto() turns them into QString.
namespace inventario {

// What the form builds for the input: TPBEditEx, TMemoEx, TComboBoxExt,
// TCheckBoxEx, TStringAlignGrid. Edits, memos and combo boxes are stored as a
// `campo` (a combo box as the index of its item), check boxes as "S" or "N",
// grids as a `tabla`.
enum class TipoControl : std::uint8_t { Edicion, Memo, Combo, Casilla, Rejilla };

// Content holders in tab order; the two sheets belong to the budget page
// `pagina2b`.
enum class Pagina : std::uint8_t {
    pagina1,
    pagina2,
    AdvTabSheet1,
    AdvTabSheet2,
    pagina3,
    pagina4,
    pagina5,
    pagina6,
    pagina6b,
    pagina8,
    pagina7,
};
inline constexpr std::size_t NumPaginas = 11;

// Forced letter case (the values of TTipoCaracter: tcNormal, tcMayusculas,
// tcMinusculas).
enum class Caso : std::uint8_t { Normal, Mayusculas, Minusculas };

// Izquierda is the default; in a grid it means word-wrapped text.
enum class Alineacion : std::uint8_t { Izquierda, Derecha, Centro };

enum class CodPuntos : std::uint8_t {
#define CODPUNTOS(id, componente, imagen) id,
#include "inventario/InventarioCampos.def"
};

enum class Grupo : std::uint8_t {
#define GRUPO(id, ...) id,
#include "inventario/InventarioCampos.def"
};

enum class Campo : std::uint16_t {
#define CAMPO(id, ...) id,
#include "inventario/InventarioCampos.def"
};

inline constexpr std::size_t NumControles = 0
#define CAMPO(id, ...) +1
#include "inventario/InventarioCampos.def"
    ;

inline constexpr std::size_t NumGrupos = 0
#define GRUPO(id, ...) +1
#include "inventario/InventarioCampos.def"
    ;

struct Control {
    Campo id;
    std::string_view nombre;
    TipoControl tipo;
    Pagina pagina;

    std::string_view nombreCampo = {};  // quoted in required-field messages
    std::string_view apartado = {};     // the form definition sets none
    bool obligado = false;
    std::optional<Campo> obligadoSi = {};  // required only while this master is filled or ticked
    int maxLength = 0;                     // 0: unlimited
    // The longest value the program itself puts in: the keyboard (maxLength),
    // the lists the field takes from, the form's computations. 0: maxLength.
    int entrada = 0;
    bool oculto = false;
    bool soloLectura = false;  // disabled at creation
    bool calculado = false;    // tag 10: filled by the form or a chooser; the unlock keeps it read-only
    bool tag25 = false;        // set in the form definition, read by nothing
    std::string_view textoInicial = {};
    Caso caso = Caso::Normal;        // the edit's own letter-case setting
    Caso caracteres = Caso::Normal;  // `Caracteres`
    Alineacion alineacion = Alineacion::Izquierda;
    std::optional<Boton> compoFoco = {};  // button that takes a required-field error (a chooser's)
    int ayuda = 0;                    // help context; 0: none
    std::optional<Grupo> grupo = {};  // check boxes
    bool marcada = false;             // check box ticked at creation
    bool soloLista = false;           // combo box: drop-down list only
    std::span<const std::string_view> elementos = {};  // combo box items
    std::optional<CodPuntos> codPuntos = {};
    int codOrden = 0;
};

struct EspecGrupo {
    Grupo id;
    std::string_view componente;
    std::string_view nombre;  // `Nombre`: quoted in the required-field message
    std::string_view apartado = {};
    bool obligado = false;    // at creation; the form switches some at run time
    std::optional<CodPuntos> codPuntos = {};
    int codOrden = 0;
};

struct EspecCodPuntos {
    CodPuntos id;
    std::string_view componente;
    std::string_view nombre;
    std::string_view imagenPDF;
};

// When a page's tab is shown.
enum class Mostrada : std::uint8_t { Siempre, Nunca, ConDeclaracion };

struct EspecPagina {
    Pagina id;
    std::string_view nombre;
    std::string_view pestana;  // tab caption, blanks kept
    std::string_view contenedor;
    Mostrada mostrada;
    int anchoImagen;  // background picture of the paper sheet, pixels
    int altoImagen;
    // The budget page holds its two sheets in an inner page control.
    std::string_view paginaExterior = {};
    std::string_view pestanaExterior = {};
};

struct Columna {
    std::string_view cabecera;
    int ancho;  // 0 hides the column
    Alineacion alineacion = Alineacion::Izquierda;
    // The row editor's field of the column: what the keyboard types in it,
    // and the longest text the editor writes there (its checks format
    // amounts; a computed or chosen value). An entry of 0 is maxLength.
    int maxLength = 0;
    int entrada = 0;
};

// A grid column summed into a total field.
struct Total {
    int columna;
    Campo campo;
};

struct EspecRejilla {
    Campo rejilla;
    std::span<const Columna> columnas;
    // "ID" in the header cell just past the last column: never drawn, kept
    // with the row in the data file.
    bool cabeceraId = false;
    // The longest identifier written in that cell (0: nothing writes it).
    int entradaOculta = 0;
    bool soloBarraVertical = false;
    std::string_view editor;  // row editor class
    int columnaClave = 0;       // a filled cell in row 1 tells a filled grid (add, edit)
    int columnaClaveAtajo = 0;  // the same for double click and Enter
    std::span<const Total> totales = {};
    // Drawing: header alignment, data font, current-row colour.
    Alineacion alineacionCabecera = Alineacion::Centro;
    std::string_view fuenteDatos = "Arial";
    std::uint32_t colorResaltado = 0;     // Windows colour number (0x00BBGGRR)
    bool resaltadoBlancoBloqueada = false;  // current row drawn white while locked
    // Pixels the right-aligned and centred columns move left while the grid
    // shows its vertical scroll bar.
    int desplazamientoDerechaConBarra = 0;
    int desplazamientoCentroConBarra = 0;
    // The leading columns whose text decides a row's height; 0: all.
    int columnasAltura = 0;
};

// A pair of declaration boxes: ticking the revealing box shows the page and
// sets the flag field to "1"; unticking it, once confirmed, hides the page,
// empties the flag and clears the grid (or unticks the group's boxes).
struct Declaracion {
    std::string_view manejador;
    Campo casillaPareja;
    Campo casillaReveladora;
    Pagina pagina;
    Campo bandera;
    std::optional<Campo> rejilla = {};
    std::optional<Grupo> grupo = {};  // made required while the page is shown
    std::string_view pregunta;
};

// ---- entry lengths -------------------------------------------------------------------

// A value may be this many times longer than the longest the program puts
// in; beyond that a stored file is hostile or damaged, and its value is
// refused before anything shows or lays it out.
inline constexpr int MargenEntrada = 4;
constexpr int Cota(int entrada) { return MargenEntrada * entrada; }

// The longest amount text an exit check makes of `tecleados` typed digits:
// thousands dots and two decimals ("123456" gives "123.456,00").
constexpr int ImporteTecleado(int tecleados) { return tecleados + (tecleados - 1) / 3 + 3; }
// The same for a field whose check also refuses amounts above (maxLength
// - 3) nines and ",99" (13 gives "9.999.999.999,99", 16).
constexpr int ImporteLimitado(int maxLength) { return maxLength + (maxLength - 4) / 3; }
// A sum of amounts: a total of the grids, the budget, the planned cost.
// Importe::Formato writes no more than 43 characters, within its bound.
inline constexpr int EntradaTotal = 22;
// The application's code: a local reference has 15 digits, the agency's
// server gives at most 40 characters.
inline constexpr int EntradaCodigo = 40;
// What the code labels show: "KOLIBRA " and the code.
inline constexpr int EntradaEtiquetaCodigo = 8 + EntradaCodigo;

// A value of the file's header (`cabecera`).
struct ValorCabecera {
    std::string_view nombre;
    int entrada;
    // Written by the program (a save, the code, the lock); the others are
    // written as read.
    bool escritoAlGuardar = false;
};

namespace detalle {

using enum TipoControl;
using enum Pagina;
using enum Caso;
using enum Alineacion;
using enum CodPuntos;
using enum Grupo;
using enum Campo;
using enum Mostrada;

inline constexpr std::string_view ElementosSoltip[] = {"empresa micro", "empresa petita"};
// The five business associations that may handle an application. Their names
// are not part of this program's data: neutral names of our own stand in for
// them, so that the stored index (0 to 4) is shown and written back as read.
inline constexpr std::string_view ElementosEntitatCol[] = {
    "Associació empresarial 1", "Associació empresarial 2", "Associació empresarial 3",
    "Associació empresarial 4", "Associació empresarial 5",
};

inline constexpr std::array<EspecCodPuntos, 4> codPuntos = {{
#define CODPUNTOS(c_, componente_, imagen_) {c_, #componente_, #c_, imagen_},
#include "inventario/InventarioCampos.def"
}};

inline constexpr std::array<EspecGrupo, NumGrupos> grupos = {{
#define GRUPO(g_, n_, ...) {.id = g_, .componente = #g_, .nombre = n_ __VA_OPT__(, ) __VA_ARGS__},
#include "inventario/InventarioCampos.def"
}};

inline constexpr std::array<Control, NumControles> controles = {{
#define CAMPO(c_, t_, p_, ...) {.id = c_, .nombre = #c_, .tipo = t_, .pagina = p_ __VA_OPT__(, ) __VA_ARGS__},
#include "inventario/InventarioCampos.def"
}};

inline constexpr std::array<EspecPagina, NumPaginas> paginas = {{
    {pagina1, "pagina1", " Sol·licitud ", "sc1", Siempre, 802, 2444},
    {pagina2, "pagina2", " Empresa / projecte ", "sc2", Siempre, 802, 1134},
    {AdvTabSheet1, "AdvTabSheet1", "Pressupost/Desglos. personal/col·laboracions ", "ScrollBox1", Siempre,
     802, 1234, "pagina2b", "Pressupost i desglossament "},
    {AdvTabSheet2, "AdvTabSheet2", "Desglos. equipaments/altres ", "ScrollBox2", Siempre, 802, 1134,
     "pagina2b", "Pressupost i desglossament "},
    {pagina3, "pagina3", "Assistents", "sc3", Nunca, 802, 1134},
    {pagina4, "pagina4", "Assistents", "sc4", Nunca, 802, 1134},
    {pagina5, "pagina5", " Decl.altres ajuts ", "sc5", ConDeclaracion, 1134, 802},
    {pagina6, "pagina6", " Ajuts Minimis", "sc6", ConDeclaracion, 1280, 802},
    {pagina6b, "pagina6b", " Ajuts Minimis Pesca ", "sc6b", ConDeclaracion, 1280, 802},
    {pagina8, "pagina8", " Assetjament sexual ", "sc9", ConDeclaracion, 802, 1134},
    {pagina7, "pagina7", "Memòria ", "sc8", Nunca, 802, 300},
}};

// Grid columns. Alignment lists of the cell drawing name some columns a grid
// lacks; those never show and are left out. The hidden columns the budget
// editors write empty keep the entry of what they are named for: an expense
// type's code (the list "tipusdespesa"), a supplier's name as long as the
// expense's description.
inline constexpr int EntradaTipoDespesa = 2;
inline constexpr Columna columnasGridCapital[] = {
    {"Nom de l'accionista", 349, Izquierda, 60},
    {"Plantilla", 100, Derecha, 8, ImporteLimitado(8)},
    {"Facturació (€)", 175, Derecha, 15, ImporteLimitado(15)},
    {"% Participació", 100, Derecha, 6},  // "100,00"
};
inline constexpr Columna columnasDpc[] = {
    {"Nom de la persona", 222, Izquierda, 45},
    {"Càrrec que ocupa a l'empresa", 222, Izquierda, 35},
    {"Tipus", 0, Centro, 0, EntradaTipoDespesa},
    {"Hores dedicades", 70, Derecha, 7, ImporteLimitado(7)},
    {"Cost / hora (€)", 70, Derecha, 6, ImporteLimitado(6)},
    // Hours times the cost of an hour: 9.999,99 x 999,99 is "9.999.890,00".
    {"Import (€)", 117, Derecha, 10, 12},
};
inline constexpr Columna columnasDcd2[] = {
    {"Descripció despesa", 514, Izquierda, 80},
    {"Tipus", 0, Izquierda, 0, EntradaTipoDespesa},
    {"Hores dedicades", 70, Derecha, 7, ImporteLimitado(7)},
    {"Import (€)", 117, Derecha, 13, ImporteLimitado(13)},
};
inline constexpr Columna columnasDmi[] = {
    {"Descripció despesa", 524, Izquierda, 100},
    {"Proveïdor", 0, Izquierda, 0, 100},
    {"Tipus", 0, Derecha, 0, EntradaTipoDespesa},
    {"Quantitat", 60, Derecha, 5, ImporteLimitado(5)},
    {"Import(€)", 117, Derecha, 13, ImporteLimitado(13)},
};
inline constexpr Columna columnasDad[] = {
    {"Descripció despesa", 584, Izquierda, 80},
    {"Tipus", 0, Izquierda, 0, EntradaTipoDespesa},
    {"Import (€)", 117, Derecha, 13, ImporteLimitado(13)},
};
// The days are "S" or "N".
inline constexpr Columna columnasAs2[] = {
    {"Nom", 682, Izquierda, 78},
    {"Càrrec", 0, Izquierda, 78},
    {"Màrqueting", 0, Izquierda, 0, 1},
    {"Vendes", 0, Izquierda, 0, 1},
    {"Operacions", 0, Izquierda, 0, 1},
    {"Organització i control gestió", 0, Izquierda, 0, 1},
    {"Revisió 360", 0, Izquierda, 0, 1},
    {"Presentació resultats", 0, Izquierda, 0, 1},
};
inline constexpr Columna columnasMem2_5[] = {
    {"Organisme atorgant", 76, Izquierda, 40},
    {"Núm Expedient", 95, Izquierda, 30},
    {"Títol projecte", 109, Izquierda, 40},
    {"Data sol·licitud", 82, Centro, 10},
    {"Cost previst", 95, Derecha, 15, ImporteLimitado(15)},
    {"Data concessió", 82, Centro, 10},
    {"Cost subvencionable atorgat", 95, Derecha, 14, ImporteLimitado(14)},
    {"Import subvenció atorgat", 95, Derecha, 13, ImporteLimitado(13)},
    {"Cost crèdit atorgat", 95, Derecha, 14, ImporteLimitado(14)},
    {"Import crèdit atorgat", 95, Derecha, 14, ImporteLimitado(14)},
    {"Observacions", 109, Izquierda, 50},
};
// mem2_6 and mem2_7. The aid type comes from the list "tipuajutminimis".
inline constexpr Columna columnasMinimis[] = {
    {"Núm Expedient", 143, Izquierda, 60},
    {"Títol projecte", 201, Izquierda, 80},
    {"Tipus ajut", 0, Izquierda, 0, 30},
    {"Cost subvencionable sol·licitat/atorgat", 105, Derecha, 14, ImporteLimitado(14)},
    {"Import ajut atorgat", 105, Derecha, 13, ImporteLimitado(13)},
    {"Import crèdit atorgat", 105, Derecha, 14, ImporteLimitado(14)},
    {"Subvenció Bruta Equivalent (SBE)", 105, Derecha, 13, ImporteLimitado(13)},
    {"Data sol·licitud", 80, Centro, 10},
    {"Data concessió", 80, Centro, 10},
    {"Organisme atorgant", 130, Izquierda, 54},
    {"Observacions", 158, Izquierda, 66},
};

inline constexpr Total totalesDpc[] = {{5, Imp2}};
inline constexpr Total totalesDcd2[] = {{3, Imp3}};
inline constexpr Total totalesDmi[] = {{4, Imp6}};
inline constexpr Total totalesDad[] = {{2, Imp4}};
inline constexpr Total totalesMem2_5[] = {
    {4, mem2_5_11_4}, {6, mem2_5_11_6}, {7, mem2_5_11_7}, {8, mem2_5_11_8}, {9, mem2_5_11_9},
};
inline constexpr Total totalesMem2_6[] = {
    {3, mem2_6_11_2}, {4, mem2_6_11_3}, {5, mem2_6_11_4}, {6, mem2_6_11_5},
};
inline constexpr Total totalesMem2_7[] = {
    {3, mem2_7_11_2}, {4, mem2_7_11_3}, {5, mem2_7_11_4}, {6, mem2_7_11_5},
};

inline constexpr std::uint32_t ResaltadoPresupuesto = 0xFBE3E6;
inline constexpr std::uint32_t ResaltadoDeclaracion = 0xF9D5D8;

// In form-definition order of the grids.
inline constexpr std::array<EspecRejilla, 9> rejillas = {{
    {.rejilla = GridCapital, .columnas = columnasGridCapital, .soloBarraVertical = true,
     .editor = "TFCapital", .columnaClave = 1, .columnaClaveAtajo = 1,
     .alineacionCabecera = Izquierda, .fuenteDatos = "Courier New",
     .colorResaltado = ResaltadoDeclaracion, .desplazamientoDerechaConBarra = 20},
    {.rejilla = dpc, .columnas = columnasDpc, .cabeceraId = true, .editor = "TFGridPersonalPropi",
     .totales = totalesDpc, .colorResaltado = ResaltadoPresupuesto, .resaltadoBlancoBloqueada = true},
    {.rejilla = dcd2, .columnas = columnasDcd2, .cabeceraId = true, .entradaOculta = 10, .editor = "TFGridColaboracion",
     .columnaClave = 3, .columnaClaveAtajo = 0, .totales = totalesDcd2,
     .colorResaltado = ResaltadoPresupuesto},
    {.rejilla = dmi, .columnas = columnasDmi, .cabeceraId = true, .editor = "TFGridmaterial",
     .totales = totalesDmi, .colorResaltado = ResaltadoPresupuesto},
    {.rejilla = dad, .columnas = columnasDad, .cabeceraId = true, .editor = "TFGridAltres",
     .totales = totalesDad, .colorResaltado = ResaltadoPresupuesto},
    {.rejilla = as2, .columnas = columnasAs2, .editor = "TFGridAssistent",
     .colorResaltado = ResaltadoPresupuesto, .columnasAltura = 2},
    {.rejilla = mem2_5, .columnas = columnasMem2_5, .soloBarraVertical = true, .editor = "TFmem2_5",
     .columnaClave = 2, .columnaClaveAtajo = 2, .totales = totalesMem2_5,
     .colorResaltado = ResaltadoDeclaracion},
    {.rejilla = mem2_6, .columnas = columnasMinimis, .soloBarraVertical = true, .editor = "TFmem2_6",
     .columnaClave = 1, .columnaClaveAtajo = 1, .totales = totalesMem2_6,
     .alineacionCabecera = Izquierda, .fuenteDatos = "Courier New",
     .colorResaltado = ResaltadoDeclaracion, .desplazamientoDerechaConBarra = 20,
     .desplazamientoCentroConBarra = 5},
    {.rejilla = mem2_7, .columnas = columnasMinimis, .soloBarraVertical = true, .editor = "TFmem2_6",
     .columnaClave = 1, .columnaClaveAtajo = 1, .totales = totalesMem2_7,
     .alineacionCabecera = Izquierda, .fuenteDatos = "Courier New",
     .colorResaltado = ResaltadoDeclaracion, .desplazamientoDerechaConBarra = 20,
     .desplazamientoCentroConBarra = 5},
}};

inline constexpr std::array<Declaracion, 4> declaraciones = {{
    {"sol1Click", sol1, sol2, pagina5, C_152, mem2_5, {},
     "Ha modificat la declaració de les ajudes rebudes/sol·licitades per a les mateixes despeses, "
     "això pot afectar a les dades descrites al full adjunt, desitja continuar?"},
    {"sol3Click", sol3, sol4, pagina6, C_153, mem2_6, {},
     "Ha modificat la declaració de les ajudes rebudes/sol·licitades en concepte de minimis, això pot "
     "afectar a les dades descrites al full adjunt, desitja continuar?"},
    {"sol3_1Click", sol3_1, sol4_1, pagina6b, C_153, mem2_7, {},
     "Ha modificat la declaració de les ajudes rebudes/sol·licitades en concepte de minimis en el "
     "sector pesquer, això pot afectar a les dades descrites al full adjunt, desitja continuar?"},
    {"sol3_2Click", sol3_2, sol4_2, pagina8, C_153, {}, mesures,
     "Ha modificat la declaració dels mitjans adoptats per prevenir i detectar casos d'assetjament "
     "sexual i d'assetjament per raó de sexe, això pot afectar a les dades descrites al full adjunt, "
     "desitja continuar?"},
}};

// In the order the new file writes them; the last four are declared by the
// binding and written by no operation: a document reference, a date, a
// destination's name and a code.
inline constexpr std::array<ValorCabecera, 10> cabecera = {{
    {"versionform", 5},   // "KLB19"
    {"versionproy", 10},  // "09/07/2019"
    {"version", 3},       // "1.0"
    {"hash", 64, true},
    {"estado", 11, true},  // "PresentadaM"
    {"codigoMERIX", EntradaCodigo, true},
    {"cdnumrefdocum", EntradaCodigo},
    {"fcregistro", 10},
    {"dsdestino", 80},
    {"codigoSeguro", EntradaCodigo},
}};

} // namespace detalle

// Every input, in form-definition order: Controles[i].id == Campo(i).
inline constexpr const auto &Controles = detalle::controles;
inline constexpr const auto &Grupos = detalle::grupos;
inline constexpr const auto &GruposCodigo = detalle::codPuntos;
inline constexpr const auto &Paginas = detalle::paginas;
inline constexpr const auto &Rejillas = detalle::rejillas;
inline constexpr const auto &Declaraciones = detalle::declaraciones;
inline constexpr const auto &Cabecera = detalle::cabecera;

constexpr const Control &control(Campo c) { return Controles[static_cast<std::size_t>(c)]; }
constexpr std::string_view nombre(Campo c) { return control(c).nombre; }
constexpr const EspecGrupo &grupo(Grupo g) { return Grupos[static_cast<std::size_t>(g)]; }
constexpr const EspecCodPuntos &grupoCodigo(CodPuntos c) { return GruposCodigo[static_cast<std::size_t>(c)]; }
constexpr const EspecPagina &pagina(Pagina p) { return Paginas[static_cast<std::size_t>(p)]; }

// The controls of one page, in form-definition order (each page's controls
// are contiguous in the inventory).
constexpr std::span<const Control> controlesDe(Pagina p)
{
    std::size_t inicio = 0;
    while (inicio < Controles.size() && Controles[inicio].pagina != p)
        ++inicio;
    std::size_t fin = inicio;
    while (fin < Controles.size() && Controles[fin].pagina == p)
        ++fin;
    return std::span<const Control>(Controles).subspan(inicio, fin - inicio);
}

// The grid's columns and drawing, or none for a control that is not a grid.
constexpr const EspecRejilla *especRejilla(Campo c)
{
    for (const EspecRejilla &r : Rejillas)
        if (r.rejilla == c)
            return &r;
    return nullptr;
}

// The longest value the program puts in an input: a box's "S", a combo
// box's index ("-1"), an edit's or memo's entry. None for a grid.
constexpr int entrada(const Control &c)
{
    switch (c.tipo) {
    case TipoControl::Casilla: return 1;
    case TipoControl::Combo: return 2;
    case TipoControl::Rejilla: return 0;
    case TipoControl::Edicion:
    case TipoControl::Memo: break;
    }
    return c.entrada > 0 ? c.entrada : c.maxLength;
}
constexpr int entrada(Campo c) { return entrada(control(c)); }

// The same for a grid's cell; the column just past the last is the row's
// hidden identifier.
constexpr int entrada(const EspecRejilla &r, std::size_t columna)
{
    if (columna >= r.columnas.size())
        return r.entradaOculta;
    const Columna &c = r.columnas[columna];
    return c.entrada > 0 ? c.entrada : c.maxLength;
}

// The keyboard's length of the row editor's field of a column (of the
// hidden identifier, past the last column: its entry).
constexpr int maxLength(Campo rejilla, std::size_t columna)
{
    const EspecRejilla &r = *especRejilla(rejilla);
    return columna < r.columnas.size() ? r.columnas[columna].maxLength : r.entradaOculta;
}

constexpr const Declaracion *declaracionDe(Pagina p)
{
    for (const Declaracion &d : Declaraciones)
        if (d.pagina == p)
            return &d;
    return nullptr;
}

// The declaration a box belongs to (either box of the pair).
constexpr const Declaracion *declaracionDeCasilla(Campo c)
{
    for (const Declaracion &d : Declaraciones)
        if (d.casillaPareja == c || d.casillaReveladora == c)
            return &d;
    return nullptr;
}

// Boxes of a group in form-definition order; the first carries the group's
// required-field error.
std::vector<Campo> miembros(Grupo g);

// Run-time lookup of a stored or template name; exact, case-sensitive.
std::optional<Campo> campoPorNombre(QStringView nombre);
const Control *controlPorNombre(QStringView nombre);
std::optional<Grupo> grupoPorNombre(QStringView nombre);

QString qtexto(std::string_view utf8);
inline QString qnombre(Campo c) { return qtexto(nombre(c)); }

namespace detalle {
constexpr bool ordenCoherente()
{
    for (std::size_t i = 0; i < Controles.size(); ++i)
        if (static_cast<std::size_t>(Controles[i].id) != i)
            return false;
    for (std::size_t i = 0; i < Grupos.size(); ++i)
        if (static_cast<std::size_t>(Grupos[i].id) != i)
            return false;
    for (std::size_t i = 0; i < Paginas.size(); ++i)
        if (static_cast<std::size_t>(Paginas[i].id) != i)
            return false;
    for (std::size_t i = 0; i < GruposCodigo.size(); ++i)
        if (static_cast<std::size_t>(GruposCodigo[i].id) != i)
            return false;
    return true;
}
static_assert(ordenCoherente(), "every table is indexed by its enumeration");

// Every edit and memo has an entry length, and none is shorter than what its
// keyboard types; nor is a grid column's.
constexpr bool entradasCompletas()
{
    for (const Control &c : Controles)
        if ((c.tipo == TipoControl::Edicion || c.tipo == TipoControl::Memo)
            && (entrada(c) <= 0 || entrada(c) < c.maxLength))
            return false;
    for (const EspecRejilla &r : Rejillas)
        for (std::size_t i = 0; i < r.columnas.size(); ++i)
            if (entrada(r, i) < r.columnas[i].maxLength)
                return false;
    return true;
}
static_assert(entradasCompletas(), "every input has an entry length");
} // namespace detalle

} // namespace inventario
