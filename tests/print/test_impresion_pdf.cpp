// The PDF production: the exchange document, the pieces of a run, the three
// runs on a fake Java program that plays the tools, and whole runs on the
// real runtime and our tools.
#include "data/Excepcion.h"
#include "platform/MemoriaFisica.h"
#include "platform/ServicioMensajes.h"
#include "print/GenerarPDF.h"
#include "print/TXMLComApp.h"

#include "AyudaImpresion.h"
#include "CarpetaTemporal.h"
#include "AyudaPruebas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

using namespace ayuda_impresion;
using namespace impresion;

namespace {

const QByteArray kDeclaracionUtf8 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString kCodigo = QStringLiteral("KOLIBRA 20190709123456");

} // namespace

// ---- the exchange document ---------------------------------------------------

class ComAppTest : public CarpetaProgramaTemporal {};

TEST_F(ComAppTest, ARequestHoldsOnlyTheInputFilesInOrderInUtf8)
{
    auto comApp = NuevoComApp();
    ASSERT_TRUE(comApp);
    const TXMLInFilesType entrada = comApp->workPaths().inFiles();
    entrada.Add(QStringLiteral("/tmp/pàgina ó.xml"));
    entrada.Add(QStringLiteral("/tmp/b.xml"));
    entrada.Insert(1, QStringLiteral("/tmp/a.xml"));
    const QString fichero = ruta(QStringLiteral("java/temporals/comunicacion.xml"));
    ASSERT_TRUE(GuardarComApp(*comApp, fichero, false, false));

    EXPECT_EQ(leerTodo(fichero), kDeclaracionUtf8
                                  + QStringLiteral("<comApp><workPaths><inFiles><inFile>/tmp/pàgina ó.xml</inFile>"
                                                   "<inFile>/tmp/a.xml</inFile><inFile>/tmp/b.xml</inFile></inFiles>"
                                                   "</workPaths></comApp>")
                                        .toUtf8());
    EXPECT_TRUE(leerTodo(fichero).contains("\xC3\xB3")); // "ó" as its two UTF-8 bytes
    EXPECT_TRUE(SoloPropietario(fichero));

    const auto leido = CargarComApp(fichero, false, false);
    ASSERT_TRUE(leido);
    const TXMLInFilesType releido = leido->workPaths().inFiles();
    ASSERT_EQ(releido.Count(), 3);
    EXPECT_EQ(releido.Get_Item(0), QStringLiteral("/tmp/pàgina ó.xml"));
    EXPECT_EQ(releido.Get_Item(2), QStringLiteral("/tmp/b.xml"));
}

TEST_F(ComAppTest, AnswersReadAsTheConverterWroteThem)
{
    const QString fichero = ruta(QStringLiteral("respuesta.xml"));
    escribirTodo(fichero, kDeclaracionUtf8 + "<comApp><response><state>2</state><error><code>2</code>"
                                          "<description>Error al convertir la p\xC3\xA1gina</description></error>"
                                          "</response></comApp>");
    auto respuesta = CargarComApp(fichero, false, false);
    ASSERT_TRUE(respuesta);
    EXPECT_EQ(respuesta->response().state(), QStringLiteral("2"));
    EXPECT_EQ(respuesta->response().error().code(), QStringLiteral("2"));
    EXPECT_EQ(respuesta->response().error().description(), QStringLiteral("Error al convertir la página"));

    // No answer at all reads as empty texts.
    escribirTodo(fichero, kDeclaracionUtf8 + "<comApp><workPaths/></comApp>");
    respuesta = CargarComApp(fichero, false, false);
    ASSERT_TRUE(respuesta);
    EXPECT_EQ(respuesta->response().state(), QString());
    EXPECT_EQ(respuesta->response().error().code(), QString());
    EXPECT_EQ(respuesta->response().error().description(), QString());

    escribirTodo(fichero, "no es XML");
    EXPECT_FALSE(CargarComApp(fichero, false, false));
    EXPECT_FALSE(CargarComApp(fichero + QStringLiteral(".no"), false, false));
}

