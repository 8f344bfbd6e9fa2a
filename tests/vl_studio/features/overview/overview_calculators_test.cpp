#include "vl_studio/features/overview/providers/overview_calculators.h"

#include <gtest/gtest.h>

namespace overview_calculators_test {

namespace {

using Json = nlohmann::ordered_json;

TEST(OverviewCalculators, NumbersAreReadLeniently)
{
    const std::pair<Json, double> cases[] = {
        {Json(3), 3},   {Json(2.5), 2.5}, {Json("4.25"), 4.25}, {Json(" 7 "), 7}, {Json("abc"), 0},
        {Json(nullptr), 0}, {Json(true), 0}, {Json::array(), 0}, {Json("-1e3"), -1000},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(vl::overview::asDouble(value), expected) << value.dump();
}

TEST(OverviewCalculators, RowsKeepOnlyObjects)
{
    const QList<Json> rows = vl::overview::overviewRows(Json{{{"a", 1}}, 5, "x", nullptr, {{"b", 2}}});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]["b"], 2);
    EXPECT_TRUE(vl::overview::overviewRows(Json::object()).isEmpty());
}

TEST(OverviewCalculators, MetricValueOfARowFallsBackOnTheFigures)
{
    const Json stats = {{"conversations_count", nullptr}, {"total_clients", 12}, {"bookings_count", 9},
                        {"today_clients", 3},             {"error_count", 4},    {"users", {{"total", 30}, {"booked", 8}}}};
    struct Case {
        const char* metric;
        Json row;
        double expected;
    };
    const Case cases[] = {
        {"tokens_in", {{"input_tokens", 100}, {"tokens_in", 5}}, 100},
        {"tokens_in", {{"tokens_in", "50"}}, 50},
        {"tokens_out", {{"output_tokens", nullptr}, {"tokens_out", 7}}, 7},
        {"conversations", {{"conversations", 3}}, 3},
        {"conversations", Json::object(), 12},
        {"conversations", {{"conversations", nullptr}}, 0},
        {"bookings", Json::object(), 0},
        {"bookings", {{"bookings", 2}}, 2},
        {"active", Json::object(), 3},
        {"events", {{"turns", 22}}, 22},
        {"events", {{"events", 10}, {"turns", 22}}, 10},
        {"events", Json::object(), 4},
        {"total_clients", Json::object(), 12},
        {"booked_clients", Json::object(), 8},
        {"something_else", {{"something_else", 5}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(vl::overview::overviewMetricRowValue(QString::fromUtf8(c.metric), c.row, stats), c.expected)
            << c.metric << " " << c.row.dump();
}

TEST(OverviewCalculators, ActivityAndTokenSummaries)
{
    const Json rows = {
        {{"date", "2026-03-08"}, {"input_tokens", 100}, {"output_tokens", 50}, {"cost_usd", 0.25}},
        {{"date", "2026-03-09T10:00:00Z"}, {"tokens_in", "300"}, {"tokens_out", 0}, {"cost_usd", "0.5"}},
        {{"date", "2026-03-10"}, {"input_tokens", 200}, {"output_tokens", 100}},
        "skipped",
    };
    const vl::overview::OverviewActivitySummary activity = vl::overview::summarizeActivityRows(rows);
    EXPECT_DOUBLE_EQ(activity.totalTokens, 750);
    EXPECT_DOUBLE_EQ(activity.averagePerDay, 250);
    EXPECT_DOUBLE_EQ(activity.peakTokens, 300);
    EXPECT_EQ(activity.peakDay, QStringLiteral("03-09")) << "the earliest of two equal days";

    const vl::overview::OverviewTokenSummary tokens = vl::overview::summarizeTokenRows(rows);
    EXPECT_DOUBLE_EQ(tokens.totalInput, 600);
    EXPECT_DOUBLE_EQ(tokens.totalOutput, 150);
    EXPECT_DOUBLE_EQ(tokens.costUsd, 0.75);
    EXPECT_DOUBLE_EQ(tokens.averagePerDay, 250);
    EXPECT_EQ(tokens.peakDay, QStringLiteral("03-09"));
    EXPECT_EQ(tokens.rows.size(), 3);

    const vl::overview::OverviewActivitySummary idle = vl::overview::summarizeActivityRows(Json{{{"date", "2026-03-08"}}});
    EXPECT_EQ(idle.peakTokens, 0);
    EXPECT_TRUE(idle.peakDay.isEmpty());
    EXPECT_EQ(vl::overview::summarizeTokenRows(Json::array()).averagePerDay, 0);
    EXPECT_EQ(vl::overview::summarizeActivityRows(Json{{{"date", "0309"}, {"input_tokens", 1}}}).peakDay, QStringLiteral("0309"))
        << "a short date is its own label";
}

TEST(OverviewCalculators, CompactFigures)
{
    const std::pair<double, const char*> cases[] = {
        {1500, "1.5k"},   {999999, "1000.0k"}, {2000000, "2.0M"}, {999.9, "999"}, {-5000, "-5000"},
        {999, "999"},     {1000, "1.0k"},      {12345, "12.3k"},  {0, "0"},        {-0.5, "0"},
        {1260000, "1.3M"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(vl::overview::formatOverviewCompact(value), QString::fromUtf8(text)) << value;
}

TEST(OverviewCalculators, RecentEventsOfTheLastTwoHours)
{
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    const Json events = {
        {{"id", 1}, {"created_at", "2026-03-10T11:59:00Z"}},
        {{"id", 2}, {"created_at", "2026-03-10T10:00:00Z"}}, // exactly two hours old
        {{"id", 3}, {"created_at", "not a time"}},
        {{"id", 4}},
        {{"id", 5}, {"created_at", "2026-03-10T13:30:00+02:00"}}, // 11:30 UTC
        {{"id", 6}, {"created_at", "2026-03-10T09:00:00Z"}},
        "not an event",
    };
    const Json kept = vl::overview::filterOverviewEventsLast2Hours(events, now);
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0]["id"], 1);
    EXPECT_EQ(kept[1]["id"], 5);
    EXPECT_TRUE(vl::overview::filterOverviewEventsLast2Hours(Json::object(), now).empty());
}

} // namespace

} // namespace overview_calculators_test
