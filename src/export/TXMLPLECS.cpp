#include "export/TXMLPLECS.h"

#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "data/UUtilB64.h"

#include <QXmlStreamReader>

namespace {

const QString kDeclaracion = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>");
const QString kFinLinea = QStringLiteral("\r\n");
const QString kErrorAbrir = QStringLiteral("Error al abrir el XML del proceso: ");

// An element of a parsed text: where it lies in the text (so that its XML
// can be handed on exactly as written) and the text of its first child.
struct Elemento {
    QString nombre;
    qsizetype inicio = 0;
    qsizetype fin = 0;
    QString textoInicial;
    std::vector<std::unique_ptr<Elemento>> hijos;

    const Elemento *hijo(const QString &n) const
    {
        for (const auto &h : hijos)
            if (h->nombre == n)
                return h.get();
        return nullptr;
    }
    std::vector<const Elemento *> hijosLlamados(const QString &n) const
    {
        std::vector<const Elemento *> lista;
        for (const auto &h : hijos)
            if (h->nombre == n)
                lista.push_back(h.get());
        return lista;
    }
};

// Parses a whole text and answers its root element. The text is already
// characters, so the reader ignores the encoding a declaration names.
std::unique_ptr<Elemento> analizar(const QString &texto)
{
    QXmlStreamReader lector(texto);
    std::unique_ptr<Elemento> raiz;
    std::vector<Elemento *> abiertos;
    bool recogiendoTexto = false;
    while (!lector.atEnd()) {
        const QXmlStreamReader::TokenType token = lector.readNext();
        if (token == QXmlStreamReader::Characters) {
            if (recogiendoTexto)
                abiertos.back()->textoInicial += lector.text();
            continue;
        }
        recogiendoTexto = false;
        if (token == QXmlStreamReader::StartElement) {
            auto e = std::make_unique<Elemento>();
            e->nombre = lector.name().toString();
            // No "<" can stand inside a start tag: the last one before its
            // end is where the element begins.
            e->inicio = texto.lastIndexOf(QLatin1Char('<'), lector.characterOffset() - 1);
            Elemento *nuevo = e.get();
            if (abiertos.empty())
                raiz = std::move(e);
            else
                abiertos.back()->hijos.push_back(std::move(e));
            abiertos.push_back(nuevo);
            recogiendoTexto = true;
        } else if (token == QXmlStreamReader::EndElement) {
            abiertos.back()->fin = lector.characterOffset();
            abiertos.pop_back();
        }
    }
    if (lector.hasError())
        throw Excepcion(kErrorAbrir + QStringLiteral("%1 (línea %2, columna %3)")
                                          .arg(lector.errorString())
                                          .arg(lector.lineNumber())
                                          .arg(lector.columnNumber()));
    if (!raiz)
        throw Excepcion(kErrorAbrir + QStringLiteral("el documento no tiene ningún elemento"));
    return raiz;
}

QString xmlDe(const QString &texto, const Elemento &e)
{
    return texto.mid(e.inicio, e.fin - e.inicio);
}

QString textoNodo(const Elemento *e)
{
    return e ? e->textoInicial : QString();
}

// A part text (a page or an attachment) as it is parsed and as it is kept.
// A text with the package's own declaration is parsed as it stands and kept
// without it. Any other declaration is dropped too: the text is characters
// already, and a second declaration in the middle of the package would make
// the package unreadable.
struct TextoParte {
    QString analizado;
    QString guardado;
};

TextoParte prepararParte(const QString &texto)
{
    if (texto.contains(kDeclaracion)) {
        QString guardado = texto;
        guardado.remove(kDeclaracion);
        return {texto, guardado};
    }
    QString guardado = texto;
    if (guardado.startsWith(QLatin1String("<?xml")) && guardado.size() > 5 && guardado.at(5).isSpace()) {
        const qsizetype fin = guardado.indexOf(QLatin1String("?>"));
        if (fin >= 0)
            guardado.remove(0, fin + 2);
    }
    return {kDeclaracion + guardado, guardado};
}

// Names and data are element text: "&", "<" and ">" are the only characters
// that would break the package; a usual file name stays as it is.
QString escaparTexto(const QString &texto)
{
    QString salida;
    salida.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': salida += QLatin1String("&amp;"); break;
        case '<': salida += QLatin1String("&lt;"); break;
        case '>': salida += QLatin1String("&gt;"); break;
        default: salida += c;
        }
    }
    return salida;
}

QString lineaFormato(TCodificacionPLECS codificacion)
{
    switch (codificacion) {
    case codB64: return QStringLiteral("\t\t<format>B64</format>\r\n");
    case codZlibB64: return QStringLiteral("\t\t<format>ZLIB_B64</format>\r\n");
    default: return QString();
    }
}

} // namespace

TDocumento TDocumento::Create(const QString &texto)
{
    const TextoParte parte = prepararParte(texto);
    const std::unique_ptr<Elemento> raiz = analizar(parte.analizado);
    TDocumento documento;
    documento.texto_ = parte.guardado;
    const Elemento *plec = raiz->nombre == QLatin1String("plec") ? raiz.get() : nullptr;
    if (raiz->nombre == QLatin1String("plecs")) {
        plec = raiz->hijo(QStringLiteral("plec"));
        if (plec)
            documento.texto_ = xmlDe(parte.analizado, *plec);
    }
    if (plec) {
        documento.nombre_ = textoNodo(plec->hijo(QStringLiteral("name")));
        documento.etiqueta_ = textoNodo(plec->hijo(QStringLiteral("label")));
    }
    return documento;
}

