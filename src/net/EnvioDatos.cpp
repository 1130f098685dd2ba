#include "net/EnvioDatos.h"

#include "data/AlmacenSolicitudes.h"
#include "data/Configuracion.h"
#include "data/Excepcion.h"
#include "data/FicheroDatos.h"
#include "data/UUtilB64.h"
#include "export/TXMLPLECS.h"
#include "net/ProtocoloEnvio.h"
#include "net/tfConexion.h"

#include <exception>

namespace envio {

namespace {

const QString kPresentada = QStringLiteral("Presentada");
const QString kEsperaEnvio = QStringLiteral("Processant abans de l'enviament");
const QString kEnviada = QStringLiteral("Sol·licitud enviada amb èxit, ara pot imprimir la sol·licitud.");
const QString kAnexoDades = QStringLiteral("xmlmerix.xml");
// The connection window's look and language in both steps.
constexpr int kEstiloVentana = 3;
const QString kIdiomaVentana = QStringLiteral("cat");
// Seconds the server may take to answer the data.
constexpr int kTiempoRecepcionEnvio = 1800;

QString rutaGuardada(SolicitudEnvio &solicitud)
{
    return AlmacenSolicitudes::RutaFichero(solicitud.Datos().Nombre());
}

void grabar(SolicitudEnvio &solicitud, QDomDocument &guardado, const QString &codigo,
            const std::optional<QString> &estado)
{
    const TXMLSolicitudType almacenada = Getsolicitud(guardado);
    const TXMLCabeceraType cabecera = almacenada.cabecera();
    cabecera.setCodigoMERIX(codigo);
    if (estado)
        cabecera.setEstado(*estado);
    // A hash that cannot be computed stays empty in the file; the form keeps
    // the one it had.
    solicitud.Datos().RegistrarCodigo(codigo, estado, CalcularHashSolicitud(almacenada));
    AlmacenSolicitudes::Escribir(rutaGuardada(solicitud), guardado);
}

// The reply when it means success for the step; otherwise the failure text
// goes into `error` and there is none. A transport failure with a status
// ends the step with the window's text and the status; one without reads as
// an empty reply, followed by the window's reason. The failure text is still
// empty from the step's start.
std::optional<Respuesta> aceptada(const tfConexion &conexion, Paso paso, QString &error)
{
    if (!conexion.codigoError.isEmpty()) {
        if (!conexion.respuesta)
            error = conexion.textoError + QStringLiteral(" (") + conexion.codigoError + QStringLiteral(")");
        return std::nullopt;
    }
    if (!conexion.respuesta) {
        error = FalloSinRespuesta(paso, conexion.textoError);
        return std::nullopt;
    }
    const Respuesta respuesta = LeerRespuesta(*conexion.respuesta);
    const Desenlace desenlace = Interpretar(paso, respuesta);
    if (!desenlace.exito) {
        error = desenlace.error;
        return std::nullopt;
    }
    return respuesta;
}

// Runs a step's body; an exception ends the step with its message as the
// failure text.
template <typename F>
void protegido(QString &error, F &&cuerpo)
{
    try {
        cuerpo();
    } catch (...) {
        error = TextoExcepcionActual();
    }
}

// The wait window of the package's preparation, closed (and the main
// window enabled again) however the preparation ends.
class Espera {
public:
    Espera(SolicitudEnvio &solicitud, const QString &mensaje) : solicitud_(solicitud)
    {
        solicitud_.MostrarBarraEspera(mensaje);
    }
    ~Espera()
    {
        try {
            Cerrar();
        } catch (...) {
            // Nothing more can be done for a window that will not close.
        }
    }
    Espera(const Espera &) = delete;
    Espera &operator=(const Espera &) = delete;

    void Cerrar()
    {
        if (!abierta_)
            return;
        abierta_ = false;
        solicitud_.OcultarBarraEspera();
    }

private:
    SolicitudEnvio &solicitud_;
    bool abierta_ = true;
};

} // namespace

void GrabarCodigo(SolicitudEnvio &solicitud, const QString &codigo, const std::optional<QString> &estado)
{
    QDomDocument guardado = AlmacenSolicitudes::Leer(rutaGuardada(solicitud));
    grabar(solicitud, guardado, codigo, estado);
}

ResultadoPaso ObtenerCodigo(SolicitudEnvio &solicitud, const Conector &conectar)
{
    ResultadoPaso resultado;
    protegido(resultado.error, [&] {
        QDomDocument guardado = AlmacenSolicitudes::Leer(rutaGuardada(solicitud));
        QDomDocument ajustes = Configuracion::Leer();
        const TXMLIniType ini = Getini(ajustes);

        tfConexion conexion;
        PrepararServidor(conexion, ini, Paso::ObtenerCodigo);
        PrepararProxy(conexion, ini.proxy());
        conexion.metodo = QStringLiteral("POST");
        conexion.parametros = ParametrosObtener(solicitud.Datos().Texto(inventario::Campo::solnif));
        conectar(conexion, kEstiloVentana, kIdiomaVentana);

        const std::optional<Respuesta> respuesta = aceptada(conexion, Paso::ObtenerCodigo, resultado.error);
        if (!respuesta)
            return;
        // The code is obtained even when storing it fails below.
        resultado.obtenido = true;
        grabar(solicitud, guardado, respuesta->resto(), kPresentada);
    });
    return resultado;
}

ResultadoPaso EnviarDatos(SolicitudEnvio &solicitud, const Conector &conectar)
{
    ResultadoPaso resultado;
    protegido(resultado.error, [&] {
        tfConexion conexion;
        QString codigo;
        PaqueteEnvio paquete;
        {
            Espera espera(solicitud, kEsperaEnvio);
            QDomDocument guardado = AlmacenSolicitudes::Leer(rutaGuardada(solicitud));
            codigo = Getsolicitud(guardado).cabecera().codigoMERIX();
            QDomDocument ajustes = Configuracion::Leer();
            const TXMLIniType ini = Getini(ajustes);
            PrepararServidor(conexion, ini, Paso::EnviarDatos);
            PrepararProxy(conexion, ini.proxy());

            const std::shared_ptr<TXMLPLECS> plecs = solicitud.GenerarPLECS(codigo);
            if (!plecs)
                throw Excepcion(QStringLiteral("No s'ha pogut preparar el formulari per enviar."));
            plecs->AnadirAnexo(kAnexoDades, ComprimirBase64(solicitud.GenerarXMLDades(codigo)), codZlibB64);
            paquete = Empaquetar(*plecs);
            espera.Cerrar();
        }
        conexion.metodo = QStringLiteral("POST");
        conexion.parametros = ParametrosEnviar(codigo, paquete);
        conexion.tiempoRecepcion = kTiempoRecepcionEnvio;
        conectar(conexion, kEstiloVentana, kIdiomaVentana);

        const std::optional<Respuesta> respuesta = aceptada(conexion, Paso::EnviarDatos, resultado.error);
        if (!respuesta)
            return;
        resultado.obtenido = true;
        solicitud.MostrarCodigoBarras(codigo);
        solicitud.BloquearFormulario();
        solicitud.Datos().PonerEstado(kPresentada);
        try {
            solicitud.GuardarSolicitud();
        } catch (...) {
            // The server has the data: the form stays presented, and the user
            // learns that this computer could not record it.
            resultado.error = TextoExcepcionActual();
            solicitud.MostrarError(resultado.error);
            return;
        }
        solicitud.Informar(kEnviada);
    });
    return resultado;
}

} // namespace envio
