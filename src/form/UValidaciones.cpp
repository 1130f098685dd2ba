#include "form/UValidaciones.h"

#include "data/Excepcion.h"
#include "data/UCadenas.h"
#include "data/UUtilidades.h"
#include "form/TPBEditEx.h"
#include "form/UFuncion.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kPrimeraLetraCIF = QStringLiteral("ABCDEFGHJKLMNPQRSUVW");
const QString kPrimeraCIFConDigito = QStringLiteral("ABCDEFGHJUV");
const QString kPrimeraNIE = QStringLiteral("XYZKLM");

const QStringList kMesesEs{
    QStringLiteral("ENERO"), QStringLiteral("FEBRERO"), QStringLiteral("MARZO"), QStringLiteral("ABRIL"),
    QStringLiteral("MAYO"), QStringLiteral("JUNIO"), QStringLiteral("JULIO"), QStringLiteral("AGOSTO"),
    QStringLiteral("SEPTIEMBRE"), QStringLiteral("OCTUBRE"), QStringLiteral("NOVIEMBRE"), QStringLiteral("DICIEMBRE")};
// With the trailing blank of the month list that fills the field.
const QStringList kMesesCat{
    QStringLiteral("Gener "), QStringLiteral("Febrer "), QStringLiteral("Març "), QStringLiteral("Abril "),
    QStringLiteral("Maig "), QStringLiteral("Juny "), QStringLiteral("Juliol "), QStringLiteral("Agost "),
    QStringLiteral("Setembre "), QStringLiteral("Octubre "), QStringLiteral("Novembre "), QStringLiteral("Desembre ")};

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esLetra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool todoDigitos(const QString &texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), esDigito);
}

bool digitosDeLongitud(const QString &texto, qsizetype longitud)
{
    return texto.isEmpty() || (texto.size() == longitud && todoDigitos(texto));
}

bool conCodigo(bool valido, const char *codigo, QString &CodigoMensaje)
{
    CodigoMensaje = valido ? QString() : QString::fromLatin1(codigo);
    return valido;
}

QString normalizarId(const QString &texto)
{
    return MayusculasCaracter(QuitarSeparadores(texto));
}

// Control sum of a company id (9 characters); false when a character at
// positions 2 to 8 is not a digit.
bool sumaCIF(const QString &id, int &suma)
{
    suma = 0;
    for (int i = 1; i <= 7; ++i) {
        if (!esDigito(id.at(i)))
            return false;
        const int d = id.at(i).digitValue();
        suma += (i % 2 == 0) ? d : (2 * d) % 10 + (2 * d) / 10;
    }
    return true;
}

bool letraCIF(const QString &id, int suma)
{
    return id.at(8) == QChar(74 - suma % 10);
}

bool digitoCIF(const QString &id, int suma)
{
    const int resto = suma % 10;
    return resto == 0 ? id.at(8) == u'0' : id.at(8).digitValue() == 10 - resto;
}

// A personal id whose first character is a digit or a foreigner's letter.
bool reglaNIF(const QString &id)
{
    QString numero;
    const QChar primero = id.at(0);
    if (esDigito(primero)) {
        numero = id.left(id.size() - 1);
    } else if (!kPrimeraNIE.contains(primero)) {
        return false;
    } else if (primero == u'X' || primero == u'Y' || primero == u'Z') {
        numero = QString::number(kPrimeraNIE.indexOf(primero)) + id.mid(1, 7);
    } else {
        numero = id.mid(1, id.size() - 2);
    }
    bool ok = false;
    const int n = numero.toInt(&ok);
    return ok && n >= 0 && id.back() == LetraNIF(n);
}

bool importe(QString &texto, QString &CodigoMensaje, const char *codigo, bool soloPositivo)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    try {
        const Importe valor = Importe::DeTexto(texto);
        if (soloPositivo && valor.esNegativo())
            return conCodigo(false, codigo, CodigoMensaje);
        texto = valor.Centimos(Importe::Redondeo::MitadPar).Formato();
        return true;
    } catch (const Excepcion &) {
        return conCodigo(false, codigo, CodigoMensaje);
    }
}

} // namespace

bool vTelefono(const QString &texto, QString &CodigoMensaje)
{
    return conCodigo(digitosDeLongitud(texto, 9), "2003", CodigoMensaje);
}

bool vFax(const QString &texto, QString &CodigoMensaje)
{
    return conCodigo(digitosDeLongitud(texto, 9), "2016", CodigoMensaje);
}

bool vCodigoPostal(const QString &texto, QString &CodigoMensaje)
{
    return conCodigo(digitosDeLongitud(texto, 5), "2010", CodigoMensaje);
}

bool vCIF(QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    texto = normalizarId(texto);
    int suma = 0;
    bool valido = texto.size() == 9 && sumaCIF(texto, suma);
    if (valido) {
        const QChar primero = texto.at(0), ultimo = texto.at(8);
        if (kPrimeraLetraCIF.contains(primero) && esLetra(ultimo))
            valido = letraCIF(texto, suma);
        else if (kPrimeraCIFConDigito.contains(primero) && esDigito(ultimo))
            valido = digitoCIF(texto, suma);
        else
            valido = false;
    }
    return conCodigo(valido, "2004", CodigoMensaje);
}

bool vNIF(QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    texto = normalizarId(texto);
    return conCodigo(!texto.isEmpty() && reglaNIF(texto), "2005", CodigoMensaje);
}

