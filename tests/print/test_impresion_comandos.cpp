// The draft and annex commands of an application form: the checks before a
// print, the wait window, the output files, the viewer, the messages and
// what stays on disk.
#include "data/FicheroDatos.h"
#include "export/TXMLPLECS.h"
#include "form/TFSolicitud.h"
#include "solicitud/Solicitud.h"
#include "plantillas/GenerarPLECS.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioMensajes.h"
#include "platformui/ServicioShell.h"
#include "print/ImpresionFormulario.h"
#include "print/TFAcrobat.h"

#include "AyudaImpresion.h"
#include "CarpetaTemporal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace ayuda_impresion;
using namespace platform;

namespace {

const QString kNombre = QStringLiteral("Nova sol·licitud");
const QString kCodigoFichero = QStringLiteral("20190709123456");

// An application window whose package comes from the test.
class FormularioImpresion : public TFSolicitud {
public:
    FormularioImpresion()
    {
        Renombrar(kNombre);
        PonerCodigo(kCodigoFichero);
    }
    void ValidarSolicitud() override {}
    bool SalirCampo() override { return true; }
    std::shared_ptr<TXMLPLECS> GenerarPLECS(bool Borrador, const QString &Codigo) override
    {
        llamadas.append(QStringLiteral("GenerarPLECS(%1,%2)").arg(Borrador).arg(Codigo));
        return paquete(Borrador);
    }
    std::shared_ptr<TXMLPLECS> GenerarPLECSImpresion(bool Borrador, const QString &Codigo) override
    {
        llamadas.append(QStringLiteral("GenerarPLECSImpresion(%1,%2)").arg(Borrador).arg(Codigo));
        return paquete(Borrador);
    }

    std::function<std::shared_ptr<TXMLPLECS>(bool)> paquete = [](bool) {
        return std::shared_ptr<TXMLPLECS>(Paquete({PaginaSimple(QStringLiteral("p"), QStringLiteral("Pàgina"))}));
    };
    QStringList llamadas;
};

} // namespace

// A program folder with scripted boxes, a recording shell, a registry map,
// a fake viewer that records what it opens, and the form above.
class ImpresionComandoTest : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        mensajes_ = new ServicioMensajesGuion;
        mensajesAnterior_ = ServicioMensajes::instalar(std::unique_ptr<ServicioMensajes>(mensajes_));
        shell_ = new ServicioShellGuion;
        shellAnterior_ = ServicioShell::instalar(std::unique_ptr<ServicioShell>(shell_));
        registro_ = new RegistroMapa;
        registroAnterior_ = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro_));
        presentacionAnterior_ = TFAcrobat::InstalarPresentacion([this](TFAcrobat &) {
            ++avisosVisor_;
            return static_cast<AvisoAcrobat>(respuestaVisor_);
        });

        visor_ = VisorFalso(ruta(QStringLiteral("visor")));
        registro_->PonerValor(kClaveAppPathsVisor, QStringLiteral("Path"), visor_);

        // Stand-ins for the template files where the build has none, and
        // the plain copies a filling leaves.
        for (const impresion::Plantilla &p : impresion::Plantillas) {
            const QString bd = ruta(QStringLiteral("Plantillas/%1.bd").arg(QString::fromLatin1(p.nombre)));
            if (!QFile::exists(bd))
                escribirTodo(bd, "x");
        }
        espera_ = {[this](const QString &m) { pasos_.append(QStringLiteral("Mostrar ") + m); },
                   [this] { pasos_.append(QStringLiteral("Ocultar")); }};
        antes_ = Contenido(raiz());
    }
    void TearDown() override
    {
        TFAcrobat::InstalarPresentacion(std::move(presentacionAnterior_));
        ServicioMensajes::instalar(std::move(mensajesAnterior_));
        ServicioShell::instalar(std::move(shellAnterior_));
        RegistroVista::instalar(std::move(registroAnterior_));
        CarpetaProgramaTemporal::TearDown();
    }

    // The fake tools as the registered runtime.
    JavaFalso &javaFalso()
    {
        falso_ = std::make_unique<JavaFalso>(ruta(QStringLiteral("jvm/bin")));
        PonerJavaHome(*registro_, ruta(QStringLiteral("jvm")));
        return *falso_;
    }
    // The real runtime; false when there is none to run our tools on.
    bool javaReal()
    {
        if (JavaReal().isEmpty() || !HerramientasJava(ruta(QStringLiteral("java"))))
            return false;
        PonerJavaHome(*registro_, RegistroLinux::CarpetaJavaInstalada());
        return true;
    }
    void copiasPlanas()
    {
        for (const impresion::Plantilla &p : impresion::Plantillas)
            escribirTodo(ruta(QStringLiteral("Plantillas/%1.xml").arg(QString::fromLatin1(p.nombre))), "plana");
        escribirTodo(ruta(QStringLiteral("Llistats/barras.jpg")), "jpg");
        escribirTodo(ruta(QStringLiteral("Plantillas/PlantillaBorrador.xml")), "plana");
    }
    // What the prints left anywhere in the program folder, besides their
    // PDFs and the fakes' own records: no work file, no plain copy.
    QStringList restos() const
    {
        return Nuevos(raiz(), antes_,
                      {QStringLiteral("jvm/"), QStringLiteral("visor/"), QStringLiteral("PDF/Esborrany_Nova sol·licitud.pdf"),
                       QStringLiteral("PDF/Nova sol·licitud.pdf")});
    }
    // What the fake viewer was asked to open; it runs on its own, so wait.
    QStringList abiertos(int esperados = 1) const
    {
        return LineasEsperadas(ruta(QStringLiteral("visor/abiertos")), esperados);
    }
    QString borrador() const { return ruta(QStringLiteral("PDF/Esborrany_Nova sol·licitud.pdf")); }
    QString anexo() const { return ruta(QStringLiteral("PDF/Nova sol·licitud.pdf")); }

    ServicioMensajesGuion *mensajes_ = nullptr;
    ServicioShellGuion *shell_ = nullptr;
    RegistroMapa *registro_ = nullptr;
    QString visor_;
    int respuestaVisor_ = 1; // the notice's dialog result
    int avisosVisor_ = 0;
    QStringList pasos_;
    impresion::EsperaImpresion espera_;
    FormularioImpresion formulario_;
    std::unique_ptr<JavaFalso> falso_;
    QStringList antes_;

