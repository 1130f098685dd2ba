#include "data/UCadenas.h"

namespace {

const QChar kTab(u'\t');

} // namespace

void SepararTabulador2(QString &antes, QString &despues, const QString &linea)
{
    const qsizetype tab = linea.indexOf(kTab);
    if (tab < 0) {
        antes.clear();
        despues = linea;
        return;
    }
    antes = linea.left(tab);
    despues = linea.mid(tab + 1);
}

void SepararTabulador3(QString &primero, QString &segundo, QString &resto, const QString &linea)
{
    QString despues;
    SepararTabulador2(primero, despues, linea);
    SepararTabulador2(segundo, resto, despues);
}

QString QuitarPuntos(const QString &texto)
{
    QString salida = texto;
    return salida.remove(u'.');
}

QString QuitarSeparadores(const QString &texto)
{
    static const QString kSeparadores = QStringLiteral(".,:;-_/\\ ");
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto)
        if (!kSeparadores.contains(c))
            salida.append(c);
    return salida;
}

QString ReemplazarCaracter(const QString &texto, const QString &caracter, const QString &reemplazo)
{
    if (caracter.size() != 1)
        return texto;
    QString salida = texto;
    return salida.replace(caracter.at(0), reemplazo);
}

QString QuitarDecimalesCero(const QString &texto)
{
    const qsizetype coma = texto.indexOf(u',');
    const QString antes = coma < 0 ? QString() : texto.left(coma);
    const QString decimales = coma < 0 ? texto : texto.mid(coma + 1);
    return decimales == QLatin1String("00") ? antes : texto;
}

QString QuitarFormatoImporte(const QString &texto)
{
    return QuitarDecimalesCero(QuitarPuntos(texto));
}

QString EscaparXML(const QString &texto)
{
    QString salida;
    salida.reserve(texto.size() + texto.size() / 8);
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'"': salida += QLatin1String("&quot;"); break;
        case u'&': salida += QLatin1String("&amp;"); break;
        case u'\'': salida += QLatin1String("&apos;"); break;
        case u'<': salida += QLatin1String("&lt;"); break;
        case u'>': salida += QLatin1String("&gt;"); break;
        default: salida += c;
        }
    }
    return salida;
}
