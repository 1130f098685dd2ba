#include "plantillas/OperacionesPlantilla.h"

#include "data/Cp1252.h"

namespace {

const QString kFinParrafo = QStringLiteral("</span></p>");

bool admitidoEnXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
           || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

QString Marca(const QString &nombre)
{
    return QLatin1Char('#') + nombre + QLatin1Char('#');
}

QString EscaparValor(const QString &valor)
{
    QString salida;
    salida.reserve(valor.size() + valor.size() / 8);
    for (const char32_t c : valor.toUcs4()) {
        switch (c) {
        case U'"': salida += QLatin1String("&quot;"); break;
        case U'&': salida += QLatin1String("&amp;"); break;
        case U'\'': salida += QLatin1String("&apos;"); break;
        case U'<': salida += QLatin1String("&lt;"); break;
        case U'>': salida += QLatin1String("&gt;"); break;
        case U'#': salida += QLatin1String("&#35;"); break;
        default:
            if (!admitidoEnXml(c))
                break;
            if (cp1252::aByte(c) < 0)
                salida += QStringLiteral("&#%1;").arg(static_cast<uint>(c));
            else
                salida += QChar(static_cast<char16_t>(c));
        }
    }
    return salida;
}

void RellenarFilas(QString &pagina, const QString &rejilla, const QList<QStringList> &filas)
{
    const QString prefijo = QLatin1Char('#') + rejilla + QLatin1Char('_');
    const qsizetype marca = pagina.indexOf(prefijo + QLatin1String("1#"));
    if (marca < 0)
        return;
    const qsizetype inicio = qMax<qsizetype>(pagina.lastIndexOf(QLatin1String("<tr>"), marca), 0);
    const qsizetype cierre = pagina.indexOf(QLatin1String("</tr>"), marca);
    if (cierre < 0)
        return;
    const QString plantilla = pagina.mid(inicio, cierre + 5 - inicio);

    QString unidas;
    for (const QStringList &fila : filas) {
        QString copia = plantilla;
        for (qsizetype c = 0; c < fila.size(); ++c)
            copia.replace(prefijo + QString::number(c + 1) + QLatin1Char('#'), EscaparValor(fila.at(c)));
        unidas += copia;
    }
    pagina.replace(plantilla, unidas, Qt::CaseInsensitive);
}

QString ParrafoDeMarca(const QString &pagina, const QString &marca)
{
    const qsizetype posicion = pagina.indexOf(marca);
    if (posicion < 0)
        return {};
    const qsizetype inicio = pagina.lastIndexOf(QLatin1String("<p "), posicion);
    if (inicio < 0)
        return {};
    const qsizetype fin = pagina.indexOf(QLatin1String("</p>"), inicio);
    if (fin < 0)
        return {};
    return pagina.mid(inicio, fin + 4 - inicio);
}

void RellenarMemo(QString &pagina, const QString &memo, const QStringList &lineas)
{
    const QString marca = Marca(memo);
    const QString parrafo = ParrafoDeMarca(pagina, marca);
    if (parrafo.isEmpty())
        return;
    const auto linea = [](const QString &texto) {
        return QLatin1Char(' ') + EscaparValor(texto) + QLatin1Char(' ');
    };
    QString reemplazo = (lineas.isEmpty() ? QStringLiteral(" ") : linea(lineas.first())) + kFinParrafo;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        reemplazo += QString(parrafo).replace(marca, linea(lineas.at(i)));
    pagina.replace(marca + kFinParrafo, reemplazo);
}

namespace {

// Start and length of the style block, or a negative start.
std::pair<qsizetype, qsizetype> bloqueEstilo(const QString &pagina)
{
    const qsizetype inicio = pagina.indexOf(QLatin1String("<style>"));
    if (inicio < 0)
        return {-1, 0};
    const qsizetype fin = pagina.indexOf(QLatin1String("</style>"), inicio);
    if (fin < 0)
        return {-1, 0};
    return {inicio, fin + 8 - inicio};
}

} // namespace

QString ObtenerEstilo(const QString &pagina)
{
    const auto [inicio, largo] = bloqueEstilo(pagina);
    return inicio < 0 ? QString() : pagina.mid(inicio, largo);
}

void PonerEstilo(QString &pagina, const QString &estilo)
{
    const auto [inicio, largo] = bloqueEstilo(pagina);
    if (inicio >= 0)
        pagina.replace(inicio, largo, estilo);
}

void GrisCeldaPlantilla(QString &estilo, const QString &pagina, const QString &marca)
{
    const qsizetype posicion = pagina.indexOf(marca);
    if (posicion < 0)
        return;
    const qsizetype inicioCelda = pagina.lastIndexOf(QLatin1String("<td "), posicion);
    if (inicioCelda < 0)
        return;
    const qsizetype finCelda = pagina.indexOf(QLatin1String("</td>"), inicioCelda);
    if (finCelda < 0)
        return;
    const QString celda = pagina.mid(inicioCelda, finCelda + 5 - inicioCelda);

    const QString atributo = QStringLiteral("class=\"");
    qsizetype inicioClase = celda.indexOf(atributo);
    if (inicioClase < 0)
        return;
    inicioClase += atributo.size();
    const qsizetype finClase = celda.indexOf(QLatin1Char('"'), inicioClase);
    if (finClase <= inicioClase)
        return;
    const QString clase = celda.mid(inicioClase, finClase - inicioClase);

    const qsizetype inicioRegla = estilo.indexOf(QLatin1Char('.') + clase);
    if (inicioRegla < 0)
        return;
    const qsizetype finRegla = estilo.indexOf(QLatin1Char('}'), inicioRegla);
    if (finRegla < 0)
        return;
    QString regla = estilo.mid(inicioRegla, finRegla + 1 - inicioRegla);
    const qsizetype fondo = regla.indexOf(QLatin1String("background-color"));
    if (fondo < 0)
        return;
    const qsizetype finFondo = regla.indexOf(QLatin1Char(';'), fondo);
    if (finFondo < 0)
        return;
    regla.replace(fondo, finFondo + 1 - fondo, QStringLiteral("background-color:#EFEFEF;"));
    estilo.replace(inicioRegla, finRegla + 1 - inicioRegla, regla);
}

void ColorCasillaPlantilla(QString &pagina, const QString &casilla, const QString &color)
{
    const QString clase = QStringLiteral(".check") + casilla;
    pagina.replace(clase + QStringLiteral("{background-color:#FFFFFF;width:6em;}"),
                   clase + QStringLiteral("{background-color:") + color + QStringLiteral(";width:6em;}"));
}

void ImagenEnContenido(QString &pagina, const QString &nombre, const QByteArray &jpeg)
{
    const QString entrada = nombre + QStringLiteral("</name>");
    const qsizetype inicio = pagina.indexOf(entrada);
    if (inicio < 0)
        return;
    const qsizetype fin = pagina.indexOf(QLatin1String("</content>"), inicio + entrada.size());
    if (fin < 0)
        return;
    pagina.replace(inicio, fin - inicio,
                   entrada + QStringLiteral("\r\n<content>") + QString::fromLatin1(jpeg.toBase64()));
}
