#include "listas/LimitesListas.h"

#include "data/UCadenas.h"

#include <algorithm>

namespace listas {

qsizetype ListaCodigos::Columnas() const
{
    return std::count_if(columnas.begin(), columnas.end(), [](const ColumnaCodigos &c) { return c.que != nullptr; });
}

const ListaCodigos *ListaDeCodigos(const QString &nombre)
{
    const auto *l = std::find_if(std::begin(kListasCodigos), std::end(kListasCodigos),
                                 [&](const ListaCodigos &lista) { return nombre == QLatin1String(lista.nombre); });
    return l == std::end(kListasCodigos) ? nullptr : l;
}

bool ValorCabe(QStringView valor, qsizetype maximo)
{
    return valor.size() <= maximo && RachaMarcasMasLarga(valor) <= kMaxMarcasSeguidas;
}

std::optional<QString> ValorExcesivo(QStringView valor, qsizetype maximo, const QString &que)
{
    if (ValorCabe(valor, maximo))
        return std::nullopt;
    if (valor.size() > maximo)
        return QStringLiteral("%1 té més de %2 caràcters, molts més que cap llista real.").arg(que).arg(maximo);
    return QStringLiteral("%1 té més de %2 caràcters combinants seguits, més dels que fa servir cap text real.")
        .arg(que)
        .arg(kMaxMarcasSeguidas);
}

std::optional<QString> LineaExcesiva(const ListaCodigos &lista, QStringView texto, qsizetype linea)
{
    // As SepararTabulador2 and 3 split it: a column without its TAB is
    // empty, and what is left goes on to the next. The length only: no
    // character of Windows-1252 is a combining one.
    const qsizetype columnas = lista.Columnas();
    for (qsizetype i = 0; i < columnas; ++i) {
        QStringView valor = texto;
        if (i + 1 < columnas) {
            const qsizetype tab = texto.indexOf(u'\t');
            valor = tab < 0 ? QStringView() : texto.left(tab);
            texto = tab < 0 ? texto : texto.mid(tab + 1);
        }
        const ColumnaCodigos &c = lista.columnas[size_t(i)];
        if (valor.size() <= c.maximo)
            continue;
        QString que = QStringLiteral("%1 de la línia %2").arg(QString::fromUtf8(c.que)).arg(linea);
        que[0] = que[0].toUpper();
        return ValorExcesivo(valor, c.maximo, que);
    }
    return std::nullopt;
}

} // namespace listas
