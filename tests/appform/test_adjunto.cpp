// The report page's commands as a user works them: the search button with a
// file chosen in the chooser, the view and remove buttons; what the user is
// told, what the application file stores, what lies in the companion folder
// and that no work file stays anywhere.
#include "FixtureFormulario.h"

#include "AyudaImpresion.h"
#include "AyudaPruebas.h"
#include "OtroUsuario.h"
#include "TextoLegible.h"
#include "appform/AdjuntoInforme.h"
#include "form/TPBEditEx.h"
#include "pdf/LibPDF.h"
#include "platform/MemoriaFisica.h"
#include "platform/RegistroVista.h"
#include "platform/VisorPDF.h"
#include "platformui/ServicioShell.h"
#include "print/Adjuntador.h"
#include "print/GenerarPDF.h"
#include "print/TFJava.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

using namespace ayuda_impresion;
using namespace inventario;
using namespace platform;

namespace {

const QString kCorrecte = QStringLiteral("Fitxer adjuntat correctament.");
const QString kNoPDF = QStringLiteral("El fitxer que desitja adjuntar no és un fitxer PDF.");
const QString kEspecials = QStringLiteral("El nom del fitxer conté caràcters especials, reanomeneu el nom del "
                                          "fitxer que no contingui ni caràcters especials ni accents.");
const QString kMida = QStringLiteral("El fitxer adjuntat és més gran de 15 Mb.");
const QString kJaExisteix = QStringLiteral("El fitxer ja existeix a la carpeta de l'aplicació.");
const QString kNoValid = QStringLiteral("El fitxer PDF seleccionat no és vàlid");
const QString kEspera = QStringLiteral("Adjuntant memoria...");
const QString kProtegit = QStringLiteral("El fitxer PDF seleccionat està protegit amb contrasenya i no es pot "
                                         "adjuntar. Deseu-lo sense protecció i torneu-lo a adjuntar.");
// Jars first, the working folder last: a class-data archive covers only a
// class path that begins with jars.
const QString kClases = QStringLiteral("Didizeredo2.jar:itextpdf-5.1.3.jar:itext-xtra-5.1.3.jar:.");

QByteArray fixture(const char *nombre)
{
    return leerTodo(carpetaFuentes() + QStringLiteral("/tests/pdf/fixtures/") + QString::fromLatin1(nombre));
}

// A one-page PDF of exactly `tamano` bytes: its content stream is padded
// with a comment.
QByteArray pdfDeTamano(qint64 tamano)
{
    qint64 relleno = tamano - 700;
    for (int intento = 0; intento < 5; ++intento) {
        const QByteArray contenido =
            "BT /F1 24 Tf 72 720 Td (Memoria) Tj ET\n%" + QByteArray(relleno, 'x') + "\n";
        const QByteArray objetos[] = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
            "/Contents 4 0 R >>",
            "<< /Length " + QByteArray::number(contenido.size()) + " >>\nstream\n" + contenido + "endstream",
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        };
        QByteArray pdf = "%PDF-1.4\n";
        QByteArray xref = "xref\n0 6\n0000000000 65535 f \n";
        for (int i = 0; i < 5; ++i) {
            xref += QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n";
            pdf += QByteArray::number(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
        }
        const qint64 inicioXref = pdf.size();
        pdf += xref + "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(inicioXref)
               + "\n%%EOF\n";
        if (pdf.size() == tamano)
            return pdf;
        relleno += tamano - pdf.size();
    }
    return {};
}

// A report protected with a password in the form current word processors
// save (cross-reference streams), made by qpdf in `carpeta`; empty without qpdf.
QByteArray modernoProtegido(const QString &carpeta)
{
    const QString origen = carpeta + QStringLiteral("/origen.pdf");
    const QString protegido = carpeta + QStringLiteral("/protegit.pdf");
    escribirTodo(origen, fixture("formulario.pdf"));
    Ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), QStringLiteral("--encrypt"),
                                      QStringLiteral("usuari"), QStringLiteral("propietari"), QStringLiteral("256"),
                                      QStringLiteral("--"), origen, protegido});
    QFile::remove(origen);
    const QByteArray datos = QFile::exists(protegido) ? leerTodo(protegido) : QByteArray();
    QFile::remove(protegido);
    return datos;
}

} // namespace

// A form on "prova" inside a main window, scripted boxes and choosers, a
// recording shell, a registry of the test's own, and a folder of the user's
// where the chosen files lie.
class Adjunto : public Formulario {
protected:
    void SetUp() override
    {
        Formulario::SetUp();
        shell_ = new ServicioShellGuion;
        shellAnterior_ = ServicioShell::instalar(std::unique_ptr<ServicioShell>(shell_));
        registro_ = new RegistroMapa;
        registroAnterior_ = RegistroVista::instalar(std::unique_ptr<RegistroVista>(registro_));
        ASSERT_TRUE(usuario_.isValid());
        f_ = abrir();
        principal_.setCentralWidget(f_.get());
        antes_ = Contenido(raiz());
    }
    void TearDown() override
    {
        f_.reset();
        RegistroVista::instalar(std::move(registroAnterior_));
        ServicioShell::instalar(std::move(shellAnterior_));
        Formulario::TearDown();
    }

