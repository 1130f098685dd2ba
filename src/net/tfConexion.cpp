#include "net/tfConexion.h"

#include "net/Direcciones.h"

namespace {
const QString puertoPorDefecto = QStringLiteral("80");
}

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
