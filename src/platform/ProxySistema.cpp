#include "platform/ProxySistema.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>

namespace platform {

namespace {

QString variable(const QProcessEnvironment &entorno, const QString &nombre)
{
    const QString valor = entorno.value(nombre).trimmed();
    return valor.isEmpty() ? entorno.value(nombre.toUpper()).trimmed() : valor;
}

struct Proxy {
    QString esquema; // "http", "https" or "socks..."
    QString hostPuerto;
};

// "host:port" of a proxy variable's value; empty when it names no host.
Proxy leer(const QString &valor)
{
    if (valor.isEmpty())
        return {};
    const QUrl url(valor.contains(QStringLiteral("://")) ? valor : QStringLiteral("http://") + valor,
                   QUrl::TolerantMode);
    QString host = url.host();
    if (!url.isValid() || host.isEmpty())
        return {};
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const QString esquema = url.scheme().toLower();
    const int puerto = url.port(esquema == QLatin1String("https") ? 443 : 80);
    return {esquema, host + QLatin1Char(':') + QString::number(puerto)};
}

bool esSocks(const Proxy &p)
{
    return p.esquema.startsWith(QLatin1String("socks"));
}

} // namespace

QString ListaProxy(const QProcessEnvironment &entorno)
{
    const Proxy todos = leer(variable(entorno, QStringLiteral("all_proxy")));
    const auto protocolo = [&](const QString &nombre) {
        const Proxy propio = leer(variable(entorno, nombre + QStringLiteral("_proxy")));
        const Proxy p = propio.hostPuerto.isEmpty() ? todos : propio;
        return esSocks(p) ? QString() : p.hostPuerto;
    };
    const QString http = protocolo(QStringLiteral("http"));
    const QString https = protocolo(QStringLiteral("https"));
    const QString socks = esSocks(todos) ? todos.hostPuerto : QString();

    if (!http.isEmpty() && http == https && socks.isEmpty())
        return http;
    QStringList entradas;
    if (!http.isEmpty())
        entradas << QStringLiteral("http=") + http;
    if (!https.isEmpty())
        entradas << QStringLiteral("https=") + https;
    if (!socks.isEmpty())
        entradas << QStringLiteral("socks=") + socks;
    return entradas.join(QLatin1Char(';'));
}

QString LeerProxySistema()
{
    return ListaProxy(QProcessEnvironment::systemEnvironment());
}

} // namespace platform