private:
    std::unique_ptr<ServicioMensajes> mensajesAnterior_;
    std::unique_ptr<ServicioShell> shellAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
    TFAcrobat::Presentacion presentacionAnterior_;
};

TEST_F(ImpresionComandoTest, DraftAndAnnexOfFixturePagesOnTheRealTools)
{
    if (!javaReal())
        GTEST_SKIP() << "no Java runtime or the Java tools were not built";
    formulario_.paquete = [](bool) {
        return std::shared_ptr<TXMLPLECS>(
            Paquete({PaginaFixture(QStringLiteral("formulari_pag1.xml")), PaginaFixture(QStringLiteral("formulari_pag2.xml"))}));
    };
    copiasPlanas();
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);

    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(pasos_, QStringList({QStringLiteral("Mostrar Generant PDF"), QStringLiteral("Ocultar")}));
    EXPECT_EQ(formulario_.llamadas, QStringList({QStringLiteral("GenerarPLECS(1,)")}));
    EXPECT_EQ(PaginasPDF(borrador()), 2);
    // The code appears only where page 1 itself prints it; the watermark on
    // every page.
    EXPECT_EQ(TextoPDF(borrador()).count(QStringLiteral("KOLIBRA ") + kCodigoFichero), 1);
    EXPECT_EQ(TextoPDFSinBlancos(borrador()).count(QStringLiteral("ESBORRANY")), 2);
    EXPECT_EQ(abiertos(), QStringList({borrador()}));
    EXPECT_EQ(restos(), QStringList());

    impresion::ImprimirSolicitud(formulario_, espera_);
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(formulario_.llamadas.last(), QStringLiteral("GenerarPLECSImpresion(0,)"));
    EXPECT_EQ(PaginasPDF(anexo()), 2);
    // Header and footer of both pages carry the code.
    EXPECT_EQ(TextoPDF(anexo()).count(QStringLiteral("KOLIBRA ") + kCodigoFichero), 1 + 2 * 2);
    EXPECT_FALSE(TextoPDFSinBlancos(anexo()).contains(QStringLiteral("ESBORRANY")));
    EXPECT_EQ(abiertos(2), QStringList({borrador(), anexo()}));
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(ImpresionComandoTest, TheViewerDecidesWhetherAndHowThePDFOpens)
{
    struct Caso {
        const char *descripcion;
        std::function<void(RegistroMapa &)> visor; // replaces the fake viewer's keys
        int respuesta;
        bool imprime;
        QString abiertoPorShell;
        int avisos;
    };
    const QList<Caso> casos{
        {"no viewer, back to the form", [](RegistroMapa &) {}, 1, false, {}, 1},
        {"no viewer, update chosen", [](RegistroMapa &) {}, 3, false, {}, 1},
        {"no viewer, notice closed otherwise", [](RegistroMapa &) {}, 2, true, {}, 1},
        {"version 6, go on",
         [](RegistroMapa &r) { r.PonerValor(kClaveReader + "\\6.0\\Installer", "Path", "/no/such/viewer"); }, 1, true,
         {}, 1},
        {"version 6, update chosen",
         [](RegistroMapa &r) { r.PonerValor(kClaveReader + "\\6.0\\Installer", "Path", "/no/such/viewer"); }, 3, false,
         {}, 1},
        {"open through the file type",
         [](RegistroMapa &r) {
             r.AnadirClave(kClaveAcrobat + "\\9.0");
             r.PonerValor(kClaveAdobeAcrobat + "\\9.0\\InstallPath", QString(), "/usr/bin/xdg-open");
         },
         1, true, QStringLiteral("PDF/Esborrany_Nova sol·licitud.pdf"), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        auto *registro = new RegistroMapa;
        auto anterior = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro));
        registro_ = registro;
        javaFalso();
        c.visor(*registro);
        respuestaVisor_ = c.respuesta;
        avisosVisor_ = 0;
        shell_->abiertos.clear();
        formulario_.llamadas.clear();
        QFile::remove(borrador());

        impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
        EXPECT_EQ(avisosVisor_, c.avisos);
        EXPECT_EQ(QFile::exists(borrador()), c.imprime);
        EXPECT_EQ(formulario_.llamadas.size(), c.imprime ? 1 : 0);
        EXPECT_EQ(shell_->abiertos, c.abiertoPorShell.isEmpty() ? QStringList() : QStringList({ruta(c.abiertoPorShell)}));
        EXPECT_EQ(mensajes_->textos(), QStringList());
    }
    EXPECT_EQ(abiertos(0), QStringList());
}

