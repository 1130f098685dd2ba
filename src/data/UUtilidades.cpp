#include "data/UUtilidades.h"

#include "data/Excepcion.h"
#include "data/UCadenas.h"

#include <QDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

const QString kLetrasNIF = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKET");

// ---- numbers -------------------------------------------------------------

QString noFinito(double numero)
{
    if (std::isnan(numero))
        return QStringLiteral("NAN");
    return numero < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Adds one unit in the last place of a string of decimal digits.
void incrementar(std::string &digitos)
{
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digitos.insert(digitos.begin(), '1');
}

QString agruparMiles(const std::string &entero)
{
    QString salida;
    const auto n = static_cast<qsizetype>(entero.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            salida += u'.';
        salida += QChar::fromLatin1(entero[static_cast<size_t>(i)]);
    }
    return salida;
}

// Banker's rounding to the nearest integer, independent of the FPU mode.
double redondearPar(double x)
{
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// ---- dates ---------------------------------------------------------------

// Reads "d/m[/y]" with blanks allowed before each number and at the end.
class LectorFecha {
public:
    explicit LectorFecha(const QString &texto) : texto_(texto) {}

    bool numero(int &valor, int &digitos)
    {
        saltarBlancos();
        valor = 0;
        digitos = 0;
        while (pos_ < texto_.size() && texto_[pos_] >= u'0' && texto_[pos_] <= u'9') {
            if (valor < 100000) // larger values fail later anyway
                valor = valor * 10 + (texto_[pos_].unicode() - u'0');
            ++digitos;
            ++pos_;
        }
        return digitos > 0;
    }

    bool separador()
    {
        if (pos_ < texto_.size() && texto_[pos_] == u'/') {
            ++pos_;
            return true;
        }
        return false;
    }

    bool alFinal()
    {
        saltarBlancos();
        return pos_ == texto_.size();
    }

private:
    void saltarBlancos()
    {
        while (pos_ < texto_.size() && texto_[pos_] == u' ')
            ++pos_;
    }

    const QString &texto_;
    qsizetype pos_ = 0;
};

int anyoConPivote(int anyo, int anyoActual)
{
    const int base = anyoActual - 50;
    int completo = base - base % 100 + anyo;
    if (completo < base)
        completo += 100;
    return completo;
}

std::optional<QDate> leerFecha(const QString &texto, int anyoActual)
{
    QString normal = texto;
    normal.replace(u'-', u'/');
    LectorFecha lector(normal);
    int dia = 0, mes = 0, anyo = anyoActual, digitos = 0, digitosAnyo = 4;
    if (!lector.numero(dia, digitos) || !lector.separador() || !lector.numero(mes, digitos))
        return std::nullopt;
    if (lector.separador() && !lector.numero(anyo, digitosAnyo))
        return std::nullopt;
    if (!lector.alFinal())
        return std::nullopt;
    if (digitosAnyo <= 2)
        anyo = anyoConPivote(anyo, anyoActual);
    if (anyo < 1 || anyo > 9999 || !QDate::isValid(anyo, mes, dia))
        return std::nullopt;
    return QDate(anyo, mes, dia);
}

int anyoActualDelSistema()
{
    return QDate::currentDate().year();
}

bool validarFechaDesde(QString &fecha, QString &codigo, const QDate &limite)
{
    codigo.clear();
    if (fecha.isEmpty())
        return true;
    const auto leida = leerFecha(fecha, anyoActualDelSistema());
    if (!leida) {
        codigo = QStringLiteral("2008");
        return false;
    }
    fecha = FechaATexto(*leida);
    if (*leida < limite) {
        codigo = QStringLiteral("2007");
        return false;
    }
    return true;
}

// ---- files and versions ----------------------------------------------------

bool mismoCaracter(QChar a, QChar b)
{
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

bool coincideComodines(QStringView nombre, QStringView mascara)
{
    qsizetype n = 0, m = 0, estrella = -1, marca = 0;
    while (n < nombre.size()) {
        if (m < mascara.size() && mascara[m] == u'*') {
            estrella = m++;
            marca = n;
        } else if (m < mascara.size() && (mascara[m] == u'?' || mismoCaracter(mascara[m], nombre[n]))) {
            ++n;
            ++m;
        } else if (estrella >= 0) {
            m = estrella + 1;
            n = ++marca;
        } else {
            return false;
        }
    }
    while (m < mascara.size() && mascara[m] == u'*')
        ++m;
    return m == mascara.size();
}

// A mask ending in ".*" also takes names without an extension ("*.*" is
// "every file"), as the masks of the system were written for.
bool coincideMascara(const QString &nombre, const QString &mascara)
{
    if (coincideComodines(nombre, mascara))
        return true;
    return mascara.endsWith(QLatin1String(".*")) && coincideComodines(QString(nombre + u'.'), mascara);
}

int enteroOCero(const QString &parte)
{
    if (parte.isEmpty() || parte.front().isSpace() || parte.back().isSpace())
        return 0;
    bool ok = false;
    const int valor = parte.toInt(&ok, 10);
    return ok ? valor : 0;
}

// Trims every character up to the blank, control characters included.
QString recortar(const QString &texto)
{
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && texto[inicio] <= u' ')
        ++inicio;
    while (fin > inicio && texto[fin - 1] <= u' ')
        --fin;
    return texto.mid(inicio, fin - inicio);
}

} // namespace

QChar LetraNIF(int numero)
{
    // Callers pass non-negative numbers; a negative one must still stay in the table.
    return kLetrasNIF.at(((numero % 23) + 23) % 23);
}

QString FechaATexto(const QDate &fecha)
{
    if (!fecha.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(fecha.day(), 2, 10, QChar(u'0'))
        .arg(fecha.month(), 2, 10, QChar(u'0'))
        .arg(fecha.year(), 4, 10, QChar(u'0'));
}

double TextoAImporte(const QString &texto)
{
    if (texto.isEmpty())
        return 0;
    QString limpio = QuitarPuntos(texto).trimmed();
    if (limpio.startsWith(u'+') && !limpio.startsWith(QLatin1String("+-")))
        limpio.remove(0, 1); // the conversion below takes "-" only
    // Digits, "," and what a sign or an exponent needs: keeps out "inf",
    // "nan" and hexadecimal, which the conversion below would take.
    const bool admitido = std::all_of(limpio.cbegin(), limpio.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || QStringView(u",eE+-").contains(c);
    });
    const std::string ascii = limpio.replace(u',', u'.').toStdString();
    double valor = 0;
    const auto [fin, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), valor,
                                              std::chars_format::general);
    if (!admitido || error != std::errc() || fin != ascii.data() + ascii.size())
        throw Excepcion(QStringLiteral("1001"));
    return valor;
}

