#include "vl_studio/features/overview/overview_layout_notifier.h"

#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

namespace layout_notifier_test {

namespace {

using vl::overview::OverviewLayoutConfig;

const QString kKey = QStringLiteral("overview_layout_v1");

class LayoutNotifier : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override { vl::DevicePreferences::setInstance(nullptr); }

    vl::overview::OverviewLayoutNotifier& notifier() { return m_container.readNotifier(vl::overview::overviewLayoutProvider); }
    OverviewLayoutConfig state() { return m_container.read(vl::overview::overviewLayoutProvider); }
    std::optional<OverviewLayoutConfig> stored() { return OverviewLayoutConfig::tryParse(vl::RareveDcopedPrefs::getString(kKey)); }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
    velplat::ProviderContainer m_container;
};

TEST_F(LayoutNotifier, StartsFromTheStoredLayoutOfTheAccount)
{
    vl::RareveDcopedPrefs::setString(kKey, QStringLiteral(R"({"v":2,"order":["errors"],"statsColumns":3})"));
    EXPECT_EQ(state().order.first(), QStringLiteral("errors"));
    EXPECT_EQ(state().statsColumns, 3);
    EXPECT_EQ(vl::RareveDcopedPrefs::getString(kKey), QStringLiteral(R"({"v":2,"order":["errors"],"statsColumns":3})"))
        << "nothing is written back on load";
}

TEST_F(LayoutNotifier, AnUnscopedOldValueMovesIntoTheAccount)
{
    m_prefs->setString(kKey, QStringLiteral(R"({"v":2,"trendVisible":false})"));
    EXPECT_FALSE(state().trendVisible);
}

TEST_F(LayoutNotifier, AnUnreadableStoredLayoutGivesTheDefaults)
{
    for (const char* text : {R"({"v":2,"statsVisible":"no"})", "{", ""}) {
        vl::RareveDcopedPrefs::setString(kKey, QString::fromUtf8(text));
        velplat::ProviderContainer fresh;
        EXPECT_EQ(fresh.read(vl::overview::overviewLayoutProvider), OverviewLayoutConfig::defaults()) << text;
    }
}

TEST_F(LayoutNotifier, ChangesArePublishedNormalisedAndStored)
{
    notifier().setConfig(state().copyWith([](OverviewLayoutConfig& c) {
        c.statsColumns = 7;
        c.order = {QStringLiteral("token")};
    }));
    EXPECT_EQ(state().statsColumns, 4);
    EXPECT_EQ(state().order.size(), 8);
    EXPECT_EQ(state().order.first(), QStringLiteral("token"));
    EXPECT_EQ(stored(), state());

    velplat::ProviderContainer later;
    EXPECT_EQ(later.read(vl::overview::overviewLayoutProvider), state()) << "the next start reads it back";
}

TEST_F(LayoutNotifier, TheLastVisibleBlockCannotBeHidden)
{
    OverviewLayoutConfig onlyTrend = OverviewLayoutConfig::defaults();
    for (const QString& id : vl::overview::overviewBlockIds())
        onlyTrend = onlyTrend.conVisibile(id, id == u"trend");
    notifier().setConfig(onlyTrend);
    m_prefs->clear();

    EXPECT_FALSE(notifier().mostraBlocco(QStringLiteral("trend"), false));
    EXPECT_TRUE(state().trendVisible);
    EXPECT_FALSE(stored().has_value()) << "a refused change writes nothing";

    EXPECT_TRUE(notifier().mostraBlocco(QStringLiteral("trend"), true)) << "already visible: still done";
    EXPECT_EQ(stored(), state()) << "and written";

    EXPECT_FALSE(notifier().mostraBlocco(QStringLiteral("nope"), true));
    EXPECT_TRUE(notifier().mostraBlocco(QStringLiteral("errors"), true));
    EXPECT_TRUE(notifier().mostraBlocco(QStringLiteral("trend"), false)) << "another block is visible now";
    EXPECT_EQ(state().visibleBlockCount(), 1);
    EXPECT_TRUE(state().errorsVisible);
}

TEST_F(LayoutNotifier, MovingBlocks)
{
    struct Case {
        int from;
        int to;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {7, 0, "errors", "token"},
        {0, 99, "trend", "stats"},
        {0, -3, "stats", "errors"},
        {8, 0, "stats", "errors"},
        {-1, 0, "stats", "errors"},
    };
    for (const Case& c : cases) {
        notifier().restoreDefaults();
        notifier().sposta(c.from, c.to);
        EXPECT_EQ(state().order.first(), QString::fromUtf8(c.first)) << c.from << "->" << c.to;
        EXPECT_EQ(state().order.last(), QString::fromUtf8(c.last)) << c.from << "->" << c.to;
        EXPECT_EQ(state().order.size(), 8);
    }
    notifier().sposta(7, 0);
    EXPECT_EQ(stored()->order.first(), QStringLiteral("errors"));
}

TEST_F(LayoutNotifier, RestoringTheDefaultsHidesTheActivityAgain)
{
    vl::RareveDcopedPrefs::setString(kKey, QStringLiteral(R"({"v":2})"));
    EXPECT_TRUE(state().activityVisible);
    notifier().restoreDefaults();
    EXPECT_FALSE(state().activityVisible);
    EXPECT_EQ(stored(), OverviewLayoutConfig::defaults());
}

} // namespace

} // namespace layout_notifier_test
