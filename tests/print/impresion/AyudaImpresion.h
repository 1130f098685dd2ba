#pragma once

#include "export/TXMLPLECS.h"
#include "print/TFAcrobat.h"
#include "platform/RegistroVista.h"

#include <QString>
#include <QStringList>

#include <memory>

// Support shared by the print tests: packages from page files, the fake Java
// tools, the real ones, and what the poppler tools read from a PDF.
namespace ayuda_impresion {

// A page of the package format, named and labelled, with one paragraph.
QString PaginaSimple(const QString &nombre, const QString &texto);
// A package of the given page texts.
std::unique_ptr<TXMLPLECS> Paquete(const QStringList &paginas);
// A package of the given pages whose attachments are a one-page PDF under a
// name that counts for appending ("Memòria.pdf") and under one that does
// not ("Annex.Pdf"), one without data ("buit.PDF") and one that is not a
// PDF by its name ("dades.xml").
std::unique_ptr<TXMLPLECS> PaqueteConAdjuntosPDF(const QStringList &paginas);
// A page file of tests/java/fixtures, as text.
QString PaginaFixture(const QString &fichero);

// One run recorded by the fake Java program.
struct Ejecucion {
    QString carpeta;
    QStringList argumentos;
    QString lcAll;
    // The tool's own arguments: those after the class, which follows the
    // class path.
    QStringList DeLaHerramienta() const { return argumentos.mid(argumentos.indexOf(QStringLiteral("-cp")) + 3); }
};

// The fake Java program, installed in `carpeta` (which also receives its
// records). Its path is Programa(); Modo() chooses its answers.
class JavaFalso {
public:
    explicit JavaFalso(const QString &carpeta);
    QString Programa() const;
    void Modo(const QString &palabras) const;
    QList<Ejecucion> Ejecuciones() const;
    // The modes of the work files and folders it was handed, as they were
    // while it ran: "600 <path>" lines.
    QStringList Permisos() const;
    QString Carpeta() const { return carpeta_; }

private:
    QString carpeta_;
};

// A PDF viewer that only notes, one a line, the arguments it is started
// with in `carpeta`/abiertos; installed in `carpeta` as "visor", whose path
// it answers.
QString VisorFalso(const QString &carpeta);

// The Java runtime installed on this machine, or empty.
QString JavaReal();
// Whether the program folder's java/ holds our built tools.
bool HerramientasJava(const QString &carpetaJava);

// Why the real print of a whole application cannot run in the program
// folder `raiz` (no Java runtime, our tools or the templates not built), or
// empty when it can.
QString SinImpresionReal(const QString &raiz);
// Whether the build laid every print template out in `raiz`/Plantillas.
bool PlantillasConstruidas(const QString &raiz);
// Registers `home` in `registro` as the folder of a Java runtime 17.
void PonerJavaHome(platform::RegistroMapa &registro, const QString &home);
// A registry with the machine's Java runtime and, as the PDF viewer, the
// fake viewer installed in `raiz`/visor.
std::unique_ptr<platform::RegistroMapa> RegistroJavaYVisor(const QString &raiz);

// While it lives, the prints of the program folder `raiz` run the fake Java
// program (in `raiz`/jvm, found through the registry view) and open the fake
// viewer (`raiz`/visor), and the notice before the viewer is answered as by
// a user who goes on; at its end what was installed before comes back.
class ImpresionFalsa {
public:
    explicit ImpresionFalsa(const QString &raiz);
    ~ImpresionFalsa();
    ImpresionFalsa(const ImpresionFalsa &) = delete;
    ImpresionFalsa &operator=(const ImpresionFalsa &) = delete;

    const JavaFalso &Java() const { return java_; }

private:
    JavaFalso java_;
    std::unique_ptr<platform::RegistroVista> registroAnterior_;
    TFAcrobat::Presentacion presentacionAnterior_;
};

// Output of a program (stdout), empty when it fails.
QString Ejecutar(const QString &programa, const QStringList &argumentos);
int PaginasPDF(const QString &pdf);
QString TextoPDF(const QString &pdf);
// The text in the order of the page contents, without any blank: rotated
// text such as a watermark reads whole.
QString TextoPDFSinBlancos(const QString &pdf);

// Whether the words of `valor` appear in `texto` in their order: a cell
// that wraps reads with its neighbours' lines between its own.
bool ContienePalabras(const QString &texto, const QString &valor);

// Whether a file can be read by its owner and by nobody else.
bool SoloPropietario(const QString &ruta);

// Names of the files in a folder.
QStringList Ficheros(const QString &carpeta);

// What is under `raiz` now and was not in `antes` (a Contenido, of
// CarpetaTemporal.h, taken earlier), leaving out the paths of `aparte` (a
// folder, ending in "/", with everything in it).
QStringList Nuevos(const QString &raiz, const QStringList &antes, const QStringList &aparte = {});

// The lines of a file written by a program that runs on its own (the fake
// viewer), waiting up to five seconds for at least `esperadas` of them.
QStringList LineasEsperadas(const QString &fichero, int esperadas);

} // namespace ayuda_impresion
