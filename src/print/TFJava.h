#pragma once

#include <QString>

class QWidget;

namespace platform {
class RegistroVista;
}

// The Java runtime that the PDF tools run on, as the registry view knows it,
// and the path the user accepted in the settings file.
class TFJava {
public:
    // Full path of the Java program of the newest registered runtime (the
    // runtime family before the development kit), or empty.
    static QString BuscarRutaJava(const platform::RegistroVista &registro);
    static QString BuscarRutaJava();

    // Accepts a Java path as the dialog's accept button does: a path that
    // names no existing file (and is not exactly "java.exe") is refused with
    // a box; otherwise, when "conf.bd" exists, it is stored as ini/java/valor.
    // Answers true when the path was stored.
    static bool AceptarRuta(QWidget *padre, const QString &ruta);
};
