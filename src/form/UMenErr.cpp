#include "form/UMenErr.h"

#include "data/Cp1252.h"
#include "data/Excepcion.h"
#include "platform/CarpetaPrograma.h"

#include <QFileInfo>
#include <QHash>

#include <cstdint>
#include <dlfcn.h>

// The library is opened from the program folder when a text is first asked
// for, not linked when the program loads: a missing file then gives the
// message below instead of a program that cannot start, and the file whose
// presence is checked is the very file that answers.

namespace {

using FuncionTexto = const char *(*)(std::int32_t);

const QString kLibreriaCat = QStringLiteral("libErrores_ca.so");
const QString kLibreriaEs = QStringLiteral("libErrores_sp.so");

// One handle per library file; handles stay open so the texts stay valid.
FuncionTexto funcionDe(const QString &ruta)
{
    static QHash<QString, FuncionTexto> cargadas;
    const auto it = cargadas.constFind(ruta);
    if (it != cargadas.constEnd())
        return it.value();
    FuncionTexto funcion = nullptr;
    if (void *handle = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_LOCAL))
        funcion = reinterpret_cast<FuncionTexto>(dlsym(handle, "devuelvevalor_cat"));
    if (funcion)
        cargadas.insert(ruta, funcion);
    return funcion;
}

bool existe(const QString &nombre)
{
    return QFileInfo(platform::carpetaPrograma() + nombre).isFile();
}

} // namespace

QString FicheroLibreriaMensajes()
{
    return platform::carpetaPrograma() + kLibreriaCat;
}

QString DevuelveMensaje(const QString &codigo, const QString &idioma)
{
    if (idioma == QLatin1String("es")) {
        if (!existe(kLibreriaEs))
            return QStringLiteral("No se encuentra la libreria Errores_sp.dll");
    } else if (idioma == QLatin1String("cat")) {
        if (!existe(kLibreriaCat))
            return QStringLiteral("No es troba la llibreria Errores_ca.dll");
    } else {
        return QStringLiteral("Idioma no definido.");
    }
    return DevuelveMensajeIdioma(codigo, idioma);
}

QString TextoError(const QString &mensaje)
{
    bool codigo = false;
    mensaje.toInt(&codigo);
    return codigo ? DevuelveMensaje(mensaje) : mensaje;
}

QString DevuelveMensajeIdioma(const QString &codigo, const QString &idioma)
{
    bool ok = false;
    const int numero = codigo.toInt(&ok);
    if (!ok)
        throw Excepcion(QStringLiteral("1001"));
    QString texto = QStringLiteral("No Definido");
    if (idioma != QLatin1String("cat"))
        return texto;
    FuncionTexto funcion = funcionDe(FicheroLibreriaMensajes());
    if (!funcion)
        return QStringLiteral("No es troba la llibreria Errores_ca.dll");
    if (const char *resultado = funcion(static_cast<std::int32_t>(numero)))
        texto = cp1252::decodificar(QByteArray(resultado));
    return texto;
}
