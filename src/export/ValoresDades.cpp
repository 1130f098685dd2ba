#include "export/ValoresDades.h"

#include <array>

namespace {

struct Correspondencia {
    const char16_t *formulario;
    const char16_t *documento;
};

constexpr std::array<Correspondencia, 4> kTipusProjecte{{
    {u"Estudi de vigilància tecnològica i d'estat de la tècnica vinculats a les Tecnologies Facilitadores Transversals",
     u"Vigilància"},
    {u"Estudi de viabilitat tecnològica i industrial vinculats a les Tecnologies Facilitadores Transversals",
     u"Viabilitat"},
    {u"Desenvolupament tecnològic vinculats a les Tecnologies Facilitadores Transversals",
     u"Desenvolupament tecnològic"},
    {u"Testeig i validació experimental vinculats a les Tecnologies Facilitadores Transversals",
     u"Validació experimental"},
}};

constexpr std::array<Correspondencia, 5> kMidaEmpresa{{
    {u"", u"-"},
    {u"empresa micro", u"MI"},
    {u"empresa petita", u"PE"},
    {u"empresa mitjana", u"ME"},
    {u"empresa gran", u"GR"},
}};

template <size_t N>
std::optional<QString> buscar(const std::array<Correspondencia, N> &tabla, const QString &texto)
{
    for (const Correspondencia &c : tabla)
        if (texto == QStringView(c.formulario))
            return QString::fromUtf16(c.documento);
    return std::nullopt;
}

} // namespace

std::optional<QString> TipusProjecte(const QString &servei)
{
    return buscar(kTipusProjecte, servei);
}

QString MidaEmpresa(const QString &mida)
{
    return buscar(kMidaEmpresa, mida).value_or(mida);
}
