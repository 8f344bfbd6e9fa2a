#include "overview_test_support.h"

#include "tests/support/task_wait.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace overview_providers_test {

namespace {

using namespace overviewtest;

template<class T>
T leggi(velplat::ProviderContainer& container, const velplat::FutureProvider<T>& provider)
{
    return veltest::waitOrThrow(container.readFuture(provider));
}

TEST(OverviewProviders, FiguresOfAPeriod)
{
    Banco banco;
    banco.backEnd->risposte.insert(QStringLiteral("/stats"), Json{{"ok", true}, {"stats", {{"bookings_count", 4}}}});
    EXPECT_EQ(leggi(*banco.container, vl::overview::overviewStatsProvider(QStringLiteral("week"))), Json({{"bookings_count", 4}}));
    EXPECT_EQ(banco.backEnd->richieste, QStringList{QStringLiteral("/stats?period=week")});

    banco.backEnd->risposte.insert(QStringLiteral("/stats"), Json{{"bookings_count", 5}, {"stats", nullptr}});
    EXPECT_EQ(leggi(*banco.container, vl::overview::overviewStatsProvider(QStringLiteral("all"))),
              Json({{"bookings_count", 5}, {"stats", nullptr}}))
        << "an answer without figures inside is used whole";

    banco.backEnd->risposte.remove(QStringLiteral("/stats"));
    EXPECT_THROW(leggi(*banco.container, vl::overview::overviewStatsProvider(QStringLiteral("year"))), vl::HttpFailure);
}

TEST(OverviewProviders, TokenRowsOfADayCount)
{
    struct Case {
        Json answer;
        Json rows;
    };
    const Case cases[] = {
        {{{"rows", {{{"date", "2026-03-01"}}}}, {"data", {1}}}, {{{"date", "2026-03-01"}}}},
        {{{"data", {{{"date", "2026-03-02"}}}}}, {{{"date", "2026-03-02"}}}},
        {{{"rows", "none"}}, Json::array()},
        {{{"ok", true}}, Json::array()},
    };
    int days = 1;
    for (const Case& c : cases) {
        Banco banco;
        banco.backEnd->risposte.insert(QStringLiteral("/stats/tokens"), c.answer);
        EXPECT_EQ(leggi(*banco.container, vl::overview::overviewTokenStatsProvider(days)), c.rows) << c.answer.dump();
        EXPECT_EQ(banco.backEnd->richieste, QStringList{QStringLiteral("/stats/tokens?days=%1").arg(days)});
        ++days;
    }
    Banco failing;
    EXPECT_THROW(leggi(*failing.container, vl::overview::overviewTokenStatsProvider(14)), vl::HttpFailure);
}

TEST(OverviewProviders, RevenueAsksForEnoughMonths)
{
    const std::pair<int, int> cases[] = {{7, 2}, {14, 2}, {30, 2}, {31, 3}, {60, 3}, {180, 7}, {366, 14}};
    for (const auto& [days, months] : cases) {
        Banco banco;
        banco.backEnd->risposte.insert(QStringLiteral("/finance/chart-data"),
                                       Json{{"series", {{{"bucket", "2026-03-01"}, {"revenue", 10}}}}});
        const std::optional<Json> rows = leggi(*banco.container, vl::overview::overviewIncassiProvider(days));
        ASSERT_TRUE(rows.has_value());
        EXPECT_EQ(rows->size(), 1u);
        EXPECT_EQ(banco.backEnd->richieste,
                  QStringList{QStringLiteral("/finance/chart-data?period=month&months=%1").arg(months)})
            << days;
    }
    Banco failing;
    EXPECT_FALSE(leggi(*failing.container, vl::overview::overviewIncassiProvider(14)).has_value()) << "unavailable, not an error";
}

TEST(OverviewProviders, RecentEventsNeverFail)
{
    Banco banco;
    banco.backEnd->risposte.insert(QStringLiteral("/events"), Json{{"rows", {{{"id", "e1"}}}}});
    EXPECT_EQ(leggi(*banco.container, vl::overview::overviewRecentEventsProvider), Json({{{"id", "e1"}}}));
    EXPECT_EQ(banco.backEnd->richieste, QStringList{QStringLiteral("/events?limit=20")});

    Banco failing;
    EXPECT_EQ(leggi(*failing.container, vl::overview::overviewRecentEventsProvider), Json::array());
}

TEST(OverviewProviders, TheSeriesWaitsForTheTokenRowsOnly)
{
    Banco banco;
    Json rows = Json::array();
    for (int day = 1; day <= 14; ++day)
        rows.push_back({{"date", QDate(2026, 3, day).toString(Qt::ISODate).toStdString()}, {"conversations", 1}});
    banco.backEnd->risposte.insert(QStringLiteral("/stats/tokens"), Json{{"rows", rows}});

    std::optional<velplat::AsyncValue<vl::overview::PanoramicaSerie>> ultimo;
    auto sub = banco.container->listen(
        vl::overview::panoramicaSerieProvider(7), [&](const auto*, const auto& value) { ultimo = value; }, true);
    ASSERT_TRUE(ultimo.has_value());
    ASSERT_TRUE(veltest::waitUntil([&] { return ultimo->hasValue() && !ultimo->isLoading(); }));
    const vl::overview::PanoramicaSerie serie = ultimo->value();
    EXPECT_EQ(serie.giorni.last(), QDate(2026, 3, 14));
    EXPECT_EQ(serie.totale(vl::overview::PanoramicaMisura::messaggi), 7);
    EXPECT_EQ(serie.variazione(vl::overview::PanoramicaMisura::messaggi), 0.0) << "14 rows were asked for: a comparison";
    EXPECT_FALSE(serie.incassiPresenti) << "revenue failed: the series stands without it";
    EXPECT_EQ(banco.backEnd->quante(QStringLiteral("/stats/tokens?days=14")), 1);
    EXPECT_EQ(banco.backEnd->quante(QStringLiteral("/finance/chart-data?period=month&months=2")), 1);

    Banco failing;
    std::optional<velplat::AsyncValue<vl::overview::PanoramicaSerie>> fallita;
    auto sub2 = failing.container->listen(
        vl::overview::panoramicaSerieProvider(7), [&](const auto*, const auto& value) { fallita = value; }, true);
    EXPECT_TRUE(veltest::waitUntil([&] { return fallita->hasError(); }));
}

TEST(OverviewProviders, ChartChoicesOutliveThePage)
{
    velplat::ProviderContainer container;
    EXPECT_EQ(container.read(vl::overview::overviewChartDaysProvider), 7);
    EXPECT_FALSE(container.read(vl::overview::overviewSelectedChartProvider).has_value());
    EXPECT_EQ(container.read(vl::overview::panoramicaMisuraProvider), vl::overview::PanoramicaMisura::messaggi);
    container.readNotifier(vl::overview::overviewChartDaysProvider).set(30);
    container.readNotifier(vl::overview::overviewSelectedChartProvider).set(QStringLiteral("token_usage"));
    container.readNotifier(vl::overview::panoramicaMisuraProvider).set(vl::overview::PanoramicaMisura::incassi);
    QCoreApplication::processEvents(); // where unwatched auto-disposed state would go
    EXPECT_EQ(container.read(vl::overview::overviewChartDaysProvider), 30);
    EXPECT_EQ(container.read(vl::overview::overviewSelectedChartProvider), QStringLiteral("token_usage"));
    EXPECT_EQ(container.read(vl::overview::panoramicaMisuraProvider), vl::overview::PanoramicaMisura::incassi);
}

TEST(OverviewProviders, PeriodOfTheChartDays)
{
    const std::pair<int, const char*> cases[] = {{0, "today"}, {1, "today"}, {2, "week"},  {7, "week"},
                                                 {8, "month"}, {30, "month"}, {31, "month"}, {32, "year"},
                                                 {90, "year"}, {365, "year"}};
    for (const auto& [days, period] : cases)
        EXPECT_EQ(vl::overview::overviewPeriodName(days), QString::fromUtf8(period)) << days;
}

} // namespace

} // namespace overview_providers_test
