#include "FormulariosAlLimite.h"

#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "data/NodoXML.h"
#include "data/UCadenas.h"
#include "data/XmlPlano.h"
#include "inventario/InventarioCampos.h"
#include "solicitud/LimitesSolicitud.h"
#include "solicitud/Solicitud.h"

#include <QDomDocument>
#include <QStringList>

#include <algorithm>
#include <functional>

using namespace inventario;

namespace formularios {

namespace {

// The rows of each grid in a real application at its fullest.
constexpr int kFilasReales = 50;

// What a text is made of.
enum class Relleno {
    Llano,   // words of plain letters
    Marcas,  // a letter and the most combining marks a run may hold, again and again
    Mezcla,  // every kind of text that costs the layout more than letters
    Rachas,  // runs as long as the keyboard types, less one, each closed by a space
};

QString llano()
{
    return QStringLiteral("Valor pla del camp al seu limit ");
}

QString marcas()
{
    return u'e' + QString(kMaxMarcasSeguidas, QChar(0x0301));
}

// Accented letters; a zero-width space; stacked marks; Hebrew and Arabic
// with their points; Devanagari; CJK; emoji (a face, a joined sequence, a
// flag, a skin tone); a tab; the bidi controls (an override, an isolate,
// the marks).
QString mezcla()
{
    return QString::fromUtf16(u"\u00C0\u00DF\u200Be\u0301\u0323 \u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD "
                              u"\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 "
                              u"\u0928\u092E\u0938\u094D\u0924\u0947 \u6F22\u5B57 "
                              u"\U0001F600\U0001F469\u200D\U0001F4BB\U0001F1E8\U0001F1E6\U0001F44D\U0001F3FD\t"
                              u"\u202Eabc\u202C\u2067xyz\u2069\u200F\u061C ");
}

// `pieza` again and again up to `n` UTF-16 units, never ending between the
// two halves of a character.
QString repetido(const QString &pieza, qsizetype n)
{
    QString texto = pieza.repeated(n / pieza.size() + 1).left(n);
    if (!texto.isEmpty() && texto.back().isHighSurrogate())
        texto.back() = u'x';
    return texto;
}

QString texto(Relleno relleno, qsizetype n, int maxLength = 0)
{
    switch (relleno) {
    case Relleno::Llano: return repetido(llano(), n);
    case Relleno::Marcas: return repetido(marcas(), n);
    case Relleno::Mezcla: return repetido(mezcla(), n);
    case Relleno::Rachas: return repetido(QString(std::max(maxLength - 1, 1), u'v') + u' ', n);
    }
    return {};
}

// Texts of the inputs that are not grids, by their stored names.
using Valores = QList<QPair<QString, QString>>;

bool esTexto(const Control &c)
{
    return c.tipo == TipoControl::Edicion || c.tipo == TipoControl::Memo;
}

// Every page that a declaration reveals shown, its grid with it.
Valores declaracionesMostradas()
{
    Valores v;
    for (const Declaracion &d : Declaraciones) {
        v.append({qnombre(d.casillaReveladora), QStringLiteral("S")});
        v.append({qnombre(d.casillaPareja), QStringLiteral("N")});
    }
    return v;
}

// Every text input (or every memo) at its bound, made of `relleno`; the
// declarations' pages shown.
Valores campos(Relleno relleno, bool soloMemos = false)
{
    Valores v = declaracionesMostradas();
    for (const Control &c : Controles)
        if (soloMemos ? c.tipo == TipoControl::Memo : esTexto(c))
            v.append({qnombre(c.id), texto(relleno, Cota(entrada(c)), c.maxLength)});
    return v;
}

// What a user types: an amount where the field aligns its text right,
// words elsewhere, as long as the field's entry.
QString tecleado(int entrada, Alineacion alineacion)
{
    if (alineacion == Alineacion::Derecha)
        return QStringLiteral("1.234,56").right(entrada);
    return texto(Relleno::Llano, entrada);
}

// Every input the form shows filled as the keyboard leaves it; the
// declarations' pages shown.
Valores camposTecleados()
{
    Valores v = declaracionesMostradas();
    for (const Control &c : Controles)
        if (esTexto(c) && !c.oculto)
            v.append({qnombre(c.id), tecleado(entrada(c), c.alineacion)});
    return v;
}

// A grid row with every cell, the hidden one included, at its bound.
QStringList filaLlena(const EspecRejilla &r, Relleno relleno)
{
    QStringList fila;
    for (std::size_t i = 0; i <= r.columnas.size(); ++i)
        fila.append(texto(relleno, Cota(entrada(r, i))));
    return fila;
}

// A row as its editor leaves it: every column the row editor types.
QStringList filaTecleada(const EspecRejilla &r)
{
    QStringList fila;
    for (const Columna &c : r.columnas)
        fila.append(c.maxLength > 0 ? tecleado(c.entrada > 0 ? c.entrada : c.maxLength, c.alineacion) : QString());
    return fila;
}

// One application document as an attacker or a colleague's program may
// store it.
class Documento {
public:
    Documento() : d_(NuevaSolicitud()) {}
    // A document of the model is shared when copied: each copy here is a
    // document of its own.
    Documento(const Documento &otro) : d_(otro.d_.cloneNode(true).toDocument()) {}
    Documento &operator=(const Documento &otro)
    {
        d_ = otro.d_.cloneNode(true).toDocument();
        return *this;
    }

