// The field rules of the application form: what an input checks when the
// user leaves it, which keys it takes, what it does on being entered, and
// what its changes fill or switch elsewhere. Every rule is a row of one of the
// tables below, bound once when the form is built.
//
// Change rules listen to textChanged and toggled, so values set by the load
// or by another rule run them exactly as typing and clicking do.

#include "appform/TFVELDCoop.h"

#include "appform/BusquedaMunicipio.h"
#include "data/Excepcion.h"
#include "data/UUtilidades.h"
#include "form/ColoresCampo.h"
#include "form/Componentes.h"
#include "form/TCheckBoxEx.h"
#include "form/TMemoEx.h"
#include "form/TPBEditEx.h"
#include "form/UFuncion.h"
#include "form/UMenErr.h"
#include "form/UValidaciones.h"
#include "platformui/ServicioMensajes.h"
#include "ui/OrdenProtegida.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <optional>

using namespace inventario;
using enum Campo;

namespace {

const QString kCat = QStringLiteral("cat");

// ---- exit checks -------------------------------------------------------------------

// How a refused value is undone: message, empty, back to the field (M); back
// to the field, message, empty (B); or, for the mail fields, message, empty
// and the focus put straight into the field, without bringing its page
// forward.
enum class Orden : std::uint8_t { M, B, Correo };

// What one step of a check makes of the field's text.
struct Veredicto {
    bool valido = true;
    QString texto;    // what the field shows once the step passed
    QString mensaje;  // shown when it did not
    // The field emptied and focused instead of the one left.
    std::optional<Campo> otroCampo = {};
    // The rule's follow-up runs after this refusal too.
    bool conSeguimiento = false;
};

Veredicto acepta(const QString &texto)
{
    return {true, texto, {}};
}

Veredicto rechaza(const QString &mensaje)
{
    return {false, {}, mensaje};
}

struct Contexto {
    TFVELDCoop &form;
    Campo campo;
};

using Paso = Veredicto (*)(const Contexto &, const QString &);

// A validator that only reads the text.
template <bool (*V)(const QString &, QString &)>
Veredicto conCodigo(const Contexto &, const QString &texto)
{
    QString codigo;
    return V(texto, codigo) ? acepta(texto) : rechaza(DevuelveMensaje(codigo, kCat));
}

// A validator that hands the text back rewritten.
template <bool (*V)(QString &, QString &)>
Veredicto reescrito(const Contexto &, const QString &texto)
{
    QString t = texto, codigo;
    return V(t, codigo) ? acepta(t) : rechaza(DevuelveMensaje(codigo, kCat));
}

QString rellenado(const QString &texto)
{
    QString relleno = texto;
    RellenarCeros(texto, 9, relleno);
    return relleno;
}

// The padded text stays, not the validator's form of it.
Veredicto nifRelleno(const Contexto &, const QString &texto)
{
    const QString relleno = rellenado(texto);
    QString t = relleno, codigo;
    return vNIF(t, codigo) ? acepta(relleno) : rechaza(DevuelveMensaje(codigo, kCat));
}

Veredicto cifRelleno(const Contexto &c, const QString &texto)
{
    return reescrito<vCIF>(c, rellenado(texto));
}

Veredicto prefijoPostal(const Contexto &, const QString &texto)
{
    static const QStringList prefijos = {QStringLiteral("08"), QStringLiteral("17"), QStringLiteral("25"),
                                         QStringLiteral("43")};
    if (prefijos.contains(texto.left(2)))
        return acepta(texto);
    return rechaza(QStringLiteral("El codi postal ha de començar per 08, 17, 25 o 43."));
}

Veredicto ejercicio(const Contexto &, const QString &texto)
{
    QString codigo;
    if (vEjercicio(texto, 2017, 2018, codigo))
        return acepta(texto);
    return rechaza(DevuelveMensaje(codigo, kCat)
                       .replace(QStringLiteral("#añoa"), QStringLiteral("2017"), Qt::CaseInsensitive)
                       .replace(QStringLiteral("#añob"), QStringLiteral("2018"), Qt::CaseInsensitive));
}

Veredicto anyoFundacion(const Contexto &, const QString &texto)
{
    QString codigo;
    if (vAnyo(texto, 2019, codigo))
        return acepta(texto);
    return rechaza(DevuelveMensaje(codigo, kCat).replace(QStringLiteral("#año"), QStringLiteral("2019.")));
}

// The company's workforce may be zero in the hidden export figure, not in
// its own field.
Veredicto plantillaMayorQueCero(const Contexto &c, const QString &texto)
{
    if (c.campo == dadesplantilla && ValorImporte(texto) == 0)
        return rechaza(QStringLiteral("El camp plantilla ha de ser més gran que zero."));
    return acepta(texto);
}

Veredicto porcentaje(const Contexto &, const QString &texto)
{
    QString codigo;
    if (!vPorcentaje(texto, codigo))
        return rechaza(DevuelveMensaje(codigo, kCat));
    return acepta(FormatoImporte(ValorImporte(texto)));
}

Veredicto longitudMaxima(const Contexto &c, const QString &texto)
{
    QString t = texto, mensaje;
    if (vLongitudMaxima(t, c.form.Edicion(c.campo)->LongitudMaxima(), mensaje))
        return acepta(texto);
    return rechaza(mensaje);
}

// The day and the month of the hidden date form one date of 2019.
Veredicto diaDelMes(const Contexto &c, const QString &texto)
{
    const QString mes = c.form.Edicion(solmesf)->text();
    QString codigo;
    if (mes.isEmpty() || vFecha(texto, mes, QStringLiteral("2019"), kCat, codigo))
        return acepta(texto);
    return rechaza(DevuelveMensaje(codigo, kCat));
}

Veredicto correo(const Contexto &, const QString &texto)
{
    static const QString kVariosMails = QStringLiteral("No pot haver més d'un mail al camp mail");
    QString codigo;
    if (vMail(texto, codigo))
        return acepta(texto);
    return rechaza(codigo == kVariosMails ? codigo : DevuelveMensaje(codigo, kCat));
}

Veredicto fecha(const Contexto &, const QString &texto)
{
    QString t = texto, codigo;
    if (ValidarFecha1900(t, codigo))
        return acepta(t);
    Veredicto v = rechaza(DevuelveMensaje(codigo, kCat));
    v.conSeguimiento = true;
    return v;
}

Veredicto inicioDe2019(const Contexto &c, const QString &texto)
{
    if (c.campo == dginiral && TextoAFecha(texto).year() != 2019)
        return rechaza(QStringLiteral("La data d'inici ha de ser de l'any 2019"));
    return acepta(texto);
}

std::optional<QDate> fechaDe(const QString &texto)
{
    try {
        return TextoAFecha(texto);
    } catch (const Excepcion &) {
        // A stored text that is no date cannot be compared.
        return std::nullopt;
    }
}

// Whichever date was left, a refused end date is the one emptied.
Veredicto finPosteriorAlInicio(const Contexto &c, const QString &texto)
{
    const QString inicio = c.campo == dginiral ? texto : c.form.Edicion(dginiral)->text();
    const QString fin = c.campo == dgfinral ? texto : c.form.Edicion(dgfinral)->text();
    if (inicio.isEmpty() || fin.isEmpty())
        return acepta(texto);
    const std::optional<QDate> i = fechaDe(inicio), f = fechaDe(fin);
    if (!i || !f || *i <= *f)
        return acepta(texto);
    Veredicto v = rechaza(QStringLiteral("La data d'acabament ha de ser posterior a la data d'inici."));
    v.otroCampo = dgfinral;
    return v;
}

// What follows a check that passed.
enum class Seguimiento : std::uint8_t { Ninguno, Municipio, Durada };

struct ReglaSalida {
    Campo campo;
    Orden orden;
    std::array<Paso, 3> pasos;
    Seguimiento seguimiento = Seguimiento::Ninguno;
};

constexpr Paso kTelefono = conCodigo<vTelefono>;
constexpr Paso kImporte = reescrito<vImportePositivo>;
constexpr Paso kPlantilla = reescrito<vPlantilla>;

// Exit handlers, one row per field, grouped by the handler they stand for.
const ReglaSalida kSalidas[] = {
    // soldniExit, sol_nifExit
    {soldni, Orden::M, {nifRelleno}},
    {solnif, Orden::B, {cifRelleno}},
    // dadescpExit
    {dadescp, Orden::M, {prefijoPostal, conCodigo<vCodigoPostal>}, Seguimiento::Municipio},
    // dadestelExit, dadesfaxExit
    {dadestel, Orden::M, {kTelefono}},
    {dadestelfmobil, Orden::M, {kTelefono}},
    {dadesfax, Orden::M, {conCodigo<vFax>}},
    // dadesexertancExit, anyfExit
    {dadesexertanc, Orden::M, {ejercicio}},
    {anyf, Orden::M, {anyoFundacion}},
    // dadesactExit, dadesfacExit
    {dadesfac, Orden::B, {kImporte}},
    {dadesact, Orden::B, {kImporte}},
    {importremuneracio, Orden::B, {kImporte}},
    {dadesdespesard, Orden::B, {kImporte}},
    {dadesfactinter, Orden::B, {kImporte}},
    // dadesplantillaExit
    {dadesplantilla, Orden::B, {kPlantilla, plantillaMayorQueCero}},
    {dadesexporta, Orden::B, {kPlantilla, plantillaMayorQueCero}},
    // dadesporccapitalExit, solimportExit, soldiafExit
    {dadesporccapital, Orden::M, {porcentaje}},
    {solimport, Orden::B, {kImporte, longitudMaxima}},
    {soldiaf, Orden::B, {conCodigo<vDia>, diaDelMes}},
    // dadescorreoExit
    {dadescorreo, Orden::Correo, {correo}},
    {dadescorreoreplegal, Orden::Correo, {correo}},
    {dadesEmailTecnic, Orden::Correo, {correo}},
    // dginiralExit
    {dginiral, Orden::M, {fecha, inicioDe2019, finPosteriorAlInicio}, Seguimiento::Durada},
    {dgfinral, Orden::M, {fecha, inicioDe2019, finPosteriorAlInicio}, Seguimiento::Durada},
};

const ReglaSalida *reglaSalida(Campo campo)
{
    for (const ReglaSalida &r : kSalidas)
        if (r.campo == campo)
            return &r;
    return nullptr;
}

// ---- enter handlers and key filters -----------------------------------------------------

enum class Entrada : std::uint8_t {
    Ayuda,              // the field's help while it is empty
    AyudaSinFormato,    // then the amount made editable ("1.234,00" gives "1234")
    SinFormato,
};

struct ReglaEntrada {
    Campo campo;
    Entrada entrada;
};

const ReglaEntrada kEntradas[] = {
    // solempEnter
    {solnombre, Entrada::Ayuda}, {solemp, Entrada::Ayuda}, {solnif, Entrada::Ayuda},
    {solimport, Entrada::Ayuda}, {solproject, Entrada::Ayuda}, {dadesdirecc, Entrada::Ayuda},
    {dadessigla, Entrada::Ayuda}, {dadesexertanc, Entrada::Ayuda}, {dginiral, Entrada::Ayuda},
    {dgfinral, Entrada::Ayuda}, {dadgmem, Entrada::Ayuda}, {dadespersocont, Entrada::Ayuda},
    {dadesConTecnic, Entrada::Ayuda}, {dadesreplegalnom, Entrada::Ayuda}, {dadesreplegalcognom1, Entrada::Ayuda},
    {dadesreplegalcognom2, Entrada::Ayuda}, {dadespersocontnom, Entrada::Ayuda},
    {dadespersocontcognom1, Entrada::Ayuda}, {dadespersocontcognom2, Entrada::Ayuda},
    {dadesConTecnicnom, Entrada::Ayuda}, {dadesConTecniccognom1, Entrada::Ayuda},
    {dadesConTecniccognom2, Entrada::Ayuda}, {dadesEmailTecnic, Entrada::Ayuda},
    // dadescorreoEnter
    {dadescorreo, Entrada::Ayuda}, {dadesweb, Entrada::Ayuda}, {dadescorreoreplegal, Entrada::Ayuda},
    // solimportEnter, dadesfacEnter
    {dadesact, Entrada::AyudaSinFormato}, {dadesplantilla, Entrada::AyudaSinFormato},
    {dadesexporta, Entrada::AyudaSinFormato}, {dadesdespesard, Entrada::AyudaSinFormato},
    {dadesfactinter, Entrada::AyudaSinFormato}, {importremuneracio, Entrada::AyudaSinFormato},
    {dadesfac, Entrada::AyudaSinFormato},
    // solimportEnter on the free-text activity
    {dadesact1, Entrada::Ayuda},
    // dadesporccapitalEnter
    {dadesporccapital, Entrada::SinFormato},
};

enum class Teclas : std::uint8_t {
    Importe,  // digits and one decimal comma
    Digitos,
};

struct ReglaTeclas {
    Campo campo;
    Teclas teclas;
};

const ReglaTeclas kTeclas[] = {
    // solimportKeyPress
    {solimport, Teclas::Importe}, {importremuneracio, Teclas::Importe}, {dadesfac, Teclas::Importe},
    {dadesact, Teclas::Importe}, {dadesplantilla, Teclas::Importe}, {dadesporccapital, Teclas::Importe},
    {dadesexporta, Teclas::Importe}, {dadesdespesard, Teclas::Importe}, {dadesfactinter, Teclas::Importe},
    // dadgnempKeyPress
    {soldiaf, Teclas::Digitos}, {dadescp, Teclas::Digitos}, {dadestel, Teclas::Digitos},
    {dadesfax, Teclas::Digitos}, {dadesexertanc, Teclas::Digitos}, {anyf, Teclas::Digitos},
    {dadestelfmobil, Teclas::Digitos},
};

// ---- derived fields -----------------------------------------------------------------------

// A copy of one field, or the name joined from three (UnirNombre).
struct Copia {
    std::array<std::optional<Campo>, 3> origen;
    std::array<std::optional<Campo>, 2> destino;
};

constexpr Copia kCopias[] = {
    // solempChange, solnifChange
    {{solemp}, {dadesnom}},
    {{solnif}, {dadesdni}},
    // dadesreplegalnomChange, dadespersocontnomChange, dadesConTecnicnomChange
    {{dadesreplegalnom, dadesreplegalcognom1, dadesreplegalcognom2}, {solnombre, dadesreplegal}},
    {{dadespersocontnom, dadespersocontcognom1, dadespersocontcognom2}, {dadespersocont}},
    {{dadesConTecnicnom, dadesConTecniccognom1, dadesConTecniccognom2}, {dadesConTecnic}},
    // The budget totals: each grid's total into the budget, the budget's sum
    // into the planned cost of the first page.
    {{Imp2}, {perstotalsol}},
    {{Imp3}, {coltotalsol}},
    {{Imp6}, {adqtotalsol}},
    {{Imp4}, {alttotalsol}},
    {{totcostsub}, {solinvpre}},
};

// A copy never puts in more than its target's bound admits, whatever its
// sources hold within theirs (a name joined from three takes the blanks
// between them): the application still opens once saved.
constexpr bool copiasDentroDeCota()
{
    for (const Copia &c : kCopias) {
        int unido = -1;
        for (const std::optional<Campo> &o : c.origen)
            if (o)
                unido += Cota(entrada(*o)) + 1;
        for (const std::optional<Campo> &d : c.destino)
            if (d && Cota(entrada(*d)) < unido)
                return false;
    }
    return true;
}
static_assert(copiasDentroDeCota());

// Summed into totcostsub.
constexpr Campo kSumandos[] = {perstotalsol, coltotalsol, adqtotalsol, alttotalsol};
// The sums of amounts (this one and the grids' totals) fit their bound.
static_assert(Cota(EntradaTotal) >= Importe::kLongitudMaxima);

// Masters whose text or tick switches the inputs that name them as
// ObligadoSi (as1_nomChange family, mesures1Click).
constexpr Campo kMaestros[] = {as1_nom, as3_nom, as4_nom, mesures10};

constexpr int kLineasResumen = 15;

// ---- the rules' own state -------------------------------------------------------------------

class ReglasCampos : public QObject {
public:
    explicit ReglasCampos(TFVELDCoop *form) : QObject(form), form_(*form)
    {
        setObjectName(QStringLiteral("ReglasCampos"));
    }

