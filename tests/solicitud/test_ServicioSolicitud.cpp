// The store of one application as data: what the load reads of a file and
// the save writes into it, header and hash included.

#include "CarpetaTemporal.h"
#include "DocumentosPrueba.h"
#include "LimiteEscritura.h"

#include "AyudaPruebas.h"

#include "data/AlmacenSolicitudes.h"
#include "data/ClaveCifrado.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/TCrypto.h"
#include "data/XmlPlano.h"
#include "solicitud/ServicioSolicitud.h"
#include "solicitud/Solicitud.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using inventario::Campo;

namespace {

// Each test runs in a temporary program folder and starts with "prova" saved as a new, empty
// application. The helpers go straight to the file store, so assertions see the saved document
// rather than the Solicitud in memory.
class ServicioSolicitudTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        crear(QStringLiteral("prova"), NuevaSolicitud());
    }

    static QString rutaDe(const QString &nombre) { return AlmacenSolicitudes::RutaFichero(nombre); }
    static void crear(const QString &nombre, const QDomDocument &doc) { AlmacenSolicitudes::Escribir(rutaDe(nombre), doc); }
    static QDomDocument leer(const QString &nombre) { return AlmacenSolicitudes::Leer(rutaDe(nombre)); }
    // Serializes only the data element, so two saves can be compared without the header and its
    // hash.
    static QString datos(QDomDocument doc) { return XmlPlano::serializar(Getsolicitud(doc).datos().elemento()); }

    static Solicitud cargar(const QString &nombre = QStringLiteral("prova"))
    {
        Solicitud s;
        ServicioSolicitud::Cargar(nombre, s);
        return s;
    }
    // Fills every kind of input and a grid, with a row identifier in the
    // cell just past the last column (the collaborations' grid keeps one).
    static void rellenar(Solicitud &s)
    {
        // The ampersand exercises escaping on save and load. The memo's bare \n is expected back
        // as CR LF.
        s.PonerTexto(Campo::solemp, QStringLiteral("Empresa & Fills, SL"));
        s.PonerTexto(Campo::dadgmem, QStringLiteral("línia 1\nlínia 2"));
        s.PonerValor(Campo::soltip, QStringLiteral("1"));
        s.PonerMarcada(Campo::sol2, true);
        // The second row holds only its first cell; the save is expected to pad it to five.
        s.PonerFilas(Campo::dcd2, {{"a", "b", "c", "d", "7"}, {"e"}});
    }
    void guardarRelleno()
    {
        Solicitud s = cargar();
        rellenar(s);
        ServicioSolicitud::Guardar(s);
    }
    static QStringList textos(const TXMLFilaType &fila)
    {
        QStringList l;
        for (int i = 0; i < fila.Count(); ++i)
            l.append(fila.Get_Item(i));
        return l;
    }
};

} // namespace