TEST_F(ComAppTest, EncipheredDocumentsReadBackTheSame)
{
    for (const bool relleno : {false, true}) {
        auto comApp = NuevoComApp();
        ASSERT_TRUE(comApp);
        comApp->workPaths().inFiles().Add(QStringLiteral("/tmp/pàgina.xml"));
        comApp->response().error().setDescription(QStringLiteral("Avís"));
        const QString fichero = ruta(QStringLiteral("xifrat.xml"));
        ASSERT_TRUE(GuardarComApp(*comApp, fichero, true, relleno));
        EXPECT_FALSE(leerTodo(fichero).contains("comApp"));
        const auto leido = CargarComApp(fichero, true, relleno);
        ASSERT_TRUE(leido) << relleno;
        EXPECT_EQ(leido->Documento().toString(-1), comApp->Documento().toString(-1));
    }
}

// ---- pieces of a run -------------------------------------------------------------

TEST(PiezasGenerarPDFTest, NamesAndHeapOption)
{
    EXPECT_EQ(BaseSalida(QStringLiteral("/p/PDF/Esborrany_Nova.pdf")), QStringLiteral("Esborrany_Nova"));
    EXPECT_EQ(BaseSalida(QStringLiteral("/p.d/PDF/Nova v2.1 final.pdf")), QStringLiteral("Nova v2"));
    EXPECT_EQ(BaseSalida(QStringLiteral("/p/PDF/Nova sol·licitud.pdf")), QStringLiteral("Nova sol·licitud"));

    const QList<QPair<int, QString>> numeros{{0, "00"}, {9, "09"}, {10, "10"}, {11, "11"}, {100, "100"}};
    for (const auto &[indice, texto] : numeros)
        EXPECT_EQ(NumeroPagina(indice), texto);

    const QList<QPair<float, QString>> memorias{
        {256.0f * 1024, "-Xmx256M"},  {383.9f * 1024, "-Xmx383M"}, {384.0f * 1024, "-Xmx384M"},
        {512.0f * 1024, "-Xmx384M"},  {24000.0f * 1024, "-Xmx384M"}, {0.0f, "-Xmx64M"},
    };
    for (const auto &[kb, opcion] : memorias)
        EXPECT_EQ(OpcionMemoria(kb), opcion) << kb;
    EXPECT_GT(platform::MemoriaFisicaKB(), 1024.0f * 64);
}

TEST(PiezasGenerarPDFTest, TheToolsRunUnderAUtf8Locale)
{
    struct Caso {
        QList<QPair<QString, QString>> variables;
        QString lcAll; // what the tools see
    };
    const QList<Caso> casos{
        {{}, "C.UTF-8"},
        {{{"LANG", "C"}}, "C.UTF-8"},
        {{{"LANG", "ca_ES.UTF-8"}}, ""},
        {{{"LANG", "es_ES.utf8"}}, ""},
        {{{"LC_ALL", "ca_ES.UTF-8"}}, "ca_ES.UTF-8"},
        {{{"LC_ALL", "C"}, {"LANG", "ca_ES.UTF-8"}}, "C.UTF-8"},
        {{{"LC_CTYPE", "POSIX"}, {"LANG", "ca_ES.UTF-8"}}, "C.UTF-8"},
    };
    for (const Caso &c : casos) {
        QProcessEnvironment actual;
        for (const auto &[nombre, valor] : c.variables)
            actual.insert(nombre, valor);
        EXPECT_EQ(EntornoJava(actual).value(QStringLiteral("LC_ALL")), c.lcAll) << c.variables.size();
    }
}

class SustituirEnFicheroTest : public CarpetaProgramaTemporal {};

TEST_F(SustituirEnFicheroTest, ReplacesEveryMarkAndEndsEveryLineWithCrLf)
{
    const QString origen = ruta(QStringLiteral("java/plantilla.xtf"));
    const QString destino = ruta(QStringLiteral("java/copia.xtf"));
    const QList<QPair<QByteArray, QByteArray>> casos{
        {"a|#codigoMERIX#\nb|#codigoMERIX# i #codigoMERIX#\n", "a|KOLIBRA 1\r\nb|KOLIBRA 1 i KOLIBRA 1\r\n"},
        {"a|#codigoMERIX#\r\nSol\xC2\xB7licitud", "a|KOLIBRA 1\r\nSol\xC2\xB7licitud\r\n"},
        {"#CODIGOMERIX#|#codigoMERIX", "#CODIGOMERIX#|#codigoMERIX\r\n"},
        {"", ""},
    };
    for (const auto &[texto, esperado] : casos) {
        escribirTodo(origen, texto);
        SustituirEnFichero(origen, destino, QStringLiteral("#codigoMERIX#"), QStringLiteral("KOLIBRA 1"));
        EXPECT_EQ(leerTodo(destino), esperado);
    }
    escribirTodo(origen, "a|#codigoMERIX#|b\n");
    SustituirEnFichero(origen, destino, QStringLiteral("#codigoMERIX#"), QString());
    EXPECT_EQ(leerTodo(destino), QByteArray("a||b\r\n"));
    EXPECT_TRUE(SoloPropietario(destino));
}