    // In the inventory's order, as the program writes them: a load applies
    // them in the file's order, and the rules of the later ones win.
    Documento &con(Valores valores)
    {
        const auto orden = [](const QPair<QString, QString> &v) {
            return static_cast<int>(campoPorNombre(v.first).value_or(Campo{}));
        };
        std::stable_sort(valores.begin(), valores.end(),
                         [&](const auto &a, const auto &b) { return orden(a) < orden(b); });
        const TXMLCamposType lista = Getsolicitud(d_).datos().campos();
        for (const auto &[nombre, valor] : valores) {
            const TXMLCampoType c = lista.Add();
            c.setNombre(nombre);
            c.setValor(valor);
        }
        return *this;
    }

    Documento &cabecera(const QString &nombre, const QString &valor)
    {
        QDomElement cab = Getsolicitud(d_).cabecera().elemento();
        QDomElement e = cab.firstChildElement(nombre);
        if (e.isNull())
            e = cab.appendChild(d_.createElement(nombre)).toElement();
        setTextoElemento(e, valor);
        return *this;
    }

    // Every header value the program does not set itself in a new
    // application (its identity) at its bound.
    Documento &cabeceraAlLimite()
    {
        const TXMLCabeceraType cab = Getsolicitud(d_).cabecera();
        for (const ValorCabecera &v : Cabecera) {
            const QString nombre = qtexto(v.nombre);
            if (textoElemento(cab.elemento().firstChildElement(nombre)).isEmpty())
                cabecera(nombre, texto(Relleno::Llano, Cota(v.entrada)));
        }
        return *this;
    }

    // `n` rows of `fila` in the grid, a bare "fila" when it holds no text,
    // and the empty row that ends a stored grid.
    Documento &filas(Campo rejilla, const QStringList &fila, int n)
    {
        const TXMLTablasType tablas = Getsolicitud(d_).datos().tablas();
        TXMLTablaType tabla;
        for (const TXMLTablaType &t : tablas.Items())
            if (t.id() == qnombre(rejilla))
                tabla = t;
        if (tabla.esNulo()) {
            tabla = tablas.Add();
            tabla.setId(qnombre(rejilla));
        }
        QDomElement lista = tabla.filas().elemento();
        const QDomElement final = lista.lastChildElement();
        QDomElement modelo = d_.createElement(QStringLiteral("fila"));
        for (const QString &t : fila)
            TXMLFilaType(modelo).Add(t);
        for (int i = 0; i < n; ++i)
            lista.insertBefore(modelo.cloneNode(true), final);
        if (final.isNull())
            lista.appendChild(d_.createElement(QStringLiteral("fila")));
        return *this;
    }

    // What the load counts of it as the save would write it (as
    // ServicioSolicitud::Cargar counts it), the grids of `vacias` without
    // rows.
    limites::Medida medida(const std::vector<const EspecRejilla *> &vacias) const
    {
        QDomDocument copia = d_.cloneNode(true).toDocument();
        const TXMLSolicitudType s = Getsolicitud(copia);
        Solicitud solicitud;
        solicitud.LeerDatos(s.datos());
        for (const EspecRejilla *r : vacias)
            solicitud.PonerFilas(r->rejilla, {});
        s.datos().campos().Clear();
        s.datos().tablas().Clear();
        solicitud.PonerResto(limites::MedidaResto(s.elemento()));
        return limites::MedidaAlGuardar(solicitud);
    }

