#include "listas/UXMLseleccion.h"

#include "data/Excepcion.h"
#include "listas/LectorListas.h"
#include "listas/LimitesListas.h"

namespace seleccion {

namespace {

bool esS(const QString &valor)
{
    return valor.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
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
    explicit Lector(qsizetype maximoCelda) : maximoCelda_(maximoCelda) {}

    TXMLFormType leer(const QByteArray &xml)
    {
        try {
            LectorXml lector(xml, kFormato);
            for (LectorXml::Suceso s; (s = lector.Siguiente()) != LectorXml::Suceso::Fin;) {
                if (s == LectorXml::Suceso::Abre) {
                    abrir(lector);
                } else if (s == LectorXml::Suceso::Texto && hoja_) {
                    *hoja_ += lector.texto();
                    // Refused as soon as it is too long, before the rest of it is read.
                    if (hoja_->size() > maximo(mostrado_))
                        rechazarExceso();
                } else if (s == LectorXml::Suceso::Cierra) {
                    cerrar();
                }
                if (!resultado_.ok())
                    return resultado_;
            }
        } catch (const Excepcion &e) {
            resultado_.error = e.mensaje();
            return resultado_;
        }
        if (!conConfig_)
            resultado_.error = QStringLiteral("La llista de selecció no té l'element \"config\".");
        return resultado_;
    }

private:
    void abrir(const LectorXml &lector)
    {
        const QString nombre = lector.nombre();
        // A value is text only: an element inside one is nesting the format
        // never uses (and the text of a leaf is gathered without recursion).
        if (hoja_)
            lector.Rechazar(QStringLiteral("L'element \"%1\" és dins de \"%2\", que només pot tenir text")
                                .arg(nombre, camino_.last()),
                            QStringLiteral("El elemento \"%1\" está dentro de \"%2\", que solo puede tener texto")
                                .arg(nombre, camino_.last()));
        camino_.append(nombre);
        const QString ruta = camino_.join(QLatin1Char('/'));
        if (ruta == QLatin1String("form/config")) {
            conConfig_ = true;
        } else if (ruta == QLatin1String("form/config/columnas/columna")) {
            resultado_.config.columnas.append(TXMLColumnaType{});
        } else if (ruta == QLatin1String("form/datos/fila")) {
            resultado_.datos.append(QStringList{});
        } else if ((hoja_ = hoja(ruta))) {
            hoja_->clear();
        }
    }

    // The values the chooser shows, each bounded.
    enum class Mostrado { No, Titulo, Cabecera, Celda };

    qsizetype maximo(Mostrado m) const
    {
        switch (m) {
        case Mostrado::Titulo: return listas::kMaximoTitulo;
        case Mostrado::Cabecera: return listas::kMaximoCabecera;
        case Mostrado::Celda: return maximoCelda_;
        case Mostrado::No: break;
        }
        return kFormato.bytes;
    }

    // Why the value being read is refused, or nothing.
    std::optional<QString> exceso() const
    {
        if (mostrado_ == Mostrado::No || listas::ValorCabe(*hoja_, maximo(mostrado_)))
            return std::nullopt;
        const qsizetype columnas = resultado_.config.columnas.size();
        const QString que = mostrado_ == Mostrado::Titulo     ? QStringLiteral("El títol de la llista")
                            : mostrado_ == Mostrado::Cabecera ? QStringLiteral("El nom de la columna %1").arg(columnas)
                                                              : QStringLiteral("La cel·la %1 de la fila %2")
                                                                    .arg(resultado_.datos.last().size())
                                                                    .arg(resultado_.datos.size());
        return listas::ValorExcesivo(*hoja_, maximo(mostrado_), que);
    }

    // Ends the list before a value that is refused: nothing it belongs to
    // (its row, its column, the caption) is kept. False when it is not.
    bool rechazarExceso()
    {
        const std::optional<QString> motivo = exceso();
        if (!motivo)
            return false;
        resultado_.error = *motivo;
        if (mostrado_ == Mostrado::Celda)
            resultado_.datos.removeLast();
        else if (mostrado_ == Mostrado::Cabecera)
            resultado_.config.columnas.removeLast();
        else
            hoja_->clear();
        hoja_ = nullptr;
        return true;
    }

    // The text a leaf element of the list goes to, or null.
    QString *hoja(const QString &ruta)
    {
        mostrado_ = Mostrado::No;
        if (ruta == QLatin1String("form/config/caption"))
            mostrado_ = Mostrado::Titulo;
        else if (ruta == QLatin1String("form/config/columnas/columna/nombre"))
            mostrado_ = Mostrado::Cabecera;
        if (camino_.size() == 3 && ruta.startsWith(QLatin1String("form/config/")))
            return campoDe(resultado_.config, camino_.last());
        if (camino_.size() == 5 && ruta.startsWith(QLatin1String("form/config/columnas/columna/")))
            return campoDe(resultado_.config.columnas.last(), camino_.last());
        if (ruta == QLatin1String("form/datos/fila/col")) {
            mostrado_ = Mostrado::Celda;
            resultado_.datos.last().append(QString());
            return &resultado_.datos.last().last();
        }
        return nullptr;
    }

    void cerrar()
    {
        // Combining characters are counted once the whole value is there.
        if (hoja_ && rechazarExceso())
            return;
        hoja_ = nullptr;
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

    qsizetype maximoCelda_;
    QStringList camino_;
    // The value being read: its text goes here until the element closes.
    QString *hoja_ = nullptr;
    Mostrado mostrado_ = Mostrado::No;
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

TXMLFormType Getform(const QByteArray &xml, qsizetype maximoCelda)
{
    return Lector(maximoCelda).leer(xml);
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
    TXMLFormType leida = Getform(d.datos, listas::MaximoCelda(nombre.toStdString()));
    // The document's fault, with the list and its file named.
    if (!leida.ok())
        leida.error = listas::NoSePuede(nombre, QStringLiteral("fer servir"), leida.error);
    return leida;
}

} // namespace seleccion