    // The fake tool as the registered runtime, answering as `modo` says.
    JavaFalso &javaFalso(const QString &modo = {})
    {
        if (!falso_) {
            falso_ = std::make_unique<JavaFalso>(ruta(QStringLiteral("jvm/bin")));
            PonerJavaHome(*registro_, ruta(QStringLiteral("jvm")));
        }
        falso_->Modo(modo);
        return *falso_;
    }
    // The real runtime and tool; false when there are none.
    bool javaReal()
    {
        if (JavaReal().isEmpty() || !QFile::exists(ruta(QStringLiteral("java/Didizeredo2.jar"))))
            return false;
        PonerJavaHome(*registro_, RegistroLinux::CarpetaJavaInstalada());
        return true;
    }

    // A file in the user's folder.
    QString deUsuario(const QString &nombre, const QByteArray &datos)
    {
        const QString ruta = usuario_.filePath(nombre);
        escribirTodo(ruta, datos);
        return ruta;
    }

    // Clicks a button of the report page; its tab is hidden, the button is
    // there all the same.
    void pulsar(inventario::Boton boton)
    {
        QAbstractButton *b = f_->Boton(boton);
        ASSERT_NE(b, nullptr) << inventario::nombre(boton);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Chooses `elegido` with the search button and answers what the user was
    // told. The wait windows seen meanwhile are noted, with whether the
    // main window was disabled under them.
    QStringList adjuntar(const QString &elegido)
    {
        guion_->limpiar();
        esperas_.clear();
        guion_->responderRuta(elegido);
        QTimer muestreo;
        QObject::connect(&muestreo, &QTimer::timeout, [this] {
            if (TFBarraEspera *b = f_->BarraEspera())
                if (const QString e = b->Mensaje() + (principal_.isEnabled() ? QStringLiteral(" +") : QString());
                    !esperas_.contains(e))
                    esperas_.append(e);
        });
        muestreo.start(0);
        pulsar(inventario::Boton::bt_ruta);
        return guion_->textos();
    }

    QString rutaCampo() const { return f_->Edicion(Campo::ruta)->text(); }
    QString carpeta() const { return ruta(QStringLiteral("Sol·licituds/prova")); }
    QStringList enCarpeta() const { return Ficheros(carpeta()); }
    // What the commands left in the program folder, besides the companion
    // folder and the fake runtime: no work file.
    QStringList restos() const
    {
        return Nuevos(raiz(), antes_, {QStringLiteral("Sol·licituds/prova/"), QStringLiteral("jvm/")});
    }
    // The window is back as it was: no wait window, the main window usable.
    void esperaCerrada() const
    {
        EXPECT_EQ(f_->BarraEspera(), nullptr);
        EXPECT_TRUE(principal_.isEnabled());
    }

    QMainWindow principal_;
    std::unique_ptr<TFVELDCoop> f_;
    ServicioShellGuion *shell_ = nullptr;
    RegistroMapa *registro_ = nullptr;
    QTemporaryDir usuario_;
    std::unique_ptr<JavaFalso> falso_;
    QStringList antes_;
    QStringList esperas_;

private:
    std::unique_ptr<ServicioShell> shellAnterior_;
    std::unique_ptr<RegistroVista> registroAnterior_;
};

// ---- the stored name ------------------------------------------------------------------

TEST(NombreGuardado, KeepsLettersAndDigitsFoldsTheVowelsAndKeepsTheExtension)
{
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("Memòria final 2019 (versió B).pdf"), QStringLiteral("Memoriafinal2019versioB.pdf")},
        {QStringLiteral("Façana nova.pdf"), QStringLiteral("Faananova.pdf")},
        {QStringLiteral("Informe.PDF"), QStringLiteral("Informe.PDF")},
        {QStringLiteral("Memòria \"final\" d'Ús (v2).pdf"), QStringLiteral("MemoriafinaldUsv2.pdf")},
        {QStringLiteral("ÀÁÄÈÉËÌÍÏÒÓÖÙÚÜ âêñ.pdf"), QStringLiteral("AAAEEEIIIOOOUUU.pdf")},
        {QStringLiteral("a.b.c.pdf"), QStringLiteral("abc.pdf")},
        // Four characters go, whatever they are; the extension stays as it was.
        {QStringLiteral("notes"), QStringLiteral("n")},
        {QStringLiteral("Informe.pdf.bak"), QStringLiteral("Informepdf.bak")},
        // No letter left before the extension: a plain name of our own,
        // never a hidden file.
        {QStringLiteral("ñ.pdf"), QStringLiteral("informe.pdf")},
        {QStringLiteral("Ñ (ç).PDF"), QStringLiteral("informe.PDF")},
        {QStringLiteral("..pdf"), QStringLiteral("informe.pdf")},
        {QStringLiteral("ç.pdf."), QStringLiteral("informe.")},
        {QStringLiteral("pdf"), QStringLiteral("informe")},
    };
    for (const auto &[elegido, guardado] : casos)
        EXPECT_EQ(adjunto::NombreGuardado(elegido), guardado) << elegido.toStdString();
}