// ---- runs on the fake tools --------------------------------------------------

class GenerarPDFFalsoTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        java_ = std::make_unique<JavaFalso>(ruta(QStringLiteral("falso")));
        for (const char *xtf : {"xml_p_ini_codigo.xtf", "xml_p_par_codigo.xtf", "xml_p_imp_codigo.xtf"})
            escribirTodo(J() + QString::fromLatin1(xtf), "cabecera|derecha|negrita|#codigoMERIX#\r\npie|#codigoMERIX#\r\n");
        guion_ = new platform::ServicioMensajesGuion;
        anterior_ = platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(guion_));
    }
    void TearDown() override
    {
        platform::ServicioMensajes::instalar(std::move(anterior_));
        qunsetenv("JAVA_FALSO");
        CarpetaProgramaTemporal::TearDown();
    }

    QString J() const { return ruta(QStringLiteral("java/")); }
    QString salida() const { return ruta(QStringLiteral("PDF/Nova sol·licitud.pdf")); }
    void generar(const TXMLPLECS &paquete, const QString &codigo = kCodigo)
    {
        GenerarPDF(paquete, java_->Programa(), ruta(QStringLiteral("java")), salida(), codigo);
    }
    // Work files left by a run: the temporary folder and the header copies.
    QStringList restos() const
    {
        QStringList restos = Ficheros(J() + QStringLiteral("temporals"));
        for (const QString &copia : {QStringLiteral("ini_t.xtf"), QStringLiteral("par_t.xtf"), QStringLiteral("imp_t.xtf")})
            if (QFile::exists(J() + copia))
                restos.append(copia);
        if (QFile::exists(salida() + QStringLiteral(".txt")))
            restos.append(QStringLiteral(".txt"));
        return restos;
    }

    std::unique_ptr<JavaFalso> java_;
    platform::ServicioMensajesGuion *guion_ = nullptr;

private:
    std::unique_ptr<platform::ServicioMensajes> anterior_;
};

TEST_F(GenerarPDFFalsoTest, RunsTheThreeToolsAsTheyExpect)
{
    QStringList paginas;
    for (int i = 0; i < 12; ++i)
        paginas.append(PaginaSimple(QStringLiteral("p%1").arg(i), QStringLiteral("Pàgina %1 · €").arg(i)));
    const auto paquete = Paquete(paginas);
    const VariableEntorno lcAll("LC_ALL", QByteArray("C"));
    generar(*paquete);

    const QString T = J() + QStringLiteral("temporals/Nova sol·licitudtempTotal.pdf");
    const QString F = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    const QString H = OpcionMemoria(platform::MemoriaFisicaKB());
    const QList<Ejecucion> ejecuciones = java_->Ejecuciones();
    ASSERT_EQ(ejecuciones.size(), 3);
    const QList<QStringList> esperados{
        {H, "-cp",
         ".:pdfConv.jar:XMLConv.jar:iText-2.0.8.jar:ss_css2.jar:jdom.jar:xercesImpl.jar:xml-apis.jar:saxpath.jar:"
         "jaxen-core.jar:jaxen-jdom.jar",
         "pdfConv", J() + QStringLiteral("temporals/Nova sol·licitudcomunicacion.xml"), F},
        {H, "-cp", ".:PaginaMERIX.jar:XMLConv.jar:iText-2.0.8.jar:ss_css2.jar",
         "fenix/conversores/paginacionpdf/PdfMerge", J() + QStringLiteral("temporals"), T},
        {H, "-cp", ".:PaginaMERIX.jar:XMLConv.jar:iText-2.0.8.jar:ss_css2.jar",
         "fenix/conversores/paginacionpdf/PostProcesoCabsPies", "", "", "", "", "ini_t.xtf", "par_t.xtf", "imp_t.xtf",
         "2.5", "1", "0", T, salida(), F},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ejecuciones[i].argumentos, esperados[i]) << i;
        EXPECT_EQ(ejecuciones[i].carpeta, QDir::cleanPath(J())) << i;
        EXPECT_EQ(ejecuciones[i].lcAll, QStringLiteral("C.UTF-8")) << i;
    }

    // The request lists the twelve page files in order; each holds the
    // declaration and the page between line breaks, in Windows-1252.
    const QByteArray peticion = leerTodo(java_->Carpeta() + QStringLiteral("/peticion.xml"));
    for (int i = 0; i < 12; ++i) {
        const QString nombre = QStringLiteral("Nova sol·licitudtemp") + NumeroPagina(i) + QStringLiteral(".xml");
        EXPECT_TRUE(peticion.contains((QStringLiteral("<inFile>") + J() + QStringLiteral("temporals/") + nombre
                                       + QStringLiteral("</inFile>"))
                                          .toUtf8()))
            << nombre.toStdString();
        EXPECT_EQ(leerTodo(java_->Carpeta() + QStringLiteral("/paginas/") + nombre),
                  "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" + paquete->TextoDocumento(i));
    }
    EXPECT_LT(peticion.indexOf("temp09.xml"), peticion.indexOf("temp10.xml"));
    EXPECT_TRUE(leerTodo(java_->Carpeta() + QStringLiteral("/paginas/Nova sol·licitudtemp03.xml")).contains("P\xE0gina 3 \xB7 \x80"));

    // The header and footer copies carry the code; every work file the tools
    // were handed was readable by its owner only.
    EXPECT_EQ(leerTodo(java_->Carpeta() + QStringLiteral("/ini_t.xtf")),
              "cabecera|derecha|negrita|KOLIBRA 20190709123456\r\npie|KOLIBRA 20190709123456\r\n");
    const QStringList permisos = java_->Permisos();
    EXPECT_EQ(permisos.size(), 12 + 1 + 3);
    for (const QString &p : permisos)
        EXPECT_TRUE(p.startsWith(QLatin1String("600 "))) << p.toStdString();

    EXPECT_EQ(leerTodo(salida()), QByteArray("%PDF-1.4 final\n"));
    EXPECT_EQ(restos(), QStringList());
    EXPECT_TRUE(guion_->mensajes().isEmpty());
}

