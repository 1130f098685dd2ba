#include "solicitud/Solicitud.h"

#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/TextosSistema.h"
#include "solicitud/LimitesSolicitud.h"

using namespace inventario;

namespace {

const QString kMarcada = QStringLiteral("S");
const QString kSinMarcar = QStringLiteral("N");

std::span<const std::string_view> elementosDe(Campo c)
{
    return control(c).elementos;
}

qsizetype columnasDe(Campo rejilla)
{
    const EspecRejilla *espec = especRejilla(rejilla);
    return espec ? static_cast<qsizetype>(espec->columnas.size()) : 0;
}

// Every line break as CR LF, as a memo gives its text back.
QString conCrLf(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return texto.replace(u'\n', QStringLiteral("\r\n"));
}

QString indiceCombo(Campo c, int indice)
{
    const bool valido = indice >= 0 && static_cast<std::size_t>(indice) < elementosDe(c).size();
    return QString::number(valido ? indice : -1);
}

QStringList conAncho(QStringList fila, qsizetype ancho)
{
    fila.resize(ancho);
    return fila;
}

// Stored names match in any letter case; the first input of a name wins.
std::optional<Campo> campoGuardado(const QString &nombre)
{
    static const QHash<QString, Campo> indice = [] {
        QHash<QString, Campo> h;
        for (const Control &c : Controles)
            if (const QString clave = qtexto(c.nombre).toCaseFolded(); !h.contains(clave))
                h.insert(clave, c.id);
        return h;
    }();
    const auto it = indice.constFind(nombre.toCaseFolded());
    return it != indice.cend() ? std::optional<Campo>(*it) : std::nullopt;
}

} // namespace

Solicitud::Solicitud() : resto_(limites::MedidaRestoNueva())
{
    for (const Control &c : Controles) {
        switch (c.tipo) {
        case TipoControl::Edicion: valores_[indice(c.id)] = qtexto(c.textoInicial); break;
        case TipoControl::Memo: break;
        case TipoControl::Combo: valores_[indice(c.id)] = QString::number(-1); break;
        case TipoControl::Casilla: valores_[indice(c.id)] = c.marcada ? kMarcada : kSinMarcar; break;
        case TipoControl::Rejilla: filas_.insert(c.id, {QStringList(columnasDe(c.id), QString())}); break;
        }
        deshabilitadas_[indice(c.id)] = c.soloLectura;
        obligados_[indice(c.id)] = c.obligado;
    }
    for (const EspecGrupo &g : Grupos)
        gruposObligados_[static_cast<std::size_t>(g.id)] = g.obligado;
}

QString Solicitud::Valor(Campo campo) const
{
    return valores_[indice(campo)];
}

void Solicitud::PonerValor(Campo campo, const QString &valor)
{
    ++escrituras_;
    QString &v = valores_[indice(campo)];
    switch (control(campo).tipo) {
    case TipoControl::Edicion: v = valor; break;
    case TipoControl::Memo: v = conCrLf(valor); break;
    case TipoControl::Casilla: v = valor == kMarcada ? kMarcada : kSinMarcar; break;
    case TipoControl::Rejilla: break;
    case TipoControl::Combo: {
        bool ok = false;
        const int numero = valor.toInt(&ok);
        if (!ok)
            throw Excepcion(textos::NoEsEntero(valor));
        v = indiceCombo(campo, numero);
        break;
    }
    }
}

QString Solicitud::Texto(Campo campo) const
{
    const QString &v = valores_[indice(campo)];
    switch (control(campo).tipo) {
    case TipoControl::Edicion: return v;
    case TipoControl::Memo: return QString(v).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    case TipoControl::Combo: {
        const int i = v.toInt();
        return i >= 0 ? qtexto(elementosDe(campo)[static_cast<std::size_t>(i)]) : QString();
    }
    case TipoControl::Casilla:
    case TipoControl::Rejilla: return {};
    }
    return {};
}

void Solicitud::PonerTexto(Campo campo, const QString &texto)
{
    switch (control(campo).tipo) {
    case TipoControl::Edicion:
    case TipoControl::Memo: PonerValor(campo, texto); break;
    case TipoControl::Combo: {
        ++escrituras_;
        const std::span<const std::string_view> elementos = elementosDe(campo);
        int elegido = -1;
        for (std::size_t i = 0; i < elementos.size() && elegido < 0; ++i)
            if (qtexto(elementos[i]) == texto)
                elegido = static_cast<int>(i);
        valores_[indice(campo)] = QString::number(elegido);
        break;
    }
    case TipoControl::Casilla:
    case TipoControl::Rejilla: break;
    }
}

bool Solicitud::Marcada(Campo campo) const
{
    return control(campo).tipo == TipoControl::Casilla && valores_[indice(campo)] == kMarcada;
}