TEST(NombreGuardado, AStoredNameStandsOnlyForAFileOfTheFolder)
{
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("Informe.pdf"), QStringLiteral("Informe.pdf")},
        {QStringLiteral("../prova.mrx"), QStringLiteral("prova.mrx")},
        {QStringLiteral("C:\\Documents\\Informe.pdf"), QStringLiteral("Informe.pdf")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("x/"), QString()},
        {QString(), QString()},
    };
    for (const auto &[ruta, nombre] : casos)
        EXPECT_EQ(adjunto::NombreEnCarpeta(ruta), nombre) << ruta.toStdString();
}

// ---- attaching, on the real tool -------------------------------------------------------------

TEST_F(Adjunto, UnPDFSAdjuntaAmbElSeuNomGuardatIElQueNoHoEsSRebutja)
{
    if (!javaReal())
        GTEST_SKIP() << "no Java runtime or the attachment tool was not built";

    // A report as a current word processor saves it: cross-reference and
    // object streams, which our own reader does not read.
    QString moderno = usuario_.filePath(QStringLiteral("font.pdf"));
    if (const QString oficina = QStandardPaths::findExecutable(QStringLiteral("soffice")); !oficina.isEmpty()) {
        escribirTodo(usuario_.filePath(QStringLiteral("font.txt")), "Memoria del projecte\n");
        Ejecutar(oficina, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), usuario_.path(), usuario_.filePath(QStringLiteral("font.txt"))});
    } else {
        escribirTodo(usuario_.filePath(QStringLiteral("origen.pdf")), fixture("formulario.pdf"));
        Ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"),
                                          usuario_.filePath(QStringLiteral("origen.pdf")), moderno});
    }
    const QByteArray bytesModerno = leerTodo(moderno);
    ASSERT_FALSE(bytesModerno.isEmpty()) << "no word processor and no qpdf to make the report";
    ASSERT_EQ(TLibPDF::ComprobarLegibilidad(QFile::encodeName(moderno).toStdString()),
              TLibPDF::Legibilidad::FormatoNoAdmitido);

    struct Caso {
        QString nombre;
        QByteArray datos;
        QString mensaje;
        QString guardado; // what `ruta` holds afterwards
    };
    const QList<Caso> casos = {
        {QStringLiteral("Memòria \"final\" d'Ús (v2).pdf"), fixture("formulario.pdf"), kCorrecte,
         QStringLiteral("MemoriafinaldUsv2.pdf")},
        // One with another name replaces the first once saved.
        {QStringLiteral("Informe anual.PDF"), bytesModerno, kCorrecte, QStringLiteral("Informeanual.PDF")},
        {QStringLiteral("Tallat.pdf"), fixture("minimo.pdf").left(60), kNoValid, QStringLiteral("Informeanual.PDF")},
        {QStringLiteral("Text.pdf"), "Hola, mon\n", kNoValid, QStringLiteral("Informeanual.PDF")},
        {QStringLiteral("notes.txt"), "%PDF-1.4\n", kNoPDF, QStringLiteral("Informeanual.PDF")},
        {QStringLiteral("Façana nova.pdf"), fixture("minimo.pdf"), kCorrecte, QStringLiteral("Faananova.pdf")},
        {QStringLiteral("Façana nova.pdf"), fixture("minimo.pdf"), kJaExisteix, QStringLiteral("Faananova.pdf")},
        {QStringLiteral("Protegit.pdf"), modernoProtegido(usuario_.path()), kProtegit,
         QStringLiteral("Faananova.pdf")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString() + " -> " + c.mensaje.toStdString());
        const QString elegido = deUsuario(c.nombre, c.datos);
        EXPECT_EQ(adjuntar(elegido), QStringList{c.mensaje});
        EXPECT_EQ(esperas_, QStringList{kEspera});
        esperaCerrada();
        EXPECT_EQ(rutaCampo(), c.guardado);
        EXPECT_EQ(ValorGuardado(leer(QStringLiteral("prova")), QStringLiteral("ruta")), c.guardado);
        EXPECT_EQ(enCarpeta(), QStringList{c.guardado});
        if (c.mensaje == kCorrecte) {
            EXPECT_EQ(leerTodo(carpeta() + QLatin1Char('/') + c.guardado), c.datos);
            // The user's copy may have been readable by all; the stored one
            // is the user's alone.
            EXPECT_EQ(NoSoloDelPropietario(carpeta(), {c.guardado}), QStringList());
        }
        // Nothing beside the chosen file, nothing in the program folder.
        for (const QString &fichero : Ficheros(usuario_.path()))
            EXPECT_FALSE(fichero.startsWith(QLatin1String("tmp_")) || fichero.startsWith(QLatin1String("pdf_")))
                << fichero.toStdString();
        EXPECT_EQ(restos(), QStringList());
        EXPECT_EQ(leerTodo(elegido), c.datos);
    }
}

