/*
 * Drives the field validators of UValidaciones from tables of cases. Each case gives an input,
 * whether it passes, the code or ready message written back and, for validators that rewrite their
 * text, the text handed back. comprobar runs every validator through one std::function signature,
 * and fijo adapts the validators that take their text as const. The date, length and year checks,
 * which take extra arguments, get their own loops or lambdas. Every call starts with a non-empty
 * code, so a validator that passes must also clear it.
 */
#include "form/UValidaciones.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// One case of a validator that may rewrite its text: the input, whether it
// passes, the code (or ready message) and the text handed back.
struct Caso {
    const char *entrada;
    bool valido;
    const char *codigo;
    const char *devuelto = nullptr; // null: unchanged
};

using Validador = std::function<bool(QString &, QString &)>;

// The trace is set after the call but before the expectations, so it labels them with the
// validator and its input.
void comprobar(const char *nombre, const Validador &validador, const std::vector<Caso> &casos)
{
    for (const Caso &c : casos) {
        QString texto = QString::fromUtf8(c.entrada);
        QString codigo = QStringLiteral("basura"); // must be cleared
        const bool valido = validador(texto, codigo);
        SCOPED_TRACE(std::string(nombre) + "(\"" + c.entrada + "\")");
        EXPECT_EQ(valido, c.valido);
        EXPECT_EQ(codigo, QString::fromUtf8(c.codigo));
        // With devuelto null the text must come back exactly as typed.
        EXPECT_EQ(texto, QString::fromUtf8(c.devuelto ? c.devuelto : c.entrada));
    }
}

// Passes the text to a validator through its const parameter, so the text handed back is the text
// typed.
Validador fijo(bool (*f)(const QString &, QString &))
{
    return [f](QString &t, QString &c) { return f(t, c); };
}

} // namespace

TEST(Validadores, TelefonoFaxYCodigoPostalSonSoloCifras)
{
    // A phone needs exactly nine digits: eight, ten, a blank or a letter all give 2003, while an
    // empty phone passes.
    comprobar("vTelefono", fijo(vTelefono),
              {{"", true, ""}, {"934567890", true, ""}, {"93 456 78 90", false, "2003"},
               {"93456789", false, "2003"}, {"9345678901", false, "2003"}, {"93456789a", false, "2003"}});
    comprobar("vFax", fijo(vFax), {{"934567890", true, ""}, {"93-4567890", false, "2016"}});
    // Exactly five digits, or empty.
    comprobar("vCodigoPostal", fijo(vCodigoPostal),
              {{"", true, ""}, {"08001", true, ""}, {"8001", false, "2010"}, {"0800a", false, "2010"},
               {"080011", false, "2010"}});
}

TEST(Validadores, NifAmbLletraDeControl)
{
    // The letter is accepted in either case, and an accepted text comes back in upper case without
    // dots or dashes; a refused text keeps its form. K is accepted as a foreign prefix while A is
    // refused.
    comprobar("vNIF", vNIF,
              {{"", true, ""},
               {"12345678Z", true, ""},
               {"12.345.678-z", true, "", "12345678Z"},
               {"12345678A", false, "2005", "12345678A"},
               // Foreigners: X, Y, Z stand for 0, 1, 2 before the next seven digits.
               {"x1234567l", true, "", "X1234567L"},
               {"Y1234567X", true, ""},
               {"Z1234567R", true, ""},
               {"X1234567R", false, "2005"},
               {"K1234567L", true, ""},
               {"A1234567L", false, "2005"},
               {"5", false, "2005"},
               {"1234567AZ", false, "2005"}});
}

TEST(Validadores, CifAmbLletraODigitDeControl)
{
    // B1234567: control sum 26, so the letter D or the digit 4.
    comprobar("vCIF", vCIF,
              {{"", true, ""},
               {"B1234567D", true, ""},
               {"B12345674", true, ""},
               {"b-1234567-4", true, "", "B12345674"},
               {"B1234567E", false, "2004"},
               {"B12345675", false, "2004"},
               {"A00000000", true, ""},
               {"A0000000J", true, ""},
               // P allows only a letter; T is no company letter at all.
               {"P1234567D", true, ""},
               {"P12345674", false, "2004"},
               {"T12345674", false, "2004"},
               {"B12A45674", false, "2004"},
               {"B1234567", false, "2004"}});
}

