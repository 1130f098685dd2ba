// The form's pages: every input of the field inventory, created in the
// inventory's order (the order the file stores them in) and laid out on
// sheets that read like the paper form.

#include "appform/TFVELDCoop.h"

#include "codbarras/UCodbarras.h"
#include "form/ColoresCampo.h"
#include "form/PaginasFormulario.h"
#include "form/TCheckBoxEx.h"
#include "form/TCodPuntos.h"
#include "form/TComboBoxExt.h"
#include "form/TGrupoEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/TStringAlignGrid.h"
#include "ui/Iconos.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <span>

using namespace inventario;

namespace {

// ---- the layout as data ------------------------------------------------------

enum class Tipo : std::uint8_t {
    Seccion,   // a band with the section's title (and a help button)
    Fila,      // a caption and up to four inputs
    Casillas,  // a question and its boxes
    Casilla,   // one box with its text across the sheet
    Rejilla,   // a grid with its commands
    Totales,   // the grid's total fields under their columns
    Nota,      // a paragraph of explanation
    Botones,   // the page's own command buttons
};

// One input slot of a row. A default-constructed Pieza has usada false, so the unfilled slots of
// an Elemento's four-slot array are skipped when the row is built.
struct Pieza {
    Campo campo{};
    bool usada = false;
    // Caption before the input (not for the first of a row) or a check box's
    // text.
    std::string_view rotulo = {};
    // Shown in an empty edit.
    std::string_view indicacion = {};
    int ancho = 0;  // 0: from the maximum length
};

// P fills the caption (or a check box's text) and an optional fixed width. PI fills only the
// placeholder text, so a PI input gets no caption of its own before it.
constexpr Pieza P(Campo c, std::string_view rotulo = {}, int ancho = 0) { return {c, true, rotulo, {}, ancho}; }
constexpr Pieza PI(Campo c, std::string_view indicacion) { return {c, true, {}, indicacion, 0}; }

// One layout entry. Which members matter depends on tipo: Seccion, Fila, Casillas, Totales and
// Nota use texto; rows use piezas. Rejilla, Casilla and Totales carry their field in piezas[0].
struct Elemento {
    Tipo tipo;
    std::string_view texto = {};
    std::array<Pieza, 4> piezas = {};
    // Seccion: help button.
    std::optional<Boton> boton = {};
    // Seccion: its title is the caption of the `dad` row editor.
    bool tituloDad = false;
};

// The optional help button is registered under the given Boton id when the band is built. For
// example, BitBtn7 on page 2 is later hidden by CrearBotonesAyuda.
constexpr Elemento Seccion(std::string_view titulo, std::optional<Boton> ayuda = {}, bool tituloDad = false)
{
    return {Tipo::Seccion, titulo, {}, ayuda, tituloDad};
}
// Trailing pieces left at their default are unused and produce nothing.
constexpr Elemento Fila(std::string_view rotulo, Pieza a, Pieza b = {}, Pieza c = {}, Pieza d = {})
{
    return {Tipo::Fila, rotulo, {a, b, c, d}};
}
constexpr Elemento Casillas(std::string_view pregunta, Pieza a, Pieza b = {}, Pieza c = {}, Pieza d = {})
{
    return {Tipo::Casillas, pregunta, {a, b, c, d}};
}
// The text travels as the piece's rotulo, which anadirPieza turns into the check box's own text
// instead of a separate caption.
constexpr Elemento Casilla(Campo c, std::string_view texto) { return {Tipo::Casilla, {}, {P(c, texto)}}; }
// The piece only carries the grid's field. The width, height and command bar come from
// especRejilla and kComandos.
constexpr Elemento Rejilla(Campo c) { return {Tipo::Rejilla, {}, {P(c)}}; }
// The piece holds the grid, not a total field. The total inputs and their columns are read from
// the grid's EspecRejilla totals.
constexpr Elemento Totales(Campo rejilla, std::string_view rotulo) { return {Tipo::Totales, rotulo, {P(rejilla)}}; }
constexpr Elemento Nota(std::string_view texto) { return {Tipo::Nota, texto}; }
constexpr Elemento Botones() { return {Tipo::Botones}; }

using enum Campo;

// Each array lists a sheet from top to bottom. MaquetarPagina walks it in this order, so the order
// here is both the visual order and the order Tab follows. A Casillas entry puts its boxes side by
// side after the question, and a Casilla puts one box across the sheet.
constexpr Elemento kPagina1[] = {
    Seccion("Dades del sol·licitant", Boton::bt_1_sol),
    Fila("Nom del sol·licitant", P(solnombre)),
    Fila("DNI del sol·licitant", P(soldni)),
    Seccion("Dades de l'empresa"),
    Fila("Nom de l'empresa", P(solemp)),
    Fila("NIF de l'empresa", P(solnif)),
    Fila("Tipus d'empresa", P(soltip, {}, 220)),
    Seccion("Projecte"),
    Fila("Títol del projecte", P(solproject)),
    Fila("Cost previst (€)", P(solinvpre)),
    Seccion("Declaracions responsables"),
    Nota("Per a cada declaració marqueu la casella que correspongui. Les declaracions afirmatives obren una "
         "pestanya nova que també cal omplir."),
    Casillas("Ha rebut o sol·licitat altres ajuts públics per a les mateixes despeses d'aquest projecte?",
             P(sol2, "Sí"), P(sol1, "No")),
    Casillas("Ha rebut o sol·licitat ajuts en concepte de minimis durant l'exercici fiscal en curs i els dos "
             "anteriors?",
             P(sol4, "Sí"), P(sol3, "No")),
    Casillas("Disposa d'una plantilla igual o superior a 25 treballadors?", P(sol4_2, "Sí"), P(sol3_2, "No")),
    Casillas("Dóna autorització a PALTO per obtenir les dades disponibles al Catàleg de dades i documents "
             "electrònics?",
             P(sol7, "Sí"), P(sol8, "No")),
    Seccion("Remuneracions"),
    Fila("Import total de remuneracions (€)", P(importremuneracio)),
    Fila("Observacions", P(observac)),
    Seccion("Compromisos"),
    Casilla(sol15, "L'empresa s'adhereix al codi ètic del programa."),
    Casilla(lopd, "He llegit, entenc i accepto la Política de Privacitat."),
};

// Rows with several pieces put the later inputs on the same line, each after its own caption. For
// example, the postal code is followed by "Municipi" and the town input.
constexpr Elemento kPagina2[] = {
    Seccion("Dades de l'empresa", Boton::BitBtn2),
    Fila("Nom de l'empresa", P(dadesnom)),
    Fila("NIF de l'empresa", P(dadesdni, {}, 120)),
    Fila("Sigla", P(dadessigla)),
    Fila("Entitat jurídica", P(entitat_jur)),
    Fila("Adreça", P(dadesdirecc)),
    Fila("Codi postal", P(dadescp), P(dadesmunici, "Municipi")),
    Fila("Comarca", P(dadescomarca)),
    Fila("Telèfon", P(dadestel), P(dadestelfmobil, "Telèfon mòbil")),
    Fila("Correu electrònic", P(dadescorreo)),
    Fila("Adreça web", P(dadesweb)),
    Seccion("Activitat i dades econòmiques"),
    Fila("Any de fundació", P(anyf), P(dadesexertanc, "Darrer exercici tancat")),
    Fila("Activitat de l'empresa", P(dadesact1)),
    Fila("Codi CCAE", P(dadescnae, {}, 260), P(dadesiae, "Codi IAE", 110)),
    Fila("Facturació (€)", P(dadesfac), P(dadesact, "Valor de l'actiu (€)")),
    Fila("Plantilla", P(dadesplantilla)),
    Fila("Despesa en R+D (€)", P(dadesdespesard), P(dadesfactinter, "Facturació internacional (€)")),
    Casillas("L'empresa compta amb un departament propi d'innovació?", P(innovacio_si, "Sí"),
             P(innovacio_no, "No")),
    Seccion("Representant legal"),
    Fila("Nom i cognoms", PI(dadesreplegalnom, "Nom"), PI(dadesreplegalcognom1, "Primer cognom"),
         PI(dadesreplegalcognom2, "Segon cognom")),
    Fila("Càrrec", P(dadescarrec)),
    Fila("Correu electrònic", P(dadescorreoreplegal)),
    Seccion("Persona de contacte"),
    Fila("Nom i cognoms", PI(dadespersocontnom, "Nom"), PI(dadespersocontcognom1, "Primer cognom"),
         PI(dadespersocontcognom2, "Segon cognom")),
    Seccion("Contacte tècnic"),
    Fila("Nom i cognoms", PI(dadesConTecnicnom, "Nom"), PI(dadesConTecniccognom1, "Primer cognom"),
         PI(dadesConTecniccognom2, "Segon cognom")),
    Fila("Correu electrònic", P(dadesEmailTecnic)),
    Seccion("Distribució del capital", Boton::BitBtn7),
    Rejilla(GridCapital),
    Seccion("Projecte"),
    Fila("Data d'inici", P(dginiral), P(dgfinral, "Data d'acabament"), P(projdurada, "Durada (mesos)", 70)),
    Fila("Breu resum del projecte", P(dadgmem)),
};

// This layout and kPresupuesto2 belong to the budget pages, which CrearPaginas places in the
// nested tab widget because their EspecPagina has an outer page.
constexpr Elemento kPresupuesto1[] = {
    Seccion("Pressupost del projecte", Boton::BitBtn9),
    Fila("Despeses de personal propi (€)", P(perstotalsol)),
    Fila("Col·laboracions externes (€)", P(coltotalsol)),
    Fila("Equipaments i inversions (€)", P(adqtotalsol)),
    Fila("Altres despeses (€)", P(alttotalsol)),
    Fila("Total cost subvencionable (€)", P(totcostsub)),
    Seccion("Desglossament de les despeses de personal propi"),
    Rejilla(dpc),
    Totales(dpc, "Total (€)"),
    Seccion("Desglossament de les col·laboracions externes", Boton::BitBtn15),
    Rejilla(dcd2),
    Totales(dcd2, "Total (€)"),
    Casilla(tresofertes_si, "Es compromet a presentar tres o més ofertes de diferents proveïdors."),
};

// The last Seccion sets tituloDad, so its title label becomes the form's Label_dad_.
constexpr Elemento kPresupuesto2[] = {
    Seccion("Despeses d'adquisició d'equipaments del projecte"),
    Rejilla(dmi),
    Totales(dmi, "Total (€)"),
    Seccion("Desglossament de les altres despeses", {}, true),
    Rejilla(dad),
    Totales(dad, "Total (€)"),
};

// The second Casillas has an empty question, so its caption label is empty and its three boxes
// read as a second line of the first group.
constexpr Elemento kPagina3[] = {
    Seccion("Assistent principal", Boton::BitBtnas1),
    Fila("Nom", P(as1_nom)),
    Fila("Càrrec", P(as1_carrec)),
    Casillas("Jornades col·lectives", P(as1_marq, "Màrqueting"), P(as1_vendes, "Vendes"),
             P(as1_oper, "Operacions")),
    Casillas("", P(as1_org, "Organització i control gestió"), P(as1_rev, "Revisió 360"),
             P(as1_pre, "Presentació resultats")),
    Seccion("Altres assistents", Boton::BitBtn6),
    Rejilla(as2),
};

constexpr Elemento kPagina4[] = {
    Seccion("Assistent principal", Boton::BitBtn4),
    Fila("Nom", P(as3_nom)),
    Fila("Càrrec", P(as3_carrec)),
    Seccion("Segon assistent", Boton::BitBtn5),
    Fila("Nom", P(as4_nom)),
    Fila("Càrrec", P(as4_carrec)),
};

// The declaration pages pair a grid with its totals row. Their grids are 300 pixels high when the
// grid spec keeps only the vertical scroll bar.
constexpr Elemento kPagina5[] = {
    Seccion("Ajuts rebuts o sol·licitats per a les mateixes despeses", Boton::BtnMateixes),
    Nota("Relació dels altres ajuts públics rebuts o sol·licitats per a les mateixes despeses d'aquest projecte."),
    Rejilla(mem2_5),
    Totales(mem2_5, "Totals (€)"),
};

constexpr Elemento kPagina6[] = {
    Seccion("Ajuts rebuts o sol·licitats en concepte de minimis", Boton::btnBtnMinimis),
    Nota("Relació dels ajuts de minimis rebuts o sol·licitats durant l'exercici fiscal en curs i els dos anteriors."),
    Rejilla(mem2_6),
    Totales(mem2_6, "Totals (€)"),
};

constexpr Elemento kPagina6b[] = {
    Seccion("Ajuts de minimis en el sector pesquer", Boton::btnMinimsPesca),
    Nota("Relació dels ajuts de minimis en el sector pesquer rebuts o sol·licitats durant l'exercici fiscal en "
         "curs i els dos anteriors."),
    Rejilla(mem2_7),
    Totales(mem2_7, "Totals (€)"),
};

constexpr Elemento kPagina8[] = {
    Seccion("Mitjans per prevenir i detectar l'assetjament sexual i per raó de sexe"),
    Nota("Marqueu els mitjans que ha adoptat l'empresa; se'n poden marcar diversos."),
    Casilla(mesures1, "Protocol per a la prevenció i l'abordatge de l'assetjament sexual i per raó de sexe."),
    Casilla(mesures2, "Declaració de tolerància zero davant de qualsevol forma d'assetjament."),
    Casilla(mesures3, "Accions d'informació i sensibilització adreçades a tota la plantilla."),
    Casilla(mesures4, "Formació específica per a la plantilla i els comandaments."),
    Casilla(mesures5, "Persona o comissió de referència per atendre consultes i denúncies."),
    Casilla(mesures6, "Procediment de denúncia que garanteix la confidencialitat."),
    Casilla(mesures7, "Canal específic de comunicació (bústia, adreça electrònica)."),
    Casilla(mesures8, "Mesures d'acompanyament i protecció de la persona afectada."),
    Casilla(mesures9, "Règim sancionador dels casos d'assetjament."),
    Casilla(mesures10, "Altres mesures (descriviu-les a continuació)."),
    Fila("Altres mesures", P(altres_mesures)),
};

// Botones() adds the buttons of kBotonesPagina that belong to this page. It is used only on this
// layout.
constexpr Elemento kPagina7[] = {
    Seccion("Adjuntar arxiu", Boton::BitBtn8),
    Nota("Cal adjuntar la memòria del projecte en un fitxer PDF d'una mida màxima de 15 MB."),
    Fila("Arxiu:", P(ruta)),
    Botones(),
};

// Ties a page to the title of its heading band and its element list.
struct MaquetaPagina {
    Pagina pagina;
    std::string_view titulo;
    std::span<const Elemento> elementos;
};

// Indexed by page position in MaquetarPagina. The static_assert below makes the build fail if an
// entry's page does not match its slot.
constexpr std::array<MaquetaPagina, NumPaginas> kMaquetas = {{
    {Pagina::pagina1, "Sol·licitud d'ajut del programa KOLIBRA 2019", kPagina1},
    {Pagina::pagina2, "Empresa i projecte", kPagina2},
    {Pagina::AdvTabSheet1, "Pressupost i desglossament de personal i col·laboracions", kPresupuesto1},
    {Pagina::AdvTabSheet2, "Desglossament d'equipaments i altres despeses", kPresupuesto2},
    {Pagina::pagina3, "Assistents a les jornades", kPagina3},
    {Pagina::pagina4, "Assistents a les jornades", kPagina4},
    {Pagina::pagina5, "Declaració d'altres ajuts", kPagina5},
    {Pagina::pagina6, "Declaració d'ajuts de minimis", kPagina6},
    {Pagina::pagina6b, "Declaració d'ajuts de minimis en el sector pesquer", kPagina6b},
    {Pagina::pagina8, "Declaració sobre l'assetjament sexual", kPagina8},
    {Pagina::pagina7, "Memòria del projecte", kPagina7},
}};

// Evaluated at compile time. It returns false at the first entry whose page enum value differs
// from its index.
constexpr bool maquetasEnOrden()
{
    for (std::size_t i = 0; i < kMaquetas.size(); ++i)
        if (static_cast<std::size_t>(kMaquetas[i].pagina) != i)
            return false;
    return true;
}
static_assert(maquetasEnOrden(), "one layout per page, in page order");

// Buttons that are not help, chooser or grid buttons.
struct EspecBoton {
    // Looked up by pagina in Maqueta::botones. The entry's id is the slot the created button is
    // registered under.
    Boton id;
    Pagina pagina;
    std::string_view texto;
    // Left empty for the viewer button, which then gets an empty tooltip.
    std::string_view pista = {};
};
// Both entries belong to pagina7, where the layout's Botones() element places them, in this order,
// in the field column.
constexpr EspecBoton kBotonesPagina[] = {
    {Boton::BitBtn3, Pagina::pagina7, "Suprimir", "Suprimir arxiu"},
    {Boton::bt_visor, Pagina::pagina7, "Visualitzar arxiu"},
};

// The buttons a field's required-field error goes to: the choosers beside
// read-only fields and the report's search button.
struct EspecEleccion {
    // Matched against an input's compoFoco in CrearPaginas. An id missing from kBotonesEleccion
    // still gets a button, captioned "V" with no tooltip.
    Boton id;
    std::string_view texto;
    std::string_view pista = {};
};
// Each button is created next to the input that names it in compoFoco. When two inputs name the
// same id, only the first creates it.
constexpr EspecEleccion kBotonesEleccion[] = {
    {Boton::BitBtnMes, "V"},   {Boton::BitBtncnae, "V"},   {Boton::BitBtn1, "V"},
    {Boton::Bentitat_jur, "V"}, {Boton::Bnom_servei, "V"}, {Boton::Btecnologies, "V"},
    {Boton::Bambit_sec, "V"},  {Boton::bt_ruta, "...", "Buscar arxiu"},
};

// Grid commands: an action bar with its three actions (which click the
// grid's hidden buttons when it has them), or three buttons.
enum class FormaComandos : std::uint8_t { Barra, Botones, BotonesRapidos };
// A Barra uses acciones for its three QActions, and botones, when present, as hidden buttons the
// actions click. Botones and BotonesRapidos use botones as the visible buttons, so every entry of
// those two forms lists them.
struct EspecComandos {
    Campo rejilla;
    FormaComandos forma;
    std::string_view barra = {};
    std::array<Accion, 3> acciones = {};  // add, delete, edit
    // Indexed like acciones: add, delete, edit.
    std::optional<std::array<Boton, 3>> botones = {};
};
using enum Accion;
using enum Boton;
// Among the Barra entries, only mem2_5 has hidden buttons. Its actions click SpeedButton1 to
// SpeedButton3, which run the command.
constexpr EspecComandos kComandos[] = {
    {dpc, FormaComandos::Barra, "M_2", {dpc_nuevo, dpc_eliminar, dpc_editar}},
    {dcd2, FormaComandos::Barra, "M_3", {dcd2_nuevo, dcd2_eliminar, dcd2_editar}},
    {dmi, FormaComandos::Barra, "M_6", {dmi_nuevo, dmi_eliminar, dmi_editar}},
    {dad, FormaComandos::Barra, "M_4", {dad_nuevo, dad_eliminar, dad_editar}},
    {as2, FormaComandos::Barra, "M_as2", {as2_nuevo, as2_eliminar, as2_editar}},
    {GridCapital, FormaComandos::Botones, {}, {}, {{btnCapitalAfegir, btnCapitalEliminar, btnCapitalEditar}}},
    {mem2_5, FormaComandos::Barra, "M_mateixes", {nuevomateixes, eliminarmateixes, editarmateixes},
     {{SpeedButton1, SpeedButton2, SpeedButton3}}},
    {mem2_6, FormaComandos::Botones, {}, {}, {{btnAction1, btnAction2, btnAction3}}},
    {mem2_7, FormaComandos::BotonesRapidos, {}, {}, {{SpeedButton4, SpeedButton5, SpeedButton6}}},
};
// The ampersands give the bar actions keyboard mnemonics. kTextosBoton is the plain text of the
// buttons and also the key for the action icons.
constexpr std::array<std::string_view, 3> kTextosBarra = {"&Afegir", "&Eliminar", "E&ditar"};
constexpr std::array<std::string_view, 3> kTextosBoton = {"Afegir", "Eliminar", "Editar"};

// Linear search through kComandos. A null result makes Maqueta::rejilla place the grid without a
// command row.
const EspecComandos *comandosDe(Campo rejilla)
{
    for (const EspecComandos &c : kComandos)
        if (c.rejilla == rejilla)
            return &c;
    return nullptr;
}

// ---- measures and colours ------------------------------------------------------

constexpr int kAnchoPapel = 860;
// Halved in MaquetarPagina when the widest grid plus two full margins exceeds kAnchoPapel.
constexpr int kMargenPapel = 24;
// Minimum width of the caption column. Labels in that column are also fixed to it when the row has
// a separate item in the field column.
constexpr int kAnchoRotulos = 230;
// Height of edits. Combos take 2 more pixels, and chooser buttons are kAltoCampo + 4 wide by
// kAltoCampo high.
constexpr int kAltoCampo = 20;
// The footer is this plus 8 pixels high, leaving 4 above and 4 below the code field.
constexpr int kAltoFranjaCodigo = 26;
const QColor kColorFondo(0xE0, 0xDD, 0xD8);     // the tab colour
// Fill of the section bands. kColorTextoSeccion is their title colour and also the fill of the
// page's heading band.
const QColor kColorSeccion(0xE9, 0xEE, 0xF3);
const QColor kColorTextoSeccion(0x1F, 0x3A, 0x5F);
// In this code it appears only darkened, as the colour of the footer's rule.
const QColor kColorFranja(0xF3, 0xF1, 0xEC);

// The inputs write in the font of their captions.
QFont fuenteCampos()
{
    return QApplication::font();
}

// Gets a width in pixels from the field's maximum length. With a 7-pixel digit, maxLength 9 gives
// 9*7+14 = 77. maxLength 1 gives 21, raised to 48, and 100 gives 714, cut to 540. Without a
// length, right-aligned fields get 140 and the others 160.
int anchoPorLongitud(const inventario::Control &c)
{
    const QFontMetrics fm(fuenteCampos());
    // A digit is as wide as most capitals, and most fields hold figures or
    // upper-case text.
    const int caracter = fm.horizontalAdvance(QLatin1Char('0'));
    if (c.maxLength > 0)
        return std::clamp(c.maxLength * caracter + 14, 48, 540);
    if (c.alineacion == Alineacion::Derecha)
        return 140;
    return 160;
}

// A plain QWidget paints no background of its own, so autoFillBackground is needed for the Window
// colour to show.
void pintarFondo(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Word wrap lets long captions break inside the fixed caption column instead of widening it.
QLabel *nuevoRotulo(const QString &texto, QWidget *padre)
{
    auto *rotulo = new QLabel(texto, padre);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return rotulo;
}

// Izquierda, and any value outside the listed cases, ends in AlignLeft.
Qt::Alignment alineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha:
        return Qt::AlignRight;
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

// caracteres takes precedence over caso unless it is Normal. For example, caracteres Normal with
// caso Mayusculas gives tcMayusculas, and caracteres Minusculas gives tcMinusculas whatever caso
// holds.
TTipoCaracter tipoCaracter(const inventario::Control &c)
{
    const Caso caso = c.caracteres != Caso::Normal ? c.caracteres : c.caso;
    switch (caso) {
    case Caso::Mayusculas:
        return tcMayusculas;
    case Caso::Minusculas:
        return tcMinusculas;
    case Caso::Normal:
        break;
    }
    return tcNormal;
}

// Adds the column widths, 2 pixels of frame and 18 for the scroll bar. Columns of 100, 200 and 150
// give 2 + 450 + 18 = 470.
int anchoRejilla(const EspecRejilla &r)
{
    int ancho = 2;
    for (const Columna &c : r.columnas)
        ancho += c.ancho;
    return ancho + 18;  // room for the vertical scroll bar
}

// A name prefix selects the page-code edits that MaquetarPagina moves into the sheet's footer.
bool esCodigoPagina(const inventario::Control &c)
{
    return c.nombre.starts_with("codMERIX_S_");
}

} // namespace

// ---- creation ----------------------------------------------------------------------

void TFVELDCoop::CrearComponentes()
{
    // Code groups come first because the groups made next, and the inputs made in CrearPaginas,
    // look them up through GrupoCodigo. Groups in turn must exist before check boxes call Grupo in
    // CrearControl.
    for (std::size_t i = 0; i < GruposCodigo.size(); ++i) {
        const EspecCodPuntos &e = GruposCodigo[i];
        auto *c = new TCodPuntos(this);
        c->setObjectName(qtexto(e.componente));
        c->SetNombre(qtexto(e.nombre));
        c->SetImagenPDF(qtexto(e.imagenPDF));
        codPuntos_[i] = c;
    }
    for (std::size_t i = 0; i < Grupos.size(); ++i) {
        const EspecGrupo &e = Grupos[i];
        auto *g = new TGrupoEx(this);
        g->setObjectName(qtexto(e.componente));
        g->SetNombre(qtexto(e.nombre));
        g->SetApartado(qtexto(e.apartado));
        g->SetObligado(e.obligado);
        if (e.codPuntos)
            g->SetCodPuntos(GrupoCodigo(*e.codPuntos));
        g->SetCodOrden(e.codOrden);
        grupos_[i] = g;
    }

    // Builds every input and lays out every sheet. The loop below needs every control and chooser
    // button to exist already.
    CrearPaginas();

    // Masters and error targets exist only once every page is built.
    for (const inventario::Control &c : Controles) {
        QWidget *w = Control(c.id);
        // A field that is required only when another holds a value gets that master control, which
        // may sit on another page.
        if (c.obligadoSi)
            if (ControlCampo *campo = CampoDe(w))
                campo->SetObligadoSi(Control(*c.obligadoSi));
        // Only edits accept a focus target. The qobject_cast yields null for any other kind of
        // control, which is then skipped.
        if (c.compoFoco)
            if (auto *edit = qobject_cast<TPBEditEx *>(w))
                edit->SetCompoFoco(Boton(*c.compoFoco));
    }

    // Clicked by the main window's Editar command; never shown.
    auto *bteditar = new QPushButton(QStringLiteral("Editar"), this);
    // Registered like the other buttons so it can be found by its id.
    Registrar(inventario::Boton::Bteditar, bteditar);
    bteditar->hide();
}

void TFVELDCoop::Registrar(inventario::Boton id, QAbstractButton *boton)
{
    // The id's name becomes the object name, and the id's numeric value is the slot in botones_,
    // so each id holds one button and a later Registrar with the same id replaces it.
    boton->setObjectName(qtexto(nombre(id)));
    botones_[static_cast<std::size_t>(id)] = boton;
}

void TFVELDCoop::Registrar(inventario::Accion id, QAction *accion)
{
    accion->setObjectName(qtexto(nombre(id)));
    acciones_[static_cast<std::size_t>(id)] = accion;
}

void TFVELDCoop::CrearPaginas()
{
    // The top-level tab widget. Budget pages get a second PaginasFormulario nested inside one of
    // its tabs.
    paginas_ = new PaginasFormulario(this);
    paginas_->setObjectName(QStringLiteral("AdvPageControl1"));
    paginas_->setDocumentMode(true);
    paginas_->tabBar()->setCursor(Qt::PointingHandCursor);
    QFont pestanas = paginas_->tabBar()->font();
    pestanas.setBold(true);
    paginas_->tabBar()->setFont(pestanas);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(paginas_);

    // Kept across pages, so the tab order runs on from the last widget of one sheet into the first
    // of the next.
    QWidget *anterior = nullptr;
    for (const EspecPagina &p : Paginas) {
        auto *hoja = new QWidget;
        hoja->setObjectName(qtexto(p.nombre));
        // The first page with an outer page creates that outer tab and the nested tab widget, at
        // the position where that page comes in Paginas. Later budget pages only add their tab to
        // it.
        if (!p.paginaExterior.empty()) {
            if (!paginasPresupuesto_) {
                auto *exterior = new QWidget;
                exterior->setObjectName(qtexto(p.paginaExterior));
                paginas_->addTab(exterior, qtexto(p.pestanaExterior));
                paginasPresupuesto_ = new PaginasFormulario(exterior);
                paginasPresupuesto_->setObjectName(QStringLiteral("AdvPageControl2"));
                paginasPresupuesto_->tabBar()->setCursor(Qt::PointingHandCursor);
                auto *l = new QVBoxLayout(exterior);
                l->setContentsMargins(0, 4, 0, 0);
                l->addWidget(paginasPresupuesto_);
            }
            paginasPresupuesto_->addTab(hoja, qtexto(p.pestana));
        } else {
            // Only top-level tabs are hidden until needed. A page shown other than always starts
            // with its tab hidden, while nested budget tabs are always visible.
            const int indice = paginas_->addTab(hoja, qtexto(p.pestana));
            paginas_->setTabVisible(indice, p.mostrada == Mostrada::Siempre);
        }
        hojas_[indicePagina(p.id)] = hoja;

        // Each page scrolls inside its own area, recorded in contenedores_ under the same index as
        // the sheet in hojas_.
        auto *area = new QScrollArea(hoja);
        area->setObjectName(qtexto(p.contenedor));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // The sheet is no stop of its own, with nothing to show the focus:
        // Tab goes from the tabs to the first input, the wheel and the page
        // keys of the inputs scroll it.
        area->setFocusPolicy(Qt::NoFocus);
        auto *l = new QVBoxLayout(hoja);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(area);
        contenedores_[indicePagina(p.id)] = area;

        // A grey canvas holds the white paper, centred by the stretches on both sides and
        // top-aligned so the paper keeps its own height.
        auto *lienzo = new QWidget;
        pintarFondo(lienzo, kColorFondo);
        auto *centro = new QHBoxLayout(lienzo);
        centro->setContentsMargins(4, 12, 4, 12);
        auto *papel = new QWidget(lienzo);
        pintarFondo(papel, Qt::white);
        centro->addStretch(1);
        centro->addWidget(papel, 0, Qt::AlignTop);
        centro->addStretch(1);
        area->setWidget(lienzo);

        // The inputs first, in the inventory's order: that order is the
        // order of the stored fields.
        for (const inventario::Control &c : controlesDe(p.id))
            controles_[indice(c.id)] = CrearControl(c, papel);
        // Chooser buttons are created only after all of the page's inputs, so the inputs keep the
        // inventory's order. A button whose id already has one registered is not made again.
        for (const inventario::Control &c : controlesDe(p.id)) {
            // Two inputs may share a button.
            if (!c.compoFoco || Boton(*c.compoFoco))
                continue;
            // Looks up the button's caption and tooltip. Ids not in kBotonesEleccion fall back to
            // "V" with no tooltip.
            const auto *e = std::find_if(std::begin(kBotonesEleccion), std::end(kBotonesEleccion),
                                         [&](const EspecEleccion &b) { return b.id == *c.compoFoco; });
            auto *boton = new QPushButton(e != std::end(kBotonesEleccion) ? qtexto(e->texto) : QStringLiteral("V"), papel);
            Registrar(*c.compoFoco, boton);
            if (e != std::end(kBotonesEleccion))
                boton->setToolTip(qtexto(e->pista));
            boton->setFixedSize(kAltoCampo + 4, kAltoCampo);
            boton->setCursor(Qt::PointingHandCursor);
            // A chooser belongs with its input, so it is hidden whenever the input that creates it
            // is hidden.
            if (c.oculto)
                boton->hide();
        }
        // Tab order follows the sheet from top to bottom.
        for (QWidget *w : MaquetarPagina(p.id, papel)) {
            if (anterior)
                QWidget::setTabOrder(anterior, w);
            anterior = w;
        }
    }
}

// Creates the widget for one inventory entry on the paper without placing it; MaquetarPagina
// places it later. Every case of the switch assigns w.
QWidget *TFVELDCoop::CrearControl(const inventario::Control &c, QWidget *papel)
{
    QWidget *w = nullptr;
    switch (c.tipo) {
    case TipoControl::Edicion: {
        auto *e = new TPBEditEx(papel);
        e->SetNombreCampo(qtexto(c.nombreCampo));
        e->SetApartado(qtexto(c.apartado));
        e->SetObligado(c.obligado);
        e->SetLongitudMaxima(c.maxLength);
        e->SetCaracteres(tipoCaracter(c));
        e->setAlignment(alineacionQt(c.alineacion) | Qt::AlignVCenter);
        if (c.codPuntos)
            e->SetCodPuntos(GrupoCodigo(*c.codPuntos));
        e->SetCodOrden(c.codOrden);
        // Edits start with the inventory's initial text. The other kinds start empty or with their
        // default state.
        e->setText(qtexto(c.textoInicial));
        e->setFont(fuenteCampos());
        e->setFixedHeight(kAltoCampo);
        w = e;
        break;
    }
    case TipoControl::Memo: {
        auto *m = new TMemoEx(papel);
        m->SetNombreCampo(qtexto(c.nombreCampo));
        m->SetApartado(qtexto(c.apartado));
        m->SetObligado(c.obligado);
        if (c.codPuntos)
            m->SetCodPuntos(GrupoCodigo(*c.codPuntos));
        m->SetCodOrden(c.codOrden);
        m->SetLongitudMaxima(c.maxLength);
        m->setFont(fuenteCampos());
        // Without this, Tab would type a tab character instead of moving to the next field.
        m->setTabChangesFocus(true);
        w = m;
        break;
    }
    case TipoControl::Combo: {
        auto *cb = new TComboBoxExt(papel);
        cb->SetNombreCampo(qtexto(c.nombreCampo));
        cb->SetApartado(qtexto(c.apartado));
        cb->SetObligado(c.obligado);
        if (c.codPuntos)
            cb->SetCodPuntos(GrupoCodigo(*c.codPuntos));
        cb->SetCodOrden(c.codOrden);
        // A combo limited to its list is not editable, so no free text can be typed.
        cb->setEditable(!c.soloLista);
        for (std::string_view elemento : c.elementos)
            cb->addItem(qtexto(elemento));
        // Index -1 leaves the combo showing nothing until the user chooses.
        cb->setCurrentIndex(-1);
        cb->setFixedHeight(kAltoCampo + 2);
        w = cb;
        break;
    }
    case TipoControl::Casilla: {
        auto *caja = new TCheckBoxEx(papel);
        // Boxes of a group are tied to their TGrupoEx, which already exists because
        // CrearComponentes makes the groups first.
        if (c.grupo)
            caja->SetGrupo(Grupo(*c.grupo));
        caja->setChecked(c.marcada);
        // The fill follows the box's colour (buttons fill with the button
        // colour otherwise).
        caja->setBackgroundRole(QPalette::Window);
        caja->SetColor(ColoresCampo::Blanco);
        caja->setCursor(Qt::PointingHandCursor);
        w = caja;
        break;
    }
    case TipoControl::Rejilla: {
        auto *g = new TStringAlignGrid(papel);
        const EspecRejilla *r = especRejilla(c.id);
        // Without a grid spec the grid gets one column and no header height. The layout still
        // reads the spec unchecked for width and height.
        g->SetColCount(r ? static_cast<int>(r->columnas.size()) : 1);
        g->SetColumnasAltura(r ? r->columnasAltura : 0);
        // Starts with two rows; the grid's contents are not filled here.
        g->SetRowCount(2);
        g->verticalHeader()->setDefaultSectionSize(18);
        // Grids whose spec keeps only the vertical bar never scroll sideways.
        g->setHorizontalScrollBarPolicy(r && r->soloBarraVertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        g->setCursor(Qt::PointingHandCursor);
        QFont fuente(QStringLiteral("Arial"));
        fuente.setPixelSize(11);
        g->setFont(fuente);
        w = g;
        break;
    }
    }
    w->setObjectName(qtexto(c.nombre));
    // A calculated field gets Tag 10, which takes precedence over the Tag 25 flag when both are
    // set.
    if (c.calculado)
        w->setProperty("Tag", 10);
    else if (c.tag25)
        w->setProperty("Tag", 25);
    // Read-only inputs are disabled. Except for check boxes, they are grey when their requirement
    // depends on another field and white otherwise.
    if (c.soloLectura) {
        w->setEnabled(false);
        if (ControlCampo *campo = CampoDe(w); campo && c.tipo != TipoControl::Casilla)
            campo->SetColor(c.obligadoSi ? ColoresCampo::Gris : ColoresCampo::Blanco);
    }
    if (c.oculto)
        w->hide();
    return w;
}

// ---- layout --------------------------------------------------------------------------

struct TFVELDCoop::Maqueta {
    // Carries one sheet's layout state. fila is the next free row of cuerpo, and each builder
    // advances it by the rows it uses.
    TFVELDCoop *form;
    QWidget *papel;
    QGridLayout *cuerpo;
    int fila = 0;
    // The focusable widgets in the order they are placed. It is returned as the sheet's tab order.
    QList<QWidget *> orden = {};

    QWidget *marcar(QWidget *w)
    {
        orden.append(w);
        return w;
    }

    // The input with its chooser button, if it has one.
    void anadirPieza(QHBoxLayout *linea, const Pieza &pieza)
    {
        // Check boxes take the piece's rotulo as their own text. Other inputs get it as a label 12
        // pixels after the previous input.
        const inventario::Control &c = control(pieza.campo);
        QWidget *w = form->Control(pieza.campo);
        if (!pieza.rotulo.empty() && c.tipo != TipoControl::Casilla) {
            auto *rotulo = new QLabel(qtexto(pieza.rotulo), papel);
            linea->addSpacing(12);
            linea->addWidget(rotulo);
        }
        switch (c.tipo) {
        case TipoControl::Casilla:
            static_cast<TCheckBoxEx *>(w)->setText(qtexto(pieza.rotulo));
            linea->addWidget(marcar(w));
            linea->addSpacing(18);
            return;
        case TipoControl::Memo:
            // Memos are not given a fixed width and stretch across the line. dadgmem is given 190
            // pixels of height and the other memos 110.
            w->setMinimumHeight(c.nombre == "dadgmem" ? 190 : 110);
            linea->addWidget(marcar(w), 1);
            return;
        default:
            break;
        }
        // Placeholders apply only to edits. Other inputs with an indicacion ignore it.
        if (auto *edit = qobject_cast<TPBEditEx *>(w); edit && !pieza.indicacion.empty())
            edit->setPlaceholderText(qtexto(pieza.indicacion));
        // An explicit piece width wins. For example, soltip is 220 pixels; otherwise the width
        // comes from anchoPorLongitud.
        w->setFixedWidth(pieza.ancho > 0 ? pieza.ancho : anchoPorLongitud(c));
        linea->addWidget(marcar(w));
        // The chooser is marked right after its input, so Tab visits the input and then its
        // button.
        if (c.compoFoco)
            if (QAbstractButton *boton = form->Boton(*c.compoFoco)) {
                linea->addSpacing(2);
                linea->addWidget(marcar(boton));
            }
    }

    // Builds one line from the used pieces. A line without a memo ends in a stretch so the inputs
    // keep their widths at the left.
    QHBoxLayout *linea(const Elemento &e)
    {
        auto *l = new QHBoxLayout;
        l->setSpacing(6);
        bool memo = false;
        for (const Pieza &p : e.piezas) {
            if (!p.usada)
                continue;
            anadirPieza(l, p);
            memo = memo || control(p.campo).tipo == TipoControl::Memo;
        }
        // A memo takes the whole width.
        if (!memo)
            l->addStretch(1);
        return l;
    }

    // The band spans both columns, followed by a 2-pixel spacer row, so a section uses two rows of
    // cuerpo.
    void seccion(const Elemento &e)
    {
        auto *franja = new QFrame(papel);
        pintarFondo(franja, kColorSeccion);
        auto *l = new QHBoxLayout(franja);
        l->setContentsMargins(10, 5, 6, 5);
        auto *titulo = new QLabel(qtexto(e.texto), franja);
        // Only the section flagged tituloDad sets Label_dad_. On a sheet without one, the form's
        // pointer is not touched here.
        if (e.tituloDad) {
            titulo->setObjectName(QStringLiteral("Label_dad"));
            form->Label_dad_ = titulo;
        }
        QFont negrita = titulo->font();
        negrita.setBold(true);
        negrita.setPointSize(negrita.pointSize() + 1);
        titulo->setFont(negrita);
        QPalette p = titulo->palette();
        p.setColor(QPalette::WindowText, kColorTextoSeccion);
        titulo->setPalette(p);
        l->addWidget(titulo, 1);
        if (e.boton) {
            auto *ayuda = new QPushButton(QStringLiteral("Ajuda"), franja);
            form->Registrar(*e.boton, ayuda);
            ayuda->setCursor(Qt::PointingHandCursor);
            // Tab reaches it where it stands, at the head of its section.
            l->addWidget(marcar(ayuda));
        }
        cuerpo->addWidget(franja, fila++, 0, 1, 2);
        cuerpo->setRowMinimumHeight(fila++, 2);
    }

    // The caption is top-aligned when the row's first input is a memo, so it stays level with the
    // memo's first line.
    void filaCampos(const Elemento &e)
    {
        auto *rotulo = nuevoRotulo(qtexto(e.texto), papel);
        const inventario::Control &primero = control(e.piezas[0].campo);
        const bool alto = primero.tipo == TipoControl::Memo;
        cuerpo->addWidget(rotulo, fila, 0, alto ? Qt::AlignTop : Qt::AlignVCenter);
        cuerpo->addLayout(linea(e), fila++, 1);
    }

    void casillas(const Elemento &e)
    {
        cuerpo->addWidget(nuevoRotulo(qtexto(e.texto), papel), fila, 0);
        cuerpo->addLayout(linea(e), fila++, 1);
    }

    // A lone box spans both columns and has no caption of its own.
    void casilla(const Elemento &e)
    {
        auto *l = linea(e);
        l->setContentsMargins(0, 0, 0, 0);
        cuerpo->addLayout(l, fila++, 0, 1, 2);
    }

    // The command row comes first, so in tab order the commands come before the grid.
    void rejilla(const Elemento &e)
    {
        const Campo campo = e.piezas[0].campo;
        auto *grid = form->Rejilla(campo);
        const EspecRejilla *r = especRejilla(campo);
        if (const EspecComandos *comandos = comandosDe(campo))
            cuerpo->addLayout(barraComandos(*comandos), fila++, 0, 1, 2);
        grid->setFixedWidth(anchoRejilla(*r));
        // Declaration grids (vertical bar only, other than GridCapital) are 300 pixels high,
        // GridCapital 150, and any other grid 180.
        const bool declaracion = r->soloBarraVertical && campo != GridCapital;
        grid->setFixedHeight(declaracion ? 300 : campo == GridCapital ? 150 : 180);
        cuerpo->addWidget(marcar(grid), fila++, 0, 1, 2, Qt::AlignLeft);
    }

    // Runs command i (add, delete, edit) of the grid.
    std::function<void()> comando(const EspecComandos &comandos, std::size_t i) const
    {
        static constexpr TFVELDCoop::ComandoRejilla kOrden[] = {
            TFVELDCoop::ComandoRejilla::Afegir, TFVELDCoop::ComandoRejilla::Eliminar,
            TFVELDCoop::ComandoRejilla::Editar};
        return [f = form, rejilla = comandos.rejilla, c = kOrden[i]] { f->EjecutarComando(rejilla, c); };
    }

    // The grid's commands, in the sheet's tab order before the grid.
    QHBoxLayout *barraComandos(const EspecComandos &comandos)
    {
        auto *l = new QHBoxLayout;
        l->setSpacing(4);
        if (comandos.forma == FormaComandos::Barra) {
            auto *barra = new QToolBar(papel);
            barra->setObjectName(qtexto(comandos.barra));
            barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            barra->setIconSize(QSize(16, 16));
            for (std::size_t i = 0; i < 3; ++i) {
                // The icon is chosen by the plain text, while the action shows the text with its
                // mnemonic.
                auto *accion = new QAction(Iconos::Accion(qtexto(kTextosBoton[i])), qtexto(kTextosBarra[i]), form);
                form->Registrar(comandos.acciones[i], accion);
                barra->addAction(accion);
                // A bar's buttons take no focus of their own in Qt.
                QWidget *boton = barra->widgetForAction(accion);
                // TabFocus lets Tab reach the bar's buttons without a mouse click giving them
                // focus.
                boton->setFocusPolicy(Qt::TabFocus);
                boton->setCursor(Qt::PointingHandCursor);
                marcar(boton);
                // A bar with hidden buttons clicks them; the others run
                // the command themselves.
                if (comandos.botones) {
                    auto *oculto = new QToolButton(papel);
                    form->Registrar((*comandos.botones)[i], oculto);
                    oculto->hide();
                    QObject::connect(oculto, &QToolButton::clicked, form, comando(comandos, i));
                    QObject::connect(accion, &QAction::triggered, oculto, &QToolButton::click);
                } else {
                    QObject::connect(accion, &QAction::triggered, form, comando(comandos, i));
                }
            }
            l->addWidget(barra);
        } else {
            for (std::size_t i = 0; i < 3; ++i) {
                QAbstractButton *b = nullptr;
                if (comandos.forma == FormaComandos::Botones)
                    b = new QPushButton(qtexto(kTextosBoton[i]), papel);
                else
                    b = new QToolButton(papel), b->setText(qtexto(kTextosBoton[i]));
                // Every non-Barra entry of kComandos lists its three buttons, which this
                // dereference needs.
                form->Registrar((*comandos.botones)[i], b);
                b->setCursor(Qt::PointingHandCursor);
                QObject::connect(b, &QAbstractButton::clicked, form, comando(comandos, i));
                l->addWidget(marcar(b));
            }
        }
        l->addStretch(1);
        return l;
    }

    // The totals sit under the columns they add up.
    void totales(const Elemento &e)
    {
        const EspecRejilla *r = especRejilla(e.piezas[0].campo);
        auto *l = new QHBoxLayout;
        l->setSpacing(0);
        int x = 1;
        int columna = 0;
        bool conRotulo = false;
        // Totals are read in spec order. Each gap adds the widths of the columns skipped since the
        // previous total, so the totals must come in rising column order.
        for (const Total &t : r->totales) {
            int hueco = 0;
            for (; columna < t.columna; ++columna)
                hueco += r->columnas[static_cast<std::size_t>(columna)].ancho;
            // The caption fills the gap before the first total. Later gaps become plain spacing,
            // and x adds its 1 pixel only before the first total.
            if (!conRotulo) {
                auto *rotulo = new QLabel(qtexto(e.texto), papel);
                rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                QFont negrita = rotulo->font();
                negrita.setBold(true);
                rotulo->setFont(negrita);
                rotulo->setFixedWidth(x + hueco - 8);
                l->addWidget(rotulo);
                l->addSpacing(8);
                conRotulo = true;
            } else if (hueco > 0) {
                l->addSpacing(hueco);
            }
            QWidget *campo = form->Control(t.campo);
            campo->setFixedWidth(r->columnas[static_cast<std::size_t>(t.columna)].ancho);
            l->addWidget(campo);
            ++columna;
            x = 0;
        }
        l->addStretch(1);
        cuerpo->addLayout(l, fila++, 0, 1, 2);
    }

    // Grey wrapped text across both columns, set apart from the captions.
    void nota(const Elemento &e)
    {
        auto *texto = new QLabel(qtexto(e.texto), papel);
        texto->setWordWrap(true);
        QPalette p = texto->palette();
        p.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
        texto->setPalette(p);
        cuerpo->addWidget(texto, fila++, 0, 1, 2);
    }

    // Only the entries of kBotonesPagina for this page are created. They sit in the field column,
    // after a stretch-free start.
    void botones(Pagina pagina)
    {
        auto *l = new QHBoxLayout;
        for (const EspecBoton &b : kBotonesPagina) {
            if (b.pagina != pagina)
                continue;
            auto *boton = new QPushButton(qtexto(b.texto), papel);
            form->Registrar(b.id, boton);
            boton->setToolTip(qtexto(b.pista));
            boton->setCursor(Qt::PointingHandCursor);
            l->addWidget(marcar(boton));
        }
        l->addStretch(1);
        cuerpo->addLayout(l, fila++, 1);
    }
};

// Builds one sheet's heading, body and footer on the paper. It returns the tab order collected by
// the Maqueta.
QList<QWidget *> TFVELDCoop::MaquetarPagina(inventario::Pagina pagina, QWidget *papel)
{
    const MaquetaPagina &maqueta = kMaquetas[indicePagina(pagina)];
    // The landscape sheets keep narrower margins so that their grids fit a
    // 1280-pixel screen.
    int anchoRejillas = 0;
    for (const Elemento &e : maqueta.elementos)
        if (e.tipo == Tipo::Rejilla)
            anchoRejillas = std::max(anchoRejillas, anchoRejilla(*especRejilla(e.piezas[0].campo)));
    // With a 900-pixel grid, 900 + 48 > 860, so the margin is 12 and the paper is max(860, 924) =
    // 924. A 500-pixel grid keeps the margin at 24 and the paper at 860.
    const int margen = anchoRejillas + 2 * kMargenPapel > kAnchoPapel ? kMargenPapel / 2 : kMargenPapel;
    papel->setFixedWidth(std::max(kAnchoPapel, anchoRejillas + 2 * margen));

    auto *vertical = new QVBoxLayout(papel);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);

    // Heading: the sheet's title, and on the first page the barcode of a
    // code obtained from the agency.
    auto *cabecera = new QFrame(papel);
    pintarFondo(cabecera, kColorTextoSeccion);
    auto *lc = new QHBoxLayout(cabecera);
    lc->setContentsMargins(margen, 12, margen, 12);
    auto *titulos = new QVBoxLayout;
    auto *programa = new QLabel(QStringLiteral("Programa d'ajuts KOLIBRA 2019"), cabecera);
    auto *titulo = new QLabel(qtexto(maqueta.titulo), cabecera);
    QFont grande = titulo->font();
    grande.setPointSize(grande.pointSize() + 5);
    grande.setBold(true);
    titulo->setFont(grande);
    for (QLabel *l : {programa, titulo}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        titulos->addWidget(l);
    }
    lc->addLayout(titulos, 1);
    // Only the first sheet has the barcode label. It starts hidden at a fixed size, and its
    // content is not set here.
    if (pagina == Pagina::pagina1) {
        codigoBarras_ = new QLabel(cabecera);
        codigoBarras_->setObjectName(QStringLiteral("IcodMERIX_S_1"));
        codigoBarras_->setFixedSize(TamanoCodigoBarrasFormulario);
        pintarFondo(codigoBarras_, Qt::white);
        codigoBarras_->hide();
        lc->addWidget(codigoBarras_, 0, Qt::AlignVCenter);
    }
    vertical->addWidget(cabecera);

    // Column 0 holds captions at least kAnchoRotulos wide. Column 1 takes the remaining width.
    auto *cuerpo = new QGridLayout;
    cuerpo->setContentsMargins(margen, 16, margen, 20);
    cuerpo->setHorizontalSpacing(12);
    cuerpo->setVerticalSpacing(7);
    cuerpo->setColumnMinimumWidth(0, kAnchoRotulos);
    cuerpo->setColumnStretch(1, 1);
    Maqueta m{this, papel, cuerpo};
    bool primeraSeccion = true;
    for (const Elemento &e : maqueta.elementos) {
        switch (e.tipo) {
        case Tipo::Seccion:
            // Every section after the first gets a 10-pixel spacer row above its band.
            if (!primeraSeccion)
                cuerpo->setRowMinimumHeight(m.fila++, 10);
            primeraSeccion = false;
            m.seccion(e);
            break;
        case Tipo::Fila:
            m.filaCampos(e);
            break;
        case Tipo::Casillas:
            m.casillas(e);
            break;
        case Tipo::Casilla:
            m.casilla(e);
            break;
        case Tipo::Rejilla:
            m.rejilla(e);
            break;
        case Tipo::Totales:
            m.totales(e);
            break;
        case Tipo::Nota:
            m.nota(e);
            break;
        case Tipo::Botones:
            m.botones(pagina);
            break;
        }
    }
    // Column 0 holds captions only where a row has one.
    for (int f = 0; f < m.fila; ++f) {
        QLayoutItem *item = cuerpo->itemAtPosition(f, 0);
        QLayoutItem *derecha = cuerpo->itemAtPosition(f, 1);
        if (item && item->widget() && derecha && derecha != item)
            if (auto *rotulo = qobject_cast<QLabel *>(item->widget()))
                rotulo->setFixedWidth(kAnchoRotulos);
    }
    vertical->addLayout(cuerpo);
    vertical->addStretch(1);

    // Foot: the page's code label, a line of print under a rule rather than
    // a box that looks like an input.
    auto *regla = new QFrame(papel);
    regla->setFrameShape(QFrame::HLine);
    regla->setFrameShadow(QFrame::Plain);
    regla->setFixedHeight(1);
    QPalette pr = regla->palette();
    pr.setColor(QPalette::WindowText, kColorFranja.darker(115));
    regla->setPalette(pr);
    vertical->addWidget(regla);
    auto *pie = new QFrame(papel);
    pintarFondo(pie, Qt::white);
    pie->setFixedHeight(kAltoFranjaCodigo + 8);
    auto *lp = new QHBoxLayout(pie);
    lp->setContentsMargins(margen, 4, margen, 4);
    lp->addStretch(1);
    // Every page-code edit of the page goes into the footer, centred between two stretches,
    // frameless and bold.
    for (const inventario::Control &c : controlesDe(pagina))
        if (esCodigoPagina(c)) {
            auto *codigo = static_cast<TPBEditEx *>(Control(c.id));
            codigo->setFrame(false);
            QFont negrita = codigo->font();
            negrita.setBold(true);
            codigo->setFont(negrita);
            codigo->setFixedWidth(300);
            lp->addWidget(codigo);
        }
    lp->addStretch(1);
    vertical->addWidget(pie);
    // The footer widgets are not added to orden, so they are not in the chained tab order.
    return m.orden;
}

// BitBtn7 is the help button of the capital section on page 2, created and registered when
// CrearPaginas lays out that section.
void TFVELDCoop::CrearBotonesAyuda()
{
    // Placed by the page layouts; the hidden page-2 button stays hidden.
    Boton(inventario::Boton::BitBtn7)->hide();
}