// What the agency could not open is refused, whatever wrote it: a file cut
// short as a download that stopped, one that lost its first bytes, and one
// that needs a password, in every cipher and either form of its
// cross-references. One with only an owner's password opens for anybody.
TEST_F(Adjunto, ElQueLAgenciaNoPodriaObrirEsRebutja)
{
    if (!javaReal())
        GTEST_SKIP() << "no Java runtime or the attachment tool was not built";
    const QString origen = usuario_.filePath(QStringLiteral("origen.pdf"));
    escribirTodo(origen, fixture("formulario.pdf"));
    // A report as another program writes it, made in the user's folder:
    // "%1" in the arguments stands for the file it writes.
    const auto hecho = [&](const QString &programa, const QStringList &argumentos) {
        const QString destino = usuario_.filePath(QStringLiteral("hecho.pdf"));
        QStringList conDestino;
        for (const QString &a : argumentos)
            conDestino.append(a == QLatin1String("%1") ? destino : a);
        Ejecutar(programa, conDestino);
        const QByteArray datos = leerTodo(destino);
        QFile::remove(destino);
        EXPECT_FALSE(datos.isEmpty()) << programa.toStdString() << " " << conDestino.join(u' ').toStdString();
        return datos;
    };
    const QByteArray ghostscript =
        hecho(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=pdfwrite"),
                                     QStringLiteral("-o"), QStringLiteral("%1"), origen});
    const QByteArray moderno =
        hecho(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), origen, QStringLiteral("%1")});
    // qpdf writes RC4 only when told that it is weak.
    const auto xifrat = [&](const QString &usuari, const QString &forma, const QStringList &xifra) {
        return hecho(QStringLiteral("qpdf"), QStringList{QStringLiteral("--allow-weak-crypto"),
                                                         QStringLiteral("--object-streams=") + forma,
                                                         QStringLiteral("--encrypt"), usuari,
                                                         QStringLiteral("propietari")}
                                                 + xifra + QStringList{QStringLiteral("--"), origen, QStringLiteral("%1")});
    };

    struct Caso {
        QString nombre;
        QByteArray datos;
        QString mensaje;
    };
    QList<Caso> casos = {
        {QStringLiteral("Meitat.pdf"), ghostscript.left(ghostscript.size() / 2), kNoValid},
        {QStringLiteral("Noranta.pdf"), moderno.left(moderno.size() * 9 / 10), kNoValid},
        // Without its first line all its offsets are wrong.
        {QStringLiteral("SensePrincipi.pdf"), fixture("formulario.pdf").mid(9), kNoValid},
    };
    const QList<QPair<QString, QStringList>> xifres = {
        {QStringLiteral("RC4de40"), {QStringLiteral("40")}},
        {QStringLiteral("RC4de128"), {QStringLiteral("128"), QStringLiteral("--use-aes=n")}},
        {QStringLiteral("AESde128"), {QStringLiteral("128"), QStringLiteral("--use-aes=y")}},
        {QStringLiteral("AESde256"), {QStringLiteral("256")}},
    };
    for (const auto &[nom, xifra] : xifres) {
        casos.append({nom + QStringLiteral("Taula.pdf"), xifrat(QStringLiteral("usuari"), QStringLiteral("disable"), xifra),
                      kProtegit});
        casos.append({nom + QStringLiteral("Flux.pdf"), xifrat(QStringLiteral("usuari"), QStringLiteral("generate"), xifra),
                      kProtegit});
        // Only an owner's password: anybody opens it.
        casos.append({nom + QStringLiteral("Propietari.pdf"), xifrat(QString(), QStringLiteral("disable"), xifra),
                      kCorrecte});
    }
    // The whole files themselves pass.
    casos.append({QStringLiteral("Ghostscript.pdf"), ghostscript, kCorrecte});
    casos.append({QStringLiteral("Modern.pdf"), moderno, kCorrecte});

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        const QString antes = rutaCampo();
        EXPECT_EQ(adjuntar(deUsuario(c.nombre, c.datos)), QStringList{c.mensaje});
        esperaCerrada();
        const QString esperado = c.mensaje == kCorrecte ? c.nombre : antes;
        EXPECT_EQ(rutaCampo(), esperado);
        EXPECT_EQ(enCarpeta(), esperado.isEmpty() ? QStringList() : QStringList{esperado});
        EXPECT_EQ(restos(), QStringList());
    }
}

