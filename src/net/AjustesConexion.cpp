#include "net/AjustesConexion.h"

#include "data/Configuracion.h"
#include "net/Direcciones.h"
#include "platform/CarpetaPrograma.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString si = QStringLiteral("si");
const QString no = QStringLiteral("no");
const QString falso = QStringLiteral("False");
const QString verdadero = QStringLiteral("True");

} // namespace

AjustesConexion AjustesConexion::De(const TXMLIniType &ini)
{
    const TXMLProxyType proxy = ini.proxy();
    const TXMLServletType servlet = ini.servlet();
    AjustesConexion a;
    a.proxyActivo = proxy.activo() != no;
    a.servidorProxy = proxy.server();
    a.puertoProxy = proxy.pport();
    a.autentificacion = proxy.autentificacion() != no;
    a.usuario = proxy.user();
    a.password = proxy.pwd();
    a.servidor = servlet.servidor();
    a.puerto = servlet.puerto();
    a.ruta = servlet.obtener();
    a.segur = direcciones::modoSeguro(servlet.modo());
    return a;
}

void AjustesConexion::Escribir(const TXMLIniType &ini) const
{
    const TXMLProxyType proxy = ini.proxy();
    proxy.setActivo(proxyActivo ? si : no);
    proxy.setServer(servidorProxy);
    proxy.setPport(puertoProxy);
    proxy.setAutentificacion(autentificacion ? si : no);
    proxy.setUser(autentificacion ? usuario : QString());
    proxy.setPwd(autentificacion ? password : QString());
    const TXMLServletType servlet = ini.servlet();
    servlet.setServidor(servidor);
    servlet.setPuerto(puerto);
    servlet.setObtener(ruta);
    servlet.setModo(segur ? falso : verdadero);
}

AjustesConexion AjustesConexion::Leer()
{
    QDomDocument documento = Configuracion::Leer();
    return De(Getini(documento));
}

void AjustesConexion::Guardar() const
{
    Configuracion::Modificar([this](const TXMLIniType &ini) { Escribir(ini); });
}

QString RutaPrimeraEjecucion()
{
    return platform::rutaPrograma(QStringLiteral("llistats/primera.bd"));
}

bool EsPrimeraEjecucion()
{
    return QFileInfo(RutaPrimeraEjecucion()).isFile();
}

void BorrarMarcaPrimeraEjecucion()
{
    QFile::remove(RutaPrimeraEjecucion());
}
