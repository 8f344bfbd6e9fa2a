#include "vl_studio/core/identity/vel_artist_palette.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace vel_artist_palette_test {

namespace {

using vl::VelArtistPalette;

TEST(VelArtistPaletteTest, TokensGiveNamedOrHexadecimalColoursButNeverTheReservedRed)
{
    struct Case {
        std::optional<QString> token;
        std::optional<QRgb> expected;
    };
    const Case cases[] = {
        {QStringLiteral("  Blue "), 0xFF3B82F6},
        {QStringLiteral("teal"), 0xFF14B8A6},
        {QStringLiteral("PURPLE"), 0xFFA855F7},
        {QStringLiteral("#ef4444"), std::nullopt},
        {QStringLiteral("#EF4444"), std::nullopt},
        {QStringLiteral("#ffef4444"), std::nullopt},
        {QStringLiteral("#80ef4444"), 0x80EF4444},
        {QStringLiteral("#12345"), std::nullopt},
        {QStringLiteral("#1234567"), std::nullopt},
        {QStringLiteral("123456"), std::nullopt},
        {QStringLiteral("#gggggg"), std::nullopt},
        {QStringLiteral("#00ff00"), 0xFF00FF00},
        {QStringLiteral("#3366CC"), 0xFF3366CC},
        {QStringLiteral("#803366CC"), 0x803366CC},
        {QStringLiteral("red"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(VelArtistPalette::daToken(c.token), c.expected);
    }
}

TEST(VelArtistPaletteTest, SlotsWrapAroundTheNineColoursByAbsoluteValue)
{
    struct Case {
        qint64 n;
        QRgb expected;
    };
    const Case cases[] = {
        {0, 0xFF3B82F6},  {8, 0xFFA855F7},  {9, 0xFF3B82F6}, {10, 0xFF22C55E},
        {-1, 0xFF22C55E}, {-9, 0xFF3B82F6}, {7, 0xFF14B8A6},
        {std::numeric_limits<qint64>::min(), VelArtistPalette::kColori[8].colore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelArtistPalette::casella(c.n), c.expected) << c.n;
    for (const auto& voce : VelArtistPalette::kColori)
        EXPECT_NE(voce.colore, VelArtistPalette::kRossoRiservato);
}

TEST(VelArtistPaletteTest, StableIndexIsFnv1aOverUtf16CodeUnits)
{
    struct Case {
        QString key;
        quint32 hash;
        int index;
    };
    const Case cases[] = {
        {QStringLiteral("a"), 0xE40C292Cu, 7},
        {QStringLiteral("p1"), 0xA04ED67Au, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(VelArtistPalette::fnv1a(c.key), c.hash);
        EXPECT_EQ(VelArtistPalette::indiceDaChiave(c.key, 9), c.index);
    }
    EXPECT_EQ(VelArtistPalette::casella(VelArtistPalette::indiceDaChiave(QStringLiteral("a"), 9)), 0xFF14B8A6u);
    EXPECT_EQ(VelArtistPalette::indiceDaChiave(QString(), 9), 0);
    EXPECT_EQ(VelArtistPalette::indiceDaChiave(QStringLiteral("a"), 0), 0);
    // Code units above U+00FF are hashed whole, not as bytes.
    EXPECT_NE(VelArtistPalette::fnv1a(QStringLiteral("\u0101")), VelArtistPalette::fnv1a(QStringLiteral("\u0001")));
}

} // namespace

} // namespace vel_artist_palette_test
