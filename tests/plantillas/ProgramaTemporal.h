#pragma once

#include "CarpetaTemporal.h"

#include "plantillas/FuenteValoresMapa.h"

#include <QDir>

// The program folder copy of CarpetaProgramaTemporal with an application's
// companion folder holding its attached report.
class ProgramaConSolicitud : public CarpetaProgramaTemporal {
protected:
    void SetUp() override
    {
        CarpetaProgramaTemporal::SetUp();
        carpeta = ruta(QStringLiteral("Sol·licituds/Prova"));
        QDir().mkpath(carpeta);
        escribirTodo(carpeta + QStringLiteral("/memoria.pdf"), informe);
    }

    QString carpeta;
    const QByteArray informe = QByteArrayLiteral("%PDF-1.4 informe de prova\n%%EOF\n");
};
