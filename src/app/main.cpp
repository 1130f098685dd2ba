#include "data/ParametrosPrograma.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTextStream(stdout) << "KOLIBRA 2019 " << ParametrosPrograma::VersionPrograma() << '\n';
    return 0;
}