TEST(Validadores, NifOCifDeixaPassarElsQueNoTenenControl)
{
    // Failures give 2006. Some texts pass as typed although vCIF would refuse them, such as
    // T1234567Q, P12345674 or a final question mark, while a known form with a wrong control
    // fails.
    comprobar("vNIFCIF", vNIFCIF,
              {{"", true, ""},
               {"12345678z", true, "", "12345678Z"},
               {"12345678A", false, "2006"},
               {"X1234567L", true, ""},
               {"B12345674", true, ""},
               {"B12345675", false, "2006"},
               {"T1234567Q", true, ""},
               {"P12345674", true, ""},
               {"B1234567?", true, ""},
               {"B12A45674", false, "2006"},
               {"B1234567", false, "2006"},
               {"%12345678", false, "2006"}});
}

TEST(Validadores, CorreuAmbUnaArrobaIUnPuntDespres)
{
    // The ready message for more than one at sign, written where the code goes.
    const char *dosArrobas = "No pot haver més d'un mail al camp mail";
    // Needs text before the single @ and a dot after it with text on both sides; anything else
    // gives 2009.
    comprobar("vMail", fijo(vMail),
              {{"", true, ""},
               {"a@b.c", true, ""},
               {"nom.cognom@domini.cat", true, ""},
               {"@b.c", false, "2009"},
               {"a@.c", false, "2009"},
               {"a@b.", false, "2009"},
               {"a@bc", false, "2009"},
               {"abc", false, "2009"},
               {"a@b@c.d", false, dosArrobas},
               {"a@b.c@d.e", false, dosArrobas}});
}

TEST(Validadores, PercentatgeSenseErrorsQueEscapin)
{
    // Decimal comma, from 0 to 100 inclusive; a point used as the decimal mark and negative
    // numbers give 2011.
    comprobar("vPorcentaje", fijo(vPorcentaje),
              {{"", true, ""},
               {"0", true, ""},
               {"100", true, ""},
               {"12,5", true, ""},
               {"100,01", false, "2011"},
               {"50.5", false, "2011"},
               {"-5", false, "2011"},
               // No number at all: the validator answers, nothing is raised.
               {"1,2,3", false, "2011"},
               {",", false, "2011"}});
}

TEST(Validadores, ImportsArrodonitsEnDecimal)
{
    // Accepted amounts come back with points between thousands and two decimals, so 1234,5 becomes
    // 1.234,50. Negatives give 2013.
    comprobar("vImportePositivo", vImportePositivo,
              {{"", true, ""},
               {"1234,5", true, "", "1.234,50"},
               {"1.000", true, "", "1.000,00"},
               {"0", true, "", "0,00"},
               // Ties go to the even cent of the decimal value typed.
               {"2,675", true, "", "2,68"},
               {"2,665", true, "", "2,66"},
               {"0,125", true, "", "0,12"},
               {"0,1251", true, "", "0,13"},
               {"-1", false, "2013"},
               {"abc", false, "2013"},
               {"1,2,3", false, "2013"}});
    // vImporte allows negatives, and -0,001 rounds to 0,00 without a sign.
    comprobar("vImporte", vImporte,
              {{"-1234,5", true, "", "-1.234,50"}, {"-0,001", true, "", "0,00"}, {"x", false, "2013"}});
    // Formats like the amounts but answers with code 2024.
    comprobar("vPlantilla", vPlantilla, {{"12", true, "", "12,00"}, {"-1", false, "2024"}, {"a", false, "2024"}});
}

