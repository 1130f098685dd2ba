// What the load admits: each value within its field's bound, and the
// document, counted as the save writes it, within the file's bounds; so
// that whatever it admits, saved unchanged or with every input typed to its
// limit, opens again.

#include "CarpetaTemporal.h"
#include "SolicitudesAlLimite.h"

#include "data/NodoXML.h"
#include "data/UCadenas.h"
#include "solicitud/LimitesSolicitud.h"

#include <gtest/gtest.h>

using namespace inventario;

namespace {

const QString kProva = QStringLiteral("prova");

using Poner = std::function<void(QDomDocument &, const QString &)>;

Poner campo(const char *nombre)
{
    return [nombre](QDomDocument &d, const QString &valor) {
        const TXMLCampoType c = Getsolicitud(d).datos().campos().Add();
        c.setNombre(QString::fromLatin1(nombre));
        c.setValor(valor);
    };
}

Poner celda(Campo rejilla, int columna)
{
    return [rejilla, columna](QDomDocument &d, const QString &valor) {
        QStringList fila(columna + 1);
        fila[columna] = valor;
        d = ConFilas(d, rejilla, fila, 1);
    };
}

Poner cabecera(const char *nombre)
{
    return [nombre](QDomDocument &d, const QString &valor) {
        QDomElement cab = Getsolicitud(d).cabecera().elemento();
        QDomElement e = cab.firstChildElement(QString::fromLatin1(nombre));
        if (e.isNull())
            e = cab.appendChild(d.createElement(QString::fromLatin1(nombre))).toElement();
        setTextoElemento(e, valor);
    };
}

QString motivoDeCarga(const QString &nombre)
{
    Solicitud s;
    try {
        ServicioSolicitud::Cargar(nombre, s);
    } catch (const Excepcion &e) {
        return e.mensaje();
    }
    return {};
}

// Every input but the grids as the keyboard, at its worst, would leave it:
// at its bound, and each character written as "&amp;".
void teclearAlLimite(Solicitud &s)
{
    for (const Control &c : Controles)
        if (c.tipo == TipoControl::Edicion || c.tipo == TipoControl::Memo)
            s.PonerValor(c.id, QString(Cota(entrada(c)), u'&'));
}

using Limites = CarpetaProgramaTemporal;

} // namespace

