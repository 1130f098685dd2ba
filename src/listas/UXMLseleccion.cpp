#include "listas/UXMLseleccion.h"

#include "data/Cp1252.h"
#include "data/TextosSistema.h"
#include "listas/LectorListas.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace seleccion {

namespace {

// form/config/columnas/columna/nombre is the deepest element in use.
constexpr qsizetype kMaximaProfundidad = 16;

bool esS(const QString &valor)
{
    return valor.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
}

// The encoding the XML declaration names, lower-cased; empty without one.
QString codificacionDeclarada(const QByteArray &xml)
{
    static const QRegularExpression declaracion(
        QStringLiteral("^\\s*<\\?xml[^>]*\\bencoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch m = declaracion.match(QString::fromLatin1(xml.left(256)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

bool esWindows1252(const QString &codificacion)
{
    static const QStringList nombres = {QStringLiteral("windows-1252"), QStringLiteral("cp1252"),
                                        QStringLiteral("iso-8859-1"), QStringLiteral("latin1"),
                                        QStringLiteral("latin-1")};
    return nombres.contains(codificacion);
}

QString *campoDe(TXMLConfigType &config, QStringView nombre)
{
    if (nombre == u"caption")
        return &config.caption;
    if (nombre == u"idioma")
        return &config.idioma;
    if (nombre == u"duplicados")
        return &config.duplicados;
    return nullptr;
}

QString *campoDe(TXMLColumnaType &columna, QStringView nombre)
{
    if (nombre == u"nombre")
        return &columna.nombre;
    if (nombre == u"tamanyo")
        return &columna.tamanyo;
    if (nombre == u"exportacion")
        return &columna.exportacion;
    if (nombre == u"busqueda")
        return &columna.busqueda;
    if (nombre == u"oculto")
        return &columna.oculto;
    return nullptr;
}

class Lector {
public:
    explicit Lector(const QByteArray &xml)
    {
        if (esWindows1252(codificacionDeclarada(xml)))
            lector_.addData(cp1252::decodificar(xml));
        else
            lector_.addData(xml);
    }

    TXMLFormType leer()
    {
        while (resultado_.ok() && !lector_.atEnd()) {
            const QXmlStreamReader::TokenType t = lector_.readNext();
            if (t == QXmlStreamReader::StartElement)
                abrir();
            else if (t == QXmlStreamReader::EndElement)
                cerrar();
        }
        if (resultado_.ok() && lector_.hasError())
            resultado_.error = QStringLiteral("La llista de selecció no és un document XML correcte. ")
                               + textos::MotivoXml(lector_);
        else if (resultado_.ok() && !conConfig_)
            resultado_.error = QStringLiteral("La llista de selecció no té l'element \"config\".");
        return resultado_;
    }

private:
    void abrir()
    {
        const QString nombre = lector_.name().toString();
        if (camino_.size() >= kMaximaProfundidad) {
            resultado_.error = QStringLiteral("La llista de selecció té elements niats a massa nivells.");
            return;
        }
        if (camino_.isEmpty() && nombre != QLatin1String("form")) {
            resultado_.error = QStringLiteral("El document no és una llista de selecció (l'element arrel és \"%1\", "
                                              "no \"form\").")
                                   .arg(nombre);
            return;
        }
        camino_.append(nombre);
        const QString ruta = camino_.join(QLatin1Char('/'));
        if (ruta == QLatin1String("form/config")) {
            conConfig_ = true;
        } else if (ruta == QLatin1String("form/config/columnas/columna")) {
            resultado_.config.columnas.append(TXMLColumnaType{});
        } else if (ruta == QLatin1String("form/datos/fila")) {
            resultado_.datos.append(QStringList{});
        } else if (QString *campo = hoja(ruta)) {
            *campo = lector_.readElementText(QXmlStreamReader::IncludeChildElements);
            camino_.removeLast();
        }
    }

    // The text a leaf element of the list goes to, or null.
    QString *hoja(const QString &ruta)
    {
        if (camino_.size() == 3 && ruta.startsWith(QLatin1String("form/config/")))
            return campoDe(resultado_.config, camino_.last());
        if (camino_.size() == 5 && ruta.startsWith(QLatin1String("form/config/columnas/columna/")))
            return campoDe(resultado_.config.columnas.last(), camino_.last());
        if (ruta == QLatin1String("form/datos/fila/col")) {
            resultado_.datos.last().append(QString());
            return &resultado_.datos.last().last();
        }
        return nullptr;
    }

    void cerrar()
    {
        if (camino_.join(QLatin1Char('/')) == QLatin1String("form/config/columnas/columna")) {
            const TXMLColumnaType &c = resultado_.config.columnas.last();
            if (c.Visible() && !c.Ancho()) {
                resultado_.error = QStringLiteral("L'amplada de la columna \"%1\" no és un nombre enter: \"%2\".")
                                       .arg(c.nombre, c.tamanyo);
                resultado_.config.columnas.removeLast();
            }
        }
        if (!camino_.isEmpty())
            camino_.removeLast();
    }

    QXmlStreamReader lector_;
    QStringList camino_;
    bool conConfig_ = false;
    TXMLFormType resultado_;
};

} // namespace

bool TXMLColumnaType::Visible() const
{
    return oculto.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0;
}

bool TXMLColumnaType::Exportada() const
{
    return esS(exportacion);
}

bool TXMLColumnaType::DeBusqueda() const
{
    return esS(busqueda);
}

std::optional<int> TXMLColumnaType::Ancho() const
{
    bool entero = false;
    const int ancho = tamanyo.trimmed().toInt(&entero);
    if (!entero)
        return std::nullopt;
    return ancho;
}

bool TXMLConfigType::Duplicados() const
{
    return esS(duplicados);
}

TXMLFormType Getform(const QByteArray &xml)
{
    return Lector(xml).leer();
}

TXMLFormType LeerListaSeleccion(const QString &nombre)
{
    const listas::Descifrado d = listas::DescifrarLista(nombre);
    if (!d.ok()) {
        TXMLFormType vacia;
        vacia.error = d.error;
        vacia.leido = false;
        return vacia;
    }
    TXMLFormType leida = Getform(d.datos);
    // The document's fault, with the list and its file named.
    if (!leida.ok())
        leida.error = listas::NoSePuede(nombre, QStringLiteral("fer servir"), leida.error);
    return leida;
}

} // namespace seleccion