TEST_F(ServicioSolicitudTest, DesaCadaEntradaComCampIRejillaComTaula)
{
    // The code is put into the file before the load, so the save is expected to keep the header
    // code it read.
    QDomDocument original = leer(QStringLiteral("prova"));
    Getsolicitud(original).cabecera().setCodigoMERIX(QStringLiteral("123"));
    crear(QStringLiteral("prova"), original);

    Solicitud s = cargar();
    EXPECT_EQ(s.Nombre(), QStringLiteral("prova"));
    EXPECT_EQ(s.Carpeta(), AlmacenSolicitudes::RutaCarpeta(QStringLiteral("prova")));
    rellenar(s);
    ServicioSolicitud::Guardar(s);

    QDomDocument doc = leer(QStringLiteral("prova"));
    const TXMLSolicitudType sol = Getsolicitud(doc);
    EXPECT_EQ(sol.cabecera().versionform(), QStringLiteral("KLB19"));
    EXPECT_EQ(sol.cabecera().codigoMERIX(), QStringLiteral("123"));
    // The written hash has 64 characters and matches the one the Solicitud reports after the save.
    EXPECT_EQ(sol.cabecera().hash().size(), 64);
    EXPECT_EQ(sol.cabecera().hash(), s.Hash());

    // Every input is one "campo", in the inventory's order.
    const TXMLCamposType campos = sol.datos().campos();
    // Grids are stored as tables, not campos, so the campo count is every control less the grids.
    ASSERT_EQ(campos.Count(), static_cast<int>(inventario::NumControles - std::size(inventario::Rejillas)));
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("solemp")), QStringLiteral("Empresa & Fills, SL"));
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("dadgmem")), QStringLiteral("línia 1\r\nlínia 2"));
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("soltip")), QStringLiteral("1"));
    // Checkboxes are stored as "S" when ticked and "N" otherwise; sol1 was never ticked.
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("sol1")), QStringLiteral("N"));
    EXPECT_EQ(ValorGuardado(doc, QStringLiteral("sol2")), QStringLiteral("S"));

    // Every data row and a trailing empty one, each with its columns and the
    // cell past the last.
    const TXMLTablasType tablas = sol.datos().tablas();
    TXMLTablaType colaboraciones;
    for (const TXMLTablaType &t : tablas.Items())
        if (t.id() == QLatin1String("dcd2"))
            colaboraciones = t;
    ASSERT_FALSE(colaboraciones.esNulo());
    const TXMLFilasType filas = colaboraciones.filas();
    // The save writes the two data rows plus a trailing empty one.
    ASSERT_EQ(filas.Count(), 3);
    EXPECT_EQ(textos(filas.Get_Item(0)), (QStringList{"a", "b", "c", "d", "7"}));
    // A short row is padded with empty cells up to its columns plus the identifier cell.
    EXPECT_EQ(textos(filas.Get_Item(1)), (QStringList{"e", "", "", "", ""}));
    EXPECT_EQ(textos(filas.Get_Item(2)), (QStringList{"", "", "", "", ""}));
}

TEST_F(ServicioSolicitudTest, CarregarIDesarSenseCanvisNoCanviaRes)
{
    guardarRelleno();
    QDomDocument antes = leer(QStringLiteral("prova"));
    const QString hash = Getsolicitud(antes).cabecera().hash();

    Solicitud s = cargar();
    EXPECT_EQ(s.Texto(Campo::solemp), QStringLiteral("Empresa & Fills, SL"));
    // The memo comes back with CR LF, so an unchanged save writes the same text it read.
    EXPECT_EQ(s.Valor(Campo::dadgmem), QStringLiteral("línia 1\r\nlínia 2"));
    EXPECT_EQ(s.Valor(Campo::soltip), QStringLiteral("1"));
    EXPECT_TRUE(s.Marcada(Campo::sol2));
    EXPECT_FALSE(s.Marcada(Campo::sol1));
    ASSERT_EQ(s.FilasCompletas(Campo::dcd2).size(), 2);
    EXPECT_EQ(s.FilasCompletas(Campo::dcd2)[0], (QStringList{"a", "b", "c", "d", "7"}));
    EXPECT_EQ(s.Hash(), hash);

    // HashAlGuardar predicts the save's hash without writing. For an unchanged application it must
    // equal both the stored hash and the one Guardar returns.
    EXPECT_EQ(ServicioSolicitud::HashAlGuardar(s), hash);
    EXPECT_EQ(ServicioSolicitud::Guardar(s), hash);
    QDomDocument despues = leer(QStringLiteral("prova"));
    EXPECT_EQ(Getsolicitud(despues).cabecera().hash(), hash);
    // Only the data part is compared; the header is checked through its hash.
    EXPECT_EQ(datos(despues), datos(antes));
}

// An application as the previous release saved it (every typed input
// filled, "&", "<" and accents among them, a memo of several lines, 50 rows
// in every grid, locked with a local reference) opens within the bounds and
// saves back to the same bytes, its hash unchanged: closing it asks nothing.
TEST_F(ServicioSolicitudTest, UnaSolicitudDesadaPerLaVersioAnteriorEsDesaIgual)
{
    // The fixture is plain XML. It is encrypted with the store's key before writing, and the saved
    // file is decrypted again to compare bytes.
    const QByteArray anterior =
        leerTodo(carpetaFuentes() + QStringLiteral("/tests/solicitud/fixtures/solicitud_anterior.xml"));
    ASSERT_FALSE(anterior.isEmpty());
    const QString ruta = rutaDe(QStringLiteral("anterior"));
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TCrypto(ClaveCifrado::frase()).EncriptarStream(anterior));
    }
    Solicitud s = cargar(QStringLiteral("anterior"));
    // The fixture is locked, yet it loads with its state and all 50 rows.
    EXPECT_EQ(s.Estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(s.FilasCompletas(Campo::mem2_5).size(), 50);
    EXPECT_EQ(ServicioSolicitud::HashAlGuardar(s), s.Hash());
    ServicioSolicitud::Guardar(s);
    // Identical bytes after the save mean the previous release's file keeps its hash with no
    // conversion.
    EXPECT_EQ(TCrypto(ClaveCifrado::frase()).DesencriptarStream(leerTodo(ruta)), anterior);
}

