#pragma once

#include <QString>

// The system's proxy setting as the connection settings dialog reads it.

// The system's proxy list ("host:port", or "http=host:port;https=host:port"),
// or empty for a direct connection.
QString LeerProxySistema();

// The proxy of one protocol ("http") in the system's list: host empty and
// port 0 when there is none. A port that is not a number gives 0.
void ExtraerProxy(const QString &protocolo, QString &host, int &puerto);
// The same on a given list.
void ExtraerProxy(const QString &lista, const QString &protocolo, QString &host, int &puerto);

// The system's HTTP proxy.
void ObtenerProxySistema(QString &host, int &puerto);