void Solicitud::PonerMarcada(Campo campo, bool marcada)
{
    ++escrituras_;
    if (control(campo).tipo == TipoControl::Casilla)
        valores_[indice(campo)] = marcada ? kMarcada : kSinMarcar;
}

QList<QStringList> Solicitud::Filas(Campo rejilla) const
{
    QList<QStringList> filas = filas_.value(rejilla);
    for (QStringList &fila : filas)
        fila = conAncho(std::move(fila), columnasDe(rejilla));
    return filas;
}

QList<QStringList> Solicitud::FilasCompletas(Campo rejilla) const
{
    QList<QStringList> filas = filas_.value(rejilla);
    for (QStringList &fila : filas)
        fila = conAncho(std::move(fila), columnasDe(rejilla) + 1);
    return filas;
}

void Solicitud::PonerFilas(Campo rejilla, QList<QStringList> filas)
{
    ++escrituras_;
    if (control(rejilla).tipo == TipoControl::Rejilla)
        filas_.insert(rejilla, std::move(filas));
}

bool Solicitud::Habilitada(Campo campo) const
{
    return !deshabilitadas_[indice(campo)];
}

void Solicitud::PonerHabilitada(Campo campo, bool habilitada)
{
    deshabilitadas_[indice(campo)] = !habilitada;
}

bool Solicitud::Obligado(Campo campo) const
{
    return obligados_[indice(campo)];
}

void Solicitud::PonerObligado(Campo campo, bool obligado)
{
    obligados_[indice(campo)] = obligado;
}

bool Solicitud::Obligado(Grupo grupo) const
{
    return gruposObligados_[static_cast<std::size_t>(grupo)];
}

void Solicitud::PonerObligado(Grupo grupo, bool obligado)
{
    gruposObligados_[static_cast<std::size_t>(grupo)] = obligado;
}

FormaMemo Solicitud::Forma(Campo memo) const
{
    return formas_.value(memo);
}

void Solicitud::PonerForma(Campo memo, const FormaMemo &forma)
{
    formas_.insert(memo, forma);
}

void Solicitud::RegistrarCodigo(const QString &codigo, const std::optional<QString> &estadoGuardado,
                                const QString &hashGuardado)
{
    codigo_ = codigo;
    if (estadoGuardado)
        estadoGuardado_ = *estadoGuardado;
    if (!hashGuardado.isEmpty())
        hash_ = hashGuardado;
}

// ---- the stored document ---------------------------------------------------------

QList<Campo> Solicitud::LeerDatos(const TXMLDatosType &datos)
{
    // Read whole into a copy first: a value that does not fit changes nothing.
    Solicitud leida = *this;
    QList<Campo> leidos;
    for (const TXMLCampoType &campo : datos.campos().Items()) {
        const std::optional<Campo> c = campoGuardado(campo.nombre());
        if (!c || control(*c).tipo == TipoControl::Rejilla)
            continue;
        leida.PonerValor(*c, campo.valor());
        leidos.append(*c);
    }
    for (const TXMLTablaType &tabla : datos.tablas().Items()) {
        const std::optional<Campo> c = campoGuardado(tabla.id());
        if (!c || control(*c).tipo != TipoControl::Rejilla)
            continue;
        // The trailing "fila" is the row after the last; each row keeps its
        // columns and the cell past the last.
        const QList<TXMLFilaType> guardadas = tabla.filas().Items();
        QList<QStringList> filas;
        for (qsizetype i = 0; i + 1 < guardadas.size(); ++i)
            filas.append(conAncho(guardadas[i].Textos().mid(0, columnasDe(*c) + 1), columnasDe(*c) + 1));
        leida.PonerFilas(*c, std::move(filas));
        leidos.append(*c);
    }
    *this = std::move(leida);
    return leidos;
}

void Solicitud::EscribirCampos(const TXMLCamposType &campos) const
{
    campos.Clear();
    for (const Control &c : Controles) {
        if (c.tipo == TipoControl::Rejilla)
            continue;
        const TXMLCampoType campo = campos.Add();
        campo.setNombre(qtexto(c.nombre));
        campo.setValor(valores_[indice(c.id)]);
    }
}

void Solicitud::EscribirTablas(const TXMLTablasType &tablas) const
{
    for (const EspecRejilla &r : Rejillas) {
        const QString id = qnombre(r.rejilla);
        TXMLTablaType tabla;
        for (const TXMLTablaType &guardada : tablas.Items())
            if (guardada.id() == id)
                tabla = guardada;
        if (tabla.esNulo())
            tabla = tablas.Add();
        tabla.setId(id);
        const TXMLFilasType filas = tabla.filas();
        filas.Clear();
        QList<QStringList> datos = FilasCompletas(r.rejilla);
        datos.append(QStringList(columnasDe(r.rejilla) + 1, QString()));
        for (const QStringList &datosFila : datos) {
            const TXMLFilaType fila = filas.Add();
            for (const QString &celda : datosFila)
                fila.Add(celda);
        }
    }
}
