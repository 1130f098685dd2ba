#include "data/Excepcion.h"

#include "RegistroAvisos.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

// A catch-all block names what it caught, whatever was thrown, and its log
// line keeps that cause after the general text the user is shown.
TEST(Excepcion, UnBlocQueHoAgafaTotConservaLaCausaAlRegistre)
{
    struct Caso {
        const char *nombre;
        std::function<void()> lanzar;
        QString causa;
    };
    const Caso casos[] = {
        {"own", [] { throw Excepcion(QStringLiteral("No s'ha pogut llegir «x»")); },
         QStringLiteral("No s'ha pogut llegir «x»")},
        {"standard", [] { throw std::runtime_error("disc ple"); }, QStringLiteral("disc ple")},
        {"anything else", [] { throw 42; }, QStringLiteral("Error desconegut.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        RegistroAvisos registro;
        try {
            c.lanzar();
            FAIL() << "nothing thrown";
        } catch (...) {
            EXPECT_EQ(TextoExcepcionActual(), c.causa);
            RegistrarCausa(QStringLiteral("Text general."));
        }
        EXPECT_EQ(registro.lineas, QStringList{QStringLiteral("Text general. Causa: ") + c.causa});
    }
    EXPECT_EQ(TextoDeExcepcion(Excepcion(QStringLiteral("1001"))), QStringLiteral("1001"));
    EXPECT_EQ(TextoDeExcepcion(std::out_of_range("fora")), QStringLiteral("fora"));
}