    void Conectar();
    // Runs a field's exit check (also for a field switched off by its master).
    void Salir(const ReglaSalida &regla);

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override;

private:
    // Nothing a rule raises may leave it: the user sees the message and the
    // field keeps its text.
    void Protegido(const std::function<void()> &f) { EjecutarProtegido(&form_, f); }

    void Rechazar(TPBEditEx *campo, const QString &mensaje, Orden orden);
    void Seguir(Seguimiento seguimiento, TPBEditEx *campo);
    void BuscarMunicipio(TPBEditEx *campo);
    void Entrar(const ReglaEntrada &regla);
    void Copiar(const Copia &copia);
    void ConmutarDependientes(Campo maestro);
    // totcostsub := the sum of the amounts of kSumandos; a text that is no
    // amount raises "1001" and writes nothing.
    void SumarCostes();
    void LimitarResumen();
    void ComprobarMes();

    TFVELDCoop &form_;
    bool enSalida_ = false;
};

void ReglasCampos::Conectar()
{
    for (const ReglaSalida &r : kSalidas)
        connect(form_.Edicion(r.campo), &TPBEditEx::OnExit, this, [this, &r] { Protegido([&] { Salir(r); }); });

    for (const ReglaEntrada &r : kEntradas) {
        auto entrar = [this, &r] { Protegido([&] { Entrar(r); }); };
        if (TPBEditEx *edit = form_.Edicion(r.campo))
            connect(edit, &TPBEditEx::OnEnter, this, entrar);
        else if (TMemoEx *memo = form_.Memo(r.campo))
            connect(memo, &TMemoEx::OnEnter, this, entrar);
    }

    for (const ReglaTeclas &r : kTeclas) {
        TPBEditEx *edit = form_.Edicion(r.campo);
        edit->SetOnKeyPress([importe = r.teclas == Teclas::Importe](QChar &tecla, const QString &texto) {
            const bool digito = tecla >= u'0' && tecla <= u'9';
            const bool coma = importe && tecla == u',' && !texto.contains(u',');
            if (!digito && !coma)
                tecla = QChar();
        });
    }

    for (const Copia &c : kCopias)
        for (const std::optional<Campo> &origen : c.origen)
            if (origen)
                connect(form_.Edicion(*origen), &QLineEdit::textChanged, this,
                        [this, &c] { Protegido([&] { Copiar(c); }); });

    for (Campo c : kSumandos)
        connect(form_.Edicion(c), &QLineEdit::textChanged, this, [this] { Protegido([&] { SumarCostes(); }); });

    for (Campo maestro : kMaestros) {
        auto conmutar = [this, maestro] { Protegido([&] { ConmutarDependientes(maestro); }); };
        if (TCheckBoxEx *caja = form_.Casilla(maestro))
            connect(caja, &QCheckBox::toggled, this, conmutar);
        else
            connect(form_.Edicion(maestro), &QLineEdit::textChanged, this, conmutar);
    }

    TMemoEx *resumen = form_.Memo(dadgmem);
    connect(resumen, &QPlainTextEdit::textChanged, this, [this] { Protegido([&] { LimitarResumen(); }); });
    resumen->installEventFilter(this);

    connect(form_.Edicion(solmesf), &QLineEdit::textChanged, this, [this] { Protegido([&] { ComprobarMes(); }); });
}

// ---- exit ------------------------------------------------------------------------------------

void ReglasCampos::Salir(const ReglaSalida &regla)
{
    // A check that shows a box and puts the focus back must not run again
    // from inside itself.
    if (enSalida_)
        return;
    enSalida_ = true;
    struct Fin {
        bool &bandera;
        ~Fin() { bandera = false; }
    } fin{enSalida_};

    TPBEditEx *campo = form_.Edicion(regla.campo);
    if (campo->text().isEmpty()) {
        if (regla.seguimiento == Seguimiento::Durada)
            Seguir(regla.seguimiento, campo);
        return;
    }
    const Contexto contexto{form_, regla.campo};
    for (Paso paso : regla.pasos) {
        if (!paso)
            break;
        const Veredicto v = paso(contexto, campo->text());
        if (!v.valido) {
            Rechazar(v.otroCampo ? form_.Edicion(*v.otroCampo) : campo, v.mensaje, regla.orden);
            if (v.conSeguimiento)
                Seguir(regla.seguimiento, campo);
            return;
        }
        if (v.texto != campo->text())
            campo->setText(v.texto);
    }
    Seguir(regla.seguimiento, campo);
}

void ReglasCampos::Rechazar(TPBEditEx *campo, const QString &mensaje, Orden orden)
{
    switch (orden) {
    case Orden::M:
        platform::informacion(&form_, mensaje);
        campo->clear();
        form_.IrAControl(campo);
        break;
    case Orden::B:
        form_.IrAControl(campo);
        platform::informacion(&form_, mensaje);
        campo->clear();
        break;
    case Orden::Correo:
        platform::informacion(&form_, mensaje);
        campo->clear();
        campo->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void ReglasCampos::Seguir(Seguimiento seguimiento, TPBEditEx *campo)
{
    switch (seguimiento) {
    case Seguimiento::Ninguno:
        break;
    case Seguimiento::Municipio:
        BuscarMunicipio(campo);
        break;
    case Seguimiento::Durada:
        form_.CalcularDurada();
        break;
    }
}

void ReglasCampos::BuscarMunicipio(TPBEditEx *campo)
{
    const municipios::Buscador &buscar = municipios::BuscadorInstalado();
    if (!buscar || campo->text().size() != 5)
        return;
    QString municipio, comarca;
    const int encontrados = buscar(&form_, campo->text(), municipio, comarca);
    if (encontrados == municipios::SinResultado)
        return;
    if (encontrados < 2 && municipio.isEmpty() && comarca.isEmpty())
        platform::informacion(&form_, QStringLiteral("No s'ha trobat cap codi amb aquesta numeració"));
    form_.Edicion(dadesmunici)->setText(municipio);
    form_.Edicion(dadescomarca)->setText(comarca);
}

// ---- enter -------------------------------------------------------------------------------------

void ReglasCampos::Entrar(const ReglaEntrada &regla)
{
    if (regla.entrada != Entrada::SinFormato && TextoControl(form_.Control(regla.campo)).isEmpty())
        form_.MostrarAyudaCampo(control(regla.campo).ayuda);
    if (regla.entrada != Entrada::Ayuda)
        if (TPBEditEx *edit = form_.Edicion(regla.campo))
            edit->setText(LimpiarImporte(edit->text()));
}

// ---- changes -------------------------------------------------------------------------------------

void ReglasCampos::Copiar(const Copia &copia)
{
    auto texto = [this](const std::optional<Campo> &c) { return c ? form_.Edicion(*c)->text() : QString(); };
    const QString valor = copia.origen[1] ? UnirNombre(texto(copia.origen[0]), texto(copia.origen[1]),
                                                       texto(copia.origen[2]))
                                          : texto(copia.origen[0]);
    for (const std::optional<Campo> &destino : copia.destino)
        if (destino)
            form_.Edicion(*destino)->setText(valor);
}

void ReglasCampos::SumarCostes()
{
    // The form's data already holds the text that changed.
    const Solicitud &datos = form_.Datos();
    Importe suma;
    for (Campo c : kSumandos)
        if (const QString texto = datos.Texto(c); !texto.isEmpty())
            suma += Importe::DeTexto(LimpiarImporte(texto));
    form_.EscribirCalculado(totcostsub, suma.Formato());
}

void ReglasCampos::ConmutarDependientes(Campo maestro)
{
    QWidget *controlMaestro = form_.Control(maestro);
    const TCheckBoxEx *caja = form_.Casilla(maestro);
    const bool activo = caja ? caja->isChecked() : !form_.Edicion(maestro)->text().isEmpty();
    for (QObject *o : ComponentesEnOrden(&form_)) {
        auto *edit = qobject_cast<TPBEditEx *>(o);
        auto *memo = qobject_cast<TMemoEx *>(o);
        ControlCampo *campo = edit ? static_cast<ControlCampo *>(edit) : memo;
        if (!campo || campo->ObligadoSi() != controlMaestro)
            continue;
        QWidget *w = campo->Widget();
        form_.Habilitar(w, activo);
        campo->SetColor(activo ? ColoresCampo::Crema : ColoresCampo::Gris);
        // A box master makes its memo required only while ticked; an edit's
        // requiredness already follows its master's text.
        if (memo && caja)
            if (const std::optional<Campo> c = form_.CampoDeControl(memo))
                form_.Obligar(*c, activo);
        if (activo)
            continue;
        if (edit) {
            edit->clear();
            if (const std::optional<Campo> c = form_.CampoDeControl(edit))
                if (const ReglaSalida *regla = reglaSalida(*c))
                    Salir(*regla);
        } else {
            memo->clear();
        }
    }
}

void ReglasCampos::LimitarResumen()
{
    QTextDocument *documento = form_.Memo(dadgmem)->document();
    if (documento->blockCount() <= kLineasResumen)
        return;
    const QTextBlock ultima = documento->findBlockByNumber(kLineasResumen - 1);
    QTextCursor cursor(documento);
    cursor.setPosition(ultima.position() + ultima.length() - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

bool ReglasCampos::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && objeto == form_.Memo(dadgmem)) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            && form_.Memo(dadgmem)->document()->blockCount() >= kLineasResumen)
            return true;
    }
    return QObject::eventFilter(objeto, event);
}

// solmesfChange: the month chosen for an already typed day.
void ReglasCampos::ComprobarMes()
{
    TPBEditEx *dia = form_.Edicion(soldiaf);
    const QString mes = form_.Edicion(solmesf)->text();
    QString codigo;
    if (mes.isEmpty() || dia->text().isEmpty() || vFecha(dia->text(), mes, QStringLiteral("2019"), kCat, codigo))
        return;
    Rechazar(dia, DevuelveMensaje(codigo, kCat), Orden::B);
}

} // namespace

void TFVELDCoop::ConectarReglas()
{
    (new ReglasCampos(this))->Conectar();
}

void TFVELDCoop::CalcularDurada()
{
    const QString inicio = Edicion(dginiral)->text();
    const QString fin = Edicion(dgfinral)->text();
    Edicion(projdurada)->setText(inicio.isEmpty() || fin.isEmpty() ? QString() : AnyosEntreFechas(fin, inicio));
}