// At its bound a value is taken; one character more, or one combining mark
// more in a run, and the application is refused before anything is made of
// it, with its name, the value's and the reason, and its file stays as it
// was.
TEST_F(Limites, CadaValorDinsDeLaSevaCota)
{
    struct Caso {
        const char *nombre;
        Poner poner;
        qsizetype cota;
        QString lugar;  // how the message names the value
        bool marcas = false;  // a letter and a run of marks instead of letters
    };
    using enum Campo;
    const Caso casos[] = {
        {"camp", campo("solemp"), 320, QStringLiteral("el camp \"nom de l'empresa\" (solemp)")},
        {"camp calculat", campo("codMERIX_S_3"), 192, QStringLiteral("el camp codMERIX_S_3")},
        {"memo", campo("dadgmem"), 16000, QStringLiteral("el camp \"breu resum del projecte\" (dadgmem)")},
        {"cel·la", celda(mem2_5, 2), 160, QStringLiteral("la columna \"Títol projecte\" de la fila 1 de la taula mem2_5")},
        {"identificador amagat", celda(dcd2, 4), 40,
         QStringLiteral("la columna amagada \"ID\" de la fila 1 de la taula dcd2")},
        {"cel·la amagada que res no escriu", celda(GridCapital, 4), 0,
         QStringLiteral("la cel·la amagada de després de l'última columna de la fila 1 de la taula GridCapital")},
        {"capçalera", cabecera("hash"), 256, QStringLiteral("el valor \"hash\" de la capçalera")},
        {"codi", cabecera("codigoMERIX"), 160, QStringLiteral("el valor \"codigoMERIX\" de la capçalera")},
        {"marques en un camp", campo("solemp"), kMaxMarcasSeguidas,
         QStringLiteral("el camp \"nom de l'empresa\" (solemp)"), true},
        {"marques en una cel·la", celda(mem2_6, 1), kMaxMarcasSeguidas,
         QStringLiteral("la columna \"Títol projecte\" de la fila 1 de la taula mem2_6"), true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto valor = [&c](qsizetype n) {
            return c.marcas ? u'e' + QString(n, QChar(0x0301)) : QString(n, u'x');
        };
        QDomDocument doc = NuevaSolicitud();
        c.poner(doc, valor(c.cota));
        GuardarDocumento(kProva, doc);
        EXPECT_EQ(motivoDeCarga(kProva), QString());

        doc = NuevaSolicitud();
        c.poner(doc, valor(c.cota + 1));
        GuardarDocumento(kProva, doc);
        const QByteArray antes = leerTodo(AlmacenSolicitudes::RutaFichero(kProva));
        const QString motivo = c.marcas ? QStringLiteral("té %1 marques combinants seguides, i n'admet com a màxim %2")
                                              .arg(c.cota + 1)
                                              .arg(c.cota)
                               : c.cota == 0 ? QStringLiteral("té 1 caràcter, i no n'admet cap")
                                             : QStringLiteral("té %1 caràcters, i n'admet com a màxim %2")
                                                   .arg(c.cota + 1)
                                                   .arg(c.cota);
        EXPECT_EQ(motivoDeCarga(kProva),
                  QStringLiteral("La sol·licitud \"prova\" no es pot obrir: %1 %2.").arg(c.lugar, motivo));
        EXPECT_EQ(leerTodo(AlmacenSolicitudes::RutaFichero(kProva)), antes);
    }

    // A memo's line breaks count as the form keeps them, CR LF.
    QDomDocument doc = NuevaSolicitud();
    campo("dadgmem")(doc, QStringLiteral("a\n").repeated(5334));
    GuardarDocumento(kProva, doc);
    EXPECT_TRUE(motivoDeCarga(kProva).contains(QStringLiteral("té 16002 caràcters")));
}

// Bare rows are counted with every column the save writes for them: far
// fewer of them open than the reader's own bound on elements would let
// through, and those that open save and open again.
TEST_F(Limites, LesFilesNuesEsComptenComLesEscriuLaDesa)
{
    const int filas = MasFilasAdmitidas(kProva, Campo::mem2_5, {});
    const qsizetype columnas = static_cast<qsizetype>(especRejilla(Campo::mem2_5)->columnas.size()) + 1;
    EXPECT_LE(filas, AlmacenSolicitudes::kFormato.elementos / (columnas + 1));
    EXPECT_GT(filas, 1000);

    Solicitud s;
    ServicioSolicitud::Cargar(kProva, s);
    ASSERT_EQ(s.FilasCompletas(Campo::mem2_5).size(), filas);
    ServicioSolicitud::Guardar(s);
    EXPECT_EQ(motivoDeCarga(kProva), QString());

    GuardarDocumento(kProva, ConFilas(NuevaSolicitud(), Campo::mem2_5, {}, filas + 1));
    const QString motivo = motivoDeCarga(kProva);
    EXPECT_TRUE(motivo.startsWith(QStringLiteral("La sol·licitud \"prova\" no es pot obrir: desada, tindria ")))
        << motivo.toStdString();
    EXPECT_TRUE(motivo.endsWith(QStringLiteral(", i en pot tenir com a màxim 20000 per poder-se tornar a obrir.")))
        << motivo.toStdString();
}

// Rows of the widest values up to the byte bound: every input typed to its
// limit still saves into a file that opens again, since the inputs count at
// their bound from the load on.
TEST_F(Limites, ElsValorsMesAmplesEsDesenIEsTornenAObrir)
{
    const EspecRejilla &r = *especRejilla(Campo::mem2_5);
    QStringList ancha;
    for (std::size_t col = 0; col <= r.columnas.size(); ++col)
        ancha.append(QString(Cota(entrada(r, col)), u'&'));
    const int filas = MasFilasAdmitidas(kProva, Campo::mem2_5, ancha);
    EXPECT_GT(filas, 50);

    Solicitud s;
    ServicioSolicitud::Cargar(kProva, s);
    teclearAlLimite(s);
    ServicioSolicitud::Guardar(s);
    EXPECT_EQ(motivoDeCarga(kProva), QString());
    EXPECT_LE(leerTodo(AlmacenSolicitudes::RutaFichero(kProva)).size(), AlmacenSolicitudes::kFormato.bytes);

    GuardarDocumento(kProva, ConFilas(NuevaSolicitud(), Campo::mem2_5, ancha, filas + 1));
    EXPECT_TRUE(motivoDeCarga(kProva).contains(QStringLiteral("desada amb cada camp al seu màxim, ocuparia ")));
}

// The count is the save's own: its elements exactly, its bytes with every
// input that is not a grid, and the header's values the program writes, at
// their bound.
TEST_F(Limites, LaMesuraEsLaDelDocumentDesat)
{
    // With every typed input at its bound, what the count keeps above the
    // file: the boxes and lists hold one or two characters, and the hash
    // its 64 digits.
    const auto holguraAlLimite = [](const Solicitud &s) {
        qint64 holgura = XmlPlano::bytesElemento(u"hash", XmlPlano::kBytesPorCaracter * 256)
                         - XmlPlano::bytesElemento(u"hash", 64);
        for (const Control &c : Controles)
            if (c.tipo == TipoControl::Casilla || c.tipo == TipoControl::Combo)
                holgura += XmlPlano::kBytesPorCaracter * Cota(entrada(c)) - s.Valor(c.id).size();
        return holgura;
    };
    struct Caso {
        const char *nombre;
        std::function<void(Solicitud &)> preparar;
        std::function<qint64(const Solicitud &)> holgura;  // none: the count is no less than the file
    };
    const Caso casos[] = {
        {"nova", [](Solicitud &) {}, {}},
        {"tot al límit", [](Solicitud &s) {
             teclearAlLimite(s);
             s.PonerCodigo(QString(160, u'&'));
             s.PonerEstado(QString(44, u'&'));
         }, holguraAlLimite},
        {"files", [](Solicitud &s) {
             s.PonerFilas(Campo::mem2_5, QList<QStringList>(100));
             s.PonerFilas(Campo::dcd2, {{"a&b", {}, "1,00", "2,00", "id"}});
         }, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        GuardarDocumento(kProva, NuevaSolicitud());
        Solicitud s;
        ServicioSolicitud::Cargar(kProva, s);
        c.preparar(s);
        const limites::Medida medida = limites::MedidaAlGuardar(s);
        ServicioSolicitud::Guardar(s);
        const QDomDocument escrito = AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(kProva));
        EXPECT_EQ(medida.elementos, XmlPlano::medir(escrito.documentElement()).elementos);
        const qint64 bytes = XmlPlano::documentoUtf8(escrito).size();
        if (c.holgura)
            EXPECT_EQ(medida.bytes - bytes, c.holgura(s));
        else
            EXPECT_GE(medida.bytes, bytes);
    }
}
