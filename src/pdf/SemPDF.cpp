/*
 * Turns a PDF that uses classic "xref" tables into a TPDF. It reads the version comment, goes to
 * the newest cross-reference section and its trailer, and follows each /Prev back to older
 * sections. It then links the trailer's references once the table is complete, reads every in-use
 * object at its offset and, in kModoRenumerar, renumbers the table. All reader state (lexer,
 * table, trailer, current token, free generations, shared names) lives only for one read and is
 * cleared when LeerArchivo or LeerFlujo returns or throws. Cross-reference streams are refused
 * with a format error that also tells whether the document is encrypted.
 */
#include "pdf/SemPDF.h"

#include "pdf/ALexPDF.h"
#include "pdf/Booleano.h"
#include "pdf/Cadena.h"
#include "pdf/CanalArchivo.h"
#include "pdf/CanalMemoria.h"
#include "pdf/Diccionario.h"
#include "pdf/ExcepcionPDF.h"
#include "pdf/Flujo.h"
#include "pdf/Nombre.h"
#include "pdf/Null.h"
#include "pdf/Numero.h"
#include "pdf/PDF.h"
#include "pdf/Ref.h"
#include "pdf/RefNoEn.h"
#include "pdf/Referencia.h"
#include "pdf/TablaRefCru.h"
#include "pdf/Trailer.h"
#include "pdf/UtilPDF.h"
#include "pdf/Vector.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// Object numbers fit a signed 32-bit integer; a /Size may be one above this.
constexpr std::int64_t kNumeroObjetoMaximo = 2147483647;
constexpr std::int64_t kGeneracionMaxima = 65535;
// A cross-reference entry holds ten digits.
constexpr std::int64_t kDesplazamientoEntradaMaximo = 9999999999;
// Arrays and dictionaries nested deeper than this are refused rather than
// followed down the stack.
constexpr int kProfundidadMaxima = 256;
// The shortest standard cross-reference entry takes 20 bytes: no file can
// hold more entries than this many per byte, whatever its /Size says.
constexpr std::int64_t kBytesPorEntrada = 20;
// Names whose text the reader shares; real documents use a few hundred.
constexpr std::size_t kNombresCompartidos = 4096;

// Runs its function however the scope ends.
template <typename F>
class AlSalir {
public:
    explicit AlSalir(F f) : f_(std::move(f)) {}
    ~AlSalir() { f_(); }

private:
    F f_;
};

} // namespace

TSemPDF::TSemPDF() = default;

TSemPDF::~TSemPDF() = default;

std::unique_ptr<TPDF> TSemPDF::LeerArchivo(const std::string &archivo, int modo)
{
    if (modo != kModoRenumerar && modo != kModoConservar)
        throw ExcepcionPDF("Modo de obtencion de PDF no valido.", archivo);
    // Set up before anything is read, so Limpiar runs on return and on every exception; by then
    // the table and trailer have been moved into the result.
    AlSalir limpiar([this] { Limpiar(); });
    try {
        lexico_ = std::make_unique<TALexPDF>(std::make_unique<TCanalArchivo>(archivo));
        return LeerDocumento(modo);
    } catch (const ExcepcionPDF &e) {
        // An error that already names a file passes unchanged; one without a name is thrown again
        // with this file's name and the same offset.
        if (!e.Archivo().empty())
            throw;
        throw ExcepcionPDF(e.what(), archivo, e.Desplazamiento());
    }
}

std::unique_ptr<TPDF> TSemPDF::LeerFlujo(std::string_view datos, int modo)
{
    if (modo != kModoRenumerar && modo != kModoConservar)
        throw ExcepcionPDF("Modo de obtencion de PDF no valido.");
    AlSalir limpiar([this] { Limpiar(); });
    // No file name is added to errors here, as the bytes come from memory.
    lexico_ = std::make_unique<TALexPDF>(std::make_unique<TCanalMemoria>(datos));
    return LeerDocumento(modo);
}

void TSemPDF::Limpiar()
{
    lexico_.reset();
    tabla_.reset();
    trailer_.reset();
    referenciasNoEnlazadas_ = false;
    actual_.Limpiar();
    libres_.clear();
    nombres_.clear();
}

