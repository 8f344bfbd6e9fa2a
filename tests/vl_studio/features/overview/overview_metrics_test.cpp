#include "vl_studio/features/overview/providers/overview_chart_metrics.h"
#include "vl_studio/features/overview/providers/overview_kpi_values.h"

#include "vl_studio/core/storage/device_preferences.h"
#include "vl_studio/core/storage/rareve_dcoped_prefs.h"

#include "platform/prefs/preferences.h"
#include "platform/state/provider_container.h"

#include <gtest/gtest.h>

namespace overview_metrics_test {

namespace {

using Json = nlohmann::ordered_json;

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list;
}

TEST(OverviewKpi, HeadlineCountsFromTheFigures)
{
    struct Case {
        Json stats;
        vl::overview::OverviewKpiValues expected;
    };
    const Case cases[] = {
        {{{"conversations_count", nullptr}, {"total_clients", 12}}, {12, 0, 0, 0, true, std::nullopt}},
        {{{"bookings_count", "7"}, {"booked_clients", 3}}, {0, 7, 0, 0, true, std::nullopt}},
        {{{"bookings_count", 7.9}}, {0, 7, 0, 0, true, std::nullopt}},
        {{{"bookings_count", "3.5"}, {"active_today", "abc"}, {"events_count", ""}}, {0, 0, 0, 0, true, std::nullopt}},
        {{{"today_clients", -2}, {"error_count", 4}, {"ai_enabled", false}}, {0, 0, -2, 4, false, std::nullopt}},
        {{{"ai_enabled", nullptr}, {"users", {{"total", 3}}}}, {0, 0, 0, 0, true, Json{{"total", 3}}}},
        {Json::array(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::overview::OverviewKpiValues::fromStats(c.stats), c.expected) << c.stats.dump();
}

TEST(OverviewKpi, AStudioWithNothingYet)
{
    const std::pair<Json, bool> cases[] = {
        {Json::object(), true},
        {{{"users", {{"total", 0}}}}, true},
        {{{"users", {{"booked", 2}}}}, true},
        {{{"users", {{"total", 3}}}}, false},
        {{{"conversations_count", 1}}, false},
        {{{"booked_clients", 2}, {"users", {{"total", 0}}}}, false},
    };
    for (const auto& [stats, empty] : cases)
        EXPECT_EQ(vl::overview::panoramicaSenzaNiente(vl::overview::OverviewKpiValues::fromStats(stats)), empty) << stats.dump();
}

TEST(OverviewChartMetrics, TokenMetricsFollowTheLayoutSwitches)
{
    struct Case {
        QStringList chosen;
        bool input;
        bool output;
        QStringList expected;
    };
    const Case cases[] = {
        {L({"conversations", "bookings"}), true, true, L({"tokens_in", "tokens_out"})},
        {L({"tokens_out"}), true, false, L({"tokens_in"})},
        {L({"conversations"}), false, true, L({"conversations", "tokens_out"})},
        {{}, false, false, {}},
        {L({"tokens_in", "tokens_out"}), false, true, L({"tokens_out"})},
        {L({"conversations", "bookings"}), true, false, L({"tokens_in", "bookings"})},
        {{}, true, true, L({"tokens_in", "tokens_out"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::overview::effectiveOverviewTokenMetrics(c.chosen, c.input, c.output), c.expected)
            << c.chosen.join(',').toStdString() << " " << c.input << c.output;

    EXPECT_EQ(vl::overview::tokenMetricsFromLayoutFlags(false, false), L({"tokens_in", "tokens_out"}));
    EXPECT_EQ(vl::overview::tokenMetricsFromLayoutFlags(true, false), L({"tokens_in"}));
    EXPECT_EQ(vl::overview::tokenMetricsFromLayoutFlags(false, true), L({"tokens_out"}));
}

class OverviewMetricsStore : public ::testing::Test {
protected:
    void SetUp() override { vl::DevicePreferences::setInstance(m_prefs.get()); }
    void TearDown() override { vl::DevicePreferences::setInstance(nullptr); }

    std::unique_ptr<velplat::Preferences> m_prefs = velplat::Preferences::inMemory();
};

TEST_F(OverviewMetricsStore, StoredListsAreNormalisedAgainstTheDefaults)
{
    struct Case {
        std::optional<QStringList> stored;
        QStringList expected;
    };
    const Case cases[] = {
        {L({"tokens_in", "nope", "events", "bookings"}), L({"tokens_in", "events"})},
        {L({"nope", "neither"}), L({"conversations", "bookings"})},
        {QStringList(), L({"conversations", "bookings"})},
        {std::nullopt, L({"conversations", "bookings"})},
    };
    for (const Case& c : cases) {
        m_prefs->clear();
        if (c.stored)
            vl::RareveDcopedPrefs::setStringList(QStringLiteral("overview_metrics_activity"), *c.stored);
        velplat::ProviderContainer container;
        EXPECT_EQ(container.read(vl::overview::overviewActivityChartMetricsProvider), c.expected);
    }
}

TEST_F(OverviewMetricsStore, SetMetricsPublishesAndStoresForTheAccount)
{
    velplat::ProviderContainer container;
    auto& notifier = container.readNotifier(vl::overview::overviewTokenChartMetricsProvider);
    notifier.setMetrics(L({"active", "tokens_in", "events"}));
    EXPECT_EQ(container.read(vl::overview::overviewTokenChartMetricsProvider), L({"active", "tokens_in"}));
    EXPECT_EQ(vl::RareveDcopedPrefs::getStringList(QStringLiteral("overview_metrics_token")), L({"active", "tokens_in"}));

    notifier.setMetrics(L({"no metric"}));
    EXPECT_EQ(container.read(vl::overview::overviewTokenChartMetricsProvider), L({"active", "tokens_in"}))
        << "a list without metrics keeps the current value";

    velplat::ProviderContainer later;
    EXPECT_EQ(later.read(vl::overview::overviewTokenChartMetricsProvider), L({"active", "tokens_in"})) << "read back at creation";
    EXPECT_EQ(later.read(vl::overview::overviewActivityChartMetricsProvider), L({"conversations", "bookings"}));
}

} // namespace

} // namespace overview_metrics_test
