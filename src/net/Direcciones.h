#pragma once

#include <QString>

// How the host texts of the settings become the hosts a request goes to.
namespace direcciones {

// Every "https://" and then every "http://" removed, in any case: what the
// server host of a request keeps of the configured text.
QString quitarHttp(const QString &servidor);

// The bare host of a typed address: blanks, a leading scheme of any name and
// case ("HTTP://", "https://") and anything from the first "/" removed.
QString host(const QString &direccion);

// Whether the settings' connection mode ("servlet"/"modo") asks for HTTPS:
// exactly when it is "False" ("True" is plain HTTP, and so is anything else).
bool modoSeguro(const QString &modo);

} // namespace direcciones