TEST_F(ServicioSolicitudTest, LecturaDelsValorsDesats)
{
    QDomDocument doc = NuevaSolicitud();
    const TXMLSolicitudType sol = Getsolicitud(doc);
    const TXMLCamposType campos = sol.datos().campos();
    // Names are expected to match regardless of case ("SOLEMP"), and only an upper-case "S" ticks
    // a box. An unknown name is skipped rather than failing the load.
    const QList<QPair<QString, QString>> valores{{"SOLEMP", "majúscules"}, {"sol1", "s"},        {"sol2", "S"},
                                                 {"soltip", "-1"},         {"dadgmem", "a\nb"},
                                                 {"inexistent", "q"}};
    for (const auto &[nombre, valor] : valores) {
        const TXMLCampoType c = campos.Add();
        c.setNombre(nombre);
        c.setValor(valor);
    }
    const TXMLTablaType tabla = sol.datos().tablas().Add();
    // Table ids are matched regardless of case as well.
    tabla.setId(QStringLiteral("GRIDCAPITAL"));
    for (int i = 0; i < 2; ++i) {
        const TXMLFilaType fila = tabla.filas().Add();
        for (int c = 0; c < 5; ++c)
            fila.Add(QString());
    }
    crear(QStringLiteral("prova"), doc);

    Solicitud s;
    // A field absent from the file keeps what the Solicitud held before the load.
    s.PonerTexto(Campo::solproject, QStringLiteral("sense campo"));
    // Cargar returns the fields it read in file order, the grid after the campos, with the unknown
    // name left out.
    const QList<Campo> leidos = ServicioSolicitud::Cargar(QStringLiteral("prova"), s);
    EXPECT_EQ(leidos, (QList<Campo>{Campo::solemp, Campo::sol1, Campo::sol2, Campo::soltip, Campo::dadgmem,
                                    Campo::GridCapital}));
    EXPECT_EQ(s.Texto(Campo::solemp), QStringLiteral("majúscules"));
    EXPECT_FALSE(s.Marcada(Campo::sol1)); // only "S" ticks
    EXPECT_TRUE(s.Marcada(Campo::sol2));
    EXPECT_EQ(s.Valor(Campo::soltip), QStringLiteral("-1"));
    EXPECT_EQ(s.Valor(Campo::dadgmem), QStringLiteral("a\r\nb"));
    EXPECT_EQ(s.Texto(Campo::solproject), QStringLiteral("sense campo"));
    // Two all-empty rows are expected to come back as a single row.
    EXPECT_EQ(s.Filas(Campo::GridCapital).size(), 1);
}

TEST_F(ServicioSolicitudTest, UnaCarregaFallidaNoCanviaRes)
{
    QDomDocument doc = NuevaSolicitud();
    Getsolicitud(doc).cabecera().setCodigoMERIX(QStringLiteral("123"));
    const TXMLCampoType c = Getsolicitud(doc).datos().campos().Add();
    c.setNombre(QStringLiteral("soltip"));
    // "dos" is refused for this list, so the whole load fails.
    c.setValor(QStringLiteral("dos"));
    crear(QStringLiteral("prova"), doc);

    Solicitud s;
    s.PonerTexto(Campo::solemp, QStringLiteral("abans"));
    // Both a bad value and a missing file throw, and neither changes the target: its text, name
    // and code stay as they were.
    EXPECT_THROW(ServicioSolicitud::Cargar(QStringLiteral("prova"), s), Excepcion);
    EXPECT_THROW(ServicioSolicitud::Cargar(QStringLiteral("no_existeix"), s), Excepcion);
    EXPECT_EQ(s.Texto(Campo::solemp), QStringLiteral("abans"));
    EXPECT_TRUE(s.Nombre().isEmpty());
    EXPECT_TRUE(s.Codigo().isEmpty());
}