std::unique_ptr<TPDF> TSemPDF::LeerDocumento(int modo)
{
    TrazaPDF("Inicio lectura cabeza PDF...");
    LeerVersion();

    TrazaPDF("Inicio lectura tablas de referencia y trailers PDF...");
    // The lexer finds the offset that the file's last startxref gives; reading restarts there, and
    // the first token is taken before the table is checked for "xref".
    const std::int64_t primera = lexico_->LeerDesplazamientoFinal();
    lexico_->Reiniciar(primera);
    Tomar();
    TrazaPDF("Primera tablaref...");
    tabla_ = std::make_unique<TTablaRefCru>();
    LeerTablaPrimera();

    TrazaPDF("Primer trailer...");
    // The table holds only the newest section now, so references in this trailer become TRefNoEn;
    // EnlazarReferencias turns them into TRef once the older sections are read.
    referenciasNoEnlazadas_ = true;
    LeerTrailer();
    referenciasNoEnlazadas_ = false;

    const double tamano = trailer_->Diccionario().Numero("Size");
    TrazaPDF("Numero de entradas en tabla: " + NumeroATextoPDF(tamano));
    // /Size counts entries from 0, so it may be one more than the largest object number.
    if (tamano < 0 || tamano > static_cast<double>(kNumeroObjetoMaximo) + 1)
        throw ExcepcionPDF("El /Size del trailer esta fuera de rango: " + NumeroATextoPDF(tamano) + ".",
                           lexico_->Archivo());
    // A /Size larger than the file could hold only reserves what the file could hold.
    const double posibles = static_cast<double>(lexico_->Tamano() / kBytesPorEntrada + 1);
    // Example: a 10,000-byte file gives 10000 / 20 + 1 = 501 possible entries; /Size 100 reserves
    // min(120, 501) = 120, while /Size 1e9 reserves only 501.
    const auto reserva = static_cast<std::int64_t>(std::min(1.2 * tamano, posibles));
    tabla_->Reservar(reserva);

    LeerTablasAnteriores();
    // Linking must follow LeerTablasAnteriores: a reference may name an object listed only in an
    // older section.
    EnlazarReferencias(trailer_->Diccionario());

    TrazaPDF("Inicio lectura objetos indirectos...");
    LeerObjetos();

    if (modo == kModoRenumerar) {
        TrazaPDF("Inicio reordenacion PDF...");
        tabla_->Renumerar(1);
        TrazaPDF("Fin reordenacion PDF...");
    }
    // Moving the table and trailer out leaves them null for Limpiar.
    auto documento = std::make_unique<TPDF>(std::move(tabla_), std::move(trailer_));
    documento->PonerVersion(version_);
    return documento;
}

void TSemPDF::LeerVersion()
{
    lexico_->Reiniciar(0);
    lexico_->PonerModoComentario(true);
    // The header comment is scanned in comment mode from offset 0; a lexer error there is
    // swallowed, so any fault gives the same missing-version error.
    try {
        Tomar();
    } catch (const ExcepcionPDF &) {
        actual_.Limpiar();
    }
    if (actual_.tipo != tkComentario)
        throw ExcepcionPDF("No se encuentra la version del PDF.", lexico_->Archivo(), 0);
    version_ = std::move(actual_.texto);
    lexico_->PonerModoComentario(false);
}

void TSemPDF::LeerTablaPrimera()
{
    // A number where "xref" belongs may begin a cross-reference stream object;
    // RechazarObjetoEnLugarDeTabla throws the error that fits what stands there.
    if (actual_.tipo == tkNumero)
        RechazarObjetoEnLugarDeTabla();
    Exigir(tkXref, "Se esperaba un \"xref\".");
    LeerSubsecciones();
}