TEST(Validadores, AnysIExercicis)
{
    // 2019 is the highest year allowed.
    auto anyo = [](QString &t, QString &c) { return vAnyo(t, 2019, c); };
    // A year above the maximum gives 2018, a text that does not convert gives 2019, and an empty
    // year fails, unlike most validators here.
    comprobar("vAnyo", anyo,
              {{"2019", true, ""},
               {"1900", true, ""},
               {"2020", false, "2018"},
               // Three characters that convert pass the maximum test: 2017 stays.
               {"201", false, "2017"},
               {"20a9", false, "2019"},
               {"abc", false, "2019"},
               {"", false, "2019"}});
    // Accepts 1900 to 2019 inclusive; outside that range gives 2022, while a non-number or a text
    // under four characters gives 2017.
    auto ejercicio = [](QString &t, QString &c) { return vEjercicio(t, 1900, 2019, c); };
    comprobar("vEjercicio", ejercicio,
              {{"2000", true, ""},
               {"1900", true, ""},
               {"2019", true, ""},
               {"1899", false, "2022"},
               {"2020", false, "2022"},
               {"19a0", false, "2017"},
               {"200", false, "2017"},
               {"", false, "2017"}});
}

TEST(Validadores, DiesIDates)
{
    // A day from 1 to 31 with no month to check against; 0, 32 or a letter give 2020.
    comprobar("vDia", fijo(vDia),
              {{"", true, ""}, {"1", true, ""}, {"31", true, ""}, {"0", false, "2020"}, {"32", false, "2020"},
               {"a", false, "2020"}});

    struct CasoFecha {
        const char *dia, *mes, *idioma;
        bool valido;
        const char *codigo;
    };
    // Month names are matched as written, trailing blank included, in the given language. February
    // 2019 has 28 days, so day 29 fails. An empty day or month passes.
    const CasoFecha casos[] = {
        {"5", "Març ", "cat", true, ""},
        {"31", "Desembre ", "cat", true, ""},
        {"31", "Febrer ", "cat", false, "1002"},
        {"28", "FEBRERO", "es", true, ""},
        {"29", "FEBRERO", "es", false, "1002"},
        {"", "Març ", "cat", true, ""},
        {"5", "", "cat", true, ""},
        // A month without its trailing blank, or a day that is no number,
        // is no date: answered, never raised.
        {"5", "Març", "cat", false, "1002"},
        {"5", "Gener ", "es", false, "1002"},
        {"a", "Març ", "cat", false, "1002"},
    };
    for (const CasoFecha &c : casos) {
        SCOPED_TRACE(std::string(c.dia) + "/" + c.mes + "/" + c.idioma);
        QString codigo = QStringLiteral("basura");
        // The year is passed as text.
        EXPECT_EQ(vFecha(QString::fromUtf8(c.dia), QString::fromUtf8(c.mes), QStringLiteral("2019"),
                         QString::fromUtf8(c.idioma), codigo),
                  c.valido);
        EXPECT_EQ(codigo, QString::fromUtf8(c.codigo));
    }
}

TEST(Validadores, LongitudMaximaDonaElMissatgeAmbElLimit)
{
    struct CasoLongitud {
        const char *texto;
        int longitud;
        bool valido;
        const char *mensaje;
    };
    const CasoLongitud casos[] = {
        {"999,99", 6, true, ""},
        {"1.000", 6, false, "El valor introduït ha de ser menor o igual que 999,99."},
        {"99.999.999.999,99", 14, true, ""},
        {"100.000.000.000", 14, false, "El valor introduït ha de ser menor o igual que 99.999.999.999,99."},
        {"0,99", 3, true, ""},
        {"1", 3, false, "El valor introduït ha de ser menor o igual que 0,99."},
        {"123456", 0, true, ""},
        {"", 6, true, ""},
        {"abc", 6, false, "Error en la comprobación vLongitudMaxima"},
    };
    for (const CasoLongitud &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + std::to_string(c.longitud));
        QString texto = QString::fromUtf8(c.texto);
        QString mensaje = QStringLiteral("basura");
        EXPECT_EQ(vLongitudMaxima(texto, c.longitud, mensaje), c.valido);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        // A refused text is emptied; an accepted one is not rewritten.
        EXPECT_EQ(texto, c.valido ? QString::fromUtf8(c.texto) : QString());
    }
}
