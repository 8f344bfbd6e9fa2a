#include "overview_test_support.h"

#include "tests/support/test_support.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace overview_ticker_test {

namespace {

using namespace overviewtest;

TEST(OverviewTicker, WhichRealtimeEventsTouchTheOverview)
{
    struct Case {
        const char* type;
        Json data;
        bool touches;
    };
    const Case cases[] = {
        {"booking:update", Json::object(), true},
        {"chat:message", Json::object(), true},
        {"chat:update", Json::object(), true},
        {"notification", Json::object(), true},
        {"sezione:cambiata", {{"sezione", "panoramica"}}, true},
        {"sezione:cambiata", {{"sezione", "appuntamenti"}}, true},
        {"sezione:cambiata", {{"sezione", "magazzino"}}, false},
        {"sezione:cambiata", Json::object(), false},
        {"sezione:cambiata", {{"sezione", nullptr}}, false},
        {"sezione:cambiata", {{"sezione", 3}}, false},
        {"relay:pending", {{"sezione", "panoramica"}}, false},
        {"ws:aperto", Json::object(), false},
        {"chat:typing", Json::object(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vl::overview::eventoToccaPanoramica(vl::WsEvent{QString::fromUtf8(c.type), c.data}), c.touches)
            << c.type << " " << c.data.dump();
}

// Lets the event loop run for `wait`.
void aspetta(std::chrono::milliseconds wait)
{
    QElapsedTimer elapsed;
    elapsed.start();
    veltest::waitUntil([&] { return elapsed.elapsed() >= wait.count(); }, wait + 1s);
}

struct Battiti {
    explicit Battiti(velplat::ProviderContainer& container)
        : sub(container.listen(
              vl::overview::overviewRecentEventsTickerProvider, [this](const int*, const int& beat) { visti.push_back(beat); },
              true))
    {
    }
    std::vector<int> visti;
    velplat::ProviderSubscription sub;
};

TEST(OverviewTicker, ABurstOfEventsGivesOneBeatAfterItsLastEvent)
{
    Banco banco(400ms);
    Battiti battiti(*banco.container);
    EXPECT_EQ(battiti.visti, std::vector<int>{0}) << "the first beat comes at once";

    // Spread over longer than the wait: only a wait restarted by each event gives one beat.
    for (int i = 0; i < 5; ++i) {
        banco.evento("chat:message");
        aspetta(100ms);
    }
    ASSERT_TRUE(veltest::waitUntil([&] { return battiti.visti.size() == 2; }));
    aspetta(500ms);
    EXPECT_EQ(battiti.visti, (std::vector<int>{0, 1}));
}

TEST(OverviewTicker, OtherEventsDoNotBeatAndTheSocketOpeningDoes)
{
    Banco banco(100ms);
    Battiti battiti(*banco.container);
    banco.evento("sezione:cambiata", {{"sezione", "magazzino"}});
    banco.evento("ws:in_pari");
    banco.evento("chat:typing");
    aspetta(300ms);
    EXPECT_EQ(battiti.visti, std::vector<int>{0});

    banco.evento("ws:aperto");
    EXPECT_TRUE(veltest::waitUntil([&] { return battiti.visti == std::vector<int>{0, 1}; }));
    banco.evento("sezione:cambiata", {{"sezione", "appuntamenti"}});
    EXPECT_TRUE(veltest::waitUntil([&] { return battiti.visti == std::vector<int>{0, 1, 2}; }));
}

TEST(OverviewTicker, TheFallbackPollRestsInTheBackgroundAndBeatsOnReturn)
{
    Banco banco(1h, 60ms);
    Battiti battiti(*banco.container);
    ASSERT_TRUE(veltest::waitUntil([&] { return battiti.visti.size() >= 3; })) << "the poll beats on its own";

    banco.ciclo.vai(vl::StatoApp::hidden);
    const size_t inBackground = battiti.visti.size();
    aspetta(250ms);
    EXPECT_EQ(battiti.visti.size(), inBackground) << "no poll in the background";

    banco.ciclo.vai(vl::StatoApp::resumed);
    EXPECT_EQ(battiti.visti.size(), inBackground + 1) << "one beat right away on return";
    EXPECT_TRUE(veltest::waitUntil([&] { return battiti.visti.size() >= inBackground + 3; })) << "and polling again";
}

TEST(OverviewTicker, ABeatRereadsWhatThePageWatches)
{
    Banco banco(50ms);
    banco.backEnd->risposte.insert(QStringLiteral("/stats/tokens"), Json{{"rows", Json::array()}});
    banco.backEnd->risposte.insert(QStringLiteral("/events"), Json{{"events", Json::array()}});
    auto tokens = banco.container->listen(vl::overview::overviewTokenStatsProvider(14), [](const auto*, const auto&) {});
    auto eventi = banco.container->listen(vl::overview::overviewRecentEventsProvider, [](const auto*, const auto&) {});
    ASSERT_TRUE(veltest::waitUntil([&] { return banco.backEnd->richieste.size() == 2; }));

    banco.evento("booking:update");
    EXPECT_TRUE(veltest::waitUntil([&] {
        return banco.backEnd->quante(QStringLiteral("/stats/tokens?")) == 2 && banco.backEnd->quante(QStringLiteral("/events?")) == 2;
    }));
}

TEST(OverviewTicker, WithNoWatcherItStopsAndStartsAgainFromZero)
{
    Banco banco(50ms);
    {
        Battiti battiti(*banco.container);
        banco.evento("notification");
        ASSERT_TRUE(veltest::waitUntil([&] { return battiti.visti.size() == 2; }));
    }
    aspetta(100ms); // disposed on a later turn
    banco.evento("notification");
    aspetta(150ms);
    Battiti again(*banco.container);
    EXPECT_EQ(again.visti, std::vector<int>{0});
}

} // namespace

} // namespace overview_ticker_test