TEST_F(ImpresionComandoTest, WithoutJavaOrATemplateNothingIsMade)
{
    copiasPlanas();
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
    const QString sinJava = QStringLiteral(
        "No disposa de l'aplicació Java, que és necessari per a poder visualitzar aquests formularis;sense aquest "
        "producte l'aplicació no pot generar els formularis. Vostè ha d'anar en Configuració y polsar en Instal·lar "
        "Java.");
    ASSERT_EQ(mensajes_->mensajes().size(), 1);
    EXPECT_EQ(mensajes_->mensajes()[0].tipo, TipoMensaje::Informacion);
    EXPECT_EQ(mensajes_->mensajes()[0].texto, sinJava);

    // Spanish, and the missing template is not reported before Java.
    formulario_.SetCatalan(false);
    QFile::remove(ruta(QStringLiteral("Plantillas/KOLIBRA19_formulariminimis_pag3.bd")));
    impresion::ImprimirSolicitud(formulario_, espera_);
    EXPECT_EQ(mensajes_->textos().last(),
              QStringLiteral("No dispone de la aplicación Java, que es necesario para poder visualizar estos "
                             "formularios;sin este producto la aplicación no puede generar los formularios. Usted "
                             "debe ir a Configuración y pulsar en Instalar Java."));

    // With Java, the first missing template in page order, in Catalan only.
    javaFalso();
    QFile::remove(ruta(QStringLiteral("Plantillas/KOLIBRA19_formulariplantillasuperior_pag5.bd")));
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
    EXPECT_EQ(mensajes_->mensajes().last().tipo, TipoMensaje::Error);
    EXPECT_EQ(mensajes_->mensajes().last().texto,
              QStringLiteral("Formulari No Generat\rS'ha produït el següent error: la plantilla "
                             "'KOLIBRA19_formulariminimis_pag3.bd' no existeix."));

    EXPECT_EQ(mensajes_->mensajes().size(), 3);
    EXPECT_TRUE(formulario_.llamadas.isEmpty());
    EXPECT_TRUE(pasos_.isEmpty());
    EXPECT_EQ(Ficheros(ruta(QStringLiteral("PDF"))), QStringList());
    EXPECT_TRUE(falso_->Ejecuciones().isEmpty());
    EXPECT_EQ(abiertos(0), QStringList());
}

