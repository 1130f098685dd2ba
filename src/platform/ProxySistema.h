#pragma once

#include <QString>

class QProcessEnvironment;

namespace platform {

// The system's proxy setting as a proxy list: "host:port" when one proxy
// serves both HTTP and HTTPS, otherwise entries "protocol=host:port" joined
// by ";" (http, https, then socks); empty for a direct connection. On this
// system the setting lives in the environment: http_proxy, https_proxy and
// all_proxy (the latter for the protocols without one of their own), each in
// lower or upper case, as "[scheme://][user:password@]host[:port][/]". A
// proxy without a port listens on 80 (443 for an https:// proxy).
QString LeerProxySistema();
QString ListaProxy(const QProcessEnvironment &entorno);

} // namespace platform