TEST_F(GenerarPDFFalsoTest, ADraftNamesTheDraftTemplateAndPrintsNoCode)
{
    generar(*Paquete({PaginaSimple("p", "x")}), QString());
    const QList<Ejecucion> ejecuciones = java_->Ejecuciones();
    ASSERT_EQ(ejecuciones.size(), 3);
    EXPECT_EQ(ejecuciones[2].argumentos.mid(4, 4), QStringList({"xml_borrador.xtf", "", "", ""}));
    EXPECT_EQ(leerTodo(java_->Carpeta() + QStringLiteral("/par_t.xtf")), QByteArray("cabecera|derecha|negrita|\r\npie|\r\n"));
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(GenerarPDFFalsoTest, FailuresReachTheCallerAndLeaveNoWorkFile)
{
    struct Caso {
        const char *modo;
        QString mensaje; // empty: the run succeeds
        int ejecuciones;
        QStringList avisos;
    };
    const QString enUso = QStringLiteral("Comprovi que l'arxiu\r'") + salida() + QStringLiteral("'\rno estiga sent utilitzat.");
    const QString sinSalida = QStringLiteral("No s'ha generat l'arxiu\r'") + salida() + QStringLiteral("'.");
    const QList<Caso> casos{
        {"aviso", {}, 3, {QStringLiteral("Avís")}},
        {"codigo5", QStringLiteral("Avís greu"), 1, {}},
        {"pagina", QStringLiteral("Error al convertir la página 'x.xml': dolenta"), 1, {}},
        {"sinrespuesta", QString(""), 1, {}},
        {"ilegible", QStringLiteral("No s'ha pogut llegir la resposta del conversor de PDF."), 1, {}},
        {"sinacceso", enUso, 3, {}},
        {"errorpost", QStringLiteral("Falta la plantilla «ini_t.xtf»"), 3, {}},
        {"mudo", sinSalida, 3, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        QFile::remove(salida());
        QFile::remove(java_->Carpeta() + QStringLiteral("/registro"));
        guion_->limpiar();
        java_->Modo(QString::fromLatin1(c.modo));
        const QString mensaje = textoExcepcion([&] { generar(*Paquete({PaginaSimple("p", "x"), PaginaSimple("q", "y")})); });
        if (c.mensaje.isNull()) {
            EXPECT_EQ(mensaje, QStringLiteral("(no exception)"));
            EXPECT_TRUE(QFile::exists(salida()));
        } else {
            EXPECT_EQ(mensaje, c.mensaje);
            EXPECT_FALSE(QFile::exists(salida()));
        }
        EXPECT_EQ(java_->Ejecuciones().size(), c.ejecuciones);
        EXPECT_EQ(guion_->textos(), c.avisos);
        // Page PDFs of a rejected conversion go too.
        EXPECT_EQ(restos(), QStringList());
    }
}

TEST_F(GenerarPDFFalsoTest, AnOldOutputIsNeverTakenForANewOne)
{
    escribirTodo(salida(), "%PDF-1.4 antiga\n");
    QFile(salida()).setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    java_->Modo(QStringLiteral("mudo"));
    EXPECT_EQ(textoExcepcion([&] { generar(*Paquete({PaginaSimple("p", "x")})); }),
              QStringLiteral("No s'ha generat l'arxiu\r'") + salida() + QStringLiteral("'."));
    EXPECT_EQ(leerTodo(salida()), QByteArray("%PDF-1.4 antiga\n"));

    // A new output replaces it, and an error file left by an earlier run
    // does not fail this one.
    escribirTodo(salida() + QStringLiteral(".txt"), "El proceso no tiene acceso");
    java_->Modo(QString());
    generar(*Paquete({PaginaSimple("p", "x")}));
    EXPECT_EQ(leerTodo(salida()), QByteArray("%PDF-1.4 final\n"));
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(GenerarPDFFalsoTest, AProgramThatCannotStartOrAMissingWorkFolder)
{
    EXPECT_EQ(textoExcepcion([&] {
                  GenerarPDF(*Paquete({PaginaSimple("p", "x")}), ruta(QStringLiteral("no/java")),
                             ruta(QStringLiteral("java")), salida(), kCodigo);
              }),
              QStringLiteral("Error ejecutando comando."));
    EXPECT_EQ(restos(), QStringList());

    QDir(J() + QStringLiteral("temporals")).removeRecursively();
    const QString mensaje = textoExcepcion([&] { generar(*Paquete({PaginaSimple("p", "x")})); });
    EXPECT_TRUE(mensaje.startsWith(J() + QStringLiteral("temporals/Nova sol·licitudtemp00.xml: "))) << mensaje.toStdString();
    EXPECT_TRUE(java_->Ejecuciones().isEmpty());
    EXPECT_FALSE(QFile::exists(salida()));
}

// ---- runs on the real tools ------------------------------------------------------

class GenerarPDFRealTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        java_ = JavaReal();
        if (java_.isEmpty() || !HerramientasJava(ruta(QStringLiteral("java"))))
            GTEST_SKIP() << "no Java runtime or the Java tools were not built";
    }
    QString temporales() const { return ruta(QStringLiteral("java/temporals")); }

    QString java_;
};

TEST_F(GenerarPDFRealTest, AnAnnexOfFixturePagesUnderAPlainLocale)
{
    const QString salida = ruta(QStringLiteral("PDF/Nova sol·licitud.pdf"));
    const VariableEntorno lcAll("LC_ALL", QByteArray("C"));
    GenerarPDF(*Paquete({PaginaFixture("formulari_pag1.xml"), PaginaFixture("formulari_pag2.xml")}), java_,
               ruta(QStringLiteral("java")), salida, kCodigo);

    EXPECT_EQ(PaginasPDF(salida), 2);
    const QString texto = TextoPDF(salida);
    EXPECT_TRUE(texto.contains(kCodigo));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cooperativa Fàbrica l'Illa, SCCL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Memòria del projecte")));
    EXPECT_EQ(Ficheros(temporales()), QStringList());
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("java/ini_t.xtf"))));
}

TEST_F(GenerarPDFRealTest, AConverterFailureLeavesNoPagePDF)
{
    const QString salida = ruta(QStringLiteral("PDF/Esborrany_Nova.pdf"));
    const QString mensaje = textoExcepcion([&] {
        GenerarPDF(*Paquete({PaginaFixture("formulari_pag2.xml"), PaginaFixture("imagen_no_valida.xml")}), java_,
                   ruta(QStringLiteral("java")), salida, QString());
    });
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Error al convertir la página '"))) << mensaje.toStdString();
    EXPECT_EQ(Ficheros(temporales()), QStringList());
    EXPECT_FALSE(QFile::exists(salida));
}