TEST_F(ImpresionComandoTest, ToolFailuresAreShownAndCleanedUp)
{
    struct Caso {
        const char *modo;
        bool catalan;
        QString mensaje;
    };
    const QList<Caso> casos{
        {"pagina", true,
         QStringLiteral("Formulari No Generat\rS'ha produït el següent error: Error al convertir la página 'x.xml': dolenta")},
        {"pagina", false,
         QStringLiteral("Formulario No Generado\rSe ha producido el siguiente error: Error al convertir la página 'x.xml': dolenta")},
        {"mudo", true,
         QStringLiteral("Formulari No Generat\rS'ha produït el següent error: No s'ha generat l'arxiu\r'") + anexo()
             + QStringLiteral("'.")},
    };
    JavaFalso &java = javaFalso();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.modo);
        formulario_.SetCatalan(c.catalan);
        java.Modo(QString::fromLatin1(c.modo));
        copiasPlanas();
        pasos_.clear();
        mensajes_->limpiar();
        impresion::ImprimirSolicitud(formulario_, espera_);

        ASSERT_EQ(mensajes_->mensajes().size(), 1);
        EXPECT_EQ(mensajes_->mensajes()[0].tipo, TipoMensaje::Error);
        EXPECT_EQ(mensajes_->mensajes()[0].texto, c.mensaje);
        EXPECT_EQ(pasos_, QStringList({QStringLiteral("Mostrar Generant PDF"), QStringLiteral("Ocultar")}));
        EXPECT_FALSE(QFile::exists(anexo()));
        EXPECT_EQ(restos(), QStringList());
    }
    EXPECT_EQ(abiertos(0), QStringList());
}

TEST_F(ImpresionComandoTest, AHandedInPackageIsPrintedAsItIs)
{
    javaFalso();
    impresion::ImprimirFormulario(formulario_, false, std::shared_ptr<TXMLPLECS>(Paquete({PaginaSimple("a", "1"), PaginaSimple("b", "2")})),
                                  espera_);
    EXPECT_TRUE(formulario_.llamadas.isEmpty());
    EXPECT_EQ(leerTodo(anexo()), QByteArray("%PDF-1.4 final\n"));
    const QList<Ejecucion> ejecuciones = falso_->Ejecuciones();
    ASSERT_EQ(ejecuciones.size(), 3);
    EXPECT_EQ(ejecuciones[2].DeLaHerramienta().value(0, QStringLiteral("none")), QString());
    EXPECT_EQ(leerTodo(falso_->Carpeta() + QStringLiteral("/ini_t.xtf")).count("KOLIBRA 20190709123456"), 2);
    EXPECT_EQ(Ficheros(falso_->Carpeta() + QStringLiteral("/paginas")).size(), 2);
    EXPECT_EQ(abiertos(), QStringList({anexo()}));

    // A form without a package of its own prints nothing.
    formulario_.paquete = [](bool) { return std::shared_ptr<TXMLPLECS>(); };
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
    EXPECT_EQ(mensajes_->textos(),
              QStringList({QStringLiteral("Formulari No Generat\rS'ha produït el següent error: No hi ha cap formulari per imprimir.")}));
}

TEST_F(ImpresionComandoTest, NeitherCommandAppendsThePackagesPDFAttachments)
{
    // Our PDF library would refuse the fake tools' output: a message would
    // say so had either command asked for the attachments.
    javaFalso();
    formulario_.paquete = [](bool) { return std::shared_ptr<TXMLPLECS>(PaqueteConAdjuntosPDF({PaginaSimple("a", "1")})); };
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
    impresion::ImprimirSolicitud(formulario_, espera_);
    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(leerTodo(borrador()), QByteArray("%PDF-1.4 final\n"));
    EXPECT_EQ(leerTodo(anexo()), QByteArray("%PDF-1.4 final\n"));
}

