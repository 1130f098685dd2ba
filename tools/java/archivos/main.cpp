// Makes the class-data archives of the program folder's java/ at build time:
// a draft of the print templates goes through the three Java tools exactly
// as a print runs them, and each run writes its archive when it ends.
//
// Usage: kolibra-archivos-java JAVA JAVA_FOLDER OUTPUT_PDF TEMPLATE...
// Exits 1 when the draft fails (the tools do not work); an archive the
// runtime could not write is only warned about, since prints work without.
#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "data/FicheroSeguro.h"
#include "export/TXMLPLECS.h"
#include "platform/ServicioMensajes.h"
#include "print/GenerarPDF.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication aplicacion(argc, argv);
    const QStringList args = aplicacion.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: kolibra-archivos-java JAVA JAVA_FOLDER OUTPUT_PDF TEMPLATE...\n");
        return 2;
    }
    const QString java = args[1];
    const QString carpeta = args[2] + QLatin1Char('/');
    auto *mensajes = new platform::ServicioMensajesGuion;
    platform::ServicioMensajes::instalar(std::unique_ptr<platform::ServicioMensajes>(mensajes));
    try {
        auto paquete = TXMLPLECS::Create();
        for (const QString &plantilla : args.mid(4))
            paquete->AnadirDocumento(cp1252::decodificar(leerFichero(plantilla)));
        impresion::GenerarPDF(*paquete, java, carpeta, args[3], QString(), nullptr, impresion::ArchivosClases::Crear);
    } catch (const Excepcion &e) {
        std::fprintf(stderr, "kolibra-archivos-java: the draft failed: %s\n", qPrintable(e.mensaje()));
        return 1;
    }
    for (const QString &texto : mensajes->textos())
        std::fprintf(stderr, "kolibra-archivos-java: %s\n", qPrintable(texto));
    for (const char *archivo : {"pdfConv.jsa", "PdfMerge.jsa", "PostProcesoCabsPies.jsa"})
        if (!QFileInfo::exists(carpeta + QString::fromLatin1(archivo)))
            std::fprintf(stderr, "warning: the Java runtime wrote no %s; prints start their tools without it\n",
                         archivo);
    return 0;
}
