// The program's own start-up, as its main() does it, with the probe on the
// main window.
#include "Sonda.h"

#include "app/Arranque.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::unique_ptr<SondaPrimeraPintura> sonda;
    Arranque::Iniciar([&sonda](QWidget *ventana) { sonda = std::make_unique<SondaPrimeraPintura>(ventana); });
    return QApplication::exec();
}