QString NumeroATexto(double numero)
{
    if (!std::isfinite(numero))
        return noFinito(numero);
    // printf rounds exactly in decimal: 15 significant digits, then tidy up.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(numero));
    std::string digitos{buf[0]};
    digitos.append(buf + 2, 14);
    const int exponente = std::atoi(buf + 17);
    while (digitos.size() > 1 && digitos.back() == '0')
        digitos.pop_back();
    if (digitos == "0")
        return QStringLiteral("0");

    QString salida = numero < 0 ? QStringLiteral("-") : QString();
    const auto n = static_cast<int>(digitos.size());
    if (exponente >= 15 || exponente < -5) {
        salida += QChar::fromLatin1(digitos[0]);
        if (n > 1)
            salida += u',' + QString::fromLatin1(digitos.substr(1));
        return salida + u'E' + QString::number(exponente);
    }
    if (exponente < 0)
        return salida + QStringLiteral("0,") + QString(-exponente - 1, u'0') + QString::fromLatin1(digitos);
    const int enteros = exponente + 1;
    if (n <= enteros)
        return salida + QString::fromLatin1(digitos) + QString(enteros - n, u'0');
    return salida + QString::fromLatin1(digitos.substr(0, enteros)) + u','
        + QString::fromLatin1(digitos.substr(enteros));
}

