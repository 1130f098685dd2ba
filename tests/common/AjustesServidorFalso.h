#pragma once

#include "data/Configuracion.h"

#include <QString>

// The settings of the program folder pointed at a fake agency server on this
// machine: the port it listens on, "/obtener" and "/procesar" for the two
// steps, plain HTTP and no proxy.
inline void ApuntarAlServidorFalso(quint16 puerto)
{
    Configuracion::Modificar([puerto](const TXMLIniType &ini) {
        ini.servlet().setServidor(QStringLiteral("127.0.0.1"));
        ini.servlet().setPuerto(QString::number(puerto));
        ini.servlet().setObtener(QStringLiteral("/obtener"));
        ini.servlet().setProcesar(QStringLiteral("/procesar"));
        ini.servlet().setModo(QStringLiteral("True"));
        ini.proxy().setActivo(QStringLiteral("no"));
    });
}
