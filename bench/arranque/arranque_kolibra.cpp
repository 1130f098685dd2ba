// The program's own start-up, step for step as its main() does it, with the
// probe on the main window.
#include "Sonda.h"

#include "app/Formularios.h"
#include "app/Ganchos.h"
#include "app/TFPrincipal.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ganchos::CargarListados();
    Formularios::CrearFormulariosInicio();
    const SondaPrimeraPintura sonda(Formularios::FPrincipal());
    Formularios::FPrincipal()->showMaximized();
    Formularios::FPrincipal()->activateWindow();
    return QApplication::exec();
}
