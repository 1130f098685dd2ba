#include "net/LectorRespuestaHttp.h"

#include <QList>

#include <optional>
#include <utility>

namespace {

constexpr QByteArrayView kVersion = "HTTP/1.";
// The bytes of a chunk size line before its LF: far above any real one (hex
// digits and extensions).
constexpr qsizetype kMaxLineaTrozo = 1024;

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a hexadecimal (or decimal) digit; -1 for anything else.
int valorDigito(char c)
{
    if (digito(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Digits of `base` (10 or 16) only, no sign, no more than fit in a length.
std::optional<qint64> numero(QByteArrayView texto, int base)
{
    if (texto.isEmpty() || texto.size() > (base == 16 ? 15 : 18))
        return std::nullopt;
    qint64 n = 0;
    for (const char c : texto) {
        const int v = valorDigito(c);
        if (v < 0 || v >= base)
            return std::nullopt;
        n = n * base + v;
    }
    return n;
}

} // namespace

LectorRespuestaHttp::LectorRespuestaHttp(qsizetype maxCuerpo, bool soloCabeceras)
    : maxCuerpo_(maxCuerpo)
    , soloCabeceras_(soloCabeceras)
{
}

LectorRespuestaHttp::Estado LectorRespuestaHttp::Anadir(QByteArrayView datos)
{
    if (estado_ != Estado::Leyendo)
        return estado_;
    if (!datos.isEmpty())
        empezada_ = true;
    pendiente_.append(datos);
    return Paso();
}

LectorRespuestaHttp::Estado LectorRespuestaHttp::Cerrar()
{
    if (estado_ != Estado::Leyendo)
        return estado_;
    if (fase_ == Fase::Cuerpo && longitud_ < 0)
        return Terminar(Estado::Completa);
    // After a status line, an interim one included, the response was cut
    // short; before one, nothing said it was HTTP.
    return Terminar(estadoLeido_ ? Estado::Incompleta : Estado::NoValida);
}

// One line of the status, the headers, a chunk size or the trailer, without
// its line end. A line is too long when more than `maximo` bytes come before
// its LF; that is known as soon as they have arrived, so the verdict is the
// same however the bytes are split. `bytes` takes the line's bytes, its end
// included.
LectorRespuestaHttp::Linea LectorRespuestaHttp::LeerLinea(QByteArray &linea, qsizetype maximo, qsizetype *bytes)
{
    const qsizetype fin = pendiente_.indexOf('\n');
    if (fin < 0)
        return pendiente_.size() > maximo ? Linea::Larga : Linea::Falta;
    if (fin > maximo)
        return Linea::Larga;
    linea = pendiente_.left(fin);
    if (linea.endsWith('\r'))
        linea.chop(1);
    pendiente_.remove(0, fin + 1);
    if (bytes)
        *bytes = fin + 1;
    return Linea::Completa;
}

// "HTTP/1.x NNN" and an optional reason.
bool LectorRespuestaHttp::LeerEstado(const QByteArray &linea)
{
    const QByteArrayView l(linea);
    if (l.size() < 12 || !l.startsWith(kVersion) || !digito(l[7]) || l[8] != ' ')
        return false;
    const QByteArrayView codigo = l.sliced(9, 3);
    if (l.size() > 12 && l[12] != ' ')
        return false;
    const std::optional<qint64> n = numero(codigo, 10);
    if (!n || *n < 100)
        return false;
    codigo_ = static_cast<int>(*n);
    return true;
}

// A header line: a folded one (it begins with a blank) continues the one
// before, joined with a blank as the obsolete folding means; a header is
// read once its last line has come.
bool LectorRespuestaHttp::LeerLineaCabecera(const QByteArray &linea)
{
    if (linea.startsWith(' ') || linea.startsWith('\t')) {
        if (cabecera_.isEmpty())
            return false;
        cabecera_ = cabecera_.trimmed() + ' ' + linea.trimmed();
        return true;
    }
    const bool leida = TerminarCabecera();
    cabecera_ = linea;
    return leida;
}

bool LectorRespuestaHttp::TerminarCabecera()
{
    const QByteArray linea = std::exchange(cabecera_, QByteArray());
    return linea.isEmpty() || LeerCabecera(linea);
}

// Only the framing headers matter here.
bool LectorRespuestaHttp::LeerCabecera(const QByteArray &linea)
{
    const qsizetype dosPuntos = linea.indexOf(':');
    if (dosPuntos <= 0)
        return false;
    const QByteArray nombre = linea.left(dosPuntos).trimmed().toLower();
    const QByteArray valor = linea.mid(dosPuntos + 1).trimmed();
    if (nombre == "content-length") {
        const std::optional<qint64> n = numero(valor, 10);
        // Two different lengths leave the end of the body unknown.
        if (!n || (longitud_ >= 0 && longitud_ != *n))
            return false;
        longitud_ = *n;
    } else if (nombre == "transfer-encoding") {
        // A list whose empty elements count for nothing ("chunked," is
        // chunked); the last coding decides, over every such header.
        codificada_ = true;
        QList<QByteArray> codigos = valor.split(',');
        codigos.removeIf([](const QByteArray &c) { return c.trimmed().isEmpty(); });
        if (!codigos.isEmpty())
            troceada_ = codigos.last().trimmed().toLower() == "chunked";
    }
    return true;
}

void LectorRespuestaHttp::EmpezarCuerpo()
{
    fase_ = Fase::Cuerpo;
    // A coded body is framed by its coding, never by a length beside it;
    // any coding but chunked ends with the connection.
    if (codificada_)
        longitud_ = -1;
    if (troceada_)
        fase_ = Fase::TamanoTrozo;
    else
        restante_ = longitud_;
}

bool LectorRespuestaHttp::TomarCuerpo(qsizetype cuantos)
{
    if (cuerpo_.size() + cuantos > maxCuerpo_)
        return false;
    cuerpo_.append(pendiente_.left(cuantos));
    pendiente_.remove(0, cuantos);
    return true;
}

LectorRespuestaHttp::Estado LectorRespuestaHttp::Paso()
{
    QByteArray linea;
    for (;;) {
        switch (fase_) {
        case Fase::Estado:
        case Fase::Cabeceras:
        case Fase::Trailer: {
            // Anything that does not begin as a status line is not HTTP.
            const qsizetype inicio = std::min(pendiente_.size(), kVersion.size());
            if (fase_ == Fase::Estado && QByteArrayView(pendiente_).first(inicio) != kVersion.first(inicio))
                return Terminar(Estado::NoValida);
            // The status line, the headers and the trailer, each with its
            // end, take no more than MaxCabeceras bytes in all.
            qsizetype bytes = 0;
            switch (LeerLinea(linea, MaxCabeceras - cabeceras_ - 1, &bytes)) {
            case Linea::Falta:
                return estado_;
            case Linea::Larga:
                return Terminar(Estado::DemasiadoGrande);
            case Linea::Completa:
                break;
            }
            cabeceras_ += bytes;
            if (fase_ == Fase::Estado) {
                if (!LeerEstado(linea))
                    return Terminar(Estado::NoValida);
                estadoLeido_ = true;
                fase_ = Fase::Cabeceras;
            } else if (fase_ == Fase::Trailer) {
                if (linea.isEmpty())
                    return Terminar(Estado::Completa);
            } else if (!linea.isEmpty()) {
                if (!LeerLineaCabecera(linea))
                    return Terminar(Estado::NoValida);
            } else if (!TerminarCabecera()) {
                return Terminar(Estado::NoValida);
            } else if (codigo_ < 200) {
                // An interim response: the real one follows.
                codigo_ = 0;
                longitud_ = -1;
                codificada_ = troceada_ = false;
                fase_ = Fase::Estado;
            } else if (soloCabeceras_ || codigo_ == 204 || codigo_ == 304) {
                return Terminar(Estado::Completa);
            } else {
                EmpezarCuerpo();
                if (longitud_ > maxCuerpo_)
                    return Terminar(Estado::DemasiadoGrande);
                if (longitud_ == 0)
                    return Terminar(Estado::Completa);
            }
            break;
        }
        case Fase::Cuerpo: {
            const qsizetype cuantos = longitud_ < 0 ? pendiente_.size() : std::min<qint64>(restante_, pendiente_.size());
            if (!TomarCuerpo(cuantos))
                return Terminar(Estado::DemasiadoGrande);
            if (longitud_ < 0)
                return estado_;
            restante_ -= cuantos;
            return restante_ == 0 ? Terminar(Estado::Completa) : estado_;
        }
        case Fase::TamanoTrozo: {
            const Linea l = LeerLinea(linea, kMaxLineaTrozo);
            if (l != Linea::Completa)
                return l == Linea::Larga ? Terminar(Estado::NoValida) : estado_;
            const qsizetype extension = linea.indexOf(';');
            const std::optional<qint64> tamano = numero((extension < 0 ? linea : linea.left(extension)).trimmed(), 16);
            if (!tamano)
                return Terminar(Estado::NoValida);
            if (cuerpo_.size() + *tamano > maxCuerpo_)
                return Terminar(Estado::DemasiadoGrande);
            restante_ = *tamano;
            fase_ = restante_ == 0 ? Fase::Trailer : Fase::DatosTrozo;
            break;
        }
        case Fase::DatosTrozo: {
            const qsizetype cuantos = std::min<qint64>(restante_, pendiente_.size());
            TomarCuerpo(cuantos);
            restante_ -= cuantos;
            if (restante_ > 0)
                return estado_;
            fase_ = Fase::FinTrozo;
            break;
        }
        case Fase::FinTrozo: {
            // CR LF or LF alone.
            const Linea l = LeerLinea(linea, 1);
            if (l != Linea::Completa)
                return l == Linea::Larga ? Terminar(Estado::NoValida) : estado_;
            if (!linea.isEmpty())
                return Terminar(Estado::NoValida);
            fase_ = Fase::TamanoTrozo;
            break;
        }
        case Fase::Fin:
            return estado_;
        }
    }
}

LectorRespuestaHttp::Estado LectorRespuestaHttp::Terminar(Estado estado)
{
    estado_ = estado;
    fase_ = Fase::Fin;
    pendiente_.clear();
    return estado_;
}