void TSemPDF::LeerSubsecciones()
{
    Tomar();
    while (actual_.tipo != tkTrailer) {
        const std::int64_t primero =
            Entero(0, kNumeroObjetoMaximo, "Se esperaba un \"numero de seccion primero\".");
        Tomar();
        const std::int64_t cuenta =
            Entero(0, kNumeroObjetoMaximo - primero + 1, "Se esperaba un \"numero de seccion segundo\".");
        Tomar();
        for (std::int64_t k = 0; k < cuenta; ++k) {
            const std::int64_t desplazamiento = Entero(0, kDesplazamientoEntradaMaximo,
                                                       "Se esperaba un \"numero de desplazamiento de referencia a objeto\".");
            Tomar();
            const std::int64_t generacion =
                Entero(0, kGeneracionMaxima, "Se esperaba un \"numero de generacion de referencia a objeto\".");
            Tomar();
            Exigir(tkTipoEntrada, "Se esperaba un \"tipo de referencia a objeto\".");
            const std::int64_t numero = primero + k;
            // Sections are read newest first. A free entry is not added, but each number's highest
            // free generation is kept, and an older in-use entry is added only when its generation
            // is above it: a newer "5 1 f" hides an older "5 0 n".
            if (actual_.texto[0] == 'f') {
                std::int64_t &libre = libres_.try_emplace(numero, generacion).first->second;
                libre = std::max(libre, generacion);
            } else if (const auto libre = libres_.find(numero); libre == libres_.end() || generacion > libre->second) {
                tabla_->Anadir(std::make_unique<TReferencia>(desplazamiento, numero, generacion, 'n'));
            }
            Tomar();
        }
    }
}

void TSemPDF::LeerTrailer()
{
    Exigir(tkTrailer, "Se esperaba un \"trailer\".");
    Tomar();
    auto diccionario = LeerDiccionario(0, false);
    trailer_ = std::make_unique<TTrailer>(std::move(static_cast<TDiccionario &>(*diccionario)));
    // Only the newest trailer is checked here for /XRefStm; LeerTablaRef checks the older ones key
    // by key.
    if (trailer_->Diccionario().Existe("XRefStm"))
        RechazarFlujoDeReferencias(actual_.desplazamiento, TrailerCifrado());

    // Saltar to the current position and Volver below bracket the startxref read, so the lexer is
    // taken back to the position it holds now.
    lexico_->Saltar(lexico_->Posicion());
    Exigir(tkStartxref, "Se esperaba un \"startxref\".");
    Tomar();
    // A startxref without a number is accepted; only a number is range-checked against the file
    // size and stored.
    if (actual_.tipo == tkNumero)
        trailer_->PonerStartxref(Entero(0, lexico_->Tamano(), "Se esperaba un \"startxref\"."));
    lexico_->Volver();
}

void TSemPDF::LeerTablasAnteriores()
{
    const TObjetoPDF *prev = trailer_->Diccionario().Valor("Prev");
    if (!prev)
        return;
    const auto *numero = dynamic_cast<const TNumero *>(prev);
    if (!numero)
        Error("Se esperaba el desplazamiento a la siguiente tabla de referencias.");
    std::int64_t desplazamiento = -1;
    // /Prev must be a number that falls inside the file; anything else ends the read with an
    // error.
    if (numero->Valor() >= 0 && numero->Valor() < static_cast<double>(lexico_->Tamano()))
        desplazamiento = static_cast<std::int64_t>(numero->Valor());
    else
        Error("Desplazamiento fuera del archivo en /Prev: " + NumeroATextoPDF(numero->Valor()) + ".");

    // The newest section was read first; a /Prev back to any section already
    // read would go round for ever.
    std::unordered_set<std::int64_t> leidas{trailer_->Startxref()};
    // Sections that overlap could make the reading go over the same bytes
    // again and again; in a sound file they never take more than the file.
    std::int64_t bytesLeidos = 0;
    // LeerTablaRef returns -1 when a section's trailer has no /Prev, which ends the walk.
    while (desplazamiento >= 0) {
        if (!leidas.insert(desplazamiento).second)
            lexico_->ErrorEn(desplazamiento, "La cadena /Prev de tablas de referencias forma un ciclo.");
        const std::int64_t siguiente = LeerTablaRef(desplazamiento);
        // Example: in a 1,000-byte file, sections that each run 600 bytes fail on the second, at
        // 1,200.
        bytesLeidos += lexico_->Posicion() - desplazamiento;
        if (bytesLeidos > lexico_->Tamano())
            lexico_->ErrorEn(desplazamiento, "Las tablas de referencias se solapan.");
        desplazamiento = siguiente;
    }
}