TEST_F(ServicioSolicitudTest, DesarNoEscriuResFinsQueTotEstaLlest)
{
    guardarRelleno();
    const QByteArray bytes = leerTodo(rutaDe(QStringLiteral("prova")));
    Solicitud s = cargar();
    const QString hash = s.Hash();
    s.PonerTexto(Campo::solemp, QStringLiteral("nou"));
    {
        // The disk fills half way through the new file.
        const LimiteEscritura limite(512);
        // The save fails once the write limit is reached. The file keeps its old bytes and the
        // Solicitud keeps its old hash.
        EXPECT_THROW(ServicioSolicitud::Guardar(s), Excepcion);
    }
    EXPECT_EQ(leerTodo(rutaDe(QStringLiteral("prova"))), bytes);
    EXPECT_EQ(s.Hash(), hash);
}

TEST_F(ServicioSolicitudTest, CarregarXNoToquaTX)
{
    QDomDocument altra = NuevaSolicitud();
    Getsolicitud(altra).cabecera().setCodigoMERIX(QStringLiteral("altra"));
    // "t_prova" shares a suffix with "prova"; saving and loading "prova" must leave its bytes
    // alone.
    crear(QStringLiteral("t_prova"), altra);
    const QByteArray bytes = leerTodo(rutaDe(QStringLiteral("t_prova")));

    Solicitud s = cargar();
    s.PonerTexto(Campo::solemp, QStringLiteral("x"));
    ServicioSolicitud::Guardar(s);
    cargar();

    EXPECT_EQ(leerTodo(rutaDe(QStringLiteral("t_prova"))), bytes);
    // Exactly the two .mrx files remain, so the save leaves no other file behind in the folder.
    EXPECT_EQ(QDir(ruta(QStringLiteral("Sol·licituds"))).entryList(QDir::Files),
              (QStringList{"prova.mrx", "t_prova.mrx"}));
}

// The save writes the header's code and state; the hash is the one of the
// file with the state it had, as the submission's check expects.
TEST_F(ServicioSolicitudTest, LaCapcaleraDesaElCodiIEstatIElHashAmbEstatAnterior)
{
    Solicitud s = cargar();
    s.PonerCodigo(QStringLiteral("REF1"));
    s.PonerEstado(QStringLiteral("PresentadaM"));
    const QString hash = ServicioSolicitud::Guardar(s);

    QDomDocument doc = leer(QStringLiteral("prova"));
    const TXMLCabeceraType cabecera = Getsolicitud(doc).cabecera();
    EXPECT_EQ(cabecera.codigoMERIX(), QStringLiteral("REF1"));
    EXPECT_EQ(cabecera.estado(), QStringLiteral("PresentadaM"));
    EXPECT_EQ(cabecera.hash(), hash);
    // Blanking the state in the document read back must reproduce the saved hash, which shows the
    // hash is computed with the state the file had before.
    cabecera.setEstado(QString());
    EXPECT_EQ(CalcularHashSolicitud(Getsolicitud(doc)), hash);

    // The unlock takes the code, the state and the code labels' values.
    ServicioSolicitud::DescartarCodigo(QStringLiteral("prova"));
    const Solicitud desbloqueada = cargar();
    EXPECT_TRUE(desbloqueada.Codigo().isEmpty());
    EXPECT_TRUE(desbloqueada.Estado().isEmpty());
    // After the unlock, a campo present with an empty value reads as an empty string.
    EXPECT_EQ(ServicioSolicitud::ValorGuardado(QStringLiteral("prova"), Campo::codMERIX_S_1), QString());
    EXPECT_EQ(ServicioSolicitud::ValorGuardado(QStringLiteral("prova"), Campo::solemp), QString());
    crear(QStringLiteral("buida"), NuevaSolicitud());
    // A file never saved through Guardar has no solemp campo, so ValorGuardado answers nullopt
    // rather than an empty string.
    EXPECT_EQ(ServicioSolicitud::ValorGuardado(QStringLiteral("buida"), Campo::solemp), std::nullopt);
}