QString ImporteATexto(double numero)
{
    if (!std::isfinite(numero))
        return noFinito(numero);
    // The shortest text that reads back as this double is the decimal amount
    // the user typed: 2.675 rounds as "2,675", not as its binary neighbour.
    char buf[400];
    const auto fin = std::to_chars(buf, buf + sizeof buf, std::fabs(numero), std::chars_format::fixed).ptr;
    const std::string texto(buf, fin);
    const auto punto = texto.find('.');
    std::string entero = texto.substr(0, punto);
    std::string decimales = punto == std::string::npos ? std::string() : texto.substr(punto + 1);
    decimales.resize(std::max<size_t>(decimales.size(), 3), '0');

    std::string centimos = entero + decimales.substr(0, 2);
    if (decimales[2] >= '5')
        incrementar(centimos);
    entero = centimos.substr(0, centimos.size() - 2);
    const bool cero = centimos.find_first_not_of('0') == std::string::npos;
    return (numero < 0 && !cero ? QStringLiteral("-") : QString()) + agruparMiles(entero) + u','
        + QString::fromLatin1(centimos.substr(centimos.size() - 2));
}

QDate TextoAFecha(const QString &texto, int anyoActual)
{
    const auto fecha = leerFecha(texto, anyoActual);
    if (!fecha)
        throw Excepcion(QStringLiteral("1002"));
    return *fecha;
}

QDate TextoAFecha(const QString &texto)
{
    return TextoAFecha(texto, anyoActualDelSistema());
}

void RellenarCeros(const QString &texto, int longitud, QString &resultado)
{
    if (texto.isEmpty())
        return;
    resultado = texto.rightJustified(longitud, u'0');
}

QString AnyosEntreFechas(const QString &fin, const QString &inicio)
{
    const QString noValido = QStringLiteral("-1");
    QString textoFin = fin, textoInicio = inicio, codigo;
    if (fin.isEmpty() || inicio.isEmpty() || !ValidarFecha1900(textoFin, codigo)
        || !ValidarFecha1900(textoInicio, codigo))
        return noValido;
    const QDate f = TextoAFecha(textoFin), i = TextoAFecha(textoInicio);

    int anyos = f.year() - i.year();
    int meses = f.month() - i.month();
    if (i.month() > f.month()) {
        meses += 12;
        --anyos;
    }
    const int dias = f.day() - i.day();
    if (dias >= 15)
        ++meses;
    else if (dias < -15)
        --meses;
    // The eleven-decimal factor (not 1/12) decides the rounding of some spans.
    const double valor = meses * 0.08333333333 + anyos;
    return NumeroATexto(redondearPar(valor * 100) / 100);
}

bool ValidarFecha1900(QString &fecha, QString &codigo)
{
    return validarFechaDesde(fecha, codigo, QDate(1900, 1, 1));
}

bool ValidarFecha2000(QString &fecha, QString &codigo)
{
    return validarFechaDesde(fecha, codigo, QDate(2000, 1, 1));
}

void ListarFicheros(const QString &carpeta, const QString &mascara, QStringList &lista, bool /*opcion*/)
{
    const QString prefijo = carpeta.endsWith(u'/') ? carpeta : carpeta + u'/';
    const QDir dir(prefijo);
    if (!dir.exists())
        return;
    const QStringList nombres = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &nombre : nombres)
        if (coincideMascara(nombre, mascara))
            lista.append(prefijo + nombre);
}

void QuitarRutas(QStringList &lista)
{
    for (QString &linea : lista)
        linea = linea.mid(linea.lastIndexOf(u'/') + 1);
}

QStringList PartesVersion(const QString &version)
{
    QStringList partes(4, QStringLiteral("0"));
    QString resto = version;
    for (int i = 0;; ++i) {
        const qsizetype punto = resto.indexOf(u'.');
        if (i < partes.size())
            partes[i] = QString::number(enteroOCero(punto < 0 ? resto : resto.left(punto)));
        if (punto < 0)
            break;
        resto = resto.mid(punto + 1);
    }
    return partes;
}

int CompararVersiones(const QString &a, const QString &b)
{
    const QStringList pa = PartesVersion(a), pb = PartesVersion(b);
    for (int i = 0; i < 4; ++i) {
        const int x = pa[i].toInt(), y = pb[i].toInt();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString UnirNombre(const QString &parte1, const QString &parte2, const QString &parte3)
{
    QString resultado;
    if (!parte1.isEmpty())
        resultado = recortar(parte1);
    for (const QString *parte : {&parte2, &parte3}) {
        if (parte->isEmpty())
            continue;
        if (!resultado.isEmpty())
            resultado += u' ';
        resultado += recortar(*parte);
    }
    return resultado;
}
