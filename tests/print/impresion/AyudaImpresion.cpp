/*
 * Helpers for the print tests. They build packages of pages and attachments, and install a fake
 * Java program and a fake PDF viewer, which are shell scripts that leave records in their folders
 * for the tests to read. Other helpers find out whether the real Java runtime, the Java tools and
 * the templates are present, and read page counts and text from a PDF with poppler's pdfinfo and
 * pdftotext. ImpresionFalsa installs a registry view and an Acrobat presentation for its lifetime
 * and puts the previous ones back when it ends.
 */
#include "AyudaImpresion.h"

#include "data/Cp1252.h"
#include "platform/VisorPDF.h"
#include "plantillas/GenerarPLECS.h"

#include "CarpetaTemporal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace ayuda_impresion {

QString PaginaSimple(const QString &nombre, const QString &texto)
{
    // Both values are filled in one arg call, so a "%1" inside nombre is not substituted again;
    // neither value is escaped for XML.
    return QStringLiteral("<plec><name>%1</name><label>Pàgina</label>"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><p>%2</p></body></html></plec>")
        .arg(nombre, texto);
}

std::unique_ptr<TXMLPLECS> Paquete(const QStringList &paginas)
{
    auto paquete = TXMLPLECS::Create();
    for (const QString &pagina : paginas)
        paquete->AnadirDocumento(pagina);
    return paquete;
}

std::unique_ptr<TXMLPLECS> PaqueteConAdjuntosPDF(const QStringList &paginas)
{
    auto paquete = Paquete(paginas);
    // The PDF fixture is read from the source tree, not from the build tree.
    const QByteArray minimo = leerTodo(carpetaFuentes() + QStringLiteral("/tests/pdf/fixtures/minimo.pdf"));
    const QString b64 = QString::fromLatin1(minimo.toBase64());
    paquete->AnadirAnexo(QStringLiteral("Memòria.pdf"), b64, codB64);
    paquete->AnadirAnexo(QStringLiteral("Annex.Pdf"), b64, codB64);
    // An empty string stands for an attachment with no data.
    paquete->AnadirAnexo(QStringLiteral("buit.PDF"), QString(), codB64);
    paquete->AnadirAnexo(QStringLiteral("dades.xml"), b64, codB64);
    return paquete;
}

QString PaginaFixture(const QString &fichero)
{
    // The fixture pages are stored in CP1252 and are decoded as such.
    return cp1252::decodificar(leerTodo(carpetaFuentes() + QStringLiteral("/tests/java/fixtures/") + fichero));
}

JavaFalso::JavaFalso(const QString &carpeta) : carpeta_(carpeta)
{
    // Makes the folder first, since the copy that follows does not create folders.
    QDir().mkpath(carpeta_);
    QFile::copy(carpetaFuentes() + QStringLiteral("/tests/print/impresion/java_falso.sh"), Programa());
    // Owner read, write and execute only, so the copy can be started as a program.
    QFile(Programa()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString JavaFalso::Programa() const
{
    return carpeta_ + QStringLiteral("/java");
}

void JavaFalso::Modo(const QString &palabras) const
{
    // Overwrites the modo file in the fake's folder with the words, UTF-8 encoded.
    escribirTodo(carpeta_ + QStringLiteral("/modo"), palabras.toUtf8());
}

QList<Ejecucion> JavaFalso::Ejecuciones() const
{
    QList<Ejecucion> ejecuciones;
    // Each line of the log either opens a run with "--- <folder>", holds one argument in brackets,
    // or gives "LC_ALL=<value>"; any other line, or a line before the first run, is ignored.
    const QStringList lineas = QString::fromUtf8(leerTodo(carpeta_ + QStringLiteral("/registro")))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &linea : lineas) {
        if (linea.startsWith(QLatin1String("--- ")))
            ejecuciones.append({linea.mid(4), {}, {}});
        else if (linea.startsWith(QLatin1Char('[')) && !ejecuciones.isEmpty())
            ejecuciones.last().argumentos.append(linea.mid(1, linea.size() - 2));
        else if (linea.startsWith(QLatin1String("LC_ALL=")) && !ejecuciones.isEmpty())
            ejecuciones.last().lcAll = linea.mid(7);
    }
    return ejecuciones;
}

QStringList JavaFalso::Permisos() const
{
    return QString::fromUtf8(leerTodo(carpeta_ + QStringLiteral("/permisos"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString VisorFalso(const QString &carpeta)
{
    const QString visor = carpeta + QStringLiteral("/visor");
    // The script appends each of its arguments on its own line to `carpeta`/abiertos; the path
    // sits inside single quotes in the script.
    escribirTodo(visor, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n")
                            .arg(carpeta + QStringLiteral("/abiertos"))
                            .toUtf8());
    QFile(visor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return visor;
}

QString JavaReal()
{
    const QString carpeta = platform::RegistroLinux::CarpetaJavaInstalada();
    // Empty when no installed Java folder is found; otherwise the folder is turned into the path
    // of its Java executable.
    return carpeta.isEmpty() ? QString() : platform::EjecutableJava(carpeta);
}

bool HerramientasJava(const QString &carpetaJava)
{
    // All three jars must be present.
    for (const char *jar : {"pdfConv.jar", "PaginaMERIX.jar", "XMLConv.jar"})
        if (!QFile::exists(carpetaJava + QLatin1Char('/') + QString::fromLatin1(jar)))
            return false;
    return true;
}

QString Ejecutar(const QString &programa, const QStringList &argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    // A program that does not start, runs past 60 seconds or exits with a nonzero code all give an
    // empty string; only stdout is read.
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0)
        return {};
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

int PaginasPDF(const QString &pdf)
{
    // Takes N from pdfinfo's "Pages: N" line; MultilineOption lets ^ match at any line.
    static const QRegularExpression paginas(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto m = paginas.match(Ejecutar(QStringLiteral("pdfinfo"), {pdf}));
    // -1 when pdfinfo failed or printed no page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString TextoPDF(const QString &pdf)
{
    // The "-" output name makes pdftotext write the text to stdout.
    return Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
}

QString SinImpresionReal(const QString &raiz)
{
    // The checks run in this order, so the first missing piece gives the reason.
    if (JavaReal().isEmpty() || !HerramientasJava(raiz + QStringLiteral("/java")))
        return QStringLiteral("no Java runtime or the Java tools were not built");
    if (!PlantillasConstruidas(raiz))
        return QStringLiteral("the templates were not built");
    return {};
}

bool PlantillasConstruidas(const QString &raiz)
{
    // Every template in impresion::Plantillas must have its .bd file.
    for (const impresion::Plantilla &p : impresion::Plantillas)
        if (!QFile::exists(raiz + QStringLiteral("/Plantillas/%1.bd").arg(QString::fromLatin1(p.nombre))))
            return false;
    return true;
}

void PonerJavaHome(platform::RegistroMapa &registro, const QString &home)
{
    // The runtime is registered under version 17 with its JavaHome value.
    registro.PonerValor(QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment\\17"), QStringLiteral("JavaHome"), home);
}

std::unique_ptr<platform::RegistroMapa> RegistroJavaYVisor(const QString &raiz)
{
    auto registro = std::make_unique<platform::RegistroMapa>();
    // May register an empty folder when the machine has no Java runtime.
    PonerJavaHome(*registro, platform::RegistroLinux::CarpetaJavaInstalada());
    registro->PonerValor(platform::kClaveAppPathsVisor, QStringLiteral("Path"), VisorFalso(raiz + QStringLiteral("/visor")));
    return registro;
}

// The fake program goes into raiz/jvm/bin while the registry names raiz/jvm as JavaHome, the
// folder that holds that bin.
ImpresionFalsa::ImpresionFalsa(const QString &raiz) : java_(raiz + QStringLiteral("/jvm/bin"))
{
    auto registro = std::make_unique<platform::RegistroMapa>();
    PonerJavaHome(*registro, raiz + QStringLiteral("/jvm"));
    registro->PonerValor(platform::kClaveAppPathsVisor, QStringLiteral("Path"), VisorFalso(raiz + QStringLiteral("/visor")));
    // The previous registry view is kept so the destructor can put it back.
    registroAnterior_ = platform::RegistroVista::instalar(std::move(registro));
    // Every notice before the viewer is answered with Seguir.
    presentacionAnterior_ = TFAcrobat::InstalarPresentacion([](TFAcrobat &) { return AvisoAcrobat::Seguir; });
}

ImpresionFalsa::~ImpresionFalsa()
{
    // Restores in the reverse order of installation.
    TFAcrobat::InstalarPresentacion(std::move(presentacionAnterior_));
    platform::RegistroVista::instalar(std::move(registroAnterior_));
}

bool ContienePalabras(const QString &texto, const QString &valor)
{
    static const QRegularExpression blancos(QStringLiteral("\\s+"));
    qsizetype desde = 0;
    // Each word is searched from the end of the previous match: in "a x b", "a b" is found but "b
    // a" is not; an empty or blank valor is always found.
    for (const QString &palabra : valor.split(blancos, Qt::SkipEmptyParts)) {
        desde = texto.indexOf(palabra, desde);
        if (desde < 0)
            return false;
        desde += palabra.size();
    }
    return true;
}

bool SoloPropietario(const QString &ruta)
{
    // Any group or other bit, whether read, write or execute, counts against the file.
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions permisos = QFile::permissions(ruta);
    return permisos.testFlag(QFileDevice::ReadOwner) && !(permisos & otros);
}

QString TextoPDFSinBlancos(const QString &pdf)
{
    // Removes every whitespace character; the "-raw" option keeps the order of the content stream.
    static const QRegularExpression blancos(QStringLiteral("\\s"));
    return Ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                  QStringLiteral("-")})
        .remove(blancos);
}

QStringList Ficheros(const QString &carpeta)
{
    // Hidden files are included, and the list is sorted by name.
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList Nuevos(const QString &raiz, const QStringList &antes, const QStringList &aparte)
{
    QStringList nuevos;
    // Paths are compared as Contenido writes them, so `antes` must also come from Contenido on the
    // same root.
    for (const QString &ruta : Contenido(raiz)) {
        const bool fuera = std::any_of(aparte.begin(), aparte.end(), [&](const QString &a) {
            // An entry ending in "/" excludes its whole subtree, so "visor/" leaves out
            // "visor/abiertos"; any other entry excludes only the exact path.
            return ruta == a || (a.endsWith(QLatin1Char('/')) && ruta.startsWith(a));
        });
        if (!fuera && !antes.contains(ruta))
            nuevos.append(ruta);
    }
    return nuevos;
}

QStringList LineasEsperadas(const QString &fichero, int esperadas)
{
    QElapsedTimer reloj;
    reloj.start();
    QStringList lineas;
    // The file is read at least once, then again every 20 ms until enough lines appear or 5
    // seconds pass; what was read last is returned even if it has fewer lines than expected.
    do {
        lineas = QString::fromUtf8(leerTodo(fichero)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (lineas.size() >= esperadas)
            break;
        QThread::msleep(20);
    } while (reloj.elapsed() < 5000);
    return lineas;
}

} // namespace ayuda_impresion
