#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// While it lives, the environment names no system proxy, so that a machine
// set up behind one still sends the tests' loopback traffic straight to the
// fake peers. The previous values come back at the end.
class SinProxyDelSistema {
public:
    SinProxyDelSistema()
    {
        for (const char *nombre : {"http_proxy", "https_proxy", "all_proxy", "no_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                                   "ALL_PROXY", "NO_PROXY"}) {
            if (qEnvironmentVariableIsSet(nombre))
                anteriores_.append({nombre, qgetenv(nombre)});
            qunsetenv(nombre);
        }
    }
    ~SinProxyDelSistema()
    {
        for (const auto &[nombre, valor] : anteriores_)
            qputenv(nombre, valor);
    }
    SinProxyDelSistema(const SinProxyDelSistema &) = delete;
    SinProxyDelSistema &operator=(const SinProxyDelSistema &) = delete;

private:
    QList<QPair<const char *, QByteArray>> anteriores_;
};
