#include "app/Formularios.h"
#include "app/Ganchos.h"
#include "app/TFPrincipal.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Ganchos::CargarListados();
    Formularios::CrearFormulariosInicio();
    Formularios::FPrincipal()->showMaximized();
    Formularios::FPrincipal()->activateWindow();
    const int resultado = QApplication::exec();
    Formularios::LiberarFormulariosInicio();
    return resultado;
}
