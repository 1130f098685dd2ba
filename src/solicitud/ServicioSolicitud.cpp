#include "solicitud/ServicioSolicitud.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "solicitud/LimitesSolicitud.h"
#include "solicitud/Solicitud.h"

namespace ServicioSolicitud {

namespace {

const QString kPrefijoCodigo = QStringLiteral("codMERIX_S_");

QDomDocument leer(const QString &nombre)
{
    return AlmacenSolicitudes::Leer(AlmacenSolicitudes::RutaFichero(nombre));
}

[[noreturn]] void noSeAbre(const QString &nombre, const QString &motivo)
{
    throw Excepcion(QStringLiteral("La sol·licitud \"%1\" no es pot obrir: %2.").arg(nombre, motivo));
}

// What the reader would refuse is never written: the file stays as it was.
void comprobarGuardable(const Solicitud &solicitud)
{
    std::optional<QString> motivo = limites::ValorFueraDeCota(solicitud);
    if (!motivo)
        motivo = limites::Exceso(limites::MedidaAlGuardar(solicitud));
    if (motivo)
        throw Excepcion(QStringLiteral("La sol·licitud \"%1\" no s'ha desat: %2.").arg(solicitud.Nombre(), *motivo));
}

// The stored document with the Solicitud's code and, with `conDatos`, its
// inputs in place of the stored ones; its hash is taken and set.
QString rellenar(const Solicitud &solicitud, const TXMLSolicitudType &documento, bool conDatos)
{
    documento.cabecera().setCodigoMERIX(solicitud.Codigo());
    if (conDatos) {
        const TXMLDatosType datos = documento.datos();
        datos.campos().Clear();
        datos.tablas().Clear();
        solicitud.EscribirCampos(datos.campos());
        solicitud.EscribirTablas(datos.tablas());
    }
    return CalcularHashSolicitud(documento);
}

} // namespace

QList<inventario::Campo> Cargar(const QString &nombre, Solicitud &solicitud, bool conDatos, QDomDocument *guardado)
{
    QDomDocument documento = leer(nombre);
    const TXMLSolicitudType nodo = Getsolicitud(documento);
    // Read as stored, before the bindings add what it lacks.
    if (const std::optional<QString> motivo =
            limites::CabeceraFueraDeCota(nodo.elemento().firstChildElement(QStringLiteral("cabecera"))))
        noSeAbre(nombre, *motivo);
    Solicitud leida = solicitud;
    QList<inventario::Campo> leidos;
    if (conDatos) {
        leidos = leida.LeerDatos(nodo.datos());
        if (const std::optional<QString> motivo = limites::ValorFueraDeCota(leida))
            noSeAbre(nombre, *motivo);
    }
    const TXMLCabeceraType cabecera = nodo.cabecera();
    leida.PonerNombre(nombre);
    leida.PonerCarpeta(AlmacenSolicitudes::RutaCarpeta(nombre));
    leida.PonerCodigo(cabecera.codigoMERIX());
    leida.PonerEstado(cabecera.estado());
    leida.PonerEstadoGuardado(cabecera.estado());
    leida.PonerHash(cabecera.hash());
    if (conDatos) {
        nodo.datos().campos().Clear();
        nodo.datos().tablas().Clear();
        // Counted as the save writes it: bare rows take all their columns.
        leida.PonerResto(limites::MedidaResto(nodo.elemento()));
        if (const std::optional<QString> motivo = limites::Exceso(limites::MedidaAlGuardar(leida)))
            noSeAbre(nombre, *motivo);
    }
    if (guardado)
        *guardado = documento;
    solicitud = std::move(leida);
    return leidos;
}

QString Guardar(Solicitud &solicitud, bool conDatos)
{
    // The file as stored keeps every element the data does not hold; the
    // new content is complete in memory before the file is replaced.
    if (conDatos)
        comprobarGuardable(solicitud);
    QDomDocument documento = leer(solicitud.Nombre());
    const TXMLSolicitudType nodo = Getsolicitud(documento);
    const QString hash = rellenar(solicitud, nodo, conDatos);
    nodo.cabecera().setEstado(solicitud.Estado());
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(solicitud.Nombre()), documento);
    solicitud.PonerEstadoGuardado(solicitud.Estado());
    // An empty hash (its computation failed) leaves the last known one.
    if (!hash.isEmpty())
        solicitud.PonerHash(hash);
    return hash;
}

QString HashAlGuardar(const Solicitud &solicitud, bool conDatos, const QDomDocument &guardado)
{
    // A copy: the kept document serves every hash of its load.
    QDomDocument documento = guardado.isNull() ? leer(solicitud.Nombre()) : guardado.cloneNode(true).toDocument();
    return rellenar(solicitud, Getsolicitud(documento), conDatos);
}

std::optional<QString> ValorGuardado(const QString &nombre, inventario::Campo campo)
{
    // Read without the bindings, which would add the elements it lacks.
    const QDomDocument documento = leer(nombre);
    const QString buscado = inventario::qnombre(campo);
    const QDomElement campos = documento.documentElement()
                                   .firstChildElement(QStringLiteral("datos"))
                                   .firstChildElement(QStringLiteral("campos"));
    for (QDomElement c = campos.firstChildElement(QStringLiteral("campo")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("campo")))
        if (c.firstChildElement(QStringLiteral("nombre")).text() == buscado)
            return c.firstChildElement(QStringLiteral("valor")).text();
    return std::nullopt;
}

void DescartarCodigo(const QString &nombre)
{
    QDomDocument documento = leer(nombre);
    const TXMLSolicitudType solicitud = Getsolicitud(documento);
    solicitud.cabecera().setCodigoMERIX(QString());
    solicitud.cabecera().setEstado(QString());
    for (const TXMLCampoType &campo : solicitud.datos().campos().Items())
        if (campo.nombre().contains(kPrefijoCodigo))
            campo.setValor(QString());
    CalcularHashSolicitud(solicitud);
    AlmacenSolicitudes::Escribir(AlmacenSolicitudes::RutaFichero(nombre), documento);
}

} // namespace ServicioSolicitud
