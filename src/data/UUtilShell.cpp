/*
 * Runs an external program and blocks until it ends, while a local event loop keeps the caller's
 * events handled. The first overload passes the system environment to the second. It also gives
 * fixed folder paths.
 */
#include "data/UUtilShell.h"

#include "data/Excepcion.h"

#include <QEventLoop>
#include <QProcess>

void EjecutarYEsperar(QObject *padre, const QString &programa, const QStringList &argumentos,
                      int mostrar, const QString &carpetaTrabajo)
{
    EjecutarYEsperar(padre, programa, argumentos, mostrar, carpetaTrabajo, QProcessEnvironment::systemEnvironment());
}

void EjecutarYEsperar(QObject * /*padre*/, const QString &programa, const QStringList &argumentos,
                      int mostrar, const QString &carpetaTrabajo, const QProcessEnvironment &entorno)
{
    QProcess proceso;
    proceso.setProgram(programa);
    proceso.setProcessEnvironment(entorno);
    proceso.setArguments(argumentos);
    if (!carpetaTrabajo.isEmpty())
        proceso.setWorkingDirectory(carpetaTrabajo);
    // Standard input comes from the null device, so the child never waits for input.
    proceso.setStandardInputFile(QProcess::nullDevice());
    // Unread output would pile up in memory for as long as the program runs.
    if (mostrar == kVentanaOculta) {
        proceso.setStandardOutputFile(QProcess::nullDevice());
        proceso.setStandardErrorFile(QProcess::nullDevice());
    } else {
        // Shown output goes straight to this program's own channels rather than into QProcess's
        // buffers.
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
    }

    QEventLoop espera;
    QObject::connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
    // errorOccurred can also report problems while the process still runs, so the loop quits only
    // once it has stopped.
    QObject::connect(&proceso, &QProcess::errorOccurred, &espera, [&] {
        if (proceso.state() == QProcess::NotRunning)
            espera.quit();
    });
    proceso.start();
    // A timeout of -1 waits without a limit, and a program that cannot start raises.
    if (!proceso.waitForStarted(-1))
        throw Excepcion(QStringLiteral("Error ejecutando comando."));
    // No event is handled between this test and exec(), so "finished"
    // cannot slip by unseen.
    if (proceso.state() != QProcess::NotRunning)
        espera.exec();
}

QString DirWindows()
{
    // A fixed path, whatever the system.
    return QStringLiteral("/usr/share");
}

QString DirFuentes()
{
    return DirWindows() + QStringLiteral("/fonts/");
}
