#include "print/ImpresionFormulario.h"

#include "data/Excepcion.h"
#include "data/ParametrosPrograma.h"
#include "export/TXMLPLECS.h"
#include "plantillas/GenerarPLECS.h"
#include "platform/CarpetaPrograma.h"
#include "platformui/ServicioMensajes.h"
#include "print/GenerarPDF.h"
#include "print/TFAcrobat.h"
#include "print/TFJava.h"
#include "solicitud/Solicitud.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace impresion {

namespace {

const QString kSinJavaEs = QStringLiteral(
    "No dispone de la aplicación Java, que es necesario para poder visualizar estos formularios;sin este producto "
    "la aplicación no puede generar los formularios. Usted debe ir a Configuración y pulsar en Instalar Java.");

QString mensajeGeneral(const QString &error, bool catalan)
{
    return catalan
               ? QStringLiteral("Formulari No Generat\rS'ha produït el següent error: ") + error
               : QStringLiteral("Formulario No Generado\rSe ha producido el siguiente error: ") + error;
}

// A PDF that cannot be created: named by the application's name, also for
// the draft.
QString mensajeCreacion(const QString &nombre, bool catalan)
{
    return catalan
               ? QStringLiteral("No s'ha pogut crear el Formulari.\rComprovi que l'arxiu\r'") + nombre
                     + QStringLiteral(".pdf'\rno estiga sent utilitzat.")
               : QStringLiteral("No se ha podido crear el Formulario.\rCompruebe que el archivo\r'") + nombre
                     + QStringLiteral(".pdf'\rno esté siendo utilizado.");
}

QString rutaPlantilla(const Plantilla &p, const char *extension)
{
    return platform::rutaPrograma(QStringLiteral("Plantillas/") + QString::fromLatin1(p.nombre)
                                  + QString::fromLatin1(extension));
}

// The first template file that is missing, in the order pag1, pag2, pag9,
// pag3, pag5; empty when all are there.
QString plantillaAusente()
{
    for (const Plantilla &p : Plantillas)
        if (!QFileInfo::exists(rutaPlantilla(p, ".bd")))
            return QFileInfo(rutaPlantilla(p, ".bd")).fileName();
    return {};
}

// Plain copies of the templates and the barcode picture that earlier
// releases left in the program folder, removed however the print ends:
// they hold an application's data in the clear. The filling itself keeps
// the templates in memory.
class CopiasPlanas {
public:
    CopiasPlanas() = default;
    CopiasPlanas(const CopiasPlanas &) = delete;
    CopiasPlanas &operator=(const CopiasPlanas &) = delete;
    ~CopiasPlanas()
    {
        for (const Plantilla &p : Plantillas)
            QFile::remove(rutaPlantilla(p, ".xml"));
        QFile::remove(platform::rutaPrograma(ParametrosPrograma::DirLlistats() + QStringLiteral("barras.jpg")));
        QFile::remove(platform::rutaPrograma(QStringLiteral("Plantillas/PlantillaBorrador.xml")));
    }
};

} // namespace

TiemposPDF Imprimir(const Solicitud &datos, QWidget *ventana, bool catalan, bool Borrador, const HacerPaquete &paquete,
                    const EsperaImpresion &espera)
{
    QString V;
    QString version;
    const AvisoAcrobat aviso = ComprobarAcrobat(V, version, catalan);
    if (aviso == AvisoAcrobat::Actualizar || (aviso == AvisoAcrobat::Seguir && V.isEmpty()))
        return {};
    const QString rutaJava = TFJava::BuscarRutaJava();
    if (rutaJava.isEmpty()) {
        platform::informacion(ventana, catalan ? TFJava::TextoSinJava() : kSinJavaEs);
        return {};
    }
    const QString ausente = plantillaAusente();
    if (!ausente.isEmpty()) {
        platform::error(ventana, QStringLiteral("Formulari No Generat\rS'ha produït el següent error: la plantilla '")
                                     + ausente + QStringLiteral("' no existeix."));
        return {};
    }

    const CopiasPlanas copias;
    TiemposPDF tiempos;
    bool esperando = false;
    try {
        if (espera.Mostrar)
            espera.Mostrar(QStringLiteral("Generant PDF"));
        esperando = true;
        const QString nombre = datos.Nombre();
        const QString salida = Borrador ? RutaBorrador(nombre) : RutaAnexo(nombre);
        const QString codigo = Borrador ? QString() : QStringLiteral("KOLIBRA ") + datos.Codigo();
        {
            const std::shared_ptr<TXMLPLECS> p = paquete();
            if (!p)
                throw Excepcion(QStringLiteral("No hi ha cap formulari per imprimir."));
            // Both commands print the pages alone: no attachment is appended.
            tiempos = GenerarPDF(*p, rutaJava, platform::rutaPrograma(QStringLiteral("java/")), salida, false,
                                 codigo, ventana);
        }
        esperando = false;
        if (espera.Ocultar)
            espera.Ocultar();
        QApplication::beep();
        AbrirConVisorPDF(V, salida);
        return tiempos;
    } catch (const std::exception &e) {
        if (esperando && espera.Ocultar)
            espera.Ocultar();
        if (dynamic_cast<const ErrorCreacion *>(&e)) {
            qWarning("%s", qUtf8Printable(TextoDeExcepcion(e)));
            platform::error(ventana, mensajeCreacion(datos.Nombre(), catalan));
        } else {
            platform::error(ventana,
                            mensajeGeneral(TextoDeExcepcion(e, catalan ? textos::Idioma::Catalan : textos::Idioma::Castellano),
                                           catalan));
        }
    }
    return {};
}

QString RutaBorrador(const QString &nombreSolicitud)
{
    return platform::rutaPrograma(QStringLiteral("PDF/")) + QStringLiteral("Esborrany_") + nombreSolicitud
           + QStringLiteral(".pdf");
}

QString RutaAnexo(const QString &nombreSolicitud)
{
    return platform::rutaPrograma(QStringLiteral("PDF/")) + nombreSolicitud + QStringLiteral(".pdf");
}

} // namespace impresion