// A PDF that cannot be written gives the creation message, which names the
// application's PDF also for the draft; the tools do not run when the
// output's place is known to be taken.
TEST_F(ImpresionComandoTest, APDFThatCannotBeWrittenGivesTheCreationMessage)
{
    struct Caso {
        const char *descripcion;
        // Takes the PDF's place; false when this process writes there all
        // the same (the super-user ignores read-only modes).
        std::function<bool()> preparar;
        bool borrador;
        bool catalan;
        const char *modo; // of the fake tools
        int ejecuciones;
    };
    const auto carpetaPDFDeSoloLectura = [this] {
        QFile::setPermissions(ruta(QStringLiteral("PDF")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile prueba(ruta(QStringLiteral("PDF/prova")));
        return !prueba.open(QIODevice::WriteOnly) || !prueba.remove();
    };
    const auto carpetaEnSuLugar = [this] {
        escribirTodo(ruta(QStringLiteral("PDF/Esborrany_Nova sol·licitud.pdf/obert.txt")), "x");
        return true;
    };
    const auto pdfDeSoloLectura = [this] {
        escribirTodo(anexo(), "%PDF-1.4 antic\n");
        QFile::setPermissions(anexo(), QFileDevice::ReadOwner);
        return !QFile(anexo()).open(QIODevice::Append);
    };
    const auto nada = [] { return true; };
    const QList<Caso> casos{
        {"read-only PDF folder, draft", carpetaPDFDeSoloLectura, true, true, "", 0},
        {"read-only PDF folder, annex, Spanish", carpetaPDFDeSoloLectura, false, false, "", 0},
        {"a folder in the draft's place", carpetaEnSuLugar, true, true, "", 0},
        {"a read-only PDF", pdfDeSoloLectura, false, true, "", 0},
        {"the post-processor had no access", nada, false, true, "sinacceso", 3},
        {"the same in Spanish", nada, true, false, "sinacceso", 3},
    };
    const QString catalan = QStringLiteral(
        "No s'ha pogut crear el Formulari.\rComprovi que l'arxiu\r'Nova sol·licitud.pdf'\rno estiga sent utilitzat.");
    const QString espanol = QStringLiteral(
        "No se ha podido crear el Formulario.\rCompruebe que el archivo\r'Nova sol·licitud.pdf'\rno esté siendo utilizado.");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descripcion);
        QDir(ruta(QStringLiteral("PDF"))).removeRecursively();
        QDir().mkpath(ruta(QStringLiteral("PDF")));
        if (!c.preparar()) {
            std::printf("case not run, this user writes into read-only files and folders: %s\n", c.descripcion);
            continue;
        }
        antes_ = Contenido(raiz());
        formulario_.SetCatalan(c.catalan);
        JavaFalso &java = javaFalso();
        java.Modo(QString::fromLatin1(c.modo));
        QFile::remove(java.Carpeta() + QStringLiteral("/registro"));
        pasos_.clear();
        mensajes_->limpiar();
        if (c.borrador)
            impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
        else
            impresion::ImprimirSolicitud(formulario_, espera_);

        ASSERT_EQ(mensajes_->mensajes().size(), 1);
        EXPECT_EQ(mensajes_->mensajes()[0].tipo, TipoMensaje::Error);
        EXPECT_EQ(mensajes_->mensajes()[0].texto, c.catalan ? catalan : espanol);
        EXPECT_EQ(pasos_, QStringList({QStringLiteral("Mostrar Generant PDF"), QStringLiteral("Ocultar")}));
        EXPECT_EQ(java.Ejecuciones().size(), c.ejecuciones);
        QFile::setPermissions(ruta(QStringLiteral("PDF")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(anexo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(restos(), QStringList());
    }
    EXPECT_EQ(abiertos(0), QStringList());
}

// The templates are read in memory: a template folder that takes no file
// stops nothing, and no plain copy appears in it.
TEST_F(ImpresionComandoTest, AReadOnlyTemplateFolderDoesNotStopAPrint)
{
    javaFalso();
    formulario_.paquete = [](bool borrador) {
        // The form's own filling, on the program's templates.
        Solicitud fuente;
        return std::shared_ptr<TXMLPLECS>(impresion::GenerarPLECS(fuente, borrador, QString()));
    };
    QFile::setPermissions(ruta(QStringLiteral("Plantillas")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    impresion::ImprimirFormulario(formulario_, true, nullptr, espera_);
    QFile::setPermissions(ruta(QStringLiteral("Plantillas")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_EQ(mensajes_->textos(), QStringList());
    EXPECT_EQ(leerTodo(borrador()), QByteArray("%PDF-1.4 final\n"));
    EXPECT_EQ(Ficheros(falso_->Carpeta() + QStringLiteral("/paginas")).size(), 2);
    EXPECT_EQ(abiertos(), QStringList({borrador()}));
    EXPECT_EQ(restos(), QStringList());
}
