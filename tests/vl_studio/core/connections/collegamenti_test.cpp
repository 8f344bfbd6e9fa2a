#include "vl_studio/core/connections/collegamenti.h"

#include "vel_kit/i18n/s.h"

#include <gtest/gtest.h>

namespace collegamenti_test {

namespace {

using json = nlohmann::ordered_json;

TEST(CollegamentiTest, LostGroupsAreKnownUniqueAndInOrder)
{
    struct Case {
        const char* answer;
        QStringList groups;
    };
    const Case cases[] = {
        {R"({"persi":[{"gruppo":"google"},{"gruppo":" google "},{"gruppo":"tiktok"}]})", {QStringLiteral("google")}},
        {R"({"persi":[{"gruppo":"whatsapp"},"x",{"gruppo":3},{"gruppo":"meta_ads"}]})", {QStringLiteral("whatsapp"), QStringLiteral("meta_ads")}},
        {R"({"persi":{}})", {}},
        {R"([{"gruppo":"google"}])", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(vl::gruppiPersiDaServer(json::parse(c.answer)), c.groups);
    }
}

TEST(CollegamentiTest, BandTextAndButtonTarget)
{
    const vl::S keysOnly;
    EXPECT_EQ(vl::testoStriscia(keysOnly, {QStringLiteral("google")}), QStringLiteral("collegamenti_persi.google"));
    EXPECT_EQ(vl::rottaRicollega({QStringLiteral("google")}), QStringLiteral("/channels?canale=google"));
    const QStringList two = {QStringLiteral("google"), QStringLiteral("instagram")};
    EXPECT_EQ(vl::testoStriscia(keysOnly, two), QStringLiteral("collegamenti_persi.piu"));
    EXPECT_EQ(vl::rottaRicollega(two), QStringLiteral("/channels"));
}

TEST(CollegamentiTest, ComingSoonSet)
{
    EXPECT_EQ(vl::inArrivoDaServer(json::parse(R"({"in_arrivo":[" tiktok ","  ",4]})")), QSet<QString>{QStringLiteral("tiktok")});
    EXPECT_TRUE(vl::inArrivoDaServer(json::parse(R"({"in_arrivo":[]})")).isEmpty());
    EXPECT_EQ(vl::inArrivoDaServer(json::parse(R"({"in_arrivo":"meta_ads"})")), vl::inArrivoPredefiniti());
    EXPECT_EQ(vl::inArrivoDaServer(json()), vl::inArrivoPredefiniti());
    EXPECT_EQ(vl::spiegazioneInArrivo(QStringLiteral("meta_ads")), QStringLiteral("marketing.in_arrivo_meta_ads"));
    EXPECT_EQ(vl::spiegazioneInArrivo(QStringLiteral("x")), QStringLiteral("marketing.in_arrivo_google_analytics"));
}

} // namespace

} // namespace collegamenti_test
