// Palettes: colour codes, last-used colours, the stored JSON form, the exchange text both
// ways, and the starting palettes.
#include "vel_design_core/src/color/tavolozza.h"

#include <gtest/gtest.h>

namespace veldc::colore {
namespace tavolozza_test {
namespace {

TEST(Tavolozza, ColourCodeIsSixUpperCaseDigitsWithoutAlpha)
{
    EXPECT_EQ(codiceColore(0x801A2B3C), QStringLiteral("#1A2B3C"));
    EXPECT_EQ(codiceColore(0xFF1A2B3C), QStringLiteral("#1A2B3C"));
    EXPECT_EQ(codiceColore(5), QStringLiteral("#000005"));
}

TEST(Tavolozza, ColourFromCode)
{
    struct Case {
        const char* text;
        std::optional<QRgb> expected;
    };
    const Case cases[] = {
        {"  #abc ", 0xFFAABBCC}, {"a1b2c3", 0xFFA1B2C3}, {"#A1B2C3", 0xFFA1B2C3}, {"#a1b2c", std::nullopt},
        {"#a1b2cg", std::nullopt}, {"# abc", std::nullopt}, {"", std::nullopt}, {"##abc", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coloreDaCodice(QString::fromUtf8(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(Tavolozza, LastUsedColoursMoveToTheFrontAndKeepEight)
{
    const QRgb a = 0xFF000001, b = 0xFF000002, c = 0xFF000003;
    EXPECT_EQ(conUltimoColore({a, b, c}, b), (std::vector<QRgb>{b, a, c}));
    EXPECT_EQ(conUltimoColore({a}, 0x00000002), (std::vector<QRgb>{b, a})); // made opaque
    std::vector<QRgb> full;
    for (QRgb i = 1; i <= 8; ++i)
        full.push_back(0xFF000000 | i);
    const std::vector<QRgb> next = conUltimoColore(full, 0xFF0000FF);
    ASSERT_EQ(next.size(), 8u);
    EXPECT_EQ(next.front(), 0xFF0000FFu);
    EXPECT_EQ(next.back(), full[6]); // the oldest (full[7]) dropped
}

TEST(Tavolozza, JsonKeepsOrderAndSkipsUnreadableColours)
{
    const Tavolozza t{QStringLiteral("p1"), QStringLiteral("Skin"), {0xFF112233, 0xFFAABBCC}};
    EXPECT_EQ(t.toJson().dump(), R"({"id":"p1","nome":"Skin","colori":["#112233","#AABBCC"]})");
    EXPECT_EQ(Tavolozza::daJson(t.toJson()), t);

    const Json mixed = Json::parse(R"({"id":"x","nome":"Mix","colori":["#102030",7,"word","#abc"]})");
    const auto read = Tavolozza::daJson(mixed);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->colori, (std::vector<QRgb>{0xFF102030, 0xFFAABBCC}));

    for (const char* bad : {R"({"id":"x","nome":3,"colori":[]})", R"({"id":"x","nome":"n"})", R"([1,2])",
                            R"({"id":1,"nome":"n","colori":[]})"})
        EXPECT_FALSE(Tavolozza::daJson(Json::parse(bad))) << bad;
    const auto empty = Tavolozza::daJson(Json::parse(R"({"id":"x","nome":"n","colori":[]})"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->colori.empty());
}

TEST(Tavolozza, TextFormLinesUpTheNumbers)
{
    const Tavolozza t{QStringLiteral("p"), QStringLiteral("Two\nlines"), {0xFF000000, 0xFFFF8040}};
    EXPECT_EQ(tavolozzaInTesto(t), QStringLiteral("Name: Two lines\nColumns: 8\n#\n  0   0   0\t#000000\n255 128  64\t#FF8040\n"));
    EXPECT_EQ(nomeFileTavolozza(t), QStringLiteral("Two_lines.gpl"));
    EXPECT_EQ(nomeFileTavolozza(Tavolozza{{}, QStringLiteral("  ...  "), {}}), QStringLiteral("_.gpl"));
    EXPECT_EQ(nomeFileTavolozza(Tavolozza{{}, QString(), {}}), QStringLiteral("tavolozza.gpl"));
}

TEST(Tavolozza, TextReaderToleratesUsualPaletteFiles)
{
    const QString text = QStringLiteral("GIMP Palette\r\nName: Skin\r\n255 0 0\r#00FF00\n# a comment\n300 0 0\nColumns: 4\n\n");
    const auto t = tavolozzaDaTesto(text, QStringLiteral("new"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->id, QStringLiteral("new"));
    EXPECT_EQ(t->nome, QStringLiteral("Skin"));
    // "300" is out of range, so the line's first word is read as the code #330000.
    EXPECT_EQ(t->colori, (std::vector<QRgb>{0xFFFF0000, 0xFF00FF00, 0xFF330000}));

    EXPECT_FALSE(tavolozzaDaTesto(QStringLiteral("GIMP Palette\n# only\n#comments here\n"), QStringLiteral("x")));
}

TEST(Tavolozza, TextRoundTripKeepsColoursAndATidiedName)
{
    struct Case {
        const char* name;
        const char* readBack;
    };
    for (const Case c : {Case{"Black and grey", "Black and grey"}, Case{"  a\nb  ", "a b"}, Case{"", "Tavolozza"}}) {
        const Tavolozza t{QStringLiteral("id"), QString::fromUtf8(c.name), {0xFF010203, 0xFFFEFDFC, 0xFF010203}};
        const auto back = tavolozzaDaTesto(tavolozzaInTesto(t), QStringLiteral("id"));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->nome, QString::fromUtf8(c.readBack));
        EXPECT_EQ(back->colori, t.colori);
    }
    EXPECT_FALSE(tavolozzaDaTesto(tavolozzaInTesto(Tavolozza{QStringLiteral("id"), QStringLiteral("none"), {}}),
                                  QStringLiteral("id")));
}

TEST(Tavolozza, StartingPalettesAreFreshEachTime)
{
    std::vector<Tavolozza> first = tavolozzeDiPartenza();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].id, QStringLiteral("bng"));
    EXPECT_EQ(first[0].colori.size(), 8u);
    EXPECT_EQ(codiceColore(first[0].colori[7]), QStringLiteral("#E2E2E2"));
    EXPECT_EQ(first[1].nome, QStringLiteral("Pelle"));
    EXPECT_EQ(codiceColore(first[1].colori[0]), QStringLiteral("#3B2219"));
    first[0].colori.clear();
    EXPECT_EQ(tavolozzeDiPartenza()[0].colori.size(), 8u);
}

} // namespace
} // namespace tavolozza_test
} // namespace veldc::colore
