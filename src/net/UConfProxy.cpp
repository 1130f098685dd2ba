#include "net/UConfProxy.h"

#include "platform/ProxySistema.h"

QString LeerProxySistema()
{
    return platform::LeerProxySistema();
}

void ExtraerProxy(const QString &protocolo, QString &host, int &puerto)
{
    ExtraerProxy(LeerProxySistema(), protocolo, host, puerto);
}

void ExtraerProxy(const QString &lista, const QString &protocolo, QString &host, int &puerto)
{
    host.clear();
    puerto = 0;
    QString texto = lista;
    if (texto.isEmpty())
        return;
    const QString clave = protocolo + QLatin1Char('=');
    const qsizetype inicio = texto.indexOf(clave);
    if (inicio >= 0)
        texto = texto.mid(inicio + clave.size());
    else if (texto.contains(QLatin1Char('=')))
        return; // proxies of other protocols only: this one goes direct
    const qsizetype fin = texto.indexOf(QLatin1Char(';'));
    if (fin >= 0)
        texto.truncate(fin);
    // An IPv6 address keeps its brackets and colons.
    const qsizetype cierre = texto.startsWith(QLatin1Char('[')) ? texto.indexOf(QLatin1Char(']')) : -1;
    const qsizetype dosPuntos = texto.indexOf(QLatin1Char(':'), cierre >= 0 ? cierre : 0);
    if (dosPuntos < 0)
        return;
    host = texto.left(dosPuntos);
    bool valido = false;
    puerto = texto.mid(dosPuntos + 1).toInt(&valido, 10);
    if (!valido)
        puerto = 0;
}

void ObtenerProxySistema(QString &host, int &puerto)
{
    ExtraerProxy(QStringLiteral("http"), host, puerto);
}