// A name as long as the file system allows: the tool's work files, named
// after it, stay within the limit, and the report is judged on what it is.
TEST_F(Adjunto, UnNomLlargNoCanviaElVeredicte)
{
    if (!javaReal())
        GTEST_SKIP() << "no Java runtime or the attachment tool was not built";
    const QString origen = usuario_.filePath(QStringLiteral("origen.pdf"));
    escribirTodo(origen, fixture("formulario.pdf"));
    const QString modernoRuta = usuario_.filePath(QStringLiteral("moderno.pdf"));
    Ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), origen, modernoRuta});
    const QByteArray moderno = leerTodo(modernoRuta);
    ASSERT_FALSE(moderno.isEmpty()) << "no qpdf to make the report";

    for (const int bytes : {226, 255}) {
        // "Memòria " and the rest in letters, ".pdf" included.
        const QString nombre = QStringLiteral("Memòria ") + QString(bytes - 9 - 4, u'x') + QStringLiteral(".pdf");
        ASSERT_EQ(nombre.toUtf8().size(), bytes);
        SCOPED_TRACE(bytes);
        EXPECT_EQ(adjuntar(deUsuario(nombre, moderno)), QStringList{kCorrecte});
        EXPECT_EQ(rutaCampo(), adjunto::NombreGuardado(nombre));
        EXPECT_EQ(restos(), QStringList());
    }
}

// ---- attaching: the tool's answers and faults --------------------------------------------

TEST_F(Adjunto, LaEinaSExecutaSobreUnaCopiaEnUnaCarpetaPrivadaINoAlCostatDelFitxer)
{
    JavaFalso &java = javaFalso();
    const QString elegido = deUsuario(QStringLiteral("Memòria d'Ús.pdf"), fixture("minimo.pdf"));
    const VariableEntorno lcAll("LC_ALL", QByteArray("C"));
    EXPECT_EQ(adjuntar(elegido), QStringList{kCorrecte});

    const QList<Ejecucion> ejecuciones = java.Ejecuciones();
    ASSERT_EQ(ejecuciones.size(), 1);
    const Ejecucion &e = ejecuciones[0];
    EXPECT_EQ(QDir(e.carpeta).canonicalPath(), QDir(ruta(QStringLiteral("java"))).canonicalPath());
    const QString W =
        QFileInfo(e.argumentos.value(e.argumentos.indexOf(QStringLiteral("com/tervo/adjuntador/Main")) + 1)).path();
    EXPECT_EQ(QFileInfo(W).path(), ruta(QStringLiteral("java/temporals")));
    EXPECT_TRUE(QFileInfo(W).fileName().startsWith(QLatin1String("adjunto-"))) << W.toStdString();
    // Started as the print tools start, with its own class-data archive,
    // which the build made.
    ASSERT_TRUE(QFileInfo::exists(ruta(QStringLiteral("java/")) + impresion::kArchivoAdjuntador));
    const QStringList opciones =
        impresion::OpcionesJava(ruta(QStringLiteral("java/")), W, impresion::kArchivoAdjuntador,
                                impresion::ArchivosClases::Usar);
    EXPECT_TRUE(opciones.contains(QStringLiteral("-XX:SharedArchiveFile=") + impresion::kArchivoAdjuntador));
    EXPECT_EQ(e.argumentos,
              opciones + QStringList({impresion::OpcionMemoria(platform::MemoriaFisicaKB()), QStringLiteral("-cp"),
                                      kClases, QStringLiteral("com/tervo/adjuntador/Main"),
                                      W + QStringLiteral("/tmp_Memòria d'Ús.pdf"), elegido,
                                      W + QStringLiteral("/pdf_Memòria d'Ús.pdf")}));
    // Accented names open only under a UTF-8 locale.
    EXPECT_EQ(e.lcAll, QStringLiteral("C.UTF-8"));
    EXPECT_TRUE(java.Permisos().contains(QStringLiteral("700 ") + W)) << java.Permisos().join(u'\n').toStdString();
    EXPECT_EQ(restos(), QStringList());
    EXPECT_EQ(Ficheros(usuario_.path()), QStringList{QStringLiteral("Memòria d'Ús.pdf")});
}