bool vNIFCIF(QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    texto = normalizarId(texto);
    if (texto.isEmpty())
        return true;
    const QChar primero = texto.at(0);
    bool valido = false;
    if (esDigito(primero) || kPrimeraNIE.contains(primero)) {
        valido = reglaNIF(texto);
    } else if (esLetra(primero) && texto.size() == 9) {
        int suma = 0;
        valido = sumaCIF(texto, suma);
        const QChar ultimo = texto.at(8);
        // Where the company rule has no control character to test, the id
        // passes as it stands.
        if (valido && kPrimeraLetraCIF.contains(primero) && esLetra(ultimo))
            valido = letraCIF(texto, suma);
        else if (valido && kPrimeraCIFConDigito.contains(primero) && esDigito(ultimo))
            valido = digitoCIF(texto, suma);
    }
    return conCodigo(valido, "2006", CodigoMensaje);
}

bool vMail(const QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    const qsizetype arroba = texto.indexOf(u'@');
    if (arroba >= 0 && texto.indexOf(u'@', arroba + 1) >= 0) {
        CodigoMensaje = QStringLiteral("No pot haver més d'un mail al camp mail");
        return false;
    }
    bool valido = arroba >= 1;
    if (valido) {
        const qsizetype punto = texto.indexOf(u'.', arroba);
        valido = punto >= arroba + 2 && punto < texto.size() - 1;
    }
    return conCodigo(valido, "2009", CodigoMensaje);
}

bool vPorcentaje(const QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    const bool caracteres = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return esDigito(c) || c == u','; });
    if (!caracteres)
        return conCodigo(false, "2011", CodigoMensaje);
    try {
        const double valor = TextoAImporte(texto);
        return conCodigo(valor >= 0 && valor <= 100, "2011", CodigoMensaje);
    } catch (const Excepcion &) {
        // Two commas: no number, so no percentage.
        return conCodigo(false, "2011", CodigoMensaje);
    }
}

bool vImportePositivo(QString &texto, QString &CodigoMensaje)
{
    return importe(texto, CodigoMensaje, "2013", true);
}

bool vImporte(QString &texto, QString &CodigoMensaje)
{
    return importe(texto, CodigoMensaje, "2013", false);
}

bool vPlantilla(QString &texto, QString &CodigoMensaje)
{
    return importe(texto, CodigoMensaje, "2024", true);
}

bool vAnyo(const QString &texto, int maximo, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    bool valido = true;
    // Every test runs; the last code set is the one reported.
    if (texto.size() != 4) {
        CodigoMensaje = QStringLiteral("2017");
        valido = false;
    }
    bool ok = false;
    const int anyo = texto.toInt(&ok);
    if (ok && anyo > maximo) {
        CodigoMensaje = QStringLiteral("2018");
        valido = false;
    }
    if (!ok) {
        CodigoMensaje = QStringLiteral("2019");
        valido = false;
    }
    return valido;
}

bool vEjercicio(const QString &texto, int minimo, int maximo, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.size() != 4 || !todoDigitos(texto))
        return conCodigo(false, "2017", CodigoMensaje);
    const int anyo = texto.toInt();
    return conCodigo(anyo >= minimo && anyo <= maximo, "2022", CodigoMensaje);
}

bool vDia(const QString &texto, QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (texto.isEmpty())
        return true;
    bool ok = false;
    const int dia = texto.toInt(&ok);
    return conCodigo(ok && dia >= 1 && dia <= 31, "2020", CodigoMensaje);
}

bool vFecha(const QString &dia, const QString &mes, const QString &anyo, const QString &idioma,
            QString &CodigoMensaje)
{
    CodigoMensaje.clear();
    if (dia.isEmpty() || mes.isEmpty())
        return true;
    const QStringList &meses = idioma == QLatin1String("cat") ? kMesesCat : kMesesEs;
    const qsizetype numeroMes = meses.indexOf(mes) + 1;
    bool ok = false;
    const int numeroDia = dia.toInt(&ok);
    // A month outside the list or a day that is no number is no date either.
    if (numeroMes == 0 || !ok)
        return conCodigo(false, "1002", CodigoMensaje);
    const QString texto = QStringLiteral("%1/%2/%3")
                              .arg(numeroDia < 10 ? QStringLiteral("0%1").arg(numeroDia) : QString::number(numeroDia))
                              .arg(numeroMes, 2, 10, QChar(u'0'))
                              .arg(anyo);
    try {
        FechaATexto(TextoAFecha(texto));
        return true;
    } catch (...) {
        // A date the calendar lacks is 1002; any other failure is general,
        // and its cause goes to the log.
        if (TextoExcepcionActual() == QLatin1String("1002"))
            return conCodigo(false, "1002", CodigoMensaje);
        RegistrarCausa(QStringLiteral("2023"));
        return conCodigo(false, "2023", CodigoMensaje);
    }
}

bool vLongitudMaxima(QString &texto, int longitud, QString &Mensaje)
{
    Mensaje.clear();
    if (texto.isEmpty() || longitud == 0)
        return true;
    try {
        const double valor = TextoAImporte(texto);
        const double limite = TextoAImporte(QString(std::max(longitud - 3, 0), u'9') + QStringLiteral(",99"));
        if (limite >= valor)
            return true;
        texto.clear();
        Mensaje = QStringLiteral("El valor introduït ha de ser menor o igual que ") + FormatoImporte(limite)
            + QStringLiteral(".");
    } catch (...) {
        texto.clear();
        Mensaje = QStringLiteral("Error en la comprobación vLongitudMaxima");
        RegistrarCausa(Mensaje);
    }
    return false;
}
