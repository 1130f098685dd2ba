#include "data/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252Test, EveryByteRoundTrips)
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    EXPECT_EQ(cp1252::codificar(cp1252::decodificar(todos)), todos);
}

TEST(Cp1252Test, MapsTheCharactersOfTheHighRange)
{
    const struct {
        char16_t caracter;
        int byte;
    } casos[] = {
        {u'€', 0x80}, {u'Š', 0x8A}, {u'Œ', 0x8C}, {u'Ž', 0x8E}, {u'’', 0x92},
        {u'š', 0x9A}, {u'œ', 0x9C}, {u'ž', 0x9E}, {u'Ÿ', 0x9F}, {u'·', 0xB7},
        {u'À', 0xC0}, {u'ÿ', 0xFF},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(cp1252::aByte(c.caracter), c.byte) << c.byte;
        EXPECT_EQ(cp1252::aUnicode(static_cast<unsigned char>(c.byte)), c.caracter) << c.byte;
    }
}

TEST(Cp1252Test, CharactersOutsideBecomeQuestionMarksOrReferences)
{
    const QString texto = QStringLiteral("a漢b") + QString::fromUcs4(U"😀") + QStringLiteral("·");
    EXPECT_EQ(cp1252::codificar(texto), QByteArray("a?b?\xB7"));
    EXPECT_EQ(cp1252::codificarConReferencias(texto), QByteArray("a&#28450;b&#128512;\xB7"));
}
