#include "listas/UListadosInicio.h"

#include "data/UCadenas.h"
#include "listas/LectorListas.h"

namespace listas {

L_registros ListaIAE;
L_registros ListaCnae;

registro RegistroDeLinea(const QString &linea)
{
    registro r;
    SepararTabulador2(r.codigo, r.texto, linea);
    r.codigo += QLatin1Char(' ');
    r.texto += QLatin1Char(' ');
    return r;
}

QString CargarListado(L_registros &lista, const QString &nombre)
{
    lista.clear();
    const Lectura lectura = LeerLineas(nombre);
    lista.reserve(lectura.lineas.size());
    for (const QString &linea : lectura.lineas)
        lista.append(RegistroDeLinea(linea));
    return lectura.error;
}

QStringList CargarListados()
{
    QStringList errores;
    for (const auto &[lista, nombre] : {std::pair{&ListaIAE, QStringLiteral("IAE98")},
                                        std::pair{&ListaCnae, QStringLiteral("cnae")}}) {
        const QString error = CargarListado(*lista, nombre);
        if (!error.isEmpty())
            errores.append(error);
    }
    return errores;
}

} // namespace listas