TEST_F(Adjunto, QuanLEinaNoDonaElFitxerPerBoDecideixElNostreLector)
{
    const QByteArray moderno = fixture("xref_stream.pdf");
    const QByteArray protegido = modernoProtegido(usuario_.path());
    ASSERT_FALSE(protegido.isEmpty()) << "no qpdf to make the protected report";
    const QString formato = adjunto::Mensaje(adjunto::Rechazo::FormatoNoAdmitido);
    struct Caso {
        QString modo;
        QString nombre;
        QByteArray datos;
        QString mensaje;
    };
    const QList<Caso> casos = {
        // No output at all is no verdict in the file's favour.
        {QStringLiteral("adjuntador-mudo"), QStringLiteral("Tallat.pdf"), fixture("minimo.pdf").left(60), kNoValid},
        {QStringLiteral("adjuntador-mudo"), QStringLiteral("Bo.pdf"), fixture("minimo.pdf"), kCorrecte},
        {QStringLiteral("adjuntador-vacio"), QStringLiteral("Text.pdf"), "Hola, mon\n", kNoValid},
        // A folder's ".pdf" passes the name test; the file itself is looked at.
        {QStringLiteral("adjuntador-error"), QStringLiteral("Informes.pdf/notes.txt"), "Hola, mon\n", kNoValid},
        // A password keeps the tool out; our reader reads it, and finds it
        // enciphered: the agency could not open it either.
        {QStringLiteral("adjuntador-error"), QStringLiteral("Xifrat.pdf"), fixture("cifrado.pdf"), kProtegit},
        // A form our reader does not read: the user learns how to save it.
        {QStringLiteral("adjuntador-error"), QStringLiteral("Modern.pdf"), moderno, formato},
        {QStringLiteral("adjuntador-mudo"), QStringLiteral("Modern2.pdf"), moderno, formato},
        // Protected in that form: no advice on how to save it, but why it
        // cannot be attached.
        {QStringLiteral("adjuntador-error"), QStringLiteral("Protegit.pdf"), protegido, kProtegit},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.modo + QLatin1Char(' ') + c.nombre).toStdString());
        javaFalso(c.modo);
        const QString antes = rutaCampo();
        const QString elegido = deUsuario(c.nombre, c.datos);
        EXPECT_EQ(adjuntar(elegido), QStringList{c.mensaje});
        esperaCerrada();
        const QString esperado = c.mensaje == kCorrecte ? c.nombre : antes;
        EXPECT_EQ(rutaCampo(), esperado);
        EXPECT_EQ(enCarpeta(), esperado.isEmpty() ? QStringList() : QStringList{esperado});
        EXPECT_EQ(restos(), QStringList());
    }
    EXPECT_TRUE(formato.startsWith(kNoValid));
    EXPECT_TRUE(formato.contains(QStringLiteral("PDF/A-1")));
}