std::int64_t TSemPDF::LeerTablaRef(std::int64_t desplazamiento)
{
    lexico_->Reiniciar(desplazamiento);
    lexico_->Saltar(desplazamiento);
    Tomar();
    if (actual_.tipo == tkNumero)
        RechazarObjetoEnLugarDeTabla();
    Exigir(tkXref, "Se esperaba un \"xref\".");
    LeerSubsecciones();
    Tomar();
    // Older trailers are not built as objects: their keys are only scanned, for /Prev and
    // /XRefStm.
    Exigir(tkAbreDiccionario, "Se esperaba un diccionario de trailer.");
    // Only the keys of the trailer itself count, not those of a dictionary inside it.
    std::int64_t siguiente = -1;
    // Returning true tells RecorrerClaves that the value was already taken here, so the next name
    // is a key again; false leaves the value to it.
    RecorrerClaves([&](const std::string &clave) {
        if (clave == "XRefStm")
            RechazarFlujoDeReferencias(actual_.desplazamiento, TrailerCifrado());
        if (clave != "Prev")
            return false;
        Tomar();
        siguiente = Entero(0, lexico_->Tamano() - 1, "Se esperaba el desplazamiento a la siguiente tabla de referencias.");
        return true;
    });
    return siguiente;
}

void TSemPDF::RecorrerClaves(const std::function<bool(const std::string &)> &alClave)
{
    // In a dictionary a key and its value take turns: a name right after a
    // key is that key's value. A value that is an array or a dictionary ends
    // where it closes; a reference read token by token ("5 0 R") ends before
    // the next name, like a number.
    bool esperaClave = true;
    // Scanning starts just past "<<" at depth 1 and stops when a closing token brings it to 0;
    // ">>" and "]" are not told apart, only counted.
    for (int profundidad = 1; profundidad > 0;) {
        Tomar();
        switch (actual_.tipo) {
        case tkAbreDiccionario:
        case tkAbreVector:
            ++profundidad;
            break;
        case tkCierraDiccionario:
        case tkCierraVector:
            --profundidad;
            // A nested value closing back to the top level was a key's value, so a key comes next.
            if (profundidad == 1)
                esperaClave = true;
            break;
        default:
            if (profundidad != 1)
                break;
            if (actual_.tipo == tkNombre && esperaClave)
                esperaClave = alClave(actual_.texto);
            else
                esperaClave = true;
        }
    }
}

void TSemPDF::EnlazarReferencias(TObjetoPDF &valor)
{
    // The trailer was read before the table was complete; its references,
    // nested ones and keys included, are linked now.
    if (auto *diccionario = dynamic_cast<TDiccionario *>(&valor)) {
        // Only dictionaries and arrays are walked into; any other value is left as it is.
        EnlazarLista(diccionario->Pares());
    } else if (auto *vector = dynamic_cast<TVector *>(&valor)) {
        EnlazarLista(vector->Elementos());
    }
}

void TSemPDF::EnlazarLista(TListaObj &lista)
{
    for (std::size_t i = 0; i < lista.Cuenta(); ++i) {
        TObjetoPDF *elemento = lista.Elemento(i);
        // Each TRefNoEn is replaced in place by a TRef to the table entry of the same number and
        // generation; one the table lacks fails the read.
        if (auto *ref = dynamic_cast<TRefNoEn *>(elemento)) {
            TReferencia *entrada = tabla_->Buscar(ref->Numero(), ref->Generacion());
            if (!entrada)
                throw ExcepcionPDF("La referencia no enlazada apunta a un objeto que no existe en la tabla.",
                                   lexico_->Archivo());
            lista.Sustituir(i, std::make_unique<TRef>(*entrada));
        } else if (elemento) {
            EnlazarReferencias(*elemento);
        }
    }
}

void TSemPDF::LeerObjetos()
{
    // Objects nested inside the strings or streams of others would each
    // copy the same bytes again; in a sound file they take no more than the file.
    std::int64_t bytesLeidos = 0;
    // Entries are visited by table position from 1; an entry already holding an object, such as a
    // stream length read early by ObtenerLongitud, is not read again.
    for (std::size_t i = 1; i < tabla_->Cuenta(); ++i) {
        TReferencia &entrada = *tabla_->Entrada(i);
        if (entrada.Objeto())
            continue;
        if (entrada.Desplazamiento() >= lexico_->Tamano())
            throw ExcepcionPDF("El objeto " + std::to_string(entrada.Numero()) + " " +
                                   std::to_string(entrada.Generacion()) +
                                   " tiene un desplazamiento fuera del archivo: " +
                                   std::to_string(entrada.Desplazamiento()) + ".",
                               lexico_->Archivo(), entrada.Desplazamiento());
        lexico_->Reiniciar(entrada.Desplazamiento());
        Tomar();
        entrada.PonerObjeto(LeerObjetoIndirecto(entrada));
        // Example: two objects at 100 and 150 in a 1,000-byte file that both run to 900 sum 800 +
        // 750 = 1,550 and fail.
        bytesLeidos += lexico_->Posicion() - entrada.Desplazamiento();
        if (bytesLeidos > lexico_->Tamano())
            lexico_->ErrorEn(entrada.Desplazamiento(), "Los objetos del PDF se solapan.");
    }
}

