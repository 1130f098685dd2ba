#include "net/tfConexion.h"

#include "net/Direcciones.h"
#include "net/ThttpRTC.h"

namespace {
const QString puertoPorDefecto = QStringLiteral("80");
const QString post = QStringLiteral("POST");
const QString get = QStringLiteral("GET");
} // namespace

void tfConexion::PrepararServidor()
{
    servidor = direcciones::quitarHttp(servidor);
    if (puerto.isEmpty())
        puerto = puertoPorDefecto;
}

QString tfConexion::PrepararProxy()
{
    proxy.servidor = QStringLiteral("http://") + direcciones::host(proxy.servidor);
    if (proxy.puerto.isEmpty())
        proxy.puerto = puertoPorDefecto;
    return proxy.servidor + QLatin1Char(':') + proxy.puerto;
}

bool tfConexion::MetodoAdmitido() const
{
    return metodo == post || metodo == get;
}

QString tfConexion::PrepararCliente(ThttpRTC &cliente)
{
    QString direccion;
    if (HayProxy()) {
        direccion = PrepararProxy();
        cliente.AsignarProxy(direccion, proxy.usuario, proxy.password);
    }
    cliente.AsignarSSL(ssl);
    cliente.AsignarTiempoRecepcion(tiempoRecepcion);
    return direccion;
}

bool tfConexion::Enviar(ThttpRTC &cliente)
{
    if (!MetodoAdmitido())
        return false;
    PrepararServidor();
    // The runner keeps the response; the caller reads it there.
    const QByteArray *cuerpo = nullptr;
    if (metodo == post)
        return cliente.PeticionPost(servidor, puerto, cuerpo, parametros, ruta);
    return cliente.PeticionGet(servidor, puerto, cuerpo, parametros, ruta);
}
