#include "listas/UMunicipi.h"

#include "data/UCadenas.h"
#include "data/UUtilidades.h"
#include "listas/LectorListas.h"

namespace listas {

Municipios BuscarMunicipio(const QString &codigoPostal)
{
    const Lectura lectura = LeerLineas(QStringLiteral("cp"));
    Municipios resultado{{}, lectura.error};
    for (const QString &linea : lectura.lineas) {
        Municipio m;
        SepararTabulador3(m.codigo, m.municipio, m.comarca, linea);
        QString rellenado = m.codigo;
        RellenarCeros(m.codigo, 5, rellenado);
        if (rellenado == codigoPostal)
            resultado.filas.append(m);
    }
    return resultado;
}

} // namespace listas
