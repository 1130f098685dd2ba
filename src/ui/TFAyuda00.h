#pragma once

#include "ui/TFVentanaTexto.h"

// The help window: shows one help document of the help folder.
class TFAyuda00 : public TFVentanaTexto {
    Q_OBJECT

public:
    explicit TFAyuda00(QWidget *parent = nullptr);

    // Sets the window's size, loads the help document and centres the button.
    // `fichero` is the document's name as the forms know it ("ajuda11.rvf");
    // our documents are HTML files of the same name with the extension
    // ".html", found without regard to case.
    void CargarAyuda(int alto, int ancho, const QString &fichero);

    // Full path of a help document in the program's help folder.
    static QString RutaAyuda(const QString &fichero);
    // Whether that document exists; callers check before showing the window.
    static bool ExisteAyuda(const QString &fichero);

    // Shows the document modally at the given size over `propietario` (none:
    // a window of its own); a document the help folder lacks shows nothing.
    static void Mostrar(QWidget *propietario, const QString &fichero, int alto, int ancho);
};
