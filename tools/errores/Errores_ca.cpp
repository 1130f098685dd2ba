// Catalan texts of the validation message codes. The program passes a code
// and copies the zero-terminated Windows-1252 text it gets back; an unknown
// code answers a null pointer. The texts stay valid while the library is
// loaded.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace {

struct Texto {
    std::int32_t codigo;
    const char *utf8;
};

// "#año" (a year), "#añoa" and "#añob" (the first and last year of a range)
// are replaced by the callers.
constexpr Texto kTextos[] = {
    {1001, "El valor introduït no és un número vàlid."},
    {1002, "La data introduïda no és vàlida. Ha de tenir el format dd/mm/aaaa."},
    {2003, "El número de telèfon no és correcte. Ha de tenir 9 xifres, sense espais ni altres caràcters."},
    {2004, "El NIF de l'empresa no és correcte. Comprovi la lletra inicial, les xifres i el caràcter de control."},
    {2005, "El NIF o NIE no és correcte. Comprovi les xifres i la lletra de control."},
    {2006, "El NIF no és correcte. Ha de ser un NIF o NIE de persona física o el NIF d'una empresa."},
    {2007, "La data no pot ser anterior a l'any 1900."},
    {2008, "La data introduïda no és vàlida. Ha de tenir el format dd/mm/aaaa."},
    {2009, "L'adreça de correu electrònic no és correcta. Ha de tenir la forma nom@domini.ext."},
    {2010, "El codi postal no és correcte. Ha de tenir 5 xifres."},
    {2011, "El percentatge no és correcte. Ha de ser un valor entre 0 i 100, amb la coma com a separador decimal."},
    {2013, "L'import no és correcte. Ha de ser un número positiu, amb la coma com a separador decimal."},
    {2016, "El número de fax no és correcte. Ha de tenir 9 xifres, sense espais ni altres caràcters."},
    {2017, "L'any ha de tenir 4 xifres."},
    {2018, "L'any no pot ser posterior a #año"},
    {2019, "L'any ha de ser un número de 4 xifres."},
    {2020, "El dia no és correcte. Ha de ser un número entre 1 i 31."},
    {2022, "L'exercici ha d'estar comprès entre els anys #añoa i #añob."},
    {2023, "No s'ha pogut comprovar la data. Revisi el dia, el mes i l'any."},
    {2024, "La plantilla no és correcta. Ha de ser un número positiu."},
};

// The texts are written in UTF-8 here; the program expects Windows-1252.
// They use Latin-1 letters, which Windows-1252 shares, and at most the euro
// sign from its own range.
std::string aWindows1252(const char *utf8)
{
    std::string salida;
    for (const auto *p = reinterpret_cast<const unsigned char *>(utf8); *p;) {
        unsigned int c = *p++;
        if (c >= 0xE0) {
            c = (c & 0x0F) << 12;
            for (int i = 0; i < 2 && (*p & 0xC0) == 0x80; ++i)
                c |= (*p++ & 0x3Fu) << (6 - 6 * i);
        } else if (c >= 0xC0 && (*p & 0xC0) == 0x80) {
            c = ((c & 0x1F) << 6) | (*p++ & 0x3F);
        }
        if (c == 0x20AC)
            c = 0x80;
        salida.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    }
    return salida;
}

const std::unordered_map<std::int32_t, std::string> &textos()
{
    static const auto mapa = [] {
        std::unordered_map<std::int32_t, std::string> m;
        for (const Texto &t : kTextos)
            m.emplace(t.codigo, aWindows1252(t.utf8));
        return m;
    }();
    return mapa;
}

} // namespace

extern "C" __attribute__((visibility("default"))) const char *devuelvevalor_cat(std::int32_t codigo)
{
    const auto &mapa = textos();
    const auto it = mapa.find(codigo);
    return it == mapa.end() ? nullptr : it->second.c_str();
}