TEST_F(Adjunto, QuinzeMegabytesJustosSAdmetenIUnByteMesNo)
{
    JavaFalso &java = javaFalso();
    const QByteArray just = pdfDeTamano(adjunto::kTamanoMaximo);
    ASSERT_EQ(just.size(), 15728640);
    const QByteArray mes = pdfDeTamano(adjunto::kTamanoMaximo + 1);
    ASSERT_EQ(mes.size(), 15728641);

    EXPECT_EQ(adjuntar(deUsuario(QStringLiteral("Gran.pdf"), mes)), QStringList{kMida});
    EXPECT_TRUE(java.Ejecuciones().isEmpty());
    EXPECT_EQ(rutaCampo(), QString());
    esperaCerrada();

    EXPECT_EQ(adjuntar(deUsuario(QStringLiteral("Just.pdf"), just)), QStringList{kCorrecte});
    EXPECT_EQ(QFileInfo(carpeta() + QStringLiteral("/Just.pdf")).size(), 15728640);
    EXPECT_EQ(rutaCampo(), QStringLiteral("Just.pdf"));
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(Adjunto, UnFitxerQueNoEsPotObrirDemanaReanomenarlo)
{
    JavaFalso &java = javaFalso();
    QDir().mkpath(usuario_.filePath(QStringLiteral("Carpeta.pdf")));
    const QStringList elegidos = {
        usuario_.filePath(QStringLiteral("Carpeta.pdf")),
        usuario_.filePath(QStringLiteral("Esborrat.pdf")),
    };
    for (const QString &elegido : elegidos) {
        SCOPED_TRACE(elegido.toStdString());
        EXPECT_EQ(adjuntar(elegido), QStringList{kEspecials});
        esperaCerrada();
    }
    EXPECT_TRUE(java.Ejecuciones().isEmpty());
    EXPECT_EQ(rutaCampo(), QString());
    EXPECT_EQ(enCarpeta(), QStringList());
    EXPECT_EQ(restos(), QStringList());
}

// A name with no letter of the stored alphabet is stored under a name of
// ours, which a second such report then finds taken.
TEST_F(Adjunto, UnNomSenseLletresEsDesaAmbUnNomNostreINoAmagat)
{
    javaFalso();
    const QByteArray datos = fixture("minimo.pdf");
    EXPECT_EQ(adjuntar(deUsuario(QStringLiteral("ñ.pdf"), datos)), QStringList{kCorrecte});
    EXPECT_EQ(rutaCampo(), QStringLiteral("informe.pdf"));
    EXPECT_EQ(ValorGuardado(leer(QStringLiteral("prova")), QStringLiteral("ruta")), QStringLiteral("informe.pdf"));
    EXPECT_EQ(QDir(carpeta()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("informe.pdf")});
    EXPECT_EQ(leerTodo(carpeta() + QStringLiteral("/informe.pdf")), datos);

    EXPECT_EQ(adjuntar(deUsuario(QStringLiteral("ç.pdf"), datos)), QStringList{kJaExisteix});
    EXPECT_EQ(rutaCampo(), QStringLiteral("informe.pdf"));
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(Adjunto, SenseJavaONoEsPotEngegarLUsuariHoSapINoCanviaRes)
{
    const QString elegido = deUsuario(QStringLiteral("Bo.pdf"), fixture("minimo.pdf"));
    // None registered.
    EXPECT_EQ(adjuntar(elegido), QStringList{TFJava::TextoSinJava()});
    EXPECT_EQ(guion_->mensajes().value(0).tipo, TipoMensaje::Informacion);
    esperaCerrada();
    // One registered whose program is not there.
    PonerJavaHome(*registro_, ruta(QStringLiteral("sense-java")));
    EXPECT_EQ(adjuntar(elegido), QStringList{QStringLiteral("Error ejecutando comando.")});
    EXPECT_EQ(guion_->mensajes().value(0).tipo, TipoMensaje::Error);
    esperaCerrada();

    EXPECT_EQ(rutaCampo(), QString());
    EXPECT_EQ(ValorGuardado(leer(QStringLiteral("prova")), QStringLiteral("ruta")), QStringLiteral("<cap>"));
    EXPECT_EQ(enCarpeta(), QStringList());
    EXPECT_EQ(restos(), QStringList());
}

TEST_F(Adjunto, UnDesatQueFallaNoDeixaNiElCampNiElFitxer)
{
    javaFalso();
    QFile::remove(rutaDe(QStringLiteral("prova")));
    const QStringList m = adjuntar(deUsuario(QStringLiteral("Bo.pdf"), fixture("minimo.pdf")));
    ASSERT_EQ(m.size(), 1);
    EXPECT_NE(m[0], kCorrecte);
    EXPECT_EQ(guion_->mensajes().value(0).tipo, TipoMensaje::Error);
    EXPECT_EQ(rutaCampo(), QString());
    EXPECT_EQ(enCarpeta(), QStringList());
    esperaCerrada();
}

// A copy that the disk cuts short (as a full disk does) says why, in
// Catalan, and leaves neither the field nor a file.
TEST_F(Adjunto, UnaCopiaQueNoCapAlDiscDiuPerQue)
{
    javaFalso();
    const QString elegido = deUsuario(QStringLiteral("Gran.pdf"), fixture("formulario.pdf"));
    QStringList m;
    {
        rlimit anterior{};
        getrlimit(RLIMIT_FSIZE, &anterior);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = anterior;
        limite.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
        m = adjuntar(elegido);
        setrlimit(RLIMIT_FSIZE, &anterior);
        std::signal(SIGXFSZ, senal);
    }
    EXPECT_EQ(m, QStringList{QStringLiteral("No s'ha pogut afegir el fitxer.\nNo s'ha pogut escriure el fitxer "
                                            "\"%1/Gran.pdf\": el fitxer supera la mida màxima que admet el sistema.")
                                 .arg(carpeta())});
    EXPECT_EQ(rutaCampo(), QString());
    EXPECT_EQ(enCarpeta(), QStringList());
    esperaCerrada();
}

TEST_F(Adjunto, LaCarpetaEsLaDelFormulariNoLaDeLaFinestraActiva)
{
    javaFalso();
    crear(QStringLiteral("altra"), NuevaSolicitud());
    const auto altra = abrir(QStringLiteral("altra"));
    f_->show();
    altra->show();
    altra->activateWindow();
    EXPECT_EQ(adjuntar(deUsuario(QStringLiteral("Bo.pdf"), fixture("minimo.pdf"))), QStringList{kCorrecte});
    EXPECT_EQ(enCarpeta(), QStringList{QStringLiteral("Bo.pdf")});
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("Sol·licituds/altra"))));
    EXPECT_EQ(altra->Edicion(Campo::ruta)->text(), QString());
}

// ---- viewing and removing ------------------------------------------------------------------

// "Visualitzar arxiu" opens the report as the prints open theirs: with the
// installed viewer program, else through the desktop's opener of PDFs; with
// neither the user is told.
TEST_F(Adjunto, VisualitzarObreLInformeAmbElVisorDeLesImpressions)
{
    javaFalso();
    ASSERT_EQ(adjuntar(deUsuario(QStringLiteral("Bo.pdf"), fixture("minimo.pdf"))), QStringList{kCorrecte});
    const QString informe = carpeta() + QStringLiteral("/Bo.pdf");
    const QString abiertos = ruta(QStringLiteral("visor/abiertos"));

    guion_->limpiar();
    pulsar(inventario::Boton::bt_visor);
    EXPECT_EQ(guion_->textos(), QStringList{QStringLiteral("No s'ha pogut obrir l'arxiu adjunt.")});
    EXPECT_TRUE(shell_->abiertos.isEmpty());

    AnadirClavesVisorPDF(*registro_, QString(), QStringLiteral("/usr/bin/xdg-open"));
    guion_->limpiar();
    pulsar(inventario::Boton::bt_visor);
    EXPECT_EQ(shell_->abiertos, QStringList{informe});
    EXPECT_EQ(guion_->textos(), QStringList());

    // A fresh machine: a viewer, and no desktop opener that could answer.
    QDir().mkpath(ruta(QStringLiteral("visor")));
    AnadirClavesVisorPDF(*registro_, VisorFalso(ruta(QStringLiteral("visor"))), QString());
    shell_->abiertos.clear();
    shell_->respuestaAbrir = false;
    guion_->limpiar();
    pulsar(inventario::Boton::bt_visor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(abiertos).size() > 0; }, 10000));
    EXPECT_EQ(QString::fromUtf8(leerTodo(abiertos)), informe + QLatin1Char('\n'));
    EXPECT_TRUE(shell_->abiertos.isEmpty());
    EXPECT_EQ(guion_->textos(), QStringList());
}

