/*
 * Checks, for a fake agency server, the form-encoded request bodies the client sends. Each check
 * returns an empty byte array on success, or text naming the first mismatch. Campos splits a body
 * into ordered, decoded name and value pairs. Desempaquetar takes a send body through these steps
 * in order: field order, identifiers, code, unescaped xml, the second Base64 alphabet, a checksum,
 * zlib inflation, and parsing a plecs document into pages and attachments. ComprobarEnviar and
 * ComprobarEnviarImpreso then inspect the xmlmerix.xml attachment of the result.
 */
#include "AgenciaFalsa.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QDomElement>
#include <QRegularExpression>

#include <zlib.h>

namespace agencia {

namespace {

const QByteArray kProyecto = "MERIX_2010";
const QByteArray kAplicacion = "KLB19";
const QByteArray kVersion = "1.0";

// The fields' names in order, or the fault.
QByteArray comprobarNombres(const QList<QPair<QByteArray, QByteArray>> &campos, const QList<QByteArray> &nombres)
{
    QList<QByteArray> recibidos;
    for (const auto &campo : campos)
        recibidos.append(campo.first);
    // The comparison is exact and ordered, so extra, missing, repeated or reordered fields all
    // fail. The callers index campos by position only after this check has passed.
    if (recibidos != nombres)
        return "fields " + recibidos.join(',') + " instead of " + nombres.join(',');
    return {};
}

QByteArray comprobarValor(const QByteArray &nombre, const QByteArray &valor, const QByteArray &esperado)
{
    if (valor != esperado)
        return nombre + "=" + valor + " instead of " + esperado;
    return {};
}

QByteArray comprobarIdentificadores(const QList<QPair<QByteArray, QByteArray>> &campos)
{
    // This relies on comprobarNombres having passed, which guarantees at least three fields.
    // Checking stops at the first mismatch.
    QByteArray fallo = comprobarValor("proyecto", campos[0].second, kProyecto);
    if (fallo.isEmpty())
        fallo = comprobarValor("aplicacion", campos[1].second, kAplicacion);
    if (fallo.isEmpty())
        fallo = comprobarValor("version", campos[2].second, kVersion);
    return fallo;
}

// The raw (still URL-encoded) value of a field of the body.
QByteArray valorCrudo(const QByteArray &cuerpo, const QByteArray &nombre)
{
    // Requiring nombre followed by '=' keeps "xml" from matching a field such as "xmlx". The first
    // match wins, and an absent field gives an empty value.
    for (const QByteArray &par : cuerpo.split('&'))
        if (par.startsWith(nombre + '='))
            return par.mid(nombre.size() + 1);
    return {};
}

QByteArray md5SinCeros(const QByteArray &datos)
{
    // Example: an upper-case hex digest "00F3…" becomes "F3…".
    QByteArray hex = QCryptographicHash::hash(datos, QCryptographicHash::Md5).toHex().toUpper();
    while (hex.startsWith('0'))
        hex.remove(0, 1);
    return hex;
}

std::optional<QByteArray> base64Alternativo(const QByteArray &texto)
{
    // Letters and digits stand for themselves. '-' and '*' replace '+' and '/', and up to two
    // trailing '.' replace '='. Example: "QQ.." becomes "QQ==", which decodes to "A".
    static const QRegularExpression alfabeto(QStringLiteral("^[A-Za-z0-9*-]*\\.{0,2}$"));
    if (!alfabeto.match(QString::fromLatin1(texto)).hasMatch())
        return std::nullopt;
    QByteArray estandar = texto;
    estandar.replace('-', '+').replace('*', '/').replace('.', '=');
    // Aborting on errors rejects wrong padding and wrong length instead of decoding only part of
    // the input.
    const auto r = QByteArray::fromBase64Encoding(estandar, QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        return std::nullopt;
    return *r;
}

std::optional<Anexo> leerAnexo(const QDomElement &e, QByteArray &fallo)
{
    Anexo a;
    a.nombre = e.firstChildElement(QStringLiteral("name")).text().toLatin1();
    a.formato = e.firstChildElement(QStringLiteral("format")).text().toLatin1();
    const auto base64 = QByteArray::fromBase64Encoding(e.firstChildElement(QStringLiteral("data")).text().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!base64) {
        fallo = "attachment " + a.nombre + " is not Base64";
        return std::nullopt;
    }
    // Only ZLIB_B64 is inflated. Any other format keeps the decoded Base64 bytes as they are.
    if (a.formato == "ZLIB_B64") {
        const std::optional<QByteArray> inflado = Inflar(*base64);
        if (!inflado) {
            fallo = "attachment " + a.nombre + " is not zlib data";
            return std::nullopt;
        }
        a.datos = *inflado;
    } else {
        a.datos = *base64;
    }
    return a;
}

} // namespace

std::optional<QByteArray> Inflar(const QByteArray &datos)
{
    // Zero initialisation leaves the allocator fields null, so zlib uses its defaults.
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray salida;
    QByteArray trozo(64 * 1024, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(datos.data()));
    z.avail_in = static_cast<uInt>(datos.size());
    int r = Z_OK;
    // Each round gives inflate a fresh 64 KiB window and appends the part it filled. The loop ends
    // on Z_STREAM_END or on any error, such as Z_BUF_ERROR when the input runs out before the
    // stream ends.
    while (r == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(trozo.data());
        z.avail_out = static_cast<uInt>(trozo.size());
        r = inflate(&z, Z_NO_FLUSH);
        salida.append(trozo.constData(), trozo.size() - z.avail_out);
    }
    inflateEnd(&z);
    // This rejects both a truncated stream and bytes left over after the stream's end.
    if (r != Z_STREAM_END || z.avail_in != 0)
        return std::nullopt;
    return salida;
}

QList<QPair<QByteArray, QByteArray>> Campos(const QByteArray &cuerpo)
{
    QList<QPair<QByteArray, QByteArray>> campos;
    if (cuerpo.isEmpty())
        return campos;
    for (const QByteArray &par : cuerpo.split('&')) {
        const qsizetype igual = par.indexOf('=');
        // A pair without '=' keeps its whole text as the name and gets an empty value. Names are
        // not decoded.
        QByteArray valor = igual < 0 ? QByteArray() : par.mid(igual + 1);
        // '+' becomes a space before percent decoding, so an encoded plus survives. Example:
        // "b+c%2B" becomes "b c+".
        valor.replace('+', ' ');
        campos.append({igual < 0 ? par : par.left(igual), QByteArray::fromPercentEncoding(valor)});
    }
    return campos;
}

const Anexo *Paquete::anexo(const QByteArray &nombre) const
{
    // Returns the first attachment with that name. The pointer lives only as long as the Paquete
    // and its anexos are unchanged.
    for (const Anexo &a : anexos)
        if (a.nombre == nombre)
            return &a;
    return nullptr;
}

QByteArray ComprobarObtener(const PeticionRecibida &peticion, const QByteArray &origen)
{
    const auto campos = Campos(peticion.cuerpo);
    QByteArray fallo = comprobarNombres(campos, {"proyecto", "aplicacion", "version", "origen"});
    if (fallo.isEmpty())
        fallo = comprobarIdentificadores(campos);
    if (fallo.isEmpty())
        fallo = comprobarValor("origen", campos[3].second, origen);
    return fallo;
}

std::optional<Paquete> Desempaquetar(const PeticionRecibida &peticion, const QByteArray &codigo, QByteArray &fallo)
{
    const auto campos = Campos(peticion.cuerpo);
    // fallo is always assigned, so it ends up empty when a package is returned.
    fallo = comprobarNombres(campos, {"proyecto", "aplicacion", "version", "codMERIX", "xml", "comprobacion"});
    if (fallo.isEmpty())
        fallo = comprobarIdentificadores(campos);
    if (fallo.isEmpty())
        fallo = comprobarValor("codMERIX", campos[3].second, codigo);
    if (!fallo.isEmpty())
        return std::nullopt;

    const QByteArray xml = campos[4].second;
    // The decoded value is compared with the raw one, so any '%' escape or '+' in the field fails.
    // The second alphabet has no characters that need escaping.
    if (valorCrudo(peticion.cuerpo, "xml") != xml) {
        fallo = "xml was escaped on the way";
        return std::nullopt;
    }
    const std::optional<QByteArray> zlib = base64Alternativo(xml);
    if (!zlib) {
        fallo = "xml is not Base64 of the second alphabet";
        return std::nullopt;
    }
    // The checksum covers the compressed bytes, not the inflated text.
    if (const QByteArray md5 = md5SinCeros(*zlib); campos[5].second != md5) {
        fallo = "comprobacion " + campos[5].second + " instead of " + md5;
        return std::nullopt;
    }
    const std::optional<QByteArray> texto = Inflar(*zlib);
    if (!texto) {
        fallo = "the package is not zlib data";
        return std::nullopt;
    }

    Paquete paquete;
    // Latin-1 maps each byte to one character, so no byte is lost.
    paquete.texto = QString::fromLatin1(*texto);
    QDomDocument documento;
    if (!documento.setContent(paquete.texto) || documento.documentElement().tagName() != QLatin1String("plecs")) {
        fallo = "the package is not a PLECS document";
        return std::nullopt;
    }
    const QDomElement raiz = documento.documentElement();
    // Only direct plec children of the root are counted.
    for (QDomElement p = raiz.firstChildElement(QStringLiteral("plec")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("plec")))
        ++paquete.paginas;
    const QDomElement anexos = raiz.firstChildElement(QStringLiteral("attachments"));
    for (QDomElement a = anexos.firstChildElement(QStringLiteral("attachment")); !a.isNull();
         a = a.nextSiblingElement(QStringLiteral("attachment"))) {
        // The first attachment that fails aborts the whole package, keeping leerAnexo's message in
        // fallo.
        std::optional<Anexo> anexo = leerAnexo(a, fallo);
        if (!anexo)
            return std::nullopt;
        paquete.anexos.append(*anexo);
    }
    // This runs after the attachments, so an attachment error is reported before a missing page.
    if (paquete.paginas == 0) {
        fallo = "the package has no page";
        return std::nullopt;
    }
    return paquete;
}

QByteArray ComprobarEnviar(const PeticionRecibida &peticion, const QByteArray &codigo, const QByteArray &dades)
{
    QByteArray fallo;
    const std::optional<Paquete> paquete = Desempaquetar(peticion, codigo, fallo);
    if (!paquete)
        return fallo;
    const Anexo *anexo = paquete->anexo("xmlmerix.xml");
    if (!anexo)
        return "no xmlmerix.xml attachment";
    if (anexo->formato != "ZLIB_B64")
        return "xmlmerix.xml in format " + anexo->formato;
    // The inflated attachment must equal dades byte for byte.
    if (anexo->datos != dades)
        return "xmlmerix.xml differs from the export document";
    return {};
}

QByteArray ComprobarEnviarImpreso(const PeticionRecibida &peticion, const QString &codigo,
                                  const std::function<QByteArray(const Paquete &, const Anexo &)> &contenido)
{
    QByteArray fallo;
    const std::optional<Paquete> paquete = Desempaquetar(peticion, codigo.toLatin1(), fallo);
    if (!paquete)
        return fallo;
    const Anexo *anexo = paquete->anexo("xmlmerix.xml");
    if (!anexo || anexo->formato != "ZLIB_B64")
        return "no xmlmerix.xml in ZLIB_B64";
    // The caller's check runs before the page and code checks, and any text it returns is the
    // result.
    if (const QByteArray falta = contenido(*paquete, *anexo); !falta.isEmpty())
        return falta;
    // At least five plec pages are required.
    if (paquete->paginas < 5)
        return "pages are missing";
    // The search covers the whole package text, not only the first page.
    if (!paquete->texto.contains(QStringLiteral("KOLIBRA ") + codigo))
        return "page 1 does not show the code";
    return {};
}

} // namespace agencia