    QByteArray plano() const { return XmlPlano::documentoUtf8(d_); }

private:
    QDomDocument d_;
};

// The rows of each grid of `rejillas` that fit beside what `doc` holds, as
// the load counts them: as many in each as in every other, then one more
// in each in turn while any fits. Each row is `fila` of its grid.
std::vector<int> filasQueCaben(const Documento &doc, const std::vector<const EspecRejilla *> &rejillas,
                               const std::function<QStringList(const EspecRejilla &)> &fila)
{
    const auto &formato = AlmacenSolicitudes::kFormato;
    limites::Medida libre{formato.elementos, formato.bytes};
    libre -= doc.medida(rejillas);
    std::vector<limites::Medida> porFila;
    limites::Medida vuelta;
    for (const EspecRejilla *r : rejillas) {
        porFila.push_back(limites::MedidaFila(r->rejilla, fila(*r)));
        vuelta += porFila.back();
    }
    const qint64 iguales = std::min(libre.elementos / vuelta.elementos, libre.bytes / vuelta.bytes);
    std::vector<int> filas(rejillas.size(), static_cast<int>(iguales));
    libre.elementos -= iguales * vuelta.elementos;
    libre.bytes -= iguales * vuelta.bytes;
    for (bool cupo = true; cupo;) {
        cupo = false;
        for (std::size_t i = 0; i < rejillas.size(); ++i)
            if (porFila[i].elementos <= libre.elementos && porFila[i].bytes <= libre.bytes) {
                libre -= porFila[i];
                ++filas[i];
                cupo = true;
            }
    }
    return filas;
}

std::vector<const EspecRejilla *> todas()
{
    std::vector<const EspecRejilla *> lista;
    for (const EspecRejilla &r : Rejillas)
        lista.push_back(&r);
    return lista;
}

// The grid whose rows, bare, cost the fewest elements (the most rows), and
// the one with the most columns.
const EspecRejilla &masFilas()
{
    return *std::min_element(Rejillas.begin(), Rejillas.end(), [](const EspecRejilla &a, const EspecRejilla &b) {
        return limites::MedidaFila(a.rejilla, {}).elementos < limites::MedidaFila(b.rejilla, {}).elementos;
    });
}

const EspecRejilla &masColumnas()
{
    return *std::max_element(Rejillas.begin(), Rejillas.end(), [](const EspecRejilla &a, const EspecRejilla &b) {
        return a.columnas.size() < b.columnas.size();
    });
}

// `doc` with every grid of `rejillas` at the rows that fit, each row
// `fila`; with `demas` more rows in the first. `filas` counts them all.
Documento conFilas(Documento doc, const std::vector<const EspecRejilla *> &rejillas,
                   const std::function<QStringList(const EspecRejilla &)> &fila, int demas = 0, int *filas = nullptr)
{
    const std::vector<int> n = filasQueCaben(doc, rejillas, fila);
    int total = demas;
    for (std::size_t i = 0; i < rejillas.size(); ++i) {
        doc.filas(rejillas[i]->rejilla, fila(*rejillas[i]), n[i] + (i == 0 ? demas : 0));
        total += n[i];
    }
    if (filas)
        *filas = total;
    return doc;
}

QStringList desnuda(const EspecRejilla &)
{
    return {};
}

std::function<QStringList(const EspecRejilla &)> llena(Relleno relleno)
{
    return [relleno](const EspecRejilla &r) { return filaLlena(r, relleno); };
}

// The application's longest code, in the digits of a local reference.
QString codigoMasLargo()
{
    return QString(Cota(EntradaCodigo), u'7');
}

std::string nombreRejilla(const EspecRejilla &r)
{
    return qnombre(r.rejilla).toStdString();
}

} // namespace

std::vector<Formulario> Todos()
{
    const QString empresa = qnombre(Campo::solemp);
    const QString memo = qnombre(Campo::dadgmem);
    const QString enLasPaginas;  // a locked application's keyboard
    const EspecRejilla &filasMax = masFilas();
    const EspecRejilla &anchaMax = masColumnas();
    const std::string rFilas = nombreRejilla(filasMax);
    const std::string rAncha = nombreRejilla(anchaMax);
    const auto una = [](const EspecRejilla &r) { return std::vector<const EspecRejilla *>{&r}; };
    const auto bloqueada = [](const QString &estado, Documento doc) {
        return doc.cabecera(QStringLiteral("estado"), estado).cabecera(QStringLiteral("codigoMERIX"), codigoMasLargo());
    };
    const Documento declaraciones = Documento().con(declaracionesMostradas());
    const Documento mezcla = Documento().con(campos(Relleno::Mezcla)).cabeceraAlLimite();
    int filasDensa = 0;
    const Documento densa = conFilas(mezcla, todas(), llena(Relleno::Mezcla), 0, &filasDensa);
    // As the keyboard fills it: every shown input at its entry, some rows in
    // every grid.
    Documento real = Documento().con(camposTecleados());
    for (const EspecRejilla &r : Rejillas)
        real.filas(r.rejilla, filaTecleada(r), kFilasReales);

    std::vector<Formulario> f;
    const auto anadir = [&](const std::string &titulo, const char *nombre, const Documento &doc,
                            const QString &tecla) {
        f.push_back({titulo, QString::fromLatin1(nombre), doc.plano(), true, tecla});
    };
    const auto rechazada = [&](const std::string &titulo, const char *nombre, const Documento &doc) {
        f.push_back({titulo, QString::fromLatin1(nombre), doc.plano(), false, {}});
    };
    anadir("vacia", "vacia", Documento(), empresa);
    anadir("real y llena (teclado)", "real", real, memo);
    anadir("campos al limite: llanos", "campos_llanos", Documento().con(campos(Relleno::Llano)).cabeceraAlLimite(),
           empresa);
    anadir("campos al limite: marcas", "campos_marcas", Documento().con(campos(Relleno::Marcas)).cabeceraAlLimite(),
           empresa);
    anadir("campos al limite: mezcla", "campos_mezcla", mezcla, empresa);
    anadir("memos de rachas de " + std::to_string(control(Campo::dadgmem).maxLength - 1), "memos_rachas",
           Documento().con(campos(Relleno::Rachas, true)), memo);
    // The grids at their bound, named with the rows they hold.
    const auto rejillas = [&](const std::string &quien, const char *nombre,
                              const std::vector<const EspecRejilla *> &cuales, bool llenas) {
        int n = 0;
        const Documento doc = conFilas(declaraciones, cuales, llenas ? llena(Relleno::Llano) : desnuda, 0, &n);
        anadir(quien + ", " + std::to_string(n) + (llenas ? " filas llenas" : " filas desnudas"), nombre, doc, empresa);
    };
    rejillas(rFilas, "filas_desnudas", una(filasMax), false);
    rejillas(rFilas, "filas_llenas", una(filasMax), true);
    rejillas(rAncha, "ancha_desnudas", una(anchaMax), false);
    rejillas(rAncha, "ancha_llenas", una(anchaMax), true);
    rejillas("9 rejillas", "nueve_desnudas", todas(), false);
    rejillas("9 rejillas", "nueve_llenas", todas(), true);
    anadir("Presentada, codigo mas largo", "presentada", bloqueada(QStringLiteral("Presentada"), Documento()),
           enLasPaginas);
    anadir("PresentadaM, codigo mas largo", "presentadam", bloqueada(QStringLiteral("PresentadaM"), Documento()),
           enLasPaginas);
    const std::string conFilasDensa = " (" + std::to_string(filasDensa) + " filas)";
    anadir("mezcla mas densa" + conFilasDensa, "densa", densa, memo);
    f.back().desaRapida = true;
    anadir("la misma, Presentada", "densa_presentada", bloqueada(QStringLiteral("Presentada"), densa), enLasPaginas);

    // Just past the bounds.
    rechazada("un caracter de mas", "caracter_de_mas",
              Documento().con({{empresa, texto(Relleno::Llano, Cota(entrada(Campo::solemp)) + 1)}}));
    rechazada("una marca de mas", "marca_de_mas", Documento().con({{empresa, marcas() + QChar(0x0301)}}));
    rechazada(rFilas + ", una fila desnuda de mas", "fila_de_mas", conFilas(declaraciones, una(filasMax), desnuda, 1));
    rechazada("9 rejillas llenas, una fila de mas", "nueve_de_mas",
              conFilas(declaraciones, todas(), llena(Relleno::Llano), 1));
    return f;
}

} // namespace formularios