TEST_F(Adjunto, UnInformeQueNoHiEsNomesSAvisaIElNomNoSurtDeLaCarpeta)
{
    escribirTodo(carpeta() + QStringLiteral("/altre.pdf"), "%PDF");
    struct Caso {
        QString ruta;
        QStringList alVisualitzar;
        QStringList alSuprimir;
    };
    const QString noExisteix = QStringLiteral("L'arxiu que ha adjuntat no existeix.");
    const QString noEsTroba = QStringLiteral("El fitxer no es troba al directori.");
    const QList<Caso> casos = {
        {QString(), {}, {}},
        {QStringLiteral("Perdut.pdf"), {noExisteix}, {noEsTroba}},
        // A stored name with a path part names a file of the folder, never
        // the application file beside it.
        {QStringLiteral("../prova.mrx"), {noExisteix}, {noEsTroba}},
        {QStringLiteral(".."), {noExisteix}, {noEsTroba}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        crearConEstado(QStringLiteral("prova"), QString(), QString(), {{QStringLiteral("ruta"), c.ruta}});
        f_ = abrir();
        guion_->limpiar();
        pulsar(inventario::Boton::bt_visor);
        EXPECT_EQ(guion_->textos(), c.alVisualitzar);
        if (!c.alVisualitzar.isEmpty()) {
            EXPECT_EQ(guion_->mensajes().value(0).tipo, TipoMensaje::Aviso);
        }
        guion_->limpiar();
        pulsar(inventario::Boton::BitBtn3);
        EXPECT_EQ(guion_->textos(), c.alSuprimir);
        EXPECT_EQ(rutaCampo(), c.ruta);
        EXPECT_TRUE(shell_->abiertos.isEmpty());
        EXPECT_TRUE(QFile::exists(rutaDe(QStringLiteral("prova"))));
        EXPECT_EQ(enCarpeta(), QStringList{QStringLiteral("altre.pdf")});
    }
}

TEST_F(Adjunto, SuprimirPreguntaIEsborraElFitxerIBuidaElsCamps)
{
    escribirTodo(carpeta() + QStringLiteral("/Informe.pdf"), fixture("minimo.pdf"));
    crearConEstado(QStringLiteral("prova"), QString(), QString(),
                   {{QStringLiteral("ruta"), QStringLiteral("Informe.pdf")},
                    {QStringLiteral("rutacodificada"), QStringLiteral("SW5mb3JtZS5wZGY=")}});
    f_ = abrir();
    const QString pregunta = QStringLiteral("Desitja esborrar l'arxiu adjunt?");

    // No: everything stays.
    guion_->responder(BotonNo);
    pulsar(inventario::Boton::BitBtn3);
    ASSERT_EQ(guion_->mensajes().size(), 1);
    EXPECT_EQ(guion_->mensajes()[0].texto, pregunta);
    EXPECT_EQ(guion_->mensajes()[0].botones, BotonSi | BotonNo);
    EXPECT_EQ(rutaCampo(), QStringLiteral("Informe.pdf"));
    EXPECT_EQ(enCarpeta(), QStringList{QStringLiteral("Informe.pdf")});

    // Yes: the file goes, the fields are emptied and stored so, the folder stays.
    guion_->limpiar();
    guion_->responder(BotonSi);
    pulsar(inventario::Boton::BitBtn3);
    EXPECT_EQ(guion_->textos(), (QStringList{pregunta, QStringLiteral("Fitxer esborrat correctament.")}));
    EXPECT_EQ(rutaCampo(), QString());
    EXPECT_EQ(f_->Edicion(Campo::rutacodificada)->text(), QString());
    const QDomDocument guardado = leer(QStringLiteral("prova"));
    EXPECT_EQ(ValorGuardado(guardado, QStringLiteral("ruta")), QString());
    EXPECT_EQ(ValorGuardado(guardado, QStringLiteral("rutacodificada")), QString());
    EXPECT_TRUE(QFileInfo(carpeta()).isDir());
    EXPECT_EQ(enCarpeta(), QStringList());

    // Nothing left to remove: nothing happens.
    guion_->limpiar();
    pulsar(inventario::Boton::BitBtn3);
    EXPECT_EQ(guion_->textos(), QStringList());
}
