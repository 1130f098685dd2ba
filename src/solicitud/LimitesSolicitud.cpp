#include "solicitud/LimitesSolicitud.h"

#include "data/AlmacenSolicitudes.h"
#include "data/FicheroDatos.h"
#include "data/NodoXML.h"
#include "data/UCadenas.h"
#include "solicitud/Solicitud.h"

#include <algorithm>

using namespace inventario;
using XmlPlano::bytesElemento;
using XmlPlano::bytesElementoVacio;
using XmlPlano::bytesTexto;

namespace limites {

namespace {

const QString kCampo = QStringLiteral("campo");
const QString kNombre = QStringLiteral("nombre");
const QString kValor = QStringLiteral("valor");
const QString kTabla = QStringLiteral("tabla");
const QString kId = QStringLiteral("id");
const QString kFilas = QStringLiteral("filas");
const QString kFila = QStringLiteral("fila");
const QString kColumna = QStringLiteral("columna");

QString caracteres(qsizetype n)
{
    return n == 1 ? QStringLiteral("1 caràcter") : QStringLiteral("%1 caràcters").arg(n);
}

QString descripcionCampo(const Control &c)
{
    const QString nombre = qtexto(c.nombre);
    return c.nombreCampo.empty() ? QStringLiteral("el camp %1").arg(nombre)
                                 : QStringLiteral("el camp \"%1\" (%2)").arg(qtexto(c.nombreCampo), nombre);
}

QString descripcionCelda(const EspecRejilla &r, std::size_t columna, int numero)
{
    const QString lugar = QStringLiteral(" de la fila %1 de la taula %2").arg(numero).arg(qnombre(r.rejilla));
    if (columna < r.columnas.size())
        return QStringLiteral("la columna \"%1\"").arg(qtexto(r.columnas[columna].cabecera)) + lugar;
    return (r.cabeceraId ? QStringLiteral("la columna amagada \"ID\"")
                         : QStringLiteral("la cel·la amagada de després de l'última columna"))
        + lugar;
}

// The most a value takes written in its element: every character at its
// widest ("&" is "&amp;").
qint64 bytesCota(int entrada)
{
    return XmlPlano::kBytesPorCaracter * Cota(entrada);
}

qsizetype columnasConOculta(const EspecRejilla &r)
{
    return static_cast<qsizetype>(r.columnas.size()) + 1;
}

Medida medidaCelda(const QString &texto)
{
    return {1, texto.isEmpty() ? bytesElementoVacio(kColumna) : bytesElemento(kColumna, bytesTexto(texto))};
}

Medida medidaFila(const EspecRejilla &r, const QStringList &fila)
{
    Medida celdas;
    for (qsizetype i = 0; i < columnasConOculta(r); ++i)
        celdas += medidaCelda(i < fila.size() ? fila[i] : QString());
    return {celdas.elementos + 1, bytesElemento(kFila, celdas.bytes)};
}

// A grid as Solicitud::EscribirTablas writes it: its rows and a trailing
// empty one.
Medida medidaTabla(const EspecRejilla &r, const QList<QStringList> &filas)
{
    Medida contenido = medidaFila(r, {});
    for (const QStringList &fila : filas)
        contenido += medidaFila(r, fila);
    const qint64 id = bytesElemento(kId, bytesTexto(qnombre(r.rejilla)));
    return {contenido.elementos + 3, bytesElemento(kTabla, id + bytesElemento(kFilas, contenido.bytes))};
}

// Every input that is not a grid, as Solicitud::EscribirCampos writes it,
// with its value at its bound.
const Medida &reservaCampos()
{
    static const Medida reserva = [] {
        Medida m;
        for (const Control &c : Controles) {
            if (c.tipo == TipoControl::Rejilla)
                continue;
            const qint64 nombre = bytesElemento(kNombre, bytesTexto(qtexto(c.nombre)));
            m += {3, bytesElemento(kCampo, nombre + bytesElemento(kValor, bytesCota(entrada(c))))};
        }
        return m;
    }();
    return reserva;
}

// The element of that name in `padre` as the save leaves it: there, and
// holding something. Answers it, null when the save adds it.
QDomElement abierto(Medida &m, const QDomElement &padre, const QString &nombre)
{
    const QDomElement e = padre.isNull() ? QDomElement() : padre.firstChildElement(nombre);
    if (e.isNull())
        m += {1, bytesElemento(nombre, 0)};
    else if (!e.hasChildNodes())
        m.bytes += bytesElemento(nombre, 0) - bytesElementoVacio(nombre);
    return e;
}

} // namespace

std::optional<QString> MotivoValor(QStringView valor, int entrada)
{
    const qsizetype cota = Cota(entrada);
    if (valor.size() > cota)
        return cota == 0 ? QStringLiteral("té %1, i no n'admet cap").arg(caracteres(valor.size()))
                         : QStringLiteral("té %1, i n'admet com a màxim %2").arg(caracteres(valor.size())).arg(cota);
    if (const auto c = std::find_if_not(valor.begin(), valor.end(), CabeEnXml); c != valor.end())
        return QStringLiteral("té un caràcter de control (U+%1) que el fitxer no pot guardar")
            .arg(QString::number(c->unicode(), 16).toUpper().rightJustified(4, u'0'));
    if (const qsizetype racha = RachaMarcasMasLarga(valor); racha > kMaxMarcasSeguidas)
        return QStringLiteral("té %1 marques combinants seguides, i n'admet com a màxim %2")
            .arg(racha)
            .arg(kMaxMarcasSeguidas);
    return std::nullopt;
}

std::optional<QString> FilaFueraDeCota(Campo rejilla, const QStringList &fila, int numero)
{
    const EspecRejilla &r = *especRejilla(rejilla);
    for (qsizetype i = 0; i < fila.size() && i < columnasConOculta(r); ++i) {
        const auto columna = static_cast<std::size_t>(i);
        if (const std::optional<QString> motivo = MotivoValor(fila[i], entrada(r, columna)))
            return descripcionCelda(r, columna, numero) + u' ' + *motivo;
    }
    return std::nullopt;
}

std::optional<QString> ValorFueraDeCota(const Solicitud &solicitud)
{
    for (const Control &c : Controles) {
        if (c.tipo == TipoControl::Rejilla) {
            const QList<QStringList> filas = solicitud.FilasCompletas(c.id);
            for (qsizetype f = 0; f < filas.size(); ++f)
                if (std::optional<QString> motivo = FilaFueraDeCota(c.id, filas[f], static_cast<int>(f + 1)))
                    return motivo;
        } else if (const std::optional<QString> motivo = MotivoValor(solicitud.Valor(c.id), entrada(c))) {
            return descripcionCampo(c) + u' ' + *motivo;
        }
    }
    return std::nullopt;
}

std::optional<QString> CabeceraFueraDeCota(const QDomElement &cabecera)
{
    for (const ValorCabecera &v : Cabecera) {
        const QString nombre = qtexto(v.nombre);
        if (const std::optional<QString> motivo = MotivoValor(textoElemento(cabecera.firstChildElement(nombre)),
                                                             v.entrada))
            return QStringLiteral("el valor \"%1\" de la capçalera ").arg(nombre) + *motivo;
    }
    return std::nullopt;
}

Medida MedidaFila(Campo rejilla, const QStringList &fila)
{
    return medidaFila(*especRejilla(rejilla), fila);
}

Medida MedidaAlGuardar(const Solicitud &solicitud)
{
    Medida m = solicitud.Resto() + reservaCampos();
    for (const EspecRejilla &r : Rejillas)
        m += medidaTabla(r, solicitud.FilasCompletas(r.rejilla));
    return m;
}

Medida MedidaResto(const QDomElement &raiz)
{
    Medida m = XmlPlano::medir(raiz);
    m.bytes += XmlPlano::kBytesDeclaracion;
    if (!raiz.hasChildNodes())
        m.bytes += bytesElemento(raiz.tagName(), 0) - bytesElementoVacio(raiz.tagName());
    const QDomElement cabecera = abierto(m, raiz, QStringLiteral("cabecera"));
    for (const ValorCabecera &v : Cabecera) {
        if (!v.escritoAlGuardar)
            continue;
        const QString nombre = qtexto(v.nombre);
        const QDomElement e = cabecera.isNull() ? QDomElement() : cabecera.firstChildElement(nombre);
        if (!e.isNull())
            m -= XmlPlano::medir(e);
        m += {1, bytesElemento(nombre, bytesCota(v.entrada))};
    }
    const QDomElement datos = abierto(m, raiz, QStringLiteral("datos"));
    abierto(m, datos, QStringLiteral("campos"));
    abierto(m, datos, QStringLiteral("tablas"));
    return m;
}

const Medida &MedidaRestoNueva()
{
    static const Medida medida = [] {
        const QDomDocument nueva = NuevaSolicitud();
        return MedidaResto(nueva.documentElement());
    }();
    return medida;
}

std::optional<QString> Exceso(const Medida &medida)
{
    const auto &formato = AlmacenSolicitudes::kFormato;
    if (medida.elementos > formato.elementos)
        return QStringLiteral("desada, tindria %1 elements (cada fila de les taules amb totes les seves columnes), "
                              "i en pot tenir com a màxim %2 per poder-se tornar a obrir")
            .arg(medida.elementos)
            .arg(formato.elementos);
    if (medida.bytes > formato.bytes)
        return QStringLiteral("desada amb cada camp al seu màxim, ocuparia %1 bytes, i en pot ocupar com a màxim %2 "
                              "per poder-se tornar a obrir")
            .arg(medida.bytes)
            .arg(formato.bytes);
    return std::nullopt;
}

std::optional<QString> FilaNoCabe(const Solicitud &solicitud, Campo rejilla, const QStringList &valores, int destino)
{
    const EspecRejilla &r = *especRejilla(rejilla);
    const QList<QStringList> filas = solicitud.FilasCompletas(rejilla);
    const bool reemplaza = destino >= 1 && destino <= filas.size();
    QStringList fila = reemplaza ? filas[destino - 1] : QStringList(columnasConOculta(r));
    for (qsizetype i = 0; i < valores.size() && i < fila.size(); ++i)
        fila[i] = valores[i];
    if (std::optional<QString> motivo = FilaFueraDeCota(rejilla, fila, reemplaza ? destino : int(filas.size()) + 1))
        return motivo;
    Medida tras = MedidaAlGuardar(solicitud) + medidaFila(r, fila);
    if (reemplaza)
        tras -= medidaFila(r, filas[destino - 1]);
    if (std::optional<QString> motivo = Exceso(tras))
        return QStringLiteral("la sol·licitud, ") + *motivo;
    return std::nullopt;
}

} // namespace limites
