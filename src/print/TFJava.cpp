#include "print/TFJava.h"

#include "data/Configuracion.h"
#include "platform/RegistroVista.h"
#include "platform/ServicioMensajes.h"

#include <QCollator>
#include <QFileInfo>

namespace {

const QString kJavaSoft = QStringLiteral("\\SOFTWARE\\JavaSoft");
const QString kRuntime = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Runtime Environment");
const QString kKit = QStringLiteral("\\SOFTWARE\\JavaSoft\\Java Development Kit");

// The greatest name by the locale's order ignoring case; the first of equals.
QString mayorVersion(const QStringList &nombres)
{
    QCollator orden;
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    QString mayor;
    for (const QString &nombre : nombres)
        if (mayor.isEmpty() || orden.compare(nombre, mayor) > 0)
            mayor = nombre;
    return mayor;
}

} // namespace

QString TFJava::BuscarRutaJava(const platform::RegistroVista &registro)
{
    if (!registro.ExisteClave(kJavaSoft))
        return {};
    QString familia;
    if (registro.ExisteClave(kRuntime))
        familia = kRuntime;
    else if (registro.ExisteClave(kKit))
        familia = kKit;
    else
        return {};
    const QString version = mayorVersion(registro.ListarSubclaves(familia));
    if (version.isEmpty())
        return {};
    const QString home = registro.LeerValor(familia + QLatin1Char('\\') + version + QLatin1Char('\\'),
                                            QStringLiteral("JavaHome"));
    // A version without its home names no runtime: answering a bare
    // "bin/java" would pass for a found runtime and fail only when printing.
    if (home.isEmpty())
        return {};
    return platform::EjecutableJava(home);
}

QString TFJava::BuscarRutaJava()
{
    return BuscarRutaJava(platform::RegistroVista::instancia());
}

bool TFJava::AceptarRuta(QWidget *padre, const QString &ruta)
{
    if (!QFileInfo(ruta).isFile() && ruta != QLatin1String("java.exe")) {
        platform::informacion(padre, QStringLiteral("Introduce una ruta completa correcta."));
        return false;
    }
    if (!Configuracion::Existe())
        return false;
    Configuracion::Modificar([&ruta](const TXMLIniType &ini) { ini.java().setValor(ruta); });
    return true;
}