TAnexo TAnexo::CreateDesdeXML(const QString &xml)
{
    const std::unique_ptr<Elemento> raiz = analizar(prepararParte(xml).analizado);
    const Elemento *anexo = raiz->nombre == QLatin1String("attachment") ? raiz.get() : nullptr;
    const auto campo = [anexo](const char *nombre) {
        return anexo ? textoNodo(anexo->hijo(QString::fromLatin1(nombre))) : QString();
    };
    const TCodificacionPLECS codificacion =
        campo("format").toUpper() == QLatin1String("B64") ? codB64 : codZlibB64;
    return TAnexo(campo("name"), campo("data"), codificacion);
}

std::unique_ptr<TXMLPLECS> TXMLPLECS::Create()
{
    std::unique_ptr<TXMLPLECS> paquete(new TXMLPLECS);
    paquete->LeerXML(cp1252::codificar(kDeclaracion + QStringLiteral("<plecs></plecs>")));
    return paquete;
}

void TXMLPLECS::LeerXML(const QByteArray &fuente)
{
    const QString texto = cp1252::decodificar(fuente);
    const std::unique_ptr<Elemento> raiz = analizar(texto);
    if (raiz->nombre != QLatin1String("plecs"))
        throw Excepcion(QStringLiteral("El XML no se corresponde con un XML PLECS."));

    // Read into a fresh package first, so that a fault leaves this one whole.
    TXMLPLECS leido;
    leido.fuente_ = fuente;
    for (const Elemento *plec : raiz->hijosLlamados(QStringLiteral("plec")))
        leido.AnadirDocumento(xmlDe(texto, *plec));
    if (const Elemento *instancia = raiz->hijo(QStringLiteral("instance")))
        leido.instancia_ = std::make_unique<TInstancia>(xmlDe(texto, *instancia));
    for (const Elemento *lista : raiz->hijosLlamados(QStringLiteral("attachments")))
        for (const Elemento *anexo : lista->hijosLlamados(QStringLiteral("attachment")))
            leido.AnadirAnexoXML(xmlDe(texto, *anexo));

    fuente_ = std::move(leido.fuente_);
    documentos_ = std::move(leido.documentos_);
    anexos_ = std::move(leido.anexos_);
    instancia_ = std::move(leido.instancia_);
}

void TXMLPLECS::AnadirDocumento(const QString &texto)
{
    documentos_.push_back(TDocumento::Create(texto));
}

void TXMLPLECS::AnadirAnexo(const QString &nombre, const QString &datos, TCodificacionPLECS codificacion)
{
    anexos_.emplace_back(nombre, datos, codificacion);
}

void TXMLPLECS::AnadirAnexoXML(const QString &xml)
{
    anexos_.push_back(TAnexo::CreateDesdeXML(xml));
}

QByteArray TXMLPLECS::TextoDocumento(int indice) const
{
    if (indice < 0 || indice >= NumDocumentos())
        return {};
    return cp1252::codificarConReferencias(kFinLinea + Documento(indice).TextoXML() + kFinLinea);
}

std::optional<QByteArray> TXMLPLECS::DatosAnexo(int indice) const
{
    if (indice < 0 || indice >= NumAnexos())
        return std::nullopt;
    const TAnexo &anexo = Anexo(indice);
    if (anexo.Datos().isEmpty())
        return std::nullopt;
    switch (anexo.Codificacion()) {
    case codB64: {
        QBuffer flujo;
        Base64AStream(anexo.Datos(), flujo);
        return StreamACadena(flujo);
    }
    case codZlibB64:
        return DescomprimirBase64(anexo.Datos());
    default:
        return QByteArray();
    }
}

QByteArray TXMLPLECS::GenerarXML() const
{
    QString t = kDeclaracion + kFinLinea + QStringLiteral("<plecs>\r\n");
    for (const TDocumento &d : documentos_)
        t += kFinLinea + d.TextoXML() + kFinLinea;
    t += QStringLiteral("<procedure></procedure>\r\n"
                        "<workflow>\r\n"
                        "</workflow>\r\n"
                        "<instance>\r\n"
                        "</instance>\r\n"
                        "<attachments>\r\n");
    for (const TAnexo &a : anexos_) {
        t += QStringLiteral("\t<attachment>\r\n\t\t<name>") + escaparTexto(a.Nombre())
             + QStringLiteral("</name>\r\n") + lineaFormato(a.Codificacion())
             + QStringLiteral("\t\t<data>") + escaparTexto(a.Datos())
             + QStringLiteral("</data>\r\n\t</attachment>\r\n");
    }
    t += QStringLiteral("</attachments>\r\n"
                        "<security>\r\n"
                        " <signatures>\r\n"
                        " </signatures>\r\n"
                        "</security>\r\n"
                        "</plecs>\r\n");
    return cp1252::codificarConReferencias(t);
}

QByteArray TXMLPLECS::TextoCodificado(TCodificacionPLECS codificacion) const
{
    switch (codificacion) {
    case codTextoPlano: return GenerarXML();
    case codB64: return CadenaABase64(GenerarXML()).toLatin1();
    case codZlib: return ComprimirCadena(GenerarXML());
    case codZlibB64: return ComprimirBase64(GenerarXML()).toLatin1();
    }
    return {};
}

void TXMLPLECS::Guardar(const QString &ruta, TCodificacionPLECS codificacion) const
{
    if (ruta.isEmpty())
        throw Excepcion(QStringLiteral("guardar:debe indicar una ruta"));
    escribirFicheroAtomico(ruta, TextoCodificado(codificacion));
}