void TSemPDF::LeerCabeceraObjeto(const TReferencia &entrada)
{
    Exigir(tkNumero, "Se esperaba un numero de objeto indirecto.");
    // The header must repeat the entry's number and generation exactly, so an offset that lands on
    // another object is an error.
    if (actual_.valor != static_cast<double>(entrada.Numero()))
        Error("El numero de objeto indirecto no se corresponde con su referencia.");
    Tomar();
    Exigir(tkNumero, "Se esperaba un numero de generacion de objeto indirecto.");
    if (actual_.valor != static_cast<double>(entrada.Generacion()))
        Error("El numero de generacion de objeto indirecto no se corresponde con su referencia.");
    Tomar();
    // On return "obj" has been consumed, and the current token starts the object's value.
    Esperar(tkObj, "Se esperaba un \"obj\".");
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerObjetoIndirecto(TReferencia &entrada)
{
    LeerCabeceraObjeto(entrada);
    auto objeto = LeerObjeto(0);
    // "endobj" is not consumed: it may be the last token of the input.
    Exigir(tkEndobj, "Se esperaba un \"endobj\".");
    return objeto;
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerObjeto(int profundidad)
{
    // Depth grows by one for each enclosing dictionary or array, so nesting past
    // kProfundidadMaxima fails here.
    if (profundidad > kProfundidadMaxima)
        Error("Demasiados vectores o diccionarios anidados.");
    std::unique_ptr<TObjetoPDF> objeto;
    switch (actual_.tipo) {
    case tkTrue:
    case tkFalse:
        objeto = std::make_unique<TBooleano>(actual_.tipo == tkTrue);
        break;
    case tkNumero:
        objeto = std::make_unique<TNumero>(actual_.valor);
        break;
    case tkCadena:
        objeto = std::make_unique<TCadena>(std::move(actual_.texto));
        break;
    case tkNombre:
        // Names go through the shared-text cache, so repeated names share one string.
        objeto = std::make_unique<TNombre>(Nombre(std::move(actual_.texto)));
        break;
    case tkNull:
        objeto = std::make_unique<TNull>();
        break;
    case tkAbreVector:
        // Arrays, dictionaries and references consume their own last token, so they return before
        // the shared Tomar below.
        return LeerVector(profundidad);
    case tkAbreDiccionario:
        // Only a dictionary standing directly as an indirect object's value may be followed by a
        // stream.
        return LeerDiccionario(profundidad, profundidad == 0);
    case tkReferencia:
        return LeerReferencia();
    default:
        Error("Objeto no válido.");
    }
    Tomar();
    return objeto;
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerVector(int profundidad)
{
    Esperar(tkAbreVector, "Se esperaba un \"[\".");
    auto vector = std::make_unique<TVector>();
    while (actual_.tipo != tkCierraVector)
        vector->Elementos().Anadir(LeerObjeto(profundidad + 1));
    Esperar(tkCierraVector, "Se esperaba un \"]\".");
    return vector;
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerReferencia()
{
    Exigir(tkReferencia, "Se esperaba una referencia a objeto.");
    // The lexer gives "N G R" as one token, with the object number in valor2 and the generation in
    // valor; a fractional value is truncated by the casts below.
    if (actual_.valor2 < 0 || actual_.valor2 > static_cast<double>(kNumeroObjetoMaximo) || actual_.valor < 0 ||
        actual_.valor > static_cast<double>(kGeneracionMaxima))
        Error("Referencia a objeto fuera de rango: " + NumeroATextoPDF(actual_.valor2) + " " +
              NumeroATextoPDF(actual_.valor) + " R.");
    const auto numero = static_cast<std::int64_t>(actual_.valor2);
    const auto generacion = static_cast<std::int64_t>(actual_.valor);
    std::unique_ptr<TObjetoPDF> objeto;
    // While the first trailer is read the table is not complete, so the reference stays unlinked;
    // after that, a number the table lacks is an error.
    if (referenciasNoEnlazadas_) {
        objeto = std::make_unique<TRefNoEn>(numero, generacion);
    } else {
        TReferencia *entrada = tabla_->Buscar(numero, generacion);
        if (!entrada)
            Error("La referencia apunta a un objeto que no existe en la tabla.");
        objeto = std::make_unique<TRef>(*entrada);
    }
    Tomar();
    return objeto;
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerDiccionario(int profundidad, bool admiteStream)
{
    Esperar(tkAbreDiccionario, "Se esperaba un \"<<\".");
    auto diccionario = std::make_unique<TDiccionario>();
    // The first /Length value is remembered; the pointer stays valid after its unique_ptr moves
    // into the dictionary, as the object itself does not move.
    const TObjetoPDF *longitud = nullptr;
    while (actual_.tipo != tkCierraDiccionario) {
        auto clave = LeerObjeto(profundidad + 1);
        auto valor = LeerObjeto(profundidad + 1);
        if (!longitud) {
            const auto *nombre = dynamic_cast<const TNombre *>(clave.get());
            if (nombre && nombre->Texto() == "Length")
                longitud = valor.get();
        }
        diccionario->Anadir(std::move(clave), std::move(valor));
    }
    // Only this dictionary's own /Length may size the body that follows it.
    if (lexico_->SigueStream()) {
        if (!admiteStream)
            Error(profundidad == 0 ? "El trailer debe tener un diccionario" : "Objeto no válido.");
        lexico_->PonerLongitudStream(LongitudStream(longitud));
    }
    Esperar(tkCierraDiccionario, "Se esperaba un \">>\".");
    if (actual_.tipo != tkStream)
        return diccionario;

    // The body came with the stream token; the next token must be "endstream".
    auto datos = std::move(actual_.flujo);
    Tomar();
    Esperar(tkEndstream, "Se esperaba un \"endstream\".");
    return std::make_unique<TFlujo>(std::move(*diccionario), std::move(datos));
}

std::int64_t TSemPDF::LongitudStream(const TObjetoPDF *valor)
{
    if (!valor)
        Error("El stream no tiene una longitud (/Length) propia.");
    if (const auto *numero = dynamic_cast<const TNumero *>(valor)) {
        // A direct length must lie between 0 and the file size.
        if (numero->Valor() < 0 || numero->Valor() > static_cast<double>(lexico_->Tamano()))
            Error("Longitud de stream fuera del archivo: " + NumeroATextoPDF(numero->Valor()) + ".");
        return static_cast<std::int64_t>(numero->Valor());
    }
    if (const auto *ref = dynamic_cast<const TRef *>(valor))
        return ObtenerLongitud(ref->Entrada());
    Error("Se esperaba un número o referencia para la longitud del stream.");
}

std::int64_t TSemPDF::ObtenerLongitud(TReferencia &entrada)
{
    try {
        if (entrada.EsLibre())
            Error("La longitud del stream apunta a un objeto que no existe.");
        if (!entrada.Objeto()) {
            // Only the number is read at the target, so a length that points
            // back at its own stream cannot start another reading of it.
            TToken guardado = std::move(actual_);
            lexico_->Saltar(entrada.Desplazamiento());
            Tomar();
            LeerCabeceraObjeto(entrada);
            Exigir(tkNumero, "La longitud del stream no es un numero.");
            const double valor = actual_.valor;
            Tomar();
            Exigir(tkEndobj, "Se esperaba un \"endobj\".");
            // Storing the number in the entry lets LeerObjetos skip the object, and lets other
            // streams that share it avoid a second read.
            entrada.PonerObjeto(std::make_unique<TNumero>(valor));
            lexico_->Volver();
            actual_ = std::move(guardado);
        }
        const auto *numero = dynamic_cast<const TNumero *>(entrada.Objeto());
        if (!numero)
            Error("La longitud del stream no es un numero.");
        if (numero->Valor() < 0 || numero->Valor() > static_cast<double>(lexico_->Tamano()))
            Error("Longitud de stream fuera del archivo: " + NumeroATextoPDF(numero->Valor()) + ".");
        return static_cast<std::int64_t>(numero->Valor());
    } catch (const ExcepcionPDF &e) {
        // Any ExcepcionPDF from this lookup is thrown again with a prefix naming the stream-length
        // lookup.
        throw e.Anteponer("Error obteniendo objeto de longitud de stream: ");
    }
}

void TSemPDF::RechazarFlujoDeReferencias(std::int64_t desplazamiento, bool cifrado)
{
    const std::string mensaje = "Error en desplazamiento: " + std::to_string(desplazamiento)
                                + ". El PDF guarda sus referencias cruzadas en un flujo (PDF 1.5 o posterior); "
                                  "solo se leen tablas \"xref\" clásicas.";
    // The encrypted case throws its own exception type, so callers can tell the two apart.
    if (cifrado)
        throw ExcepcionFormatoCifradoPDF(mensaje + " Además está cifrado.", lexico_->Archivo(), desplazamiento);
    throw ExcepcionFormatoPDF(mensaje, lexico_->Archivo(), desplazamiento);
}

bool TSemPDF::TrailerCifrado() const
{
    // False while no trailer has been read, as during the first section.
    return trailer_ && trailer_->Diccionario().Existe("Encrypt");
}

void TSemPDF::RechazarObjetoEnLugarDeTabla()
{
    // Only a cross-reference stream standing exactly there is that other
    // form. Anything else (offsets that do not fit the file, as in a file
    // that lost its first bytes) is no readable PDF, and telling the user
    // to save it in another form would not help.
    const std::int64_t desplazamiento = actual_.desplazamiento;
    bool flujoDeReferencias = false;
    bool cifrado = false;
    try {
        Tomar();
        // Empty messages suffice: every error here is caught below.
        Exigir(tkNumero, "");
        Tomar();
        Exigir(tkObj, "");
        Tomar();
        Exigir(tkAbreDiccionario, "");
        RecorrerClaves([&](const std::string &clave) {
            // An /Encrypt key anywhere at the top level of the stream's dictionary is noted,
            // before or after /Type.
            cifrado = cifrado || clave == "Encrypt";
            if (clave != "Type")
                return false;
            Tomar();
            Exigir(tkNombre, "");
            // Only a /Type of /XRef marks the object as a cross-reference stream.
            flujoDeReferencias = actual_.texto == "XRef";
            return true;
        });
    } catch (const ExcepcionPDF &) {
        // What was read before the fault decides.
    }
    // Anything else at that offset is reported as the plain missing-"xref" error at the same
    // place.
    if (!flujoDeReferencias)
        lexico_->ErrorEn(desplazamiento, "Se esperaba un \"xref\".");
    // The newest trailer read, or else the stream's own dictionary, which
    // is never enciphered, tells whether the document is.
    RechazarFlujoDeReferencias(desplazamiento, trailer_ ? TrailerCifrado() : cifrado);
}

std::shared_ptr<const std::string> TSemPDF::Nombre(std::string texto)
{
    if (const auto hallado = nombres_.find(texto); hallado != nombres_.end())
        return hallado->second;
    auto compartido = std::make_shared<const std::string>(std::move(texto));
    // A file of names that never repeat gains nothing from sharing: past
    // this many, a new name keeps its own text.
    if (nombres_.size() < kNombresCompartidos)
        nombres_.emplace(*compartido, compartido);
    return compartido;
}

void TSemPDF::Tomar()
{
    lexico_->Siguiente(actual_);
}

// Exigir only checks the current token; Esperar also moves past it.
void TSemPDF::Exigir(TipoToken tipo, const char *mensaje)
{
    if (actual_.tipo != tipo)
        Error(mensaje);
}

void TSemPDF::Esperar(TipoToken tipo, const char *mensaje)
{
    Exigir(tipo, mensaje);
    Tomar();
}

std::int64_t TSemPDF::Entero(std::int64_t minimo, std::int64_t maximo, const char *mensaje)
{
    Exigir(tkNumero, mensaje);
    // The range is checked on the double before the cast truncates, so 3.9 within 0..5 gives 3.
    if (actual_.valor < static_cast<double>(minimo) || actual_.valor > static_cast<double>(maximo))
        Error("Numero fuera de rango: " + NumeroATextoPDF(actual_.valor) + ".");
    return static_cast<std::int64_t>(actual_.valor);
}

void TSemPDF::Error(const std::string &mensaje)
{
    // Errors are placed at the offset of the token being looked at.
    lexico_->ErrorEn(actual_.desplazamiento, mensaje);
}
