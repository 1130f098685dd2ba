#include "ui/TextoDisposicion.h"

namespace TextoDisposicion {

namespace {

bool necesitaComillas(const QString &linea)
{
    for (const QChar c : linea)
        if (c <= QLatin1Char(' ') || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    return false;
}

bool esBlanco(QChar c)
{
    return c != QChar(0) && c <= QLatin1Char(' ');
}

int indiceNombre(const QStringList &lineas, const QString &nombre)
{
    for (int i = 0; i < lineas.size(); ++i) {
        const int igual = lineas[i].indexOf(QLatin1Char('='));
        if (igual >= 0 && lineas[i].left(igual).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString Escribir(const QStringList &lineas)
{
    QStringList partes;
    for (const QString &linea : lineas) {
        if (!necesitaComillas(linea)) {
            partes.append(linea);
            continue;
        }
        QString citada = linea;
        citada.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        partes.append(QLatin1Char('"') + citada + QLatin1Char('"'));
    }
    return partes.join(QLatin1Char(','));
}

QStringList Leer(const QString &texto)
{
    QStringList lineas;
    const int n = static_cast<int>(texto.size());
    int p = 0;
    while (p < n && esBlanco(texto[p]))
        ++p;
    while (p < n) {
        QString linea;
        if (texto[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (texto[p] == QLatin1Char('"')) {
                    if (p + 1 < n && texto[p + 1] == QLatin1Char('"')) {
                        linea += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                linea += texto[p++];
            }
        } else {
            const int inicio = p;
            while (p < n && texto[p] > QLatin1Char(' ') && texto[p] != QLatin1Char(','))
                ++p;
            linea = texto.mid(inicio, p - inicio);
        }
        lineas.append(linea);
        while (p < n && esBlanco(texto[p]))
            ++p;
        if (p < n && texto[p] == QLatin1Char(',')) {
            ++p;
            if (p == n)
                lineas.append(QString());
            while (p < n && esBlanco(texto[p]))
                ++p;
        }
    }
    return lineas;
}

QString Valor(const QStringList &lineas, const QString &nombre)
{
    const int i = indiceNombre(lineas, nombre);
    return i < 0 ? QString() : lineas[i].mid(lineas[i].indexOf(QLatin1Char('=')) + 1);
}

void PonerValor(QStringList &lineas, const QString &nombre, const QString &valor)
{
    const int i = indiceNombre(lineas, nombre);
    if (valor.isEmpty()) {
        if (i >= 0)
            lineas.removeAt(i);
        return;
    }
    const QString linea = nombre + QLatin1Char('=') + valor;
    if (i >= 0)
        lineas[i] = linea;
    else
        lineas.append(linea);
}

bool Booleano(const QStringList &lineas, const QString &nombre)
{
    return Valor(lineas, nombre) != QLatin1String("FALSE");
}

QString TextoBooleano(bool valor)
{
    return valor ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

int Entero(const QStringList &lineas, const QString &nombre, int porDefecto)
{
    bool ok = false;
    const int valor = Valor(lineas, nombre).toInt(&ok);
    return ok ? valor : porDefecto;
}

} // namespace TextoDisposicion
