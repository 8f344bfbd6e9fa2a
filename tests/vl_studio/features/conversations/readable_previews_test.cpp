#include "vl_studio/features/conversations/readable_previews.h"

#include "vel_kit/i18n/s.h"

#include "tests/support/task_wait.h"

#include <gtest/gtest.h>

namespace readable_previews_test {

using namespace vl::conversations;

class ReadablePreviewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vl::S::setAssetsFolder(QStringLiteral(VEL_SOURCE_ASSETS));
        veltest::waitOrThrow(vl::S::load(QStringLiteral("en")));
    }
};

TEST_F(ReadablePreviewsTest, PlaceholdersAndMarkersBecomeShortLines)
{
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("  ")), QStringLiteral("No messages yet"));
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("📎 Instagram_Story")), QStringLiteral("📎 Story"));
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("📎 share")), QStringLiteral("📎 Post"));
    EXPECT_EQ(allegatoInstagramLeggibile(QStringLiteral("📎 two words")), std::nullopt);
    EXPECT_EQ(allegatoInstagramLeggibile(QStringLiteral("📎 sticker")), std::nullopt);
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("📷 Immagini di riferimento (TessarOS)")), QStringLiteral("📷 Reference photos"));
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("📋 Cliente passato · Anna Neri · 2023-11-04 · 2 sessions · x")),
              QStringLiteral("📋 Past client · Anna Neri · 4 Nov"));
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral("📋 Cliente passato · Anna Neri")), QStringLiteral("📋 Past client · Anna Neri"));
    EXPECT_EQ(anteprimaLeggibile(QStringLiteral(" ciao ")), QStringLiteral("ciao"));
    EXPECT_EQ(soggettoLeggibile(QStringLiteral(" Acconto non pagato ")), QStringLiteral("Deposit not paid"));
}

TEST_F(ReadablePreviewsTest, DatesKeepTheirWrittenDayAndPadTheHour)
{
    EXPECT_EQ(dataLeggibile(QStringLiteral("2024-03-05 9:07")), QStringLiteral("5 Mar 09:07"));
    EXPECT_EQ(dataLeggibile(QStringLiteral("2024-03-05T09:07")), QString());
    EXPECT_EQ(dataOraLeggibile(QStringLiteral(" 2024-03-05 "), QStringLiteral(" 10:30 ")), QStringLiteral("5 Mar · 10:30"));
    EXPECT_EQ(dataOraLeggibile(QStringLiteral("tomorrow"), QString()), QStringLiteral("tomorrow"));
}

} // namespace readable_previews_test
